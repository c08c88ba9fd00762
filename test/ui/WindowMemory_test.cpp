// A session that opens and closes analysis windows all day keeps nothing of the closed ones: the
// controls alive (the windows' designed controls, the rows and columns their panels add, and
// those taken out but not freed yet) are as many after many open-and-close cycles as after the
// first, whether the windows come and go alone or beside a window that stays open.

#include <gtest/gtest.h>

#include <cstddef>

#include "model/DIMGLOB.h"
#include "platform/Controls.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowPar.h"

namespace {

class WindowMemory : public ProgramTest {
  protected:
    // A t test in a new window of `kind`, started from its menu item and accepted (a
    // Calculation's sample size computed, a Table and a Graph computed from their panel, a
    // Monte Carlo window's panel filled), then closed without saving.
    void Cycle(int kind) {
        OpenWindow(kind);
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
        if (kind == 0) ComputeText(5);
        if (kind == 1 || kind == 2) platform::Instance<frmShowPar>().cmdOK.UserClick();
        const int window = DIMGLOB.CurWin;
        boxes.Clear();
        boxes.Answer(platform::vbNo);
        AnalysisWindowOf(window)->UserClose();
        ASSERT_TRUE(DIMGLOB.WinChanged[window].Closed);
    }
    // The controls alive after `n` cycles of every window kind.
    std::size_t AfterCycles(int n) {
        for (int i = 0; i < n; ++i)
            for (const int kind : {0, 1, 2, 3}) Cycle(kind);
        return platform::LiveControlCount();
    }
};

TEST_F(WindowMemory, ClosedWindowsKeepNoControls) {
    const std::size_t warm = AfterCycles(2);  // every panel and dialog loaded once
    EXPECT_EQ(AfterCycles(25), warm) << "windows opened and closed alone";

    // Beside a window that stays open, the windows closed meanwhile go too.
    OpenWindow(0);
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    const std::size_t beside = AfterCycles(2);
    EXPECT_EQ(AfterCycles(25), beside) << "windows opened and closed beside an open one";
    EXPECT_EQ(OpenWindowCount(), 1);
}

}  // namespace
