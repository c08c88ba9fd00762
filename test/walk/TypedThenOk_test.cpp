// Every analysis of the menus computed in every window kind it offers, then a value typed into
// one of its rows (a Calculation window's row other than the open one, a row of the Table and
// Graph panel, a row of the simulation panel) and, without computing, the options panel's OK
// with the options as they stand (every other row after a click into the options panel, which
// unloads the Table and Graph panel and the simulation panel): the row still shows the value
// typed, computed with or kept as typed, never the value the record held (the t test's level typed
// 0.01 came back as 0.05, the power the one at 0.05, without a word).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

class TypedThenOk : public MenuWalk {};

TEST_F(TypedThenOk, AValueTypedSurvivesTheOptionsOkInEveryWindowKind) {
    int typed = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            menuwalk::Outcome out = Open(item, kind);
            if (!out.computed) continue;
            const size_t rows = RowBoxes(kind).size();
            for (size_t i = 0; i < rows; ++i) {
                if (i > 0) Open(item, kind);
                const std::vector<platform::TextBox*> boxes = RowBoxes(kind);
                if (i >= boxes.size()) break;
                platform::TextBox& box = *boxes[i];
                if (!box.Enabled() || box.Locked()) continue;
                const std::string value = OtherValue(box.Text());
                TypeBox(box, value);
                if (box.Text() != value) continue;  // not a value the row takes
                SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "], " + box.Name() +
                             "(" + std::to_string(box.Index()) + ") typed " + value);
                ++typed;
                platform::ScopedMsgBoxRecorder shown;
                const platform::ModalRunner previous = platform::SetModalRunner(
                    [testNo = DIMGLOB.TestNo](platform::Form& f) { ConfirmDialog(f, testNo); });
                // Every other row, the user first clicks into the options panel, which unloads
                // the Table and Graph panel and the simulation panel until its OK.
                if (i % 2 == 1) panel().Option_GotFocus();
                Accept();
                platform::SetModalRunner(previous);
                const std::vector<platform::TextBox*> after = RowBoxes(kind);
                ASSERT_LT(i, after.size());
                EXPECT_EQ(after[i]->Text(), value);
            }
        }
    EXPECT_GT(typed * menuwalk::Stride(), 1000);
}

}  // namespace
