// Every value box of the program, reached as a user reaches it (the rows of a Calculation window,
// the parameter panel of a Table window, the simulation panel of a Monte Carlo window, a cell of
// the data-entry grid, the distribution dialog and the graph editor), takes what is typed or
// pasted whole, exactly as written, or refuses it whole with one message and keeps its old value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmEditGraph.h"
#include "ui/frmGraph.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"

namespace {

using DIMGNRL::NumberShape;

struct Box {
    std::string name;
    platform::TextBox* box;
    NumberShape shape = NumberShape::One;
    // The characters it holds at least: every value of any row at five decimals ("-99999.12345").
    int holds = DIMGNRL::kValueBoxWidth;
};

// The program's own Copy as Text output of a Calculation window: a first line of blanks, then the
// title and the rows, tab-separated.
const std::string kCopiedOutput = std::string(46, ' ') + "\r\n" + std::string(8, ' ') +
                                  "Student's t-test, Unpaired, two-sided.\r\n\r\n"
                                  "Significance Level:\t0.05\tPower:\t0.9\r\n";

class ValueBoxes : public ProgramTest {
  protected:
    // The box's whole value selected, as a click into the box or Ctrl+A selects it.
    static void SelectAll(platform::TextBox& box) {
        box.UserGotFocus();
        box.UserSelect(0, static_cast<int>(box.Text().size()));
    }
    // A paste over the box's whole value.
    static void PasteOver(platform::TextBox& box, const std::string& text) {
        SelectAll(box);
        box.UserEditText(text, static_cast<int>(text.size()));
    }

    // Every paste of the table over the box's value is taken whole (the box shows it exactly, no
    // message) or refused whole (the old value and its selection kept, one message); which, is
    // pinned: no number box takes a text that is not one number as written, every box takes a
    // plain number that fits it.
    void JudgePastes(const Box& b) {
        SCOPED_TRACE(b.name);
        platform::TextBox& box = *b.box;
        const bool list = b.shape == NumberShape::List;
        EXPECT_TRUE(box.MaxLength() == 0 || box.MaxLength() >= b.holds) << box.MaxLength();
        // A plain number is taken when it fits the box.
        const auto fits = [&box](const std::string& t) {
            return box.MaxLength() == 0 || static_cast<int>(t.size()) <= box.MaxLength();
        };
        const struct {
            std::string text;
            bool taken;
            std::string named = {};  // what the refusal suggests typing instead, where it does
        } pastes[] = {
            {"1-4", false},
            {"--1", false},
            {"1e-4", false},
            {"0.0412345xyz", false},
            {kCopiedOutput, false},
            {"0.9\n0.8", false},
            {"   ", false},
            {"12345678", true},
            {"123456789", false},
            {"-0.00678", true},
            {"0.0412345", fits("0.0412345")},
            {"-99999.12345", fits("-99999.12345")},
            {"-99999.123456", fits("-99999.123456")},
            {"0.6 0.8 1.2 1.4", list},
            // A comma is the decimal point only where it cannot separate thousands: read as a
            // decimal point, "5,000" would be 5.
            {"5,000", false, "(5000 or 5.000)"},
            {"1,500", false, "(1500 or 1.500)"},
            {"-12,500", false, "(-12500 or -12.500)"},
            {"1,000,000", false, "(1000000)"},
            {"0,5 2,000", false, list ? "(2000 or 2.000)" : ""},
            {"0,500", true},
            {"1,25", true},
            {"1,2345", true},
        };
        for (const auto& p : pastes) {
            SCOPED_TRACE(p.text);
            const std::string old = box.Text();
            boxes.Clear();
            PasteOver(box, p.text);
            if (p.taken) {
                EXPECT_EQ(box.Text(), p.text) << "taken whole, exactly as written";
                EXPECT_TRUE(Prompts().empty()) << Prompts().front();
                box.SetText(old);
            } else {
                EXPECT_EQ(box.Text(), old) << "refused whole, the old value kept";
                EXPECT_EQ(box.SelLength(), static_cast<int>(old.size()));
                EXPECT_EQ(boxes.Count(), 1u) << "one message";
                if (!p.named.empty() && boxes.Count() == 1) {
                    EXPECT_NE(Prompts().front().find(p.named), std::string::npos)
                        << Prompts().front();
                }
            }
        }
        boxes.Clear();
    }

    // Keys typed one by one over the box's value: each is taken or refused with its own message;
    // what the taken keys typed is what the box shows.
    void JudgeKeys(const Box& b) {
        SCOPED_TRACE(b.name);
        platform::TextBox& box = *b.box;
        const bool list = b.shape == NumberShape::List;
        const struct {
            std::string keys;
            std::string shown;
            size_t messages;
        } typed[] = {
            {"1-4", "14", 1},
            {"--1", "-1", 1},
            {"1e-4", "14", 2},
            {"0.5.5", "0.55", 1},
            {"-0.00678", "-0.00678", 0},
            {"123456789", "12345678", 1},
            {"1 2", list ? "1 2" : "1 ", list ? 0u : 1u},
            {"5,000", "5,00", 1},
            {"0,500", "0,500", 0},
        };
        for (const auto& t : typed) {
            SCOPED_TRACE(t.keys);
            const std::string old = box.Text();
            boxes.Clear();
            SelectAll(box);
            for (char key : t.keys) box.UserKeyPress(static_cast<unsigned char>(key));
            EXPECT_EQ(box.Text(), t.shown);
            EXPECT_EQ(boxes.Count(), t.messages);
            box.SetText(old);
        }
        boxes.Clear();
    }

    void JudgeAll(const std::vector<Box>& list) {
        ASSERT_FALSE(list.empty());
        for (const Box& b : list) {
            ASSERT_NE(b.box, nullptr) << b.name;
            JudgePastes(b);
            JudgeKeys(b);
        }
    }

    // The unpaired t test in a new window of the File menu's kind (1 Table, 2 Graph, 3 Monte
    // Carlo), its options accepted.
    void StartTTestIn(int kind) {
        OpenWindow(kind);
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
    }

    // The shown rows of a Calculation window.
    static std::vector<Box> CalcRows() {
        std::vector<Box> rows;
        for (int i = 0; i <= DIMGLOB.LastParPos; ++i)
            rows.push_back({"row " + Label(i), &window().txtParValue[i]});
        return rows;
    }

    // The first row whose value comes from a data table.
    static int DerivedRow() {
        for (int i = 0; i <= DIMGLOB.LastParPos; ++i)
            if (DIMGNRL::IsTableParId(DIMGLOB.ParId[i])) return i;
        return -1;
    }
};

TEST_F(ValueBoxes, TheRowsOfACalculationWindow) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    JudgeAll(CalcRows());
}

// What a solve reads is what the box shows: a refused "--1" or "1-4" leaves H0 at 0, and the
// power and the sample size are those of H0 = 0 (read as 0 and as 1 before, the box showing the
// refused text).
TEST_F(ValueBoxes, ASolveReadsTheValueTheBoxKept) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    const int h0 = 2, power = 1, size = 5;
    ASSERT_EQ(Label(h0), "H0: Mean 2 - Mean 1");
    ASSERT_EQ(Label(size), "Sample Size 1");
    PasteOver(window().txtParValue[h0], "--1");
    EXPECT_EQ(Shown(h0), "0");
    // R: power.t.test(n = 30, delta = 0.3, sd = 0.3)$power = 0.9677083
    EXPECT_NEAR(Compute(power), 0.96771, 1e-5);
    PasteOver(window().txtParValue[h0], "1-4");
    for (char key : std::string("1-4")) {
        if (key == '1') SelectAll(window().txtParValue[h0]);
        window().txtParValue[h0].UserKeyPress(key);
        if (key == '-') {
            EXPECT_EQ(Shown(h0), "1") << "the minus after a digit is refused";
        }
    }
    PasteOver(window().txtParValue[h0], "0");
    TypeInto(power, "0.9");
    // R: power.t.test(power = 0.9, delta = 0.3, sd = 0.3)$n = 22.0211
    EXPECT_NEAR(Compute(size), 22.021, 1e-3);
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{"A Minus Sign Is Allowed Only at the Start of a Number.",
                                        "A Minus Sign Is Allowed Only at the Start of a Number.",
                                        "A Minus Sign Is Allowed Only at the Start of a Number."}));
    // A number begun and left without a digit ("." or "-." typed) holds no value, though it
    // reads as 0.
    boxes.Clear();
    for (const char* begun : {".", "-.", "-"}) {
        TypeInto(h0, begun);
        window().cmdParLabel[size].UserClick();
        EXPECT_EQ(Prompts(), std::vector<std::string>{"H0: Mean 2 - Mean 1 Has No Value."})
            << begun;
        boxes.Clear();
    }
}

// A refused edit changes nothing but the message: a current result stays current (its menus
// enabled), a result struck through as computed from other rows stays struck through, even when
// the refused paste was aimed at the result's own box.
TEST_F(ValueBoxes, ARefusedEditLeavesTheResultAsItWas) {
    StartFromMenu("mnuStudent", 0);
    Accept();  // the power is computed at once
    frmCalc& w = window();
    const int open = DIMGLOB.CalcParPos, h0 = 2;
    ASSERT_TRUE(DIMGLOB.ResultValid);
    PasteOver(w.txtParValue[h0], "1-4");
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_FALSE(w.ResultMarkedNotCurrent(open));

    TypeInto(h0, "0.1");
    ASSERT_TRUE(w.ResultMarkedNotCurrent(open));
    const std::string result = Shown(open);
    boxes.Clear();
    PasteOver(w.txtParValue[open], kCopiedOutput);
    EXPECT_EQ(Shown(open), result);
    EXPECT_TRUE(w.ResultMarkedNotCurrent(open));
    EXPECT_TRUE(w.txtParValue[open].Font().Strikethru);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(ValueBoxes, TheParameterPanelOfATableWindow) {
    StartTTestIn(1);
    frmShowPar& p = platform::Instance<frmShowPar>();
    ASSERT_TRUE(p.Loaded());
    std::vector<Box> list = {{"X min", &p.txtXminValue},
                             {"X max", &p.txtXmaxValue},
                             {"X step", &p.txtXstepValue},
                             {"Z values", &p.txtZValue, NumberShape::List}};
    for (int k = 0; k < frmShowPar::kBoxes; ++k)
        if (p.txtParValue[k].Visible())
            list.push_back({"row " + p.lblParLabel[k].Caption(), &p.txtParValue[k]});
    JudgeAll(list);
}

TEST_F(ValueBoxes, TheSimulationPanelOfAMonteCarloWindow) {
    StartTTestIn(3);
    frmShowIntPar& p = platform::Instance<frmShowIntPar>();
    ASSERT_TRUE(p.Loaded());
    std::vector<Box> list = {{"size 1", &p.txtSize1[0]},
                             {"size 2", &p.txtSize2[1]},
                             {"reject H0 level", &p.txtRejectH0[0]},
                             {"accept H0 level", &p.txtAcceptH0[0]},
                             {"number of simulations", &p.txtMaxNoOfSim},
                             {"seed", &p.txtSeed}};
    for (int k = 0; k < frmShowIntPar::kRows; ++k)
        if (p.txtParValue[k].Visible())
            list.push_back({"row " + p.lblParName[k].Caption(), &p.txtParValue[k]});
    JudgeAll(list);
}

TEST_F(ValueBoxes, ACellOfTheDataEntryGrid) {
    StartFromMenu("mnuANOVA", 0);  // one-way: the effect comes from the group means
    Accept();
    const int row = DerivedRow();
    ASSERT_GE(row, 0);
    bool judged = false;
    platform::ModalScript script;
    script.Then([&](platform::Form&) {
        JudgeAll({{"grid cell", &grid().txtText}});
        judged = true;
        grid().cmdCancel.UserClick();
    });
    window().txtParValue[row].UserDblClick();
    EXPECT_TRUE(judged);
}

TEST_F(ValueBoxes, TheDistributionDialog) {
    StartFromMenu("mnuMW", 0);
    Accept();
    const int row = DerivedRow();
    ASSERT_GE(row, 0);
    bool judged = false;
    platform::ModalScript script;
    script.Then([&](platform::Form&) {
        frmShiftModel& d = platform::Instance<frmShiftModel>();
        JudgeAll({{"first parameter", &d.txtDistrPar[0]}, {"second parameter", &d.txtDistrPar[1]}});
        judged = true;
        d.cmdCancel.UserClick();
    });
    window().txtParValue[row].UserDblClick();
    EXPECT_TRUE(judged);
}

TEST_F(ValueBoxes, TheAxisValuesOfTheGraphEditor) {
    StartTTestIn(2);
    platform::Instance<frmShowPar>().cmdOK.UserClick();
    frmGraph* graph = frmGraph::Current();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    bool judged = false;
    platform::ModalScript script;
    script.Then([&](platform::Form& f) {
        auto& e = static_cast<frmEditGraph&>(f);
        std::vector<Box> list;
        for (int i = 1; i <= 3; ++i) {
            list.push_back({"X " + std::to_string(i), &e.txtXAxisValue[i]});
            list.push_back({"Y " + std::to_string(i), &e.txtYAxisValue[i]});
        }
        JudgeAll(list);
        judged = true;
        e.cmdCancel.UserClick();
    });
    graph->cmdEditGraph.UserClick();
    EXPECT_TRUE(judged);
}

}  // namespace
