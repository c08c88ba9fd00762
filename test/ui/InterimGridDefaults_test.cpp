// The interim table of a group-sequential design opens at equally spaced fractions (0.333 and
// 0.667 for two interim analyses) in a Table window as in a Calculation window, whatever grid the
// program showed before; fractions typed for the design are offered again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"

namespace {

class InterimGridDefaults : public ProgramTest {
  protected:
    void ResetModules() override {
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    // The design's options: two samples, two interim analyses.
    static void DesignOptions() {
        panel().optSamples[1].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
    }
    // The fractions the interim table opens with when the design is computed by `compute`; the
    // table is then accepted as it stands with `typed` typed first (none: as it opened).
    static std::vector<std::string> OpeningFractions(const std::function<void()>& compute,
                                                     const std::vector<std::string>& typed = {}) {
        std::vector<std::string> cells;
        platform::ModalScript script;
        script.Then([](platform::Form&) { platform::Instance<frmShiftModel>().cmdOK.UserClick(); });
        script.Then([&](platform::Form& f) {
            cells = {DIMGLOB.GridCells(1, 1), DIMGLOB.GridCells(1, 2)};
            if (typed.empty())
                grid().cmdOK.UserClick();
            else
                Fill({typed})(f);
        });
        compute();
        return cells;
    }
    static void ComputeCalculation() {
        TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
        ComputeText(5);
    }
    static void ComputeTable() { platform::Instance<frmShowPar>().cmdOK.UserClick(); }
};

const std::vector<std::string> kEqual = {"0.333", "0.667"};

TEST_F(InterimGridDefaults, ATableWindowStartsEquallySpacedAsACalculationWindowDoes) {
    // A Table window first.
    main().mnuFile[1].UserClick();
    main().Menu("mnuGrpSeqNorm", 0).UserClick();
    DesignOptions();
    EXPECT_EQ(OpeningFractions(ComputeTable), kEqual);
    EXPECT_TRUE(DIMGLOB.ResultValid);

    // Another analysis's grid in between: the one-way ANOVA's means.
    StartFromMenu("mnuANOVA", 0);
    panel().optIntPar1[0].UserClick();
    Accept();
    TypeRowsFromTop({"0.05", "0.8", "0.1", "0.3", "3", "20", "20"});
    {
        platform::ModalScript script;
        script.Then([](platform::Form& f) { Fill({{"0.2", "0.5", "0.9"}})(f); });
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(script.Shown().size(), 1u);
    }
    main().mnuFile[1].UserClick();
    main().Menu("mnuGrpSeqNorm", 0).UserClick();
    DesignOptions();
    EXPECT_EQ(OpeningFractions(ComputeTable), kEqual);

    // A Calculation window: equally spaced too, and its typed fractions offered again when the
    // design is asked for anew.
    StartFromMenu("mnuGrpSeqNorm", 0);
    DesignOptions();
    EXPECT_EQ(OpeningFractions(ComputeCalculation, {"0.4", "0.65"}), kEqual);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    TypeInto(0, "0.04");
    EXPECT_EQ(OpeningFractions([] { window().txtParValue[4].UserDblClick(); }),
              (std::vector<std::string>{"0.4", "0.65"}));
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
}

// An empty cell is named by the headings the grid shows for it.
TEST_F(InterimGridDefaults, AnEmptyFractionIsNamedByItsHeadings) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    DesignOptions();
    TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
    platform::ModalScript script;
    script.Then([](platform::Form&) { platform::Instance<frmShiftModel>().cmdOK.UserClick(); });
    script.Then([](platform::Form&) {
        grid().cmdClearRow.UserClick();
        grid().cmdOK.UserClick();
        EXPECT_TRUE(grid().Loaded()) << "the grid stays open on the empty cell";
        grid().cmdCancel.UserClick();
    });
    ComputeText(5);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0],
              "Some Cells Were Empty.\r\nThe First Empty Cell Is in Row "
              "\"Information Fraction\", Column 1.");
}

}  // namespace
