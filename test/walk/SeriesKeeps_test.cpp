// Every Table and Graph of the menus whose series stands, confirmed again as it stands: the OK of
// the Table and Graph panel with nothing changed, the tables of a row that take it no value (a
// life table's intervals) and in a group-sequential design every dialog of its tables confirmed
// as they stand. The series is neither computed nor drawn again, and its
// heading lines and axes stay those it is shown with: the Graph editor shows the Y axis the Graph
// is drawn with, and its OK unchanged takes it; the record and the saved file stay as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/frmEditGraph.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

class SeriesKeeps : public AnalysisFileTest {
  protected:
    // What a confirmation as it stands must leave as it was.
    struct Standing {
        std::vector<uint8_t> record;
        std::vector<std::string> headings;
        std::array<std::string, 4> yAxis;
        std::string file;
    };
    Standing Now() {
        Standing s;
        EXPECT_TRUE(
            DIMGNRL::EncodeAnalysisRecord(DIMGLOB.WinAnalysis[DIMGLOB.CurWin], s.record).ok());
        s.headings = DIMGLOB.OutHeadLine;
        s.yAxis = DIMGLOB.GraphYAxis;
        s.file = SaveBytes("standing.dim");
        return s;
    }
    void ExpectAsBefore(const Standing& before, const std::string& what) {
        SCOPED_TRACE(what);
        const Standing after = Now();
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_EQ(after.headings, before.headings);
        EXPECT_EQ(after.yAxis, before.yAxis);
        EXPECT_TRUE(after.record == before.record) << "the record changed";
        EXPECT_EQ(FirstDifference(after.file, before.file), "");
        EXPECT_EQ(Joined(Prompts()), "");
        boxes.Clear();
    }

    // The Graph editor opened: the Y axis its boxes show, and its OK clicked unchanged.
    static std::array<std::string, 4> EditorYAxisConfirmed() {
        std::array<std::string, 4> shown;
        platform::ModalScript script;
        script.Then([&shown](platform::Form& f) {
            auto& e = static_cast<frmEditGraph&>(f);
            shown[0] = e.txtYAxisLabel.Text();
            for (int i = 1; i <= 3; ++i) shown[i] = e.txtYAxisValue[i].Text();
            e.cmdOK.UserClick();
            if (e.Visible()) e.cmdCancel.UserClick();
        });
        frmGraph::Current()->cmdEditGraph.UserClick();
        return shown;
    }
};

TEST_F(SeriesKeeps, ATableOrGraphConfirmedAsItStandsKeepsItsHeadingsAndAxes) {
    int graphs = 0, designs = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : {menuwalk::kTable, menuwalk::kGraph}) {
            if (!item.Offers(kind) || n++ % menuwalk::Stride() != 0) continue;
            SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "]");
            if (!Open(item, kind).computed) continue;
            boxes.Clear();
            const int testNo = DIMGLOB.TestNo;
            const platform::ModalRunner previous =
                platform::SetModalRunner([testNo](platform::Form& f) { ConfirmDialog(f, testNo); });
            const Standing opened = Now();
            if (kind == menuwalk::kGraph) {
                ++graphs;
                // The axis the Graph is drawn with.
                for (int i = 1; i <= 3; ++i) EXPECT_NE(opened.yAxis[i], "") << "Y axis " << i;
            }
            frmShowPar& panel = *frmShowPar::IfLoaded();
            panel.cmdOK.UserClick();
            ExpectAsBefore(opened, "the panel's OK again");
            // A row whose tables give it no value (a life table's intervals) confirmed as they
            // stand keeps its text, and the series stands.
            for (int i = 0; panel.txtParValue.Exists(i) && !DIMGLOB.IsGroupSeq; ++i) {
                const int row = DIMGLOB.ParOrder[std::min(i + 3, kMaxParPos)];
                if (i + 3 > DIMGLOB.LastParPos || DIMGNRL::IsTableRow(row)) continue;
                const std::string text = panel.txtParValue[i].Text();
                panel.txtParValue[i].UserDblClick();
                EXPECT_EQ(panel.txtParValue[i].Text(), text) << "box " << i;
                ExpectAsBefore(
                    opened, "the tables of box " + std::to_string(i) + " confirmed as they stand");
            }
            if (DIMGLOB.IsGroupSeq) {
                ++designs;
                for (int i = 0; panel.txtParValue.Exists(i); ++i)
                    if (panel.txtParValue[i].Visible()) panel.txtParValue[i].UserDblClick();
                ExpectAsBefore(opened, "the design's dialogs confirmed as they stand");
                panel.cmdOK.UserClick();
                ExpectAsBefore(opened, "then the panel's OK");
            }
            if (kind == menuwalk::kGraph) {
                EXPECT_EQ(EditorYAxisConfirmed(), opened.yAxis);
                ExpectAsBefore(opened, "the Graph editor's OK unchanged");
            }
            platform::SetModalRunner(previous);
        }
    EXPECT_GT(graphs * menuwalk::Stride(), 150);
    // The instrumented programs walk every Stride()-th item, which may pass the designs by.
    if (menuwalk::Stride() == 1) {
        EXPECT_GT(designs, 0);
    }
}

}  // namespace
