// Every analysis of the menus that asks for data in a grid or a distribution dialog, opened twice
// in one session in windows of the same kind: first with the walk's data, then with other data
// (MenuWalk's OtherGridFills, another distribution). A module keeps between its roles what its
// dialogs and grids gave; none of it may reach another window. The first window, switched to
// again, must compute its own values again; the second's file, in a program started afresh, what
// the second computed (a new window shows the rows as the window before left them, so the second
// is held to its own file rather than to a new window of its own); and the first's file, opened
// after the second computed alone, its own values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/AnalysisWindow.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

class OtherData : public AnalysisFileTest {
  protected:
    static bool AsksForData(const menuwalk::Outcome& out) {
        return std::any_of(out.modals.begin(), out.modals.end(), [](const std::string& m) {
            return m == "frmShiftModel" || m == "frmGridTable";
        });
    }
};

TEST_F(OtherData, NoWindowComputesWithTheDataOfAnotherOfItsItem) {
    menuwalk::Options other;
    other.otherData = true;
    menuwalk::Options otherInSession = other;
    otherInSession.afresh = false;
    int pairs = 0, differing = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            SCOPED_TRACE(item.path + " [" + KindName(kind) + "]");
            const menuwalk::Outcome first = Open(item, kind);
            if (!first.computed || !AsksForData(first)) continue;
            const int window = DIMGLOB.CurWin;
            const Saved a = SaveComputed("first.dim");
            if (!Open(item, kind, otherInSession).computed) continue;
            const Saved b = SaveComputed("second.dim");
            ++pairs;
            differing += a.values != b.values;
            {
                SCOPED_TRACE("the first window switched to again");
                AnalysisWindowOf(window)->SetFocus();
                boxes.Clear();
                Recompute(kind);
                EXPECT_EQ(ComputedValues(Save("again.dim")), a.values);
                EXPECT_EQ(Joined(Prompts()), "");
            }
            {
                SCOPED_TRACE("the second's file in a program started afresh");
                Restart();
                ExpectOpenedAsSaved(kind, b, "second.dim");
            }
            {
                SCOPED_TRACE("the first's file opened after the second computed alone");
                ASSERT_TRUE(Open(item, kind, other).computed);
                ExpectOpenedAsSaved(kind, a, "first.dim");
            }
            // if (HasFailure()) return;
        }
    std::printf("%d analyses asked for data; %d of them computed other values with other data\n",
                pairs, differing);
    EXPECT_GE(pairs * menuwalk::Stride(), 60);
}

}  // namespace
