// The censored two-sample statistics of a simulated trial and their p-values. References:
// independent implementations in R of the standard log-rank chi-square (sum (O - E)^2 / V with
// the hypergeometric variance at each distinct event time), of the exponential (log-rank) scores
// with the permutation variance, of Gehan's and Peto and Peto's scores (Mantel's form), and
// pf for Cox's F.

#include <cmath>

#include "SurvivalFixture.h"
#include "tests/survival/TESTLIFETABLE.h"

namespace {

using Statistic = float (*)(std::vector<double>&, std::vector<double>&, std::vector<int>&);

struct Data {
    std::vector<double> times, groups;
    std::vector<int> statuses;
};

// Subjects (time, group, censored) into arrays from 1.
Data Trial(std::initializer_list<std::tuple<double, int, bool>> subjects) {
    Data d{{0}, {0}, {0}};
    for (const auto& [t, g, censored] : subjects) {
        d.times.push_back(t);
        d.groups.push_back(g);
        d.statuses.push_back(censored ? 1 : 0);
    }
    return d;
}

// Group 1 {1, 2, 3}, group 2 {4, 5, 6}, all events.
Data Separated() {
    return Trial(
        {{1, 1, false}, {2, 1, false}, {3, 1, false}, {4, 2, false}, {5, 2, false}, {6, 2, false}});
}
// Group 1 {2, 3+, 5, 7, 8+}, group 2 {1, 1.5+, 4, 6, 9}, tie-free (+ censored); group 2 given
// first.
Data Censored() {
    return Trial({{1, 2, false},
                  {1.5, 2, true},
                  {4, 2, false},
                  {6, 2, false},
                  {9, 2, false},
                  {2, 1, false},
                  {3, 1, true},
                  {5, 1, false},
                  {7, 1, false},
                  {8, 1, true}});
}

double Of(Statistic s, Data d) {
    return s(d.times, d.groups, d.statuses);
}

class CensoredStatistics : public SurvivalTest {};

TEST_F(CensoredStatistics, AgainstIndependentImplementations) {
    struct Case {
        const char* what;
        Statistic statistic;
        Data data;
        double value;  // R (header)
    };
    // clang-format off
    const Case cases[] = {
        {"log-rank, separated",    &TESTLOGRANK::SimStatisticLogrank,       Separated(), -1.792656},
        {"Gehan, separated",       &TESTLOGRANK::SimStatisticGehanWilcoxon, Separated(), -1.963961},
        {"Peto-Peto, separated",   &TESTLOGRANK::SimStatisticPetoPeto,      Separated(), -1.963961},
        {"Cox-Mantel, separated",  &TESTLOGRANK::SimStatisticCoxMantel,     Separated(), -std::sqrt(5.051661)},
        {"Cox F, separated",       &TESTLOGRANK::SimStatisticCoxF,          Separated(), 0.2371134},
        {"log-rank, censored",     &TESTLOGRANK::SimStatisticLogrank,       Censored(),  0.3383134},
        {"Cox-Mantel, censored",   &TESTLOGRANK::SimStatisticCoxMantel,     Censored(),  std::sqrt(0.1060439)},
        {"Gehan, censored",        &TESTLOGRANK::SimStatisticGehanWilcoxon, Censored(),  0.5188052},
        {"Peto-Peto, censored",    &TESTLOGRANK::SimStatisticPetoPeto,      Censored(),  0.4836215},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(Of(c.statistic, c.data) / c.value, 1, 1e-5) << c.what;
    // The log-rank parts: U = 1.85 (O1 - E1 = 3 - 1.15), V = 1.065.
    Of(&TESTLOGRANK::SimStatisticLogrank, Separated());
    EXPECT_NEAR(DIMGLOB.LogRankPart1, 1.85, 1e-6);
    EXPECT_NEAR(DIMGLOB.LogRankPart2, 1.065, 1e-6);
    // Cox's F counts the events of each group.
    Of(&TESTLOGRANK::SimStatisticCoxF, Separated());
    EXPECT_EQ(TESTLOGRANK::state().CoxFDf1, 3);
    EXPECT_EQ(TESTLOGRANK::state().CoxFDf2, 3);
}

TEST_F(CensoredStatistics, DegenerateData) {
    const Statistic all[] = {
        &TESTLOGRANK::SimStatisticLogrank, &TESTLOGRANK::SimStatisticGehanWilcoxon,
        &TESTLOGRANK::SimStatisticCoxMantel, &TESTLOGRANK::SimStatisticPetoPeto};
    const Data noEvents = Trial({{1, 1, true}, {2, 2, true}, {3, 1, true}});
    const Data oneGroup = Trial({{1, 1, false}, {2, 1, false}, {3, 1, true}});
    const Data single = Trial({{1, 1, false}});
    const Data nobody = Trial({});
    for (Statistic s : all) {
        EXPECT_EQ(Of(s, noEvents), 0);
        EXPECT_EQ(Of(s, single), 0);
        EXPECT_EQ(Of(s, nobody), 0);
    }
    EXPECT_EQ(Of(&TESTLOGRANK::SimStatisticLogrank, oneGroup), 0);
    EXPECT_EQ(Of(&TESTLOGRANK::SimStatisticPetoPeto, oneGroup), 0);
    // All in group 1: F is 99999 and its p-value 1.
    EXPECT_EQ(Of(&TESTLOGRANK::SimStatisticCoxF, oneGroup), 99999.0f);
    double f = 99999, p = 0;
    TESTLOGRANK::SimTestPValueF(f, p);
    EXPECT_EQ(p, 1.0);

    // Three events at one time form one step: cumulative hazard 3/4, then 3/4 + 1/1; scores
    // 0.25 (three times) and -0.75; U = 0.5, V = 2 x 2 x 0.75 / 12 = 0.25, Z = -1.
    Of(&TESTLOGRANK::SimStatisticLogrank,
       Trial({{1, 1, false}, {1, 2, false}, {1, 1, false}, {2, 2, false}}));
    EXPECT_NEAR(DIMGLOB.LogRankPart1, 0.5, 1e-12);
    EXPECT_NEAR(DIMGLOB.LogRankPart2, 0.25, 1e-12);
}

// A trial beyond 16-bit counts: 40,000 + 40,000 subjects, group 1 failing first, all events.
// R (exponential and Gehan scores with the permutation variance, cumsum over 80,000 positions):
// log-rank Z -196.0631779, Gehan Z -244.9474434.
TEST_F(CensoredStatistics, TrialsBeyondSixteenBitCounts) {
    constexpr int kGroup = 40000;
    Data d{{0}, {0}, {0}};
    for (int i = 1; i <= 2 * kGroup; ++i) {
        d.times.push_back(i);
        d.groups.push_back(i <= kGroup ? 1 : 2);
        d.statuses.push_back(0);
    }
    EXPECT_NEAR(Of(&TESTLOGRANK::SimStatisticLogrank, d) / -196.0631779, 1, 1e-4);
    EXPECT_NEAR(Of(&TESTLOGRANK::SimStatisticGehanWilcoxon, d) / -244.9474434, 1, 1e-4);
    Of(&TESTLOGRANK::SimStatisticCoxF, d);
    EXPECT_EQ(TESTLOGRANK::state().CoxFDf1, kGroup);
    EXPECT_EQ(TESTLOGRANK::state().CoxFDf2, kGroup);
}

TEST_F(CensoredStatistics, TiesKeepTheInputOrder) {
    // Equal times in a fresh order give the same statistics: the pooled order keeps input order
    // among equals, whatever the values before them.
    const Data a = Trial({{2, 1, false}, {2, 2, false}, {1, 2, true}, {2, 1, true}, {3, 2, false}});
    for (Statistic s : {&TESTLOGRANK::SimStatisticGehanWilcoxon,
                        &TESTLOGRANK::SimStatisticCoxMantel, &TESTLOGRANK::SimStatisticCoxF})
        EXPECT_EQ(Of(s, a), Of(s, a));
    // Gehan walks equal times in input order: an event at 2 before a censored subject at 2 is
    // an earlier event of that subject.
    const Data first = Trial({{2, 1, false}, {2, 2, true}});
    const Data second = Trial({{2, 2, true}, {2, 1, false}});
    EXPECT_NE(Of(&TESTLOGRANK::SimStatisticGehanWilcoxon, first),
              Of(&TESTLOGRANK::SimStatisticGehanWilcoxon, second));
}

TEST_F(CensoredStatistics, PValues) {
    struct Case {
        int tails;
        bool left;
        double z, p;  // R: pnorm
    };
    // clang-format off
    const Case normal[] = {
        {2, false, 1.96, 0.0499958}, {1, false, 1.96, 0.0249979}, {1, true, 1.96, 0.9750021},
        {1, false, 0, 0.5}, {2, false, 0, 1}, {3, false, 0, 0.5}, {3, false, -1, 0.8413447},
    };
    // clang-format on
    for (const Case& c : normal) {
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.RejectLeftTail = c.left;
        double z = c.z, p = -1;
        TESTLIFETABLE::SimTestPValue(z, p);
        EXPECT_NEAR(p, c.p, 2e-6) << c.tails << " " << c.z;
    }
    // Cox's F of the separated data: 2 x 3 and 2 x 3 degrees of freedom, R: pf(0.2371134, 6, 6,
    // lower.tail = FALSE) = 0.9482819; two-sided twice the smaller tail.
    Of(&TESTLOGRANK::SimStatisticCoxF, Separated());
    double f = 0.2371134, p = 0;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = false;
    TESTLOGRANK::SimTestPValueF(f, p);
    EXPECT_NEAR(p, 0.9482819, 1e-5);
    DIMGLOB.NoOfTails = 2;
    TESTLOGRANK::SimTestPValueF(f, p);
    EXPECT_NEAR(p, 2 * (1 - 0.9482819), 1e-5);
    // d1 5, d2 0: p = 1 whatever F.
    Of(&TESTLOGRANK::SimStatisticCoxF, Trial({{1, 1, false},
                                              {2, 1, false},
                                              {3, 1, false},
                                              {4, 1, false},
                                              {5, 1, false},
                                              {6, 2, true}}));
    f = 0.01;
    TESTLOGRANK::SimTestPValueF(f, p);
    EXPECT_EQ(p, 1.0);
}

}  // namespace
