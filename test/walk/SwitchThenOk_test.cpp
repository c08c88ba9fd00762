// Every analysis of the menus computed in every window kind it offers, with a Table of Student's
// t-test computed beside it, then put through the options panel and a switch to the
// other window and back:
//  - every option the panel shows clicked without its OK (a Save Analysis right after the click
//    writes the file the window held, or is not offered), the switch, then OK, and the option
//    clicked back the same way: the window computes the options the panel then shows, as a window
//    computed afresh with them does (its rows, result, statement and saved file);
//  - every option clicked away and back without an OK, across the switch: the window, its
//    statement, its printout and its file are as they were, and so after the OK;
//  - a value typed into each box a user types into (a row, a range, a simulation's size, level,
//    number of studies or seed), the switch, then the options panel's OK: the box shows the value
//    typed, and a run runs it.
// The t test's "H1: Mean 2" clicked, another window and back, then OK, kept the 7 rows and the
// power of the difference under the new option (Save Analysis then refused: "it holds 7 rows
// where its analysis has 8"); a Table's "One-sided" clicked and saved across a switch wrote
// one-sided powers under a two-sided heading; a design's "One Sample" and "Two Samples" clicked
// across a switch lost its information fractions from the statement, the printout and the file;
// a size typed into a Monte Carlo window's simulation panel came back as the size run before.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "support/MenuWalk.h"
#include "support/PanelWalk.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

class SwitchThenOk : public PanelWalk {
  protected:
    // What a window stands as: its result valid, the boxes it and its panels show, a run's
    // status line, its statement, its printout and its saved file (or that a command is not
    // offered).
    struct Standing {
        bool valid = false;
        std::vector<std::string> boxes;
        std::string status;
        std::string statement;
        std::string printout;
        std::string file;
        bool operator==(const Standing&) const = default;
    };
    Standing Now(bool printed = false) {
        Standing s;
        s.valid = DIMGLOB.ResultValid;
        s.boxes = ShownValueBoxes();
        if (const frmMonte* w = frmMonte::Current();
            w && SELLIST::OpenWindowKind() == menuwalk::kMonteCarlo)
            s.status = w->lblRunState.Caption();
        s.statement = StatementShown();
        if (printed) s.printout = Offered(9) ? Printout() : "(not offered)";
        s.file = Saved("standing.dim");
        return s;
    }
    // File > Save Analysis as `name`: the bytes written, or what the save said and wrote nothing,
    // or that the command was not offered.
    std::string Saved(const std::string& name) {
        if (!Offered(7)) return "(not offered)";
        std::filesystem::remove(Path(name));
        dialogs.Clear();
        const platform::ScopedMsgBoxRecorder said;
        const std::string bytes = SaveBytes(name);
        if (said.Count() > 0) return "(refused: " + said.Last().prompt + ")";
        return std::filesystem::exists(Path(name)) ? bytes : "(nothing written)";
    }
    static bool IsFile(const std::string& saved) { return !saved.empty() && saved[0] != '('; }
    // Whether the File menu offers command i as it opens.
    static bool Offered(int i) {
        main().mnuFileHead.UserClick();
        return main().mnuFile[i].Enabled();
    }

    // What an analysis is computed from: the row solved and the values of the others (a Monte
    // Carlo window's every row), a series' range and curves, its data tables, its chosen
    // distributions and a run's sizes, levels, number of studies and seed. A window keeps its
    // row solved and a row its value across options (a value computed before among them), and a
    // dialog opens with the choice the window made before: a window computed from other values
    // than a window computed afresh is compared with it in what it lays out only.
    static std::vector<std::string> Inputs(const AnalysisRec& r) {
        std::vector<std::string> v = {std::to_string(r.CalcParPos)};
        if (r.IsTestAnalysis) v.push_back(r.DistrName);
        const bool solved = r.WinKind != menuwalk::kMonteCarlo;
        for (int i = 0; i <= r.LastParPos; ++i)
            if (!solved || i != r.CalcParPos)
                v.push_back("row " + std::to_string(r.ParId[i]) + " " + r.ParText[i]);
        if (r.WinKind == menuwalk::kTable || r.WinKind == menuwalk::kGraph)
            v.insert(v.end(), {r.XminText, r.XmaxText, r.XstepText, r.ZValuesText});
        for (int t = 1; r.TableDerived && t <= r.NoOfDataTables; ++t)
            if (const auto* m = DIMGNRL::DataMatrixOfLayout(r, r.GridInt3[t]))
                for (int i = 1; i <= r.GridInt1[t]; ++i)
                    for (int j = 1; j <= r.GridInt2[t]; ++j)
                        v.push_back(platform::Format((*m)[i][j], "0.#######"));
        v.push_back("distribution " + std::to_string(r.ShiftDistr));
        for (int i = 0; i < r.DistrGraphCount && i < static_cast<int>(r.DistrGraphCode.size()); ++i)
            v.push_back(std::to_string(r.DistrGraphCode[i]) + " " +
                        platform::Format(r.DistrGraphPar1[i], "0.#####") + " " +
                        platform::Format(r.DistrGraphPar2[i], "0.#####"));
        if (r.WinKind == menuwalk::kMonteCarlo) {
            for (const auto* texts : {&r.Size1Text, &r.Size2Text, &r.RejectH0Text, &r.AcceptH0Text})
                v.insert(v.end(), texts->begin(), texts->end());
            v.insert(v.end(), {r.MaxNoOfSimText, r.SeedText});
        }
        return v;
    }
    // What the options lay out: the options themselves and the rows.
    static std::vector<int> Layout(const AnalysisRec& r) {
        std::vector<int> v = {r.WinKind,     r.IsTestAnalysis, r.TestNo,     r.NoOfSamples,
                              r.NoOfTails,   r.RejectLeftTail, r.ParVariant, r.ProcedureKind,
                              r.NoOfInterim, r.NoOfOptGroups,  r.NoOfChecks, r.LastParPos};
        for (int i = 0; i < r.NoOfOptGroups && i < 4; ++i)
            v.insert(v.end(), {r.OptGroupId[i], r.OptGroupValue[r.OptGroupId[i]]});
        for (int i = 0; i < r.NoOfChecks && i < 5; ++i)
            v.insert(v.end(), {r.CheckId[i], r.CheckValue[r.CheckId[i]]});
        for (int i = 0; i <= r.LastParPos; ++i) v.push_back(r.ParId[i]);
        return v;
    }
    // The saved record without what no window of its kind shows or computes with: a
    // Calculation window's X and curve rows (a Table's, laid out for rows the window had before),
    // the table columns and decimals a window without a table keeps (the program's, as the
    // Table last shown left them) and a test's distribution number (a family dialog's, or a
    // Distribution Parameters problem's before it).
    static std::string Shown(const AnalysisRec& rec) {
        AnalysisRec r = rec;
        if (r.IsTestAnalysis) r.DistrParNo = 0;
        if (r.WinKind == menuwalk::kCalculation) {
            r.XParPos = r.ZParPos = r.XParId = r.ZParId = 0;
            r.XminText = r.XmaxText = r.XstepText = r.ZValuesText = "";
        }
        if (r.WinKind == menuwalk::kCalculation || r.WinKind == menuwalk::kMonteCarlo)
            r.TableColumns = r.TableDecimals = 0;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(r, bytes).ok());
        return {bytes.begin(), bytes.end()};
    }

    static void ExpectAsBefore(const Standing& now, const Standing& before, const char* what) {
        EXPECT_TRUE(now.valid) << what;
        EXPECT_EQ(now.boxes, before.boxes) << what;
        EXPECT_EQ(now.status, before.status) << what;
        EXPECT_EQ(now.statement, before.statement) << what;
        EXPECT_EQ(now.printout, before.printout) << what;
        EXPECT_EQ(FirstDifference(now.file, before.file), "") << what << ": the file";
    }

    // A window computed afresh: what it said and how it stands.
    struct Afresh {
        PanelChoices chosen;
        std::vector<std::string> said;
        Standing standing;
        bool computed = false;
    };
    // The item opened afresh in a window of the kind, the option named `click` clicked before the
    // options panel's OK ("" none), and computed; false where the item computes nothing.
    bool OpenAfresh(const Item& item, int kind, const std::string& click,
                    std::vector<Afresh>& afresh) {
        menuwalk::Options o = kRun;
        if (!click.empty())
            o.beforeAccept = [&click] {
                for (const OptionClick& k : OptionClicks(true))
                    if (k.what == click) k.away();
            };
        const menuwalk::Outcome out = Open(item, kind, o);
        if (click.empty() && (!out.computed || !DIMGLOB.ResultValid)) return false;
        afresh.push_back({Chosen(), out.messages, Now(), out.computed});
        return true;
    }
    // The window as it stands after its OK against the window computed afresh with the options
    // its panel shows; false where the two were not computed from the same values.
    bool ExpectAsAfresh(const Standing& got, const std::vector<std::string>& said,
                        const Afresh& fresh) {
        if (IsFile(got.file) && IsFile(fresh.standing.file)) {
            const AnalysisRec a = Decoded(got.file), b = Decoded(fresh.standing.file);
            EXPECT_EQ(Layout(a), Layout(b)) << "the options and the rows laid out";
            if (Inputs(a) != Inputs(b)) return false;
            EXPECT_EQ(FirstDifference(Shown(a), Shown(b)), "") << "the saved file";
        } else {
            EXPECT_EQ(got.file.substr(0, 40), fresh.standing.file.substr(0, 40))
                << "the saved file";
        }
        EXPECT_EQ(Joined(said), Joined(fresh.said));
        EXPECT_EQ(got.valid, fresh.standing.valid);
        EXPECT_EQ(got.boxes, fresh.standing.boxes);
        EXPECT_EQ(got.status, fresh.standing.status);
        EXPECT_EQ(got.statement, fresh.standing.statement);
        return true;
    }

    // The choices but whether the left-tail box is shown (a Distribution Parameters problem's
    // estimate or interval shows it after its first OK, and not after the window is laid out
    // again).
    static PanelChoices WithoutTail(PanelChoices c) {
        c[ButtonArrays().size()] = 0;
        return c;
    }
    static int Failures() {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    }
    // The item opened in a window of the kind and computed, a Table of Student's t-test
    // computed beside it, and the window under test active again; the other window's number, 0
    // where the item computes nothing.
    int OpenBeside(const Item& item, int kind) {
        const menuwalk::Outcome out = Open(item, kind, kRun);
        if (!out.computed || !DIMGLOB.ResultValid) return 0;
        return OpenWindowBeside(menuwalk::kTable);
    }

    // A short run from a fixed seed; the distribution and method dialogs answered with values
    // of their own, the same whatever they open with (the choice the window made before).
    static inline const menuwalk::Options kRun = [] {
        menuwalk::Options o;
        o.simulations = "20";
        o.seed = "7";
        o.otherData = true;
        return o;
    }();
};

TEST_F(SwitchThenOk, AnOptionClickedAcrossASwitchIsComputedAsInAWindowComputedAfresh) {
    int paths = 0, failing = 0, compared = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "]");
            // Each choice computed afresh: the options the item opens with, and each click.
            std::vector<Afresh> afresh;
            if (!OpenAfresh(item, kind, "", afresh)) continue;
            const PanelChoices opened = Chosen();
            // The estimated quantity of a Distribution Parameters problem is another item of
            // the walk (its rows, its x row and curves are that item's), walked as that item.
            std::vector<OptionClick> clicks = OptionClicks(true);
            std::erase_if(clicks, [&item](const OptionClick& c) {
                return !item.IsTest() && c.what.rfind("lstParList", 0) == 0;
            });
            for (const OptionClick& c : clicks) OpenAfresh(item, kind, c.what, afresh);
            const auto computedAfresh = [&afresh](const PanelChoices& chosen) -> const Afresh* {
                for (const Afresh& a : afresh)
                    if (a.chosen == chosen) return &a;
                return nullptr;
            };
            // The window under test beside another: each option clicked away, then OK; clicked
            // back, then OK; each across a switch to the other window.
            int beside = OpenBeside(item, kind);
            // The file the window's record holds before each click (the last one computed; a
            // window that computed nothing since offers none).
            std::string held = Saved("held.dim");
            for (size_t c = 0; c < clicks.size() && beside > 0; ++c) {
                SCOPED_TRACE(clicks[c].what);
                for (const bool away : {true, false}) {
                    SCOPED_TRACE(away ? "clicked away" : "clicked back");
                    const int before = Failures();
                    ++paths;
                    std::vector<std::string> said;
                    {
                        platform::ScopedMsgBoxRecorder shown;
                        menuwalk::Outcome noted;
                        const OpeningDialogs dialogs(noted, kRun.otherData);
                        if (away) {
                            clicks[c].away();
                        } else {
                            clicks[c].back();
                            RestoreChoices(opened);  // a choice the click away moved with it
                        }
                        // Saved at once: the file the window's record holds, or not offered.
                        if (const std::string saved = Saved("clicked.dim");
                            saved != "(not offered)") {
                            EXPECT_EQ(FirstDifference(saved, held), "") << "saved at the click";
                        }
                        SwitchAndBack(beside);
                        Accept();
                        ConfirmPanels(kind, kRun);
                        for (const auto& b : shown.Shown()) said.push_back(b.prompt);
                    }
                    const Standing got = Now();
                    if (IsFile(got.file)) held = got.file;
                    if (const Afresh* fresh = computedAfresh(Chosen()); !fresh)
                        ADD_FAILURE() << "no window computed afresh shows these options";
                    else if (fresh->computed)
                        compared += ExpectAsAfresh(got, said, *fresh);
                    if (Failures() > before) {
                        ++failing;
                        // The next option starts from the window as the item opens.
                        beside = OpenBeside(item, kind);
                        held = Saved("held.dim");
                        break;
                    }
                }
            }
        }
    EXPECT_GT(paths * menuwalk::Stride(), 9000);
    EXPECT_GT(compared * menuwalk::Stride(), 6000);
    std::cout << "paths " << paths << " failing " << failing << " compared " << compared << "\n";
}

TEST_F(SwitchThenOk, OptionsClickedAwayAndBackAcrossASwitchLeaveTheWindowAsItWas) {
    int paths = 0, failing = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "]");
            int beside = OpenBeside(item, kind);
            if (beside == 0) continue;
            const PanelChoices opened = Chosen();
            const std::vector<OptionClick> clicks = OptionClicks(true);
            Standing before = Now(true);
            for (size_t c = 0; c < clicks.size() && beside > 0; ++c) {
                SCOPED_TRACE(clicks[c].what);
                const int failures = Failures();
                ++paths;
                menuwalk::Outcome noted;
                std::vector<std::string> said;
                {
                    const OpeningDialogs dialogs(noted, kRun.otherData);
                    {
                        // What the click says (a choice its window kind does not offer) is
                        // the click's.
                        const platform::ScopedMsgBoxRecorder clickSaid;
                        clicks[c].away();
                    }
                    // The click alone: every output as it was, or not offered.
                    const Standing clicked = Now(true);
                    if (clicked.statement != "(no statement)") {
                        EXPECT_EQ(clicked.statement, before.statement) << "the statement";
                    }
                    if (clicked.printout != "(not offered)") {
                        EXPECT_EQ(clicked.printout, before.printout) << "the printout";
                    }
                    if (clicked.file != "(not offered)") {
                        EXPECT_EQ(FirstDifference(clicked.file, before.file), "") << "the file";
                    }
                    // Clicked back, then the switch; or the switch between the two clicks.
                    {
                        const platform::ScopedMsgBoxRecorder clickSaid;
                        if (c % 2 == 0) {
                            clicks[c].back();
                            RestoreChoices(opened);
                            SwitchAndBack(beside);
                        } else {
                            // The left-tail box reaches the analysis only with the OK: the
                            // switch shows it as the window holds it again.
                            SwitchAndBack(beside);
                            if (Chosen() != opened) clicks[c].back();
                            RestoreChoices(opened);
                        }
                    }
                    EXPECT_EQ(WithoutTail(Chosen()), WithoutTail(opened))
                        << "the panel's choices clicked back";
                    ExpectAsBefore(Now(true), before, "clicked back across a switch");
                    const platform::ScopedMsgBoxRecorder shown;
                    Accept();
                    for (const auto& b : shown.Shown()) said.push_back(b.prompt);
                }
                ExpectAsBefore(Now(true), before, "and OK");
                EXPECT_EQ(Joined(noted.modals), "");
                EXPECT_EQ(Joined(said), "");
                if (Failures() > failures) {
                    ++failing;
                    // The next option starts from the window as the item opens.
                    beside = OpenBeside(item, kind);
                    before = Now(true);
                }
            }
        }
    EXPECT_GT(paths * menuwalk::Stride(), 4000);
    std::cout << "paths " << paths << " failing " << failing << "\n";
}

TEST_F(SwitchThenOk, AValueTypedSurvivesASwitchAndTheOptionsOk) {
    int typed = 0, failing = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            int beside = OpenBeside(item, kind);
            const size_t rows = beside > 0 ? RowBoxes(kind).size() : 0;
            for (size_t i = 0; i < rows; ++i) {
                if (i > 0) beside = OpenBeside(item, kind);
                const std::vector<platform::TextBox*> boxes = RowBoxes(kind);
                if (i >= boxes.size()) break;
                platform::TextBox& box = *boxes[i];
                if (!box.Enabled() || box.Locked()) continue;
                const std::string value = OtherValue(box.Text());
                TypeBox(box, value);
                if (box.Text() != value) continue;  // not a value the row takes
                SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "], " + box.Name() +
                             "(" + std::to_string(box.Index()) + ") typed " + value);
                const int failures = Failures();
                ++typed;
                platform::ScopedMsgBoxRecorder shown;
                menuwalk::Outcome noted;
                const OpeningDialogs dialogs(noted, kRun.otherData);
                const auto shownNow = [kind, i] {
                    const std::vector<platform::TextBox*> now = RowBoxes(kind);
                    return i < now.size() ? now[i]->Text() : std::string("(no box)");
                };
                // The user clicks into the options panel (which unloads the Table and Graph
                // panel and the simulation panel until its OK) before the switch, after it, or
                // not at all.
                if (i % 3 == 1) panel().Option_GotFocus();
                SwitchAndBack(beside);
                if (i % 3 != 1) {
                    EXPECT_EQ(shownNow(), value) << "after the switch";
                }
                if (i % 3 == 2) panel().Option_GotFocus();
                Accept();
                EXPECT_EQ(shownNow(), value) << "after the options' OK";
                // A run runs the value typed, or refuses it with one message (where it asks for
                // the data tables again, their values are the ones confirmed).
                if (frmShowIntPar* p = frmShowIntPar::IfLoaded();
                    kind == menuwalk::kMonteCarlo && p && p->Visible()) {
                    const size_t dialogsBefore = noted.modals.size();
                    p->cmdOK.UserClick();
                    if (noted.modals.size() == dialogsBefore) {
                        EXPECT_EQ(shownNow(), value) << "after the run";
                    }
                    EXPECT_LE(shown.Count(), 1u);
                }
                failing += Failures() > failures;
            }
        }
    EXPECT_GT(typed * menuwalk::Stride(), 1500);
    std::cout << "typed " << typed << " failing " << failing << "\n";
}

// Rubenstein's log hazard test of the stratified log-rank family computed two-sided, a Calculation
// window of the t test opened beside it and the first window active again; "One-sided" and OK
// (the strata grid confirmed as it stands) showed "-" for the power, no statement, and the window
// counted as computed. The test is a normal approximation with equal variances under H0 and H1:
// the two-sided power 2-sided(d) = Phi(d - z(a/2)) + Phi(-d - z(a/2)) gives d by bisection, and
// the one-sided power is Phi(+-d - z(a)) on the side of the hazards the rows state.
TEST_F(SwitchThenOk, AnOkAfterASwitchComputesTheOptionsConfirmed) {
    const platform::ModalRunner previous =
        platform::SetModalRunner([](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
    ASSERT_TRUE(Open(ItemAt("Non-Parametric Tests > Stratified Log-rank test > Parametric "
                            "Approach > LOG(Hazard) approach (Rubenstein et. al.)"),
                     menuwalk::kCalculation)
                    .computed);
    const int open = DIMGLOB.CalcParPos;
    const auto ShownPower = [open] { return window().txtParValue[open].Text(); };
    ASSERT_EQ(Label(open), "Power");
    ASSERT_EQ(Label(0), "Significance Level");
    const double alpha = platform::Val(window().txtParValue[0].Text());
    const double twoSided = platform::Val(ShownPower());
    const boost::math::normal z;
    double lo = 0, hi = 20;
    for (int i = 0; i < 200; ++i) {
        const double d = (lo + hi) / 2;
        const double q = quantile(complement(z, alpha / 2));
        (cdf(z, d - q) + cdf(z, -d - q) < twoSided ? lo : hi) = d;
    }
    const double q = quantile(complement(z, alpha));
    const double sides[] = {cdf(z, -lo - q), cdf(z, lo - q)};

    for (const int beside : {menuwalk::kCalculation, menuwalk::kTable}) {
        SCOPED_TRACE(std::string(menuwalk::KindName(beside)) + " beside");
        panel().optTails[1].UserClick();
        Accept();
        ASSERT_EQ(ShownPower(), platform::Format(twoSided, "0.#####"));
        OpenWindowBeside(beside);
        panel().optTails[0].UserClick();
        Accept();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        const double oneSided = platform::Val(ShownPower());
        EXPECT_TRUE(std::abs(oneSided - sides[0]) < 6e-6 || std::abs(oneSided - sides[1]) < 6e-6)
            << ShownPower() << " where " << sides[0] << " or " << sides[1];
        EXPECT_NE(StatementShown(), "(no statement)");
        // The label's click finds what the OK found.
        EXPECT_EQ(ComputeText(open), ShownPower());
    }
    platform::SetModalRunner(previous);
}

}  // namespace
