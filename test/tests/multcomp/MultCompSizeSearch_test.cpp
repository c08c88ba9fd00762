// The open size of the exact intervals (size of group 1 or of every group, and with a control the
// size of groups 2 to k as a multiple of group 1) is searched between the
// two neighbouring values of the row, as the calculation reads them, where the residual changes
// sign, found by a secant search from the value the row holds (for the size ratio proposed by a
// search on a stand-in of the law of the statistic). Its root must be the one the search over the
// whole interval finds: the same text in the window, the same single in a Table, but where the
// residual, a probability rounded to 32 bits, changes sign more than once within its rounding:
// there the two may end on neighbouring singles.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/FastPath.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "support/SeriesFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/MultCompSeriesFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace sizesearch {

constexpr int kControl = 0, kAllPairs = 1, kBest = 2;  // items of "ANOVA, Confidence Intervals"
constexpr int kTable = 1, kGraph = 2;                  // File menu items

// Nothing kept from a search before: critical values, laws, residuals, the slope.
void Forget() {
    INTEGRA2::Reset();
    TESTMULTCOMP::State& st = TESTMULTCOMP::state();
    st.CritCache = {};
    st.known.clear();
    st.nextKnown = 0;
    st.slopeRow = -1;
    st.roots[0] = st.roots[1] = 0;
}

// The method's choice window answers with the exact method (or another: 1 Bonferroni, 2 Sidak)
// whenever it is shown.
void ChooseExactMethod(platform::ModalScript& script, int method = 0) {
    for (int i = 0; i < 4; ++i)
        script.Then([method](platform::Form&) {
            frmShiftModel& choice = platform::Instance<frmShiftModel>();
            choice.OptDistribution[method].UserClick();
            choice.cmdOK.UserClick();
        });
}

// A program fixture whose modules start afresh.
template <class Program>
class IntervalFixture : public Program {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
};

class MultCompSizeSearch : public IntervalFixture<ProgramTest> {
  protected:
    // The text the open row shows, solved from `start` with the narrowing or over the whole
    // interval.
    static std::string Solve(int item, int row, const std::string& start, bool narrow,
                             int method = 0) {
        Forget();
        const platform::PlainPath whole(TESTMULTCOMP::SizeNarrowing, !narrow);
        TypeInto(row, start);
        platform::ModalScript script;
        if (item != kBest) ChooseExactMethod(script, method);
        return ComputeText(row);
    }
};

TEST_F(MultCompSizeSearch, ShowsWhatTheWholeSearchShows) {
    const struct {
        int item, row;
        const char *level, *probability, *w, *s, *k, *n1, *ratio, *start;
    } cases[] = {
        // Size of group 1 (kind 0) or of every group; the start far from the root or near it.
        {kControl, 5, "0.95", "0.8", "1", "0.3", "5", "30", "1", "30"},
        {kControl, 5, "0.99", "0.6", "0.8", "1", "4", "50", "2.5", "8"},
        {kControl, 5, "0.9", "0.5", "1.3", "1.2", "8", "20", "0.7", "200"},
        {kAllPairs, 5, "0.95", "0.8", "1.7", "1", "3", "20", "", "20"},
        {kAllPairs, 5, "0.99", "0.9", "0.6", "0.4", "10", "20", "", "5"},
        {kAllPairs, 5, "0.9", "0.55", "2.2", "1.6", "6", "20", "", "90"},
        {kBest, 5, "0.95", "0.8781", "1.4", "1", "3", "10", "", "10"},
        {kBest, 5, "0.975", "0.7", "0.9", "0.75", "7", "10", "", "40"},
        // The probability sought is the level: the probability nears it slowly as the size grows
        // (3.7099, R 3.709925; as a single it changed sign again and again within its rounding,
        // and the window showed 3.7093).
        {kAllPairs, 5, "0.8", "0.8", "1.3", "0.2", "5", "30", "", "5"},
        // Size of groups 2 to k over group 1 (a new law of the statistic at every ratio).
        {kControl, 6, "0.95", "0.8", "1", "0.3", "5", "30", "1", "1"},
        {kControl, 6, "0.99", "0.6", "0.8", "1", "4", "50", "1.5", "1.5"},
        {kControl, 6, "0.82", "0.38", "1.49", "1.43", "6", "10", "1.5", "1.5"},
        {kControl, 6, "0.95", "0.48", "1.01", "1.06", "10", "19", "1.5", "1.5"},
        {kControl, 6, "0.9", "0.7", "1.2", "1", "3", "25", "1", "0.3"},
        {kControl, 6, "0.975", "0.75", "0.7", "0.5", "8", "40", "1", "6"},
        // A probability no ratio reaches: no value either way.
        {kControl, 6, "0.95", "0.94", "0.4", "1", "5", "10", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " row " << c.row << " " << c.level << " "
                                        << c.probability << " " << c.w << " " << c.k);
        StartFromMenu("mnuANOVACI", c.item);
        Accept();
        TypeRows({{0, c.level}, {1, c.probability}, {2, c.w}, {3, c.s}, {4, c.k}, {5, c.n1}});
        if (c.item == kControl) TypeInto(6, c.ratio);
        const std::string fast = Solve(c.item, c.row, c.start, true);
        const std::string whole = Solve(c.item, c.row, c.start, false);
        EXPECT_EQ(fast, whole);
    }
}

// The residual a point of a Table of size ratios takes from the stand-in of the law where the
// stand-in proves it (its critical value and probability far enough from a rounding of a single)
// is the residual itself, to the bit: over 240 ratios from 0.05 to 20 at three levels, with the
// exact critical value and Bonferroni's, every residual proven equals the one Evaluate computes
// from the law afresh, and nearly all are proven (477 of the 480).
TEST_F(MultCompSizeSearch, ResidualsTheStandInProvesAreTheResiduals) {
    for (const int method : {0, 1}) {
        for (const char* level : {"0.9", "0.95", "0.99"}) {
            SCOPED_TRACE(testing::Message() << "method " << method << " level " << level);
            platform::ModalScript script;
            ChooseExactMethod(script, method);
            StartFromMenu("mnuANOVACI", kControl);
            Accept();
            // The rows the OK computed with, typed back at the end: the next OK (in the same
            // window) computes with what its window shows, as this one did.
            std::vector<std::pair<int, std::string>> asComputed;
            for (int r = 0; r <= 6; ++r) asComputed.emplace_back(r, Shown(r));
            TypeRows({{0, level}, {1, "0.7"}, {2, "0.9"}, {3, "0.5"}, {4, "4"}, {5, "25"}});
            TypeInto(6, "1");
            TESTMULTCOMP::State& st = TESTMULTCOMP::state();
            st.CIMethod = method;
            DimGlob& g = DIMGLOB;
            g.CalcParPos = 6;
            int proven = 0, tried = 0;
            for (int i = 0; i < 80; ++i, ++tried) {
                g.ParValue[6] = 0.05 * std::pow(400.0, i / 79.0) * (1 + 1e-4 * (i % 7));
                st.known.clear();
                const std::optional<double> fast = TESTMULTCOMP::ResidualByStandIn();
                st.known.clear();
                st.CritCache = {};
                const double exact = TESTMULTCOMP::Evaluate();
                if (!fast) continue;
                ++proven;
                EXPECT_EQ(std::bit_cast<uint64_t>(*fast), std::bit_cast<uint64_t>(exact))
                    << "ratio " << g.ParValue[6] << ": " << *fast << " for " << exact;
            }
            EXPECT_GE(proven, tried * 9 / 10);
            TypeRows(asComputed);
        }
    }
}

// Random rows (a fixed sequence), the size ratio solved from 0.5, 1 or 2 times group 1 with the
// exact critical value, Bonferroni's or Sidak's in turn: the coarse stand-in's root and the search
// from it show what the search of the whole interval shows, a value or none.
TEST_F(MultCompSizeSearch, RandomRatiosShowWhatTheWholeSearchShows) {
    uint32_t state = 12345;
    const auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1 << 24);
    };
    const auto text = [](double v, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return std::to_string(std::round(v * scale) / scale);
    };
    const char* levels[] = {"0.8", "0.9", "0.95", "0.99"};
    const char* starts[] = {"0.5", "1", "2"};
    for (int i = 0; i < 60; ++i) {
        const char* level = levels[static_cast<int>(uniform() * 4)];
        const double l = std::stod(level);
        const std::string probability = text(0.3 + uniform() * (l - 0.33), 3);
        const double sd = 0.3 + 1.2 * uniform();
        const std::string s = text(sd, 2), w = text(sd * (0.8 + 2.2 * uniform()), 2);
        const std::string k = std::to_string(3 + static_cast<int>(uniform() * 8));
        const std::string n1 = std::to_string(10 + static_cast<int>(uniform() * 50));
        const char* start = starts[static_cast<int>(uniform() * 3)];
        const int method = i % 3;
        SCOPED_TRACE(testing::Message()
                     << level << " " << probability << " w " << w << " s " << s << " k " << k
                     << " n1 " << n1 << " from " << start << " method " << method);
        StartFromMenu("mnuANOVACI", kControl);
        Accept();
        TypeRows({{0, level}, {1, probability}, {2, w}, {3, s}, {4, k}, {5, n1}});
        const std::string fast = Solve(kControl, 6, start, true, method);
        const std::string whole = Solve(kControl, 6, start, false, method);
        EXPECT_EQ(fast, whole);
    }
}

class MultCompSizeSeries : public IntervalSeriesTest {
  protected:
    // The series of the case, every point searched from the root of the point before with the
    // narrowing (and, for the size ratio, its stand-in), or over the whole interval.
    static std::vector<double> Series(const SeriesCase& c, bool narrow) {
        Forget();
        const platform::PlainPath whole(TESTMULTCOMP::SizeNarrowing, !narrow);
        SetUpSeries(c);
        platform::ModalScript script;
        ChooseExactMethod(script);
        OK();
        EXPECT_TRUE(DIMGLOB.ResultValid);
        std::vector<double> ys;
        for (int k = 1; k <= DIMGLOB.RandBuf2.Rows(); ++k)
            // The size is read by the test as a single: the series' singles are compared.
            for (int z = 1; z <= DIMGLOB.RandBuf2.Cols(); ++z)
                ys.push_back(static_cast<float>(Y(k, z)));
        return ys;
    }
};

TEST_F(MultCompSizeSeries, TablesHoldTheSinglesOfTheWholeSearch) {
    const char* prob = "Prob (Coverage and Width < w)";
    const char* level = "Confidence Level";
    const char* ratio = "Sample Size k / Sample Size 1";
    const std::vector<std::pair<const char*, const char*>> rows = {{"Width of Interval (w)", "1"},
                                                                   {"Standard Deviation", "0.5"},
                                                                   {"No of A-factor Levels", "4"}};
    auto with = [&](std::vector<std::pair<const char*, const char*>> more) {
        std::vector<std::pair<const char*, const char*>> all = rows;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const SeriesCase cases[] = {
        {kControl, ratio, prob, "0.5", "0.85", "0.05", level, "0.9 0.99",
         with({{"Sample Size 1", "25"}})},
        {kControl, "Sample Size 1", prob, "0.5", "0.85", "0.05", level, "0.9 0.99",
         with({{ratio, "1.5"}})},
        {kBest, "Sample Size per Group", prob, "0.5", "0.85", "0.05", level, "0.9 0.99", rows},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(Series(c, true), Series(c, false));
    }
}

// A Table of size ratios leaves behind what its points found (residuals, laws and their
// stand-ins, critical values), all kept with every input they depend on: a Calculation of the
// ratio after it shows the same value, to the bit, as one in a program afresh. The rows of the
// benchmark's Table, its probability 0.8 and level 0.95 among its points; the ratio solved from
// 1 and from 0.3 with the exact critical value.
TEST_F(MultCompSizeSeries, ACalculationAfterATableOfRatiosIsTheCalculationAfresh) {
    const auto calculate = [](const char* start) {
        main().mnuFile[0].UserClick();
        main().Menu("mnuANOVACI", kControl).UserClick();
        platform::ModalScript script;
        ChooseExactMethod(script);
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        frmCalc& w = *frmCalc::Current();
        const std::pair<int, const char*> rows[] = {{0, "0.95"}, {1, "0.8"}, {2, "1"},  {3, "0.3"},
                                                    {4, "5"},    {5, "30"},  {6, start}};
        for (const auto& [row, text] : rows) {
            w.txtParValue[row].UserGotFocus();
            w.txtParValue[row].UserEditText(text, static_cast<int>(std::string(text).size()));
        }
        w.cmdParLabel[6].UserClick();
        return std::pair{w.txtParValue[6].Text(), std::bit_cast<uint64_t>(DIMGLOB.ParValue[6])};
    };
    const SeriesCase table{kControl,
                           "Sample Size k / Sample Size 1",
                           "Prob (Coverage and Width < w)",
                           "0.5",
                           "0.896",
                           "0.004",
                           "Confidence Level",
                           "0.9 0.95 0.975 0.99 0.995",
                           {{"Width of Interval (w)", "1"},
                            {"Standard Deviation", "0.3"},
                            {"No of A-factor Levels", "5"},
                            {"Sample Size 1", "30"}}};
    for (const char* start : {"1", "0.3"}) {
        SCOPED_TRACE(start);
        Forget();
        const auto afresh = calculate(start);
        EXPECT_NE(afresh.first, "-");
        Series(table, true);
        EXPECT_EQ(calculate(start), afresh);
    }
}

// Long series of the size ratio, every point after the first proposed by the stand-in of the law
// over stretches of ratios: the benchmark's Table of 100 probabilities at five levels, a Graph,
// and series over the width, the standard deviation and the size of group 1 (the probability
// itself changes from point to point, not only its target). Each point is the single of the
// search over the whole interval, or one a few singles from it where the residual changes sign
// more than once within its rounding (as the narrowing on the residual alone did, in 18 of the
// 500 points of the benchmark's Table, one of them showing 0.16850 for 0.16851).
TEST_F(MultCompSizeSeries, LongSeriesOfTheRatioHoldTheRootsOfTheWholeSearch) {
    const char* prob = "Prob (Coverage and Width < w)";
    const char* level = "Confidence Level";
    const char* ratio = "Sample Size k / Sample Size 1";
    const char* n1 = "Sample Size 1";
    const char* w = "Width of Interval (w)";
    const char* sd = "Standard Deviation";
    const char* k = "No of A-factor Levels";
    const SeriesCase cases[] = {
        {kControl,
         ratio,
         prob,
         "0.5",
         "0.896",
         "0.004",
         level,
         "0.9 0.95 0.975 0.99 0.995",
         {{w, "1"}, {sd, "0.3"}, {k, "5"}, {n1, "30"}}},
        {kControl,
         ratio,
         prob,
         "0.3",
         "0.8",
         "0.01",
         level,
         "0.9 0.99",
         {{w, "0.8"}, {sd, "0.5"}, {k, "3"}, {n1, "40"}},
         true},
        {kControl,
         ratio,
         w,
         "0.8",
         "1.4",
         "0.02",
         level,
         "0.9 0.95",
         {{prob, "0.7"}, {sd, "0.4"}, {k, "6"}, {n1, "30"}}},
        {kControl,
         ratio,
         sd,
         "0.2",
         "0.5",
         "0.01",
         n1,
         "20 50",
         {{prob, "0.6"}, {w, "1"}, {level, "0.95"}, {k, "4"}}},
        {kControl,
         ratio,
         n1,
         "15",
         "60",
         "1",
         prob,
         "0.5 0.8",
         {{w, "1.1"}, {sd, "0.6"}, {level, "0.95"}, {k, "8"}}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "over " << c.x << " " << c.lo << " to " << c.hi);
        const std::vector<double> fast = Series(c, true);
        const std::vector<double> whole = Series(c, false);
        ASSERT_EQ(fast.size(), whole.size());
        size_t apart = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            if (fast[i] == whole[i]) continue;
            ++apart;
            // A few singles of the row (a relative 1.2e-7 each at most) from each other.
            EXPECT_NEAR(fast[i], whole[i], 5e-7 * whole[i]) << "point " << i;
        }
        EXPECT_LE(apart, fast.size() / 20);
    }
}

}  // namespace sizesearch
