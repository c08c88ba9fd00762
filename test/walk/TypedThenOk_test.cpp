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

class TypedThenOk : public MenuWalk {
  protected:
    // The value boxes of the rows a user types into in the window kind, as they stand.
    static std::vector<platform::TextBox*> RowBoxes(int kind) {
        std::vector<platform::TextBox*> boxes;
        switch (kind) {
            case menuwalk::kCalculation:
                for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
                    if (r != DIMGLOB.CalcParPos && window().txtParValue[r].Visible())
                        boxes.push_back(&window().txtParValue[r]);
                break;
            case menuwalk::kTable:
            case menuwalk::kGraph:
                if (frmShowPar* p = frmShowPar::IfLoaded()) {
                    for (int k = 0; k < frmShowPar::kBoxes; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtXminValue, &p->txtXmaxValue, &p->txtXstepValue, &p->txtZValue})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
            default:
                if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) {
                    for (int k = 0; k < frmShowIntPar::kRows; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtSize1[0], &p->txtSize2[0], &p->txtRejectH0[0], &p->txtAcceptH0[0],
                          &p->txtMaxNoOfSim, &p->txtSeed})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
        }
        return boxes;
    }
    // Another value for a row showing `text`: nine tenths of it, or 0.5 for a zero.
    static std::string OtherValue(const std::string& text) {
        const double v = platform::Val(text);
        return v == 0 ? "0.5" : platform::Format(v * 0.9, "0.#####");
    }
};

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
