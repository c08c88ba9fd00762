// The open size of the exact intervals (size of group 1 or of every group, and with a control the
// size of groups 2 to k as a multiple of group 1) is searched between the
// two neighbouring values of the row, as the calculation reads them, where the residual changes
// sign, found by a secant search from the value the row holds. Its root must be the one the search
// over the whole interval finds: the same text in the window, the same single in a Table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "support/SeriesFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace sizesearch {

constexpr int kControl = 0, kAllPairs = 1, kBest = 2;  // items of "ANOVA, Confidence Intervals"
constexpr int kTable = 1;                              // File menu item

// Nothing kept from a search before: critical values, laws, residuals, the slope.
void Forget(bool narrow) {
    INTEGRA2::Reset();
    TESTMULTCOMP::State& st = TESTMULTCOMP::state();
    st.CritCache = {};
    st.known.clear();
    st.nextKnown = 0;
    st.slopeRow = -1;
    st.roots[0] = st.roots[1] = 0;
    st.narrowSizes = narrow;
}

// The method's choice window answers with the exact method whenever it is shown.
void ChooseExactMethod(platform::ModalScript& script) {
    for (int i = 0; i < 4; ++i)
        script.Then([](platform::Form&) {
            frmShiftModel& choice = platform::Instance<frmShiftModel>();
            choice.OptDistribution[0].UserClick();
            choice.cmdOK.UserClick();
        });
}

// A program fixture whose modules start afresh, with the narrowing on again after the test.
template <class Program>
class IntervalFixture : public Program {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
    void TearDown() override {
        TESTMULTCOMP::state().narrowSizes = true;
        Program::TearDown();
    }
};

class MultCompSizeSearch : public IntervalFixture<ProgramTest> {
  protected:
    // The text the open row shows, solved from `start` with the narrowing or over the whole
    // interval.
    static std::string Solve(int item, int row, const std::string& start, bool narrow) {
        Forget(narrow);
        TypeInto(row, start);
        platform::ModalScript script;
        if (item != kBest) ChooseExactMethod(script);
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
        // The probability sought is the level: the probability nears it as the size grows, in
        // steps of a unit of a single, and the residual changes sign again and again (4.4419
        // by the whole search, 4.5239 further on).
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

class MultCompSizeSeries : public IntervalFixture<SeriesTest> {
  protected:
    // The series of the open size Y over the probability at two levels, every point searched
    // from the root of the point before with the narrowing, or over the whole interval.
    static std::vector<double> Series(int item, const std::string& y, bool narrow) {
        Forget(narrow);
        OpenWindow(kTable);
        main().Menu("mnuANOVACI", item).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Choose(kY, y);
        Choose(kX, "Prob (Coverage and Width < w)");
        Range("0.5", "0.85", "0.05");
        Choose(kZ, "Confidence Level");
        Curves("0.9 0.99");
        Type(Box("Width of Interval (w)"), "1");
        Type(Box("Standard Deviation"), "0.5");
        Type(Box("No of A-factor Levels"), "4");
        if (item == kControl) {
            const bool sizeOpen = y == "Sample Size 1";
            Type(Box(sizeOpen ? "Sample Size k / Sample Size 1" : "Sample Size 1"),
                 sizeOpen ? "1.5" : "25");
        }
        platform::ModalScript script;
        ChooseExactMethod(script);
        OK();
        EXPECT_TRUE(DIMGLOB.ResultValid);
        std::vector<double> ys;
        for (int c = 1; c <= 2; ++c)
            for (int k = 1; k <= 8; ++k) ys.push_back(Y(k, c));
        return ys;
    }
};

TEST_F(MultCompSizeSeries, TablesHoldTheSinglesOfTheWholeSearch) {
    const struct {
        int item;
        const char* y;
    } cases[] = {
        {kControl, "Sample Size k / Sample Size 1"},
        {kControl, "Sample Size 1"},
        {kBest, "Sample Size per Group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const std::vector<double> fast = Series(c.item, c.y, true);
        const std::vector<double> whole = Series(c.item, c.y, false);
        EXPECT_EQ(fast, whole);
    }
}

}  // namespace sizesearch
