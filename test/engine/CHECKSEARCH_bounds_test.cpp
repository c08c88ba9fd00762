// Search intervals: for random valid inputs, every point of the returned interval keeps the rows
// of the group meaningful; and the edge cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"

namespace {

using CHECKSEARCH::SearchBoundsFinite;
using CHECKSEARCH::SearchBoundsGrouped;
using CHECKSEARCH::SearchBoundsPair;
using CHECKSEARCH::SearchBoundsPairDiff;
using CHECKSEARCH::SearchBoundsRatioTriple;
using CHECKSEARCH::SearchBoundsTriple;

constexpr int kTrials = 3000;
constexpr int kFirst = 2;  // first row of the group in every trial

double& V(int row) {
    return DIMGLOB.ParValue[row];
}

// The second value of a pair from the first and the entered value in the given form.
double Convert(double first, double entered, int form) {
    return form == 0 ? entered : form == 1 ? first + entered : first * entered;
}

// a >= b up to rounding of the ends.
bool AtLeast(double a, double b) {
    return a >= b - 1e-9 * (1 + std::fabs(a) + std::fabs(b));
}

// The working copy at its start values with a one-sided test: the rules above are those of the
// side the left-tail option names (a two-sided test has its own, below).
void ResetOneSided() {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 1;
}

class SearchBounds : public ::testing::Test {
  protected:
    void SetUp() override { ResetOneSided(); }
    void TearDown() override { ResetDimGlob(); }

    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Coin() { return Pick(2) == 1; }

    // Every x of [lo, hi] written into the open row must satisfy ok(); an empty interval is
    // always acceptable (the quantity is then reported as not calculable).
    void ExpectAllPointsValid(double lo, double hi, int open, const std::function<bool()>& ok,
                              const std::string& what) {
        if (!(lo < hi)) return;
        ++nonEmpty_;
        for (int k = 0; k <= 8; ++k) {
            const double x = k == 8 ? U(lo, hi) : lo + (hi - lo) * k / 7.0;
            V(open) = x;
            if (!ok()) {
                ADD_FAILURE() << what << ": x = " << x << " in [" << lo << ", " << hi
                              << "] breaks the relation";
                return;
            }
        }
    }

    std::string Describe(const char* proc, int open, int form, double P = 0, double Q = 0,
                         double X = 0) {
        std::ostringstream s;
        s << proc << " open row " << open - kFirst << " form " << form << " side "
          << (DIMGLOB.RejectLeftTail ? "left" : "right") << " P " << P << " Q " << Q << " X " << X
          << " rows";
        for (int k = kFirst; k < kFirst + 4; ++k) s << ' ' << V(k);
        return s.str();
    }

    std::mt19937 rng_{20240601};
    int nonEmpty_ = 0;
};

// Both pair procedures keep the first and the converted second value in [P, Q]; the rejection-side
// one also keeps the second beyond the first.
TEST_F(SearchBounds, PairsKeepBothValuesInRange) {
    for (const bool sided : {false, true}) {
        nonEmpty_ = 0;
        for (int t = 0; t < kTrials; ++t) {
            DIMGLOB.RejectLeftTail = sided && Coin();
            const int form = Pick(3), open = kFirst + Pick(2);
            const double P = U(-5, 5), Q = P + U(0.1, 10);
            V(kFirst) = U(P, Q);
            V(kFirst + 1) = form == 2 ? U(-3, 3) : form == 1 ? U(-10, 10) : U(P, Q);
            DIMGLOB.CalcParPos = open;
            // The first value's catalogue interval is [P, Q]; the entered second one is free.
            double lo = open == kFirst ? P : -1000, hi = open == kFirst ? Q : 1000;
            const std::string what = Describe(sided ? "PairDiff" : "Pair", open, form, P, Q);
            if (sided) {
                SearchBoundsPairDiff(lo, hi, kFirst, P, Q, form);
            } else {
                SearchBoundsPair(lo, hi, kFirst, P, Q, form);
            }
            const bool right = !DIMGLOB.RejectLeftTail;
            ExpectAllPointsValid(
                lo, hi, open,
                [&] {
                    const double first = V(kFirst);
                    const double second = Convert(first, V(kFirst + 1), form);
                    const bool inRange = AtLeast(first, P) && AtLeast(Q, first) &&
                                         AtLeast(second, P) && AtLeast(Q, second);
                    const bool side = right ? AtLeast(second, first) : AtLeast(first, second);
                    return inRange && (!sided || side);
                },
                what);
        }
        EXPECT_GT(nonEmpty_, kTrials / 4) << sided;
    }
}

TEST_F(SearchBounds, TripleKeepsTheAlternativeDifferenceBeyondTheNull) {
    for (int t = 0; t < kTrials; ++t) {
        DIMGLOB.RejectLeftTail = Coin();
        const int form = Pick(3), open = kFirst + Pick(3);
        const double P = U(-5, 5), Q = P + U(0.1, 10);
        V(kFirst) = U(-2, 2);     // null difference
        V(kFirst + 1) = U(P, Q);  // first alternative value
        V(kFirst + 2) = form == 2 ? U(-3, 3) : form == 1 ? U(-5, 5) : U(P, Q);
        if (form == 2 && open != kFirst + 1) V(kFirst + 1) = U(0.01, 5);  // a ratio's base
        DIMGLOB.CalcParPos = open;
        const double X = V(kFirst);
        // The null difference is free; the values have the catalogue interval [P, Q]; an entered
        // difference or ratio is free.
        double lo = -1000, hi = 1000;
        if (open == kFirst + 1 || (open == kFirst + 2 && form == 0)) lo = P, hi = Q;
        const std::string what = Describe("Triple", open, form, P, Q, X);
        SearchBoundsTriple(lo, hi, X, kFirst, P, Q, form);
        const bool right = !DIMGLOB.RejectLeftTail;
        ExpectAllPointsValid(
            lo, hi, open,
            [&] {
                const double d0 = V(kFirst), x = V(kFirst + 1);
                const double y = Convert(x, V(kFirst + 2), form);
                const double d1 = y - x;
                const bool side = right ? AtLeast(d1, d0) : AtLeast(d0, d1);
                // Only where the procedure converts the second value is its range its job.
                const bool range = open == kFirst || form == 0 || (AtLeast(y, P) && AtLeast(Q, y));
                return side && range;
            },
            what);
    }
    EXPECT_GT(nonEmpty_, kTrials / 4);
}

TEST_F(SearchBounds, GroupedKeepsTheAlternativeRatioBeyondTheNull) {
    for (int t = 0; t < kTrials; ++t) {
        DIMGLOB.RejectLeftTail = Coin();
        const int form = Pick(3), open = kFirst + Pick(3);
        V(kFirst) = U(0.2, 3);          // null ratio
        V(kFirst + 1) = U(0.01, 0.99);  // first proportion
        V(kFirst + 2) = form == 2 ? U(0.1, 3) : form == 1 ? U(-0.5, 0.5) : U(0.01, 0.99);
        DIMGLOB.CalcParPos = open;
        const double X = V(kFirst);
        double lo = open == kFirst ? 0.01 : open == kFirst + 1 ? 1e-5 : -10;
        double hi = open == kFirst ? 10 : open == kFirst + 1 ? 0.99999 : 10;
        const std::string what = Describe("Grouped", open, form, 0, 0, X);
        SearchBoundsGrouped(lo, hi, X, kFirst, form);
        const bool right = !DIMGLOB.RejectLeftTail;
        ExpectAllPointsValid(
            lo, hi, open,
            [&] {
                const double rho0 = V(kFirst), x = V(kFirst + 1), e = V(kFirst + 2);
                const double rho1 = form == 0 ? e / x : form == 1 ? e / x + 1 : e;
                const bool side = right ? AtLeast(rho1, rho0) : AtLeast(rho0, rho1);
                const bool capped =
                    !(form == 2 && open == kFirst + 1) || AtLeast(0.99999, x * std::max(e, rho0));
                return side && capped;
            },
            what);
    }
    EXPECT_GT(nonEmpty_, kTrials / 4);
}

TEST_F(SearchBounds, RatioTripleKeepsTheAlternativeRatioBeyondTheNull) {
    for (int t = 0; t < kTrials; ++t) {
        DIMGLOB.RejectLeftTail = Coin();
        const int code = Pick(2), open = kFirst + Pick(code == 1 ? 2 : 3);
        for (int k = 0; k < 3; ++k) V(kFirst + k) = U(0.05, 5);
        DIMGLOB.CalcParPos = open;
        double lo = 1e-5, hi = 100;
        const std::string what = Describe("RatioTriple", open, code);
        SearchBoundsRatioTriple(lo, hi, kFirst, code);
        const bool right = !DIMGLOB.RejectLeftTail;
        ExpectAllPointsValid(
            lo, hi, open,
            [&] {
                const double rho0 = V(kFirst);
                const double rho1 = code == 1 ? V(kFirst + 1) : V(kFirst + 2) / V(kFirst + 1);
                return right ? AtLeast(rho1, rho0) : AtLeast(rho0, rho1);
            },
            what);
    }
    EXPECT_GT(nonEmpty_, kTrials / 4);
}

// A two-sided test (and an equivalence) rejects on both sides: the interval keeps the open row on
// the side of the null value that the rows as they stand give, whichever tail the left-tail option
// names, and holds the open row's own value wherever that value is admissible, so that a power
// computed at it solves back to it. (The same procedures, one-sided, above.)
TEST_F(SearchBounds, TwoSidedKeepsTheSideOfTheValueTheRowHolds) {
    int holding = 0;
    for (int t = 0; t < kTrials; ++t) {
        ResetDimGlob();
        DIMGLOB.NoOfTails = 2 + Pick(2);
        DIMGLOB.RejectLeftTail = Coin();
        DIMGLOB.LastParPos = kFirst + 3;
        for (int k = 0; k <= kFirst + 3; ++k) {
            DIMGLOB.ParId[k] = k;
            DIMGLOB.ParValueText[k] = "1";  // every row holds a number
        }
        const int kind = Pick(5), form = Pick(3), code = Pick(2);
        const double P = U(-5, 5), Q = P + U(0.1, 10);
        double lo = -1000, hi = 1000;
        int open = kFirst;
        // The alternative's distance beyond the null value (its sign the side), and whether the
        // rows are admissible where the procedure is to keep them so.
        std::function<double()> effect;
        std::function<bool()> valid = [] { return true; };
        std::string what;
        switch (kind) {
            case 0: {  // pair, second value in its form
                open = kFirst + Pick(2);
                V(kFirst) = U(P, Q);
                V(kFirst + 1) = form == 2 ? U(-3, 3) : form == 1 ? U(-10, 10) : U(P, Q);
                if (open == kFirst) lo = P, hi = Q;
                effect = [=] { return Convert(V(kFirst), V(kFirst + 1), form) - V(kFirst); };
                valid = [=] {
                    const double first = V(kFirst), second = Convert(first, V(kFirst + 1), form);
                    return AtLeast(first, P) && AtLeast(Q, first) && AtLeast(second, P) &&
                           AtLeast(Q, second);
                };
                DIMGLOB.CalcParPos = open;
                what = Describe("PairDiff", open, form, P, Q);
                SearchBoundsPairDiff(lo, hi, kFirst, P, Q, form);
                break;
            }
            case 1: {  // null difference and alternative pair
                open = kFirst + Pick(3);
                V(kFirst) = U(-2, 2);
                V(kFirst + 1) = form == 2 && open != kFirst + 1 ? U(0.01, 5) : U(P, Q);
                V(kFirst + 2) = form == 2 ? U(-3, 3) : form == 1 ? U(-5, 5) : U(P, Q);
                if (open == kFirst + 1 || (open == kFirst + 2 && form == 0)) lo = P, hi = Q;
                if (open == kFirst + 1 && form == 2) lo = std::max(lo, 1e-5);
                effect = [=] {
                    const double x = V(kFirst + 1);
                    return Convert(x, V(kFirst + 2), form) - x - V(kFirst);
                };
                valid = [=] {
                    const double x = V(kFirst + 1), y = Convert(x, V(kFirst + 2), form);
                    // The first value of a ratio pair stays positive.
                    if (open == kFirst + 1 && form == 2 && x < 1e-5) return false;
                    return open == kFirst || form == 0 || (AtLeast(y, P) && AtLeast(Q, y));
                };
                DIMGLOB.CalcParPos = open;
                what = Describe("Triple", open, form, P, Q, V(kFirst));
                SearchBoundsTriple(lo, hi, V(kFirst), kFirst, P, Q, form);
                break;
            }
            case 2: {  // null ratio and alternative pair of proportions
                open = kFirst + Pick(3);
                V(kFirst) = U(0.2, 3);
                V(kFirst + 1) = U(0.01, 0.99);
                V(kFirst + 2) = form == 2 ? U(0.1, 3) : form == 1 ? U(-0.5, 0.5) : U(0.01, 0.99);
                lo = open == kFirst ? 0.01 : open == kFirst + 1 ? 1e-5 : -10;
                hi = open == kFirst ? 10 : open == kFirst + 1 ? 0.99999 : 10;
                effect = [=] {
                    const double x = V(kFirst + 1), e = V(kFirst + 2);
                    return (form == 0 ? e / x : form == 1 ? e / x + 1 : e) - V(kFirst);
                };
                valid = [=] {
                    return !(form == 2 && open == kFirst + 1) ||
                           AtLeast(0.99999, V(kFirst + 1) * std::max(V(kFirst + 2), V(kFirst)));
                };
                DIMGLOB.CalcParPos = open;
                what = Describe("Grouped", open, form, 0, 0, V(kFirst));
                SearchBoundsGrouped(lo, hi, V(kFirst), kFirst, form);
                break;
            }
            case 3: {  // null ratio and alternative ratio or pair
                open = kFirst + Pick(code == 1 ? 2 : 3);
                for (int k = 0; k < 3; ++k) V(kFirst + k) = U(0.05, 5);
                lo = 1e-5, hi = 100;
                effect = [=] {
                    return (code == 1 ? V(kFirst + 1) : V(kFirst + 2) / V(kFirst + 1)) - V(kFirst);
                };
                DIMGLOB.CalcParPos = open;
                what = Describe("RatioTriple", open, code);
                SearchBoundsRatioTriple(lo, hi, kFirst, code);
                break;
            }
            default: {  // the open value beyond x, or (the null value) on the other side of it
                const bool high = Coin();
                const double x = U(-2, 2);
                V(kFirst) = U(-5, 5);
                effect = [=] { return high ? V(kFirst) - x : x - V(kFirst); };
                DIMGLOB.CalcParPos = open;
                what = Describe(high ? "ClipSearchHigh" : "ClipSearchLow", open, 0, 0, 0, x);
                if (high) {
                    CHECKSEARCH::ClipSearchHigh(lo, hi, x);
                } else {
                    CHECKSEARCH::ClipSearchLow(lo, hi, x);
                }
                break;
            }
        }
        const double value = V(open);
        const double present = effect();
        if (present == 0) continue;
        what += " tails " + std::to_string(DIMGLOB.NoOfTails);
        if (valid()) {
            ++holding;
            EXPECT_TRUE(AtLeast(value, lo) && AtLeast(hi, value))
                << what << ": the row's value " << value << " outside [" << lo << ", " << hi << "]";
        }
        ExpectAllPointsValid(
            lo, hi, open,
            [&] {
                const double e = effect();
                return valid() && (present > 0 ? AtLeast(e, 0) : AtLeast(0, e));
            },
            what);
        V(open) = value;
    }
    EXPECT_GT(holding, kTrials / 2);
}

TEST_F(SearchBounds, FiniteKeepsGroupsAndPopulationsAboveTheirSamples) {
    constexpr double kMinGroup = static_cast<double>(2.00001f);
    for (int t = 0; t < kTrials; ++t) {
        const int sizeForm = Pick(3), form = Pick(3), open = kFirst + Pick(4);
        DIMGLOB.SampleSize2Form = sizeForm;
        const double s1 = U(3, 50), n1 = s1 + U(2, 500);
        const double s2 = U(3, 50), n2 = s2 + U(2, 500);
        V(kFirst) = s1;
        V(kFirst + 1) = sizeForm == 0 ? s2 : sizeForm == 1 ? s2 - s1 : s2 / s1;
        V(kFirst + 2) = n1;
        V(kFirst + 3) = form == 0 ? n2 : form == 1 ? n2 - n1 : n2 / n1;
        DIMGLOB.CalcParPos = open;
        // Sizes have the catalogue interval [2.00001, 99999]; entered differences and ratios
        // are free.
        const bool entered =
            (open == kFirst + 1 && sizeForm != 0) || (open == kFirst + 3 && form != 0);
        double lo = entered ? -99999 : kMinGroup, hi = 99999;
        const std::string what =
            Describe("Finite", open, form) + " size form " + std::to_string(sizeForm);
        SearchBoundsFinite(kFirst, lo, hi, form);
        ExpectAllPointsValid(
            lo, hi, open,
            [&] {
                const double S1 = V(kFirst), S2 = Convert(S1, V(kFirst + 1), sizeForm);
                const double N1 = V(kFirst + 2), N2 = Convert(N1, V(kFirst + 3), form);
                const double slack = 1e-6 * (1 + std::fabs(S2) + std::fabs(N2));  // singles
                bool ok = AtLeast(S1, kMinGroup - slack) && AtLeast(S2 + slack, kMinGroup);
                ok = ok && AtLeast(N1 - 1, S1);
                // A population bounded through its entered form exceeds its sample by 0.00001,
                // otherwise by 1.
                const bool n2ThroughForm = (open == kFirst + 2 || open == kFirst + 3) && form != 0;
                ok = ok && (n2ThroughForm ? N2 > S2 - slack : AtLeast(N2 - 1 + slack, S2));
                return ok;
            },
            what);
    }
    EXPECT_GT(nonEmpty_, kTrials / 3);
}

// The side decision alone, on [-5, 5] with the null value 1 and the open row 2: ClipSearchHigh
// keeps the quantity above 1 (lo raised to it) or below it (hi lowered to it) and says which. A
// one-sided test takes its rejection side and takes no side of the row's value (a search has no
// other side to look on); two sides and equivalence take the side of the row's value, whatever
// the left-tail option, or the one it names where the row shows no number or the null value
// itself, and the other one while an OtherSide lives.
TEST_F(SearchBounds, TheSideIsTheRejectionSideOrTheRowsValues) {
    const struct {
        int tails;
        bool left;
        const char* text;  // the open row's text; its value is the text's number (0 without one)
        bool other, above, taken;
    } cases[] = {
        {1, false, "0.5", false, true, false},  {1, true, "1.5", false, false, false},
        {1, false, "0.5", true, true, false},   {1, true, "-", true, false, false},
        {2, false, "1.5", false, true, true},   {2, false, "0.5", false, false, true},
        {2, true, "1.5", false, true, true},    {2, true, "0.5", false, false, true},
        {3, false, "0.5", false, false, true},  {3, true, "1.5", false, true, true},
        {2, false, "1.5", true, false, true},   {2, false, "0.5", true, true, true},
        {2, false, "-", false, true, true},     {2, true, "-", false, false, true},
        {2, true, "", false, false, true},      {2, false, "-", true, false, true},
        {2, false, "1", false, true, true},     {2, true, "1", true, true, true},
        {2, false, "-0.5", false, false, true},
    };
    for (const auto& c : cases) {
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.NoOfTails = c.tails;
        g.RejectLeftTail = c.left;
        g.LastParPos = 3;
        for (int k = 0; k <= 3; ++k) g.ParId[k] = k;
        g.CalcParPos = 2;
        g.ParValueText[2] = c.text;
        V(2) = std::atof(c.text);
        const std::string what = std::to_string(c.tails) + (c.left ? " left " : " right ") +
                                 c.text + (c.other ? " other side" : "");
        CHECKSEARCH::TakeSideTaken();
        const std::optional<CHECKSEARCH::OtherSide> other =
            c.other ? std::make_optional<CHECKSEARCH::OtherSide>() : std::nullopt;
        double lo = -5, hi = 5;
        EXPECT_EQ(CHECKSEARCH::ClipSearchHigh(lo, hi, 1), c.above) << what;
        EXPECT_EQ(lo, c.above ? 1.0 : -5.0) << what;
        EXPECT_EQ(hi, c.above ? 5.0 : 1.0) << what;
        EXPECT_EQ(CHECKSEARCH::TakeSideTaken(), c.taken) << what;
        // The mirror takes the other side where the side sought decides, and the same side
        // where the row's value does.
        const bool byValue = c.tails != 1 &&
                             std::string(c.text).find_first_of("0123456789") != std::string::npos &&
                             V(2) != 1;
        double mlo = -5, mhi = 5;
        EXPECT_EQ(CHECKSEARCH::ClipSearchLow(mlo, mhi, 1), byValue ? c.above : !c.above) << what;
    }
}

// Where a one-sided test does not reject: an effect not above the null value when it rejects in
// the right tail, above it when it rejects in the left tail; nowhere for two sides or
// equivalence. (The caller's comparison says on which side the null value itself lies.)
TEST_F(SearchBounds, OnlyAOneSidedTestHasASideWithoutRejection) {
    for (const int tails : {1, 2, 3})
        for (const bool left : {false, true})
            for (const bool effectAbove : {false, true}) {
                DIMGLOB.NoOfTails = tails;
                DIMGLOB.RejectLeftTail = left;
                const bool off = tails == 1 && (left ? effectAbove : !effectAbove);
                EXPECT_EQ(CHECKSEARCH::OffRejectionSide(effectAbove), off)
                    << tails << ' ' << left << ' ' << effectAbove;
            }
}

// ---- Edge cases

struct Interval {
    double lo, hi;
    bool Empty() const { return !(lo < hi); }
};

TEST_F(SearchBounds, EdgeCases) {
    constexpr double k2 = static_cast<double>(2.00001f);
    // A ratio of 0 as second value: the open first value has no admissible value.
    {
        V(2) = 5;
        V(3) = 0;
        DIMGLOB.CalcParPos = 2;
        Interval iv{0, 100};
        SearchBoundsPair(iv.lo, iv.hi, 2, 0, 100, 2);
        EXPECT_TRUE(iv.Empty());
    }
    // Rejection-side pair, difference form, first value open.
    {
        DIMGLOB.CalcParPos = 2;
        for (double d : {0.0, -1.0}) {
            V(3) = d;
            DIMGLOB.RejectLeftTail = false;
            Interval iv{-10, 10};
            SearchBoundsPairDiff(iv.lo, iv.hi, 2, -10, 10, 1);
            EXPECT_TRUE(iv.Empty()) << d;
        }
        V(3) = 0;
        DIMGLOB.RejectLeftTail = true;
        Interval iv{-10, 10};
        SearchBoundsPairDiff(iv.lo, iv.hi, 2, -10, 10, 1);
        EXPECT_FALSE(iv.Empty());
    }
    // Ratio exactly 1, right side, first value open: limited to at most 0.
    {
        ResetOneSided();
        V(3) = 1;
        DIMGLOB.CalcParPos = 2;
        Interval iv{-10, 10};
        SearchBoundsPairDiff(iv.lo, iv.hi, 2, -10, 10, 2);
        EXPECT_EQ(iv.hi, 0.0);
        EXPECT_EQ(iv.lo, -10.0);
    }
    // Pin to a row value.
    {
        V(5) = 3;
        Interval iv{0, 10};
        CHECKSEARCH::PinSearchToValue(iv.lo, iv.hi, 5);
        EXPECT_EQ(iv.lo, 3.0);
        EXPECT_NEAR(iv.hi - iv.lo, 0.000005, 1e-12);
        V(5) = 30;
        Interval out{0, 10};
        CHECKSEARCH::PinSearchToValue(out.lo, out.hi, 5);
        EXPECT_TRUE(out.Empty());
    }
    // Group sizes: second size as a difference of -5 or a ratio of 0.5.
    {
        V(4) = -5;
        DIMGLOB.SampleSize2Form = 1;
        Interval iv{2, 1000};
        CHECKSEARCH::SearchLowForMinSize(4, iv.lo, iv.hi);
        EXPECT_DOUBLE_EQ(iv.lo, k2 + 5);
        V(4) = 0.5;
        DIMGLOB.SampleSize2Form = 2;
        CHECKSEARCH::SearchLowForMinSize(4, iv.lo, iv.hi);
        EXPECT_DOUBLE_EQ(iv.lo, k2 / 0.5);
        EXPECT_NEAR(iv.lo, 4.00002, 1e-6);
    }
    // Finite population, second population size open in form 0: sample size plus 1.
    {
        ResetOneSided();
        V(2) = 10;  // S1
        V(3) = 12;  // S2 itself
        V(4) = 100;
        DIMGLOB.CalcParPos = 5;
        Interval iv{500, 1000};
        SearchBoundsFinite(2, iv.lo, iv.hi, 0);
        EXPECT_EQ(iv.lo, 13.0);
    }
    // Null-ratio rule, first value open, alternative as a ratio, right side.
    {
        ResetOneSided();
        DIMGLOB.CalcParPos = 3;
        V(4) = 1.5;  // r
        Interval below{0, 1};
        SearchBoundsGrouped(below.lo, below.hi, 2.0, 2, 2);  // r <= null ratio
        EXPECT_TRUE(below.Empty());
        Interval above{0, 1};
        SearchBoundsGrouped(above.lo, above.hi, 1.2, 2, 2);
        EXPECT_DOUBLE_EQ(above.hi, static_cast<double>(0.99999f) / 1.5);
    }
    // Null ratio 1 with the alternative entered as a difference: only its sign decides.
    {
        ResetOneSided();
        DIMGLOB.CalcParPos = 3;
        V(4) = -0.1;
        Interval iv{0.01, 0.99};
        SearchBoundsGrouped(iv.lo, iv.hi, 1.0, 2, 1);
        EXPECT_TRUE(iv.Empty());
        V(4) = 0.1;
        Interval ok{0.01, 0.99};
        SearchBoundsGrouped(ok.lo, ok.hi, 1.0, 2, 1);
        EXPECT_FALSE(ok.Empty());
    }
    // Clips follow the rejection side only.
    {
        ResetOneSided();
        Interval iv{-5, 5};
        CHECKSEARCH::ClipSearchHigh(iv.lo, iv.hi, 1);
        EXPECT_EQ(iv.lo, 1.0);
        DIMGLOB.RejectLeftTail = true;
        Interval left{-5, 5};
        CHECKSEARCH::ClipSearchHigh(left.lo, left.hi, 1);
        EXPECT_EQ(left.hi, 1.0);
        CHECKSEARCH::ClipSearchLow(left.lo, left.hi, -2);
        EXPECT_EQ(left.lo, -2.0);
    }
}

}  // namespace
