// A Table of a group-sequential design of normal means that rejects in the left tail, one-sided,
// driven as a user drives it: File > New Table, the design from the menu, its options, the open
// size and the H1 row chosen on the Table and Graph panel. The range the panel proposes for the H1
// row lies on the design's side (below its null value), where the design can be calculated; the
// catalogue's range above it could not be calculated for any x value.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowPar.h"

namespace {

class GroupSeqLeftTailTable : public ProgramTest {
  protected:
    static frmShowPar& seriesPanel() { return *frmShowPar::IfLoaded(); }
    // The entry of the panel's role list `k` (0 Y, 1 X) showing the row labelled `label`.
    static void Choose(int k, const std::string& label) {
        const std::vector<std::string> items = seriesPanel().cbYXZPar[k].Items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i] == label) {
                seriesPanel().cbYXZPar[k].UserSelect(i);
                return;
            }
        ADD_FAILURE() << "no row " << label;
    }
};

TEST_F(GroupSeqLeftTailTable, TheProposedH1RangeLiesOnTheDesignsSide) {
    struct Case {
        int samples;
        const char* h1;
        const char *min, *max;
    };
    for (const Case c :
         {Case{1, "H1: Mean", "-0.5", "-0.1"}, Case{2, "H1: Mean 2 - Mean 1", "-0.5", "-0.1"}}) {
        SCOPED_TRACE(c.h1);
        main().mnuFile[1].UserClick();  // File > New Table
        main().Menu("mnuGrpSeqNorm", 0).UserClick();
        panel().optSamples[c.samples - 1].UserClick();
        panel().optTails[0].UserClick();
        if (panel().chkLeftTail.Value() != platform::vbChecked) panel().chkLeftTail.UserClick();
        Accept();
        Choose(0, "Sample Size" + std::string(c.samples == 2 ? " 1" : ""));
        Choose(1, c.h1);
        EXPECT_EQ(seriesPanel().txtXminValue.Text(), c.min);
        EXPECT_EQ(seriesPanel().txtXmaxValue.Text(), c.max);
        boxes.Clear();
        seriesPanel().cmdOK.UserClick();
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        EXPECT_TRUE(DIMGLOB.ResultValid);
    }
}

// The sizes of that Table, one sample, no interim analysis: the fixed design's normal size
// ((qnorm(1 - alpha) + qnorm(0.8)) * 0.3 / |delta|)^2 in R, at the level of the middle curve 0.05:
// delta -0.3 6.182557232, -0.1 55.64301509.
TEST_F(GroupSeqLeftTailTable, ItsSizesAreTheNormalSizesBelowTheNullValue) {
    main().mnuFile[1].UserClick();
    main().Menu("mnuGrpSeqNorm", 0).UserClick();
    panel().optSamples[0].UserClick();
    panel().optTails[0].UserClick();
    if (panel().chkLeftTail.Value() != platform::vbChecked) panel().chkLeftTail.UserClick();
    Accept();
    Choose(0, "Sample Size");
    Choose(1, "H1: Mean");
    TypeBox(seriesPanel().txtZValue, "0.001 0.05 0.1");
    seriesPanel().cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const auto cellAt = [](double x) {
        for (size_t k = 1; k < DIMGLOB.RandBuf.size(); ++k)
            if (std::abs(DIMGLOB.RandBuf[k] - x) < 1e-9) return DIMGLOB.RandBuf2(k, 2);
        ADD_FAILURE() << "no x " << x;
        return 0.0;
    };
    EXPECT_NEAR(cellAt(-0.3), 6.182557232, 1e-5);
    EXPECT_NEAR(cellAt(-0.1), 55.64301509, 1e-4);
}

}  // namespace
