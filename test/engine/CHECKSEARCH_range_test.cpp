// Range checks of entered values: messages, sentinels and the converted bounds of value forms.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"

namespace {

class RangeCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        DIMGLOB.CalcParPos = 1;
        // Rows 2..7 get identifiers 200..205 labelled "&Row 2" ... "&Row 7".
        for (int row = 2; row <= 7; ++row) {
            DIMGLOB.ParId[row] = 198 + row;
            DIMGLOB.ParLabel[198 + row] = "&Row " + std::to_string(row);
        }
    }
    void TearDown() override { ResetDimGlob(); }

    void Set(int row, double value, std::string text = "") {
        DIMGLOB.ParValue[row] = value;
        DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = text.empty() ? std::to_string(value) : text;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& call : boxes_.Shown()) out.push_back(call.prompt);
        return out;
    }

    platform::ScopedMsgBoxRecorder boxes_;
};

using Prompts = std::vector<std::string>;

TEST_F(RangeCheck, ValueInRangeByBounds) {
    struct Case {
        double value, lo, hi;
        bool ok;
        Prompts prompts;
        const char* why;
    } const cases[] = {
        {10, 10, 20, true, {}, "on the lower bound"},
        {20, 10, 20, true, {}, "on the upper bound"},
        {2, 2.5, 20, false, {"Row 2 Has To Be Greater Than or Equal to 2.5."}, "below"},
        {21, 0, 20, false, {"Row 2 Has To Be Less Than or Equal to 20."}, "above"},
        {-1e9, -99999, 99999, true, {}, "both ends open"},
        {1e9, -99999, 99999, true, {}, "both ends open"},
        {5, -99999, 1, false, {"Row 2 Has To Be Less Than or Equal to 1."}, "upper only"},
        {-5e6, -99999, 1, true, {}, "upper only"},
        {-5, 0, 99999, false, {"Row 2 Has To Be Greater Than or Equal to 0."}, "lower only"},
        {5e6, 0, 99999, true, {}, "lower only"},
        // "1E400" or "-1E400" read from a file: no finite value, whichever ends are open.
        {HUGE_VAL, -99999, 99999, false, {"Row 2 Has No Value."}, "infinite, both ends open"},
        {-HUGE_VAL, -99999, 99999, false, {"Row 2 Has No Value."}, "minus infinite"},
        {HUGE_VAL, 0, 1, false, {"Row 2 Has No Value."}, "infinite, no second message"},
        // A bound beyond its sentinel switches off only its own end.
        {5, -100000, 1, false, {"Row 2 Has To Be Less Than or Equal to 1."}, "lower beyond"},
        {-5, -1, 100000, false, {"Row 2 Has To Be Greater Than or Equal to -1."}, "upper beyond"},
        {7,
         8,
         6,
         false,
         {"Row 2 Has To Be Greater Than or Equal to 8.",
          "Row 2 Has To Be Less Than or Equal to 6."},
         "crossed bounds give both messages"},
        {0,
         0.12345678,
         1,
         false,
         {"Row 2 Has To Be Greater Than or Equal to 0.123457."},
         "six decimals"},
        // The catalogue's bounds are singles (0.99999f widens to 0.9999899864): a value on the
        // bound the message names passes, one beyond it is refused.
        {0.99999, 1e-5f, 0.99999f, true, {}, "typed 0.99999 on the single 0.99999"},
        {0.00001, 1e-5f, 0.99999f, true, {}, "typed 0.00001 on the single 0.00001"},
        {static_cast<double>(0.99999f), 1e-5f, 0.99999f, true, {}, "the widened single"},
        {-0.99999, -0.99999f, 0.99999f, true, {}, "a correlation's lower bound"},
        {1.99999, -1.99999f, 1.99999f, true, {}, "a difference of proportions"},
        {9999, 1e-5f, 9999.0f, true, {}, "a size ratio's bound"},
        {0.69999, -99999, 0.99999f - 0.3, true, {}, "a difference to the single 0.99999"},
        {500,
         3,
         500 - 0.00001,
         false,
         {"Row 2 Has To Be Less Than or Equal to 499.99999."},
         "a bound computed to finer steps"},
        {0.9999901,
         1e-5f,
         0.99999f,
         false,
         {"Row 2 Has To Be Less Than or Equal to 0.99999."},
         "beyond the single 0.99999"},
        {0.0000099,
         1e-5f,
         0.99999f,
         false,
         {"Row 2 Has To Be Greater Than or Equal to 0.00001."},
         "below the single 0.00001"},
    };
    for (const auto& c : cases) {
        boxes_.Clear();
        Set(2, c.value);
        EXPECT_EQ(CHECKSEARCH::CheckValueInRange(2, c.lo, c.hi), c.ok) << c.why;
        EXPECT_EQ(Shown(), c.prompts) << c.why;
        for (const auto& call : boxes_.Shown()) {
            EXPECT_EQ(call.buttons, platform::vbExclamation);
            EXPECT_EQ(call.title, "");
        }
        EXPECT_FALSE(DIMGLOB.AbortFlag);
    }
}

TEST_F(RangeCheck, MissingValue) {
    for (const char* text : {"-", "", "   "}) {
        boxes_.Clear();
        Set(3, 5, "x");
        DIMGLOB.ParValueText[DIMGLOB.ParId[3]] = text;
        EXPECT_FALSE(CHECKSEARCH::CheckValueInRange(3, 0, 10)) << '"' << text << '"';
        EXPECT_EQ(Shown(), Prompts({"Row 3 Has No Value."}));
        EXPECT_EQ(DIMGLOB.ParValue[3], 5.0);
    }
}

TEST_F(RangeCheck, ConvertedBoundsOfDifferencesAndRatios) {
    struct Case {
        double base, value, lo, hi;
        int form;
        bool ok;
        Prompts prompts;
        const char* why;
    } const cases[] = {
        {10,
         -9,
         2,
         99999,
         1,
         false,
         {"Row 3 Has To Be Greater Than or Equal to -8."},
         "difference below the shifted lower bound"},
        {10,
         99990,
         2,
         99999,
         1,
         false,
         {"Row 3 Has To Be Less Than or Equal to 99989."},
         "both shifted ends lie inside the sentinels"},
        {0.5,
         0.6,
         -99999,
         1,
         1,
         false,
         {"Row 3 Has To Be Less Than or Equal to 0.5."},
         "a lower end shifted below its sentinel leaves the upper test"},
        {0.5, -1e7, -99999, 1, 1, true, {}, "... and has no test itself"},
        {4, 3, 1, 10, 2, false, {"Row 3 Has To Be Less Than or Equal to 2.5."}, "ratio"},
        {4, 0.25, 1, 10, 2, true, {}, "ratio on its lower bound"},
        {-2,
         -0.4,
         1,
         10,
         2,
         false,
         {"Row 3 Has To Be Less Than or Equal to -0.5."},
         "negative base swaps the ends"},
        {-2,
         -6,
         1,
         10,
         2,
         false,
         {"Row 3 Has To Be Greater Than or Equal to -5."},
         "negative base swaps the ends"},
        {0, 1e9, 1, 10, 2, true, {}, "zero ratio base is not tested"},
        {4, 50, 1, 10, 0, false, {"Row 3 Has To Be Less Than or Equal to 10."}, "the value itself"},
        {4, 50, 1, 10, 7, true, {}, "unknown form"},
    };
    for (const auto& c : cases) {
        boxes_.Clear();
        Set(2, c.base);
        Set(3, c.value);
        EXPECT_EQ(CHECKSEARCH::CheckParRange(2, 3, c.lo, c.hi, c.form), c.ok) << c.why;
        EXPECT_EQ(Shown(), c.prompts) << c.why;
    }
}

TEST_F(RangeCheck, OpenQuantityIsNeverTested) {
    Set(2, 10);
    Set(3, -1e6);
    DIMGLOB.CalcParPos = 3;
    EXPECT_TRUE(CHECKSEARCH::CheckParRange(2, 3, 0, 1, 0));
    DIMGLOB.CalcParPos = 2;  // the base of a difference
    EXPECT_TRUE(CHECKSEARCH::CheckParRange(2, 3, 0, 1, 1));
    EXPECT_TRUE(CHECKSEARCH::CheckParLimits(3, 2));
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(RangeCheck, RowLimitedByAnotherRow) {
    DIMGLOB.ParMin[DIMGLOB.ParId[2]] = -1;
    Set(2, 0.4);  // lower equivalence limit
    Set(3, 0.3);  // upper equivalence limit
    EXPECT_FALSE(CHECKSEARCH::CheckParLimitsPrev(3));
    EXPECT_EQ(Shown(), Prompts({"Row 2 Has To Be Less Than or Equal to 0.3."}));
    boxes_.Clear();
    Set(2, 0.3);
    EXPECT_TRUE(CHECKSEARCH::CheckParLimitsPrev(3));
    EXPECT_EQ(boxes_.Count(), 0u);
}

// A bound read from elsewhere than its row is named where a scope names it: only as the bound,
// only while the scope lives, the innermost scope's name.
TEST_F(RangeCheck, ANamedBoundIsNamedInTheMessage) {
    DIMGLOB.ParMin[DIMGLOB.ParId[2]] = 0;
    Set(2, 1.5);   // the accrual
    Set(3, 1.25);  // the study time at the first analysis
    {
        CHECKSEARCH::BoundsNamed named;
        named.Name(3, "Study Time at Interim Analysis 1");
        named.Name(2, "Accrual at Interim Analysis 1");  // a checked row is not its own bound
        named.Name(kMaxParPos + 1, "outside");
        EXPECT_FALSE(CHECKSEARCH::CheckParLimits(2, 3));
        {
            CHECKSEARCH::BoundsNamed inner;
            inner.Name(3, "Study Time at Interim Analysis 2");
            EXPECT_FALSE(CHECKSEARCH::CheckParLimits(2, 3));
        }
        EXPECT_FALSE(CHECKSEARCH::CheckValueInRange(2, 0, 1.25));
    }
    EXPECT_FALSE(CHECKSEARCH::CheckParLimits(2, 3));
    EXPECT_EQ(Shown(),
              Prompts({"Row 2 Has To Be Less Than or Equal to 1.25, the Study Time at Interim "
                       "Analysis 1.",
                       "Row 2 Has To Be Less Than or Equal to 1.25, the Study Time at Interim "
                       "Analysis 2.",
                       "Row 2 Has To Be Less Than or Equal to 1.25.",
                       "Row 2 Has To Be Less Than or Equal to 1.25."}));
}

TEST_F(RangeCheck, SampleAndPopulationPartners) {
    // Rows 2..5: n1, n2 (difference to n1), N1, N2 (ratio to N1).
    const int idN = DIMGLOB.ParId[2];
    DIMGLOB.ParMin[idN] = 2;
    DIMGLOB.ParMax[idN] = 99999;
    DIMGLOB.SampleSize2Form = 1;
    Set(2, 10);
    Set(3, 5);  // n2 = 15
    Set(4, 100);
    Set(5, 0.2);  // N2 = 20 >= 15
    EXPECT_TRUE(CHECKSEARCH::CheckParAndPartners(2, 2));
    EXPECT_EQ(boxes_.Count(), 0u);

    Set(5, 0.1);  // N2 = 10 < n2 = 15: the ratio must be at least 15 / 100
    EXPECT_FALSE(CHECKSEARCH::CheckParAndPartners(2, 2));
    EXPECT_EQ(Shown(), Prompts({"Row 5 Has To Be Greater Than or Equal to 0.15."}));

    boxes_.Clear();
    Set(4, 8);  // population below its sample
    EXPECT_FALSE(CHECKSEARCH::CheckParAndPartners(2, 2));
    EXPECT_EQ(Shown(), Prompts({"Row 2 Has To Be Less Than or Equal to 8."}));

    boxes_.Clear();
    Set(3, -9);  // n2 = 1 below the minimum of n1's parameter
    EXPECT_FALSE(CHECKSEARCH::CheckParAndPartners(2, 2));
    EXPECT_EQ(Shown(), Prompts({"Row 3 Has To Be Greater Than or Equal to -8."}));
}

}  // namespace
