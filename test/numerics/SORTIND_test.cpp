/*
 * Checks two sorts on 1-based data: SortIndex, which leaves the sample alone and writes the
 * positions of its values in ascending order, and QuickSortRows, which rearranges matrix rows in
 * place by a key column. Small samples pin the exact order, including how ties fall, while the
 * large ones test only that the values read through the order never decrease. The event test
 * depends on a process-wide call counter, so it resets that before sorting.
 */
#include "numerics/SORTIND.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/Events.h"

namespace {

// values and expected order are 1-based lists; index 0 of each array is unused.
TEST(SortIndex, PositionsOfTheSortedValues) {
    // order lists positions, not ranks: for 3,1,2 it is 2,3,1, because the smallest value sits at
    // position 2, whereas the ranks would be 3,1,2. Ties need not keep their input order: 2,1,2,1
    // gives 4,2,1,3, with the later 1 first.
    struct Case {
        const char* why;
        std::vector<float> values;
        std::vector<int32_t> order;
    };
    // Expected orders traced by hand through the middle-pivot exchange sequence.
    const Case cases[] = {
        {"one value", {1.5f}, {1}},
        {"3,1,2", {3, 1, 2}, {2, 3, 1}},
        {"already ascending", {1, 2, 3}, {1, 2, 3}},
        {"two equal values are exchanged", {4, 4}, {2, 1}},
        {"three equal values", {4, 4, 4}, {3, 2, 1}},
        {"ties 2,1,2,1", {2, 1, 2, 1}, {4, 2, 1, 3}},
        {"descending", {5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
        {"negative and positive", {0.5f, -2, 7, -2.5f}, {4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        // Slot 0 gets a value below every sample, so a sort that wrongly took it in would place it
        // first and shift the whole order.
        std::vector<float> values{-99.0f};
        values.insert(values.end(), c.values.begin(), c.values.end());
        const std::vector<float> before = values;
        std::vector<int32_t> order(values.size(), 0);
        SORTIND::SortIndex(values, order);
        EXPECT_EQ(values, before) << c.why;
        EXPECT_EQ(std::vector<int32_t>(order.begin() + 1, order.end()), c.order) << c.why;
    }
}

TEST(SortIndex, DoubleSamplesSortTheSameWay) {
    const std::vector<double> values{0, 2, 1, 2, 1};  // ties 2,1,2,1
    std::vector<int32_t> order(5, 0);
    SORTIND::SortIndex(values, order);
    // The leading 0 is the unused slot, which must keep its initial value.
    EXPECT_EQ(order, (std::vector<int32_t>{0, 4, 2, 1, 3}));
}

TEST(SortIndex, YieldsToPendingEventsOncePerPass) {
    // 3,1,2: one pass over rows 1..3, then one over rows 2..3.
    platform::ResetDoEvents();
    std::vector<float> values{0, 3, 1, 2};
    std::vector<int32_t> order(4, 0);
    SORTIND::SortIndex(values, order);
    EXPECT_EQ(platform::DoEventsCount().calls, 2);
}

// With only slot 0 present there is nothing to rank, so order is neither resized nor cleared.
TEST(SortIndex, EmptySampleLeavesOrderAlone) {
    std::vector<float> values{0.0f};  // upper bound 0
    std::vector<int32_t> order{7, 8};
    SORTIND::SortIndex(values, order);
    EXPECT_EQ(order, (std::vector<int32_t>{7, 8}));
}

TEST(SortIndex, MoreThan32767ValuesRankCorrectly) {
    // 100,000 values with many ties: a permutation that puts the values in ascending order.
    const int32_t n = 100000;
    std::mt19937 rng(5);
    // Only 1000 distinct values for 100,000 places, so each occurs about 100 times.
    std::uniform_int_distribution<int> pick(0, 999);
    std::vector<float> values(n + 1);
    for (int32_t i = 1; i <= n; ++i) values[i] = static_cast<float>(pick(rng));
    std::vector<int32_t> order(2, 0);  // too small: enlarged
    SORTIND::SortIndex(values, order);
    ASSERT_EQ(order.size(), static_cast<size_t>(n) + 1);
    std::vector<bool> seen(n + 1, false);
    for (int32_t i = 1; i <= n; ++i) {
        // The range checks are fatal because order[i] indexes seen and values just below.
        ASSERT_GE(order[i], 1);
        ASSERT_LE(order[i], n);
        // n entries, all within 1..n and none repeated, must name every position exactly once.
        EXPECT_FALSE(seen[order[i]]);
        seen[order[i]] = true;
        if (i > 1) {
            EXPECT_LE(values[order[i - 1]], values[order[i]]);
        }
    }
}

TEST(SortIndex, AdversarialPatternsDoNotExhaustTheStack) {
    // Ascending, descending, organ pipe and all-equal samples of a million values.
    const int32_t n = 1000000;
    std::vector<float> values(n + 1);
    std::vector<int32_t> order(n + 1);
    for (int pattern = 0; pattern < 4; ++pattern) {
        for (int32_t i = 1; i <= n; ++i) {
            switch (pattern) {
                case 0:
                    values[i] = static_cast<float>(i);
                    break;
                case 1:
                    values[i] = static_cast<float>(n - i);
                    break;
                case 2:
                    // Rises to 500,000 at the middle and falls back to 0 at i = n; whole numbers
                    // of this size are exact in a float.
                    values[i] = static_cast<float>(std::min(i, n - i));
                    break;
                default:
                    values[i] = 1.0f;
                    break;
            }
        }
        SORTIND::SortIndex(values, order);
        for (int32_t i = 2; i <= n; ++i) {
            ASSERT_LE(values[order[i - 1]], values[order[i]]) << pattern;
        }
    }
}

TEST(QuickSortRows, CarriesTheOtherColumnsAlong) {
    numerics::MatrixSng rows(4, 2);
    const float keys[] = {0, 3, 1, 2, 0.5f};
    for (int i = 1; i <= 4; ++i) {
        rows(i, 0) = static_cast<float>(10 * i);  // carried
        rows(i, 1) = keys[i];                     // key
        rows(i, 2) = static_cast<float>(-i);      // beyond lastCol: stays
    }
    // Key 0.5 starts in row 4, so row 1 ends up with 0.5 and its carried 40, while column 2 still
    // reads -1 there.
    SORTIND::QuickSortRows(rows, 1, 1, 1, 4);
    const float wantKey[] = {0.5f, 1, 2, 3};
    const float wantCarried[] = {40, 20, 30, 10};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(rows(i, 1), wantKey[i - 1]);
        EXPECT_EQ(rows(i, 0), wantCarried[i - 1]);
        EXPECT_EQ(rows(i, 2), static_cast<float>(-i));
    }
}

}  // namespace
