// The Summary window reached from the main window's Current Analysis menu.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "model/DIMGLOB.h"
#include "ui/frmSummary.h"

namespace {

class SummaryCommand : public UiTest {};

TEST_F(SummaryCommand, CurrentAnalysisSummaryStatementShowsTheWindow) {
    OpenWindow(0);
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestTitle = "One Sample t-Test";
    g.AnalysisTitle = "One Sample t-Test, two-sided.";
    const int ids[] = {0, 1, 85, 2, 58};
    const char* texts[] = {"0.05", "0.8", "29.3", "1", "0.5"};
    for (int i = 0; i < 5; ++i) {
        g.ParId[i] = ids[i];
        g.ParValueText[ids[i]] = texts[i];
    }
    g.LastParPos = 4;
    g.ResultValid = true;
    g.WinChanged[g.CurWin].Changed = true;

    main().mnuGetInfo_Click(3);
    frmSummary& f = platform::Instance<frmSummary>();
    ASSERT_TRUE(f.Loaded());
    EXPECT_TRUE(g.SummaryShown);
    EXPECT_EQ(g.SummaryText.rfind(" With a sample size of 30, the power is 0.80", 0), 0u)
        << g.SummaryText;
    EXPECT_FALSE(f.picSummary.canvas().Ops().empty());
}

}  // namespace
