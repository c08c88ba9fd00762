// What a window shows and computes does not depend on the path to it: a window switch, an options
// OK with the options as they stand, a run's dialog cancelled, another window's analyses before it.
// A Table's X max typed beyond its row's limit came back lowered to the limit (Kolmogorov-Smirnov
// 31 to 30, the multiple regression's tested coefficients 6 to 5); the Savage test's typed Shape
// came back as 1 when the run's distribution dialog was cancelled; a Point Estimate problem showed
// the "Reject in Left Tail" box after another window's test; the no-solution message named that
// box, or not, by what other windows had shown before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

class KeptThroughPaths : public MenuWalk {
  protected:
    static int RowOfId(int id) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (DIMGLOB.ParId[r] == id) return r;
        return -1;
    }
    // A t test computed in a new Calculation window beside the one under test, which is active
    // again afterwards.
    static void TTestBeside(int back) {
        StartFromMenu("mnuStudent", 0);
        Accept();
        AnalysisWindowOf(back)->SetFocus();
    }
};

// Every Table: an X max typed (beyond the row's limit where the analysis limits it) stays as typed
// through a window switch and an options OK; the panel's OK computes it or refuses it with the
// test's one message.
TEST_F(KeptThroughPaths, ATypedXMaxIsKeptThroughASwitchAndTheOptionsOk) {
    int typed = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kTable) || n++ % menuwalk::Stride() != 0) continue;
        if (!Open(item, menuwalk::kTable).computed) continue;
        SCOPED_TRACE(item.path);
        frmShowPar* p = frmShowPar::IfLoaded();
        ASSERT_NE(p, nullptr);
        const double max = platform::Val(p->txtXmaxValue.Text());
        const double step = platform::Val(p->txtXstepValue.Text());
        const std::string value = platform::Format(max + step, "0.#####");
        TypeBox(p->txtXmaxValue, value);
        if (p->txtXmaxValue.Text() != value) continue;
        ++typed;
        const int w = DIMGLOB.CurWin;
        TTestBeside(w);
        ASSERT_NE(frmShowPar::IfLoaded(), nullptr);
        EXPECT_EQ(frmShowPar::IfLoaded()->txtXmaxValue.Text(), value) << "after a switch";
        platform::ScopedMsgBoxRecorder shown;
        const platform::ModalRunner previous = platform::SetModalRunner(
            [testNo = DIMGLOB.TestNo](platform::Form& f) { ConfirmDialog(f, testNo); });
        Accept();
        platform::SetModalRunner(previous);
        ASSERT_NE(frmShowPar::IfLoaded(), nullptr);
        EXPECT_EQ(frmShowPar::IfLoaded()->txtXmaxValue.Text(), value) << "after an options OK";
    }
    EXPECT_GT(typed * menuwalk::Stride(), 150);
}

// The two rows with limits of their own: kept as typed, and the panel's OK computes the Table up
// to the limit, the point beyond it a cell without a value (the Kolmogorov-Smirnov sizes 10 to 31
// step 2 end at 30; the multiple regression tests at most the 5 coefficients it has).
TEST_F(KeptThroughPaths, AnXMaxBeyondTheRowsLimitIsKeptAndItsPointHasNoValue) {
    struct Case {
        const char* path;
        int x;  // the X row's parameter
        const char* max;
        double last;        // the last X value of the Table
        bool lastHasValue;  // whether its cells have values
    } const cases[] = {
        {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", 85, "31", 30, true},
        {"Parametric Tests > Linear Regression > Multiple", 268, "6", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(Open(ItemAt(c.path), menuwalk::kTable).computed);
        frmShowPar* p = frmShowPar::IfLoaded();
        if (DIMGLOB.ParId[DIMGLOB.XParPos] != c.x) p->cbYXZPar[1].UserSelect(RowOfId(c.x));
        ASSERT_EQ(DIMGLOB.ParId[DIMGLOB.XParPos], c.x);
        TypeBox(p->txtXmaxValue, c.max);
        {
            platform::ScopedMsgBoxRecorder shown;
            p->cmdOK.UserClick();
            EXPECT_EQ(shown.Count(), 0u) << shown.Last().prompt;
        }
        const DimGlob& g = DIMGLOB;
        const int rows = g.RandBuf2.Rows();
        ASSERT_GT(rows, 1);
        EXPECT_DOUBLE_EQ(g.RandBuf[static_cast<size_t>(rows)], c.last);
        EXPECT_EQ(g.RandBuf2(rows, 1) < DIMGNRL::kNoSolution, c.lastHasValue);
        EXPECT_LT(g.RandBuf2(rows - 1, 1), DIMGNRL::kNoSolution);
        const int w = DIMGLOB.CurWin;
        TTestBeside(w);
        EXPECT_EQ(frmShowPar::IfLoaded()->txtXmaxValue.Text(), c.max);
        Accept();
        EXPECT_EQ(frmShowPar::IfLoaded()->txtXmaxValue.Text(), c.max);
    }
}

// Every Monte Carlo analysis: values typed into the rows of the simulation panel stay as typed
// when the run's start ends with its dialogs cancelled (the Savage test's Shape 2 became 1 as the
// scale-and-shape family was not chosen).
TEST_F(KeptThroughPaths, TypedRunRowsAreKeptWhenARunsDialogIsCancelled) {
    menuwalk::Options run;
    run.simulations = "20";
    int cancelled = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kMonteCarlo) || n++ % menuwalk::Stride() != 0) continue;
        if (!Open(item, menuwalk::kMonteCarlo, run).computed) continue;
        SCOPED_TRACE(item.path);
        frmShowIntPar& p = platform::Instance<frmShowIntPar>();
        std::vector<std::pair<int, std::string>> typed;
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            platform::TextBox& box = p.txtParValue[k];
            if (!box.Visible() || !box.Enabled() || box.Locked()) continue;
            const double v = platform::Val(box.Text());
            const std::string value = v == 0 ? "0.5" : platform::Format(v * 1.1, "0.#####");
            TypeBox(box, value);
            if (box.Text() == value) typed.emplace_back(k, value);
        }
        bool dialog = false;
        platform::ScopedMsgBoxRecorder shown;
        const platform::ModalRunner previous =
            platform::SetModalRunner([&dialog](platform::Form& f) {
                dialog = true;
                if (f.Name() == "frmShiftModel")
                    static_cast<frmShiftModel&>(f).cmdCancel.UserClick();
                if (f.Name() == "frmGridTable") grid().cmdCancel.UserClick();
            });
        p.cmdOK.UserClick();
        platform::SetModalRunner(previous);
        if (!dialog) continue;
        ++cancelled;
        for (const auto& [k, value] : typed)
            EXPECT_EQ(p.txtParValue[k].Text(), value) << p.lblParName[k].Caption();
    }
    EXPECT_GT(cancelled * menuwalk::Stride(), 20);
}

// Every Distribution Parameters problem in every window kind, with a t test computed beside it:
// the left-tail box is shown for the test procedure alone, after the switch back, the options OK
// and a later OK alike.
TEST_F(KeptThroughPaths, TheLeftTailBoxFollowsTheProcedureThroughEveryPath) {
    int n = 0;
    for (const Item& item : Items()) {
        if (item.IsTest()) continue;
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            menuwalk::Options run;
            run.simulations = "20";
            if (!Open(item, kind, run).computed) continue;
            SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "]");
            const bool test = item.procedure == 0;
            EXPECT_EQ(panel().chkLeftTail.Visible(), test) << "opened";
            TTestBeside(DIMGLOB.CurWin);
            EXPECT_EQ(panel().chkLeftTail.Visible(), test) << "after the switch";
            Accept();
            EXPECT_EQ(panel().chkLeftTail.Visible(), test) << "after the OK";
            if (kind == menuwalk::kCalculation) {
                TypeInto(0, platform::Format(platform::Val(Shown(0)) * 0.9, "0.#####"));
                Accept();
                EXPECT_EQ(panel().chkLeftTail.Visible(), test) << "after a later OK";
            }
        }
    }
}

// A one-sided Table without curves cannot be calculated: the message is the same whether it is
// the program's first or a Calculation window refused before it; a Point Estimate, whose panel
// shows no left-tail box, never names the box.
TEST_F(KeptThroughPaths, ARefusalReadsTheSameByEveryPath) {
    const std::string hint =
        "Can't Be Calculated For Any x-value. Please Check if TickBox 'Reject in Left Tail' "
        "Should Be Ticked.";
    struct Case {
        const char* path;
        std::string message;
    } const cases[] = {
        {"Parametric Tests > Student's t-test > Unpaired", hint},
        {"Group Sequential Tests > Logrank test > Conditional Power", hint},
        {"Group Sequential Tests > Logrank test > Predictive Power", hint},
        {"Non-Parametric Tests > Reliability test > Lin's Concordance Coefficient", hint},
        {"Distribution Parameters > Normal Distribution > std.dev. (mean unknown) > Point "
         "Estimate > 2 samples",
         "Can't Be Calculated For Any x-value."},
    };
    for (const Case& c : cases)
        for (const bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (before ? ", after another refusal" : ", first"));
            Restart();
            DIMGNRL::ResetMessages();
            if (before) {
                // A one-sided t test whose effect lies on the other side has no size.
                StartFromMenu("mnuStudent", 0);
                panel().optTails[0].UserClick();
                Accept();
                TypeInto(3, "-0.3");
                platform::ScopedMsgBoxRecorder first;
                EXPECT_EQ(ComputeText(5), "-");
                ASSERT_EQ(first.Count(), 1u);
            }
            menuwalk::Options oneSided;
            oneSided.afresh = false;
            oneSided.beforeAccept = [] { panel().optTails[0].UserClick(); };
            // The Table's first refusal: at its OK (the t test's H1 of -0.3 goes with it into the
            // new analysis), or without curves.
            const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kTable, oneSided);
            ASSERT_EQ(DIMGLOB.NoOfTails, 1);
            if (!out.messages.empty()) {
                EXPECT_EQ(out.messages.front(), c.message);
                continue;
            }
            TypeBox(frmShowPar::IfLoaded()->txtZValue, "");
            platform::ScopedMsgBoxRecorder shown;
            frmShowPar::IfLoaded()->cmdOK.UserClick();
            ASSERT_EQ(shown.Count(), 1u);
            EXPECT_EQ(shown.Last().prompt, c.message);
        }
}

}  // namespace
