// Every analysis of the menus in every window kind it offers, with another window of the same
// analysis open beside it that took each option first and left other values in the rows that
// option lists: a value typed into each row the option takes off the list, the option clicked,
// OK, and the option clicked back, OK. The rows listed anew state what the typed rows stated where
// they are its counterparts (one standard deviation typed becomes both, with the ratio 1; a
// difference becomes two means), so that the result is the same number; they never show what the
// other window left; and the option clicked back brings back the values typed, and the result
// with them. The t test's "Uneq.Std.Dev.Satterthwaite" ticked took "Std.Deviation 1" 0.3 from the
// catalogue over a typed 0.5, and unticked took the standard deviation 10 that a group-sequential
// window beside it had left.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "model/DIMGLOB.h"
#include "model/DIMSETPAR.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

class OptionSwapsRows : public MenuWalk {
  protected:
    static std::vector<int> ListedIds() {
        return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
    }
    static bool Lists(const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // The value box of the row of parameter `id` in the window kind (the Calculation window's row,
    // the Table and Graph panel's or the simulation panel's box), or none where the kind shows it
    // in none (a Table's Y, X and curve rows).
    static platform::TextBox* BoxOf(int kind, int id) {
        const DimGlob& g = DIMGLOB;
        int row = -1;
        for (int r = 0; r <= g.LastParPos; ++r)
            if (g.ParId[r] == id) row = r;
        if (row < 0) return nullptr;
        platform::TextBox* box = nullptr;
        if (kind == menuwalk::kCalculation) {
            box = &window().txtParValue[row];
        } else if (kind == menuwalk::kTable || kind == menuwalk::kGraph) {
            if (frmShowPar* p = frmShowPar::IfLoaded())
                for (int k = 3; k <= g.LastParPos && k - 3 < frmShowPar::kBoxes; ++k)
                    if (g.ParOrder[k] == row) box = &p->txtParValue[k - 3];
        } else if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) {
            for (int k = 0; k <= std::min(g.NoOfTableParRows, frmShowIntPar::kRows - 1); ++k)
                if (g.ParOrder[k] == row) box = &p->txtParValue[k];
        }
        return box && box->Visible() ? box : nullptr;
    }
    // The text of the row of `id` as the window shows it (the working copy's where no box shows
    // it).
    static std::string TextOf(int kind, int id) {
        if (const platform::TextBox* box = BoxOf(kind, id)) return box->Text();
        return DIMGLOB.ParValueText[id];
    }

    // The window's result: a Calculation's open row (with its parameter), a Table's or Graph's
    // cells as shown; a simulation's panel has none before its run.
    static std::vector<std::string> Result(int kind) {
        const DimGlob& g = DIMGLOB;
        std::vector<std::string> r;
        if (kind == menuwalk::kCalculation) {
            r.push_back(std::to_string(g.ParId[g.CalcParPos]));
            r.push_back(window().txtParValue[g.CalcParPos].Text());
        } else if ((kind == menuwalk::kTable || kind == menuwalk::kGraph) && g.ResultValid) {
            for (int k = 0; k <= g.RandBuf2.Rows(); ++k)
                for (int c = 0; c <= g.RandBuf2.Cols(); ++c) {
                    const double y = g.RandBuf2(k, c);
                    r.push_back(y >= DIMGNRL::kNoSolution
                                    ? "-"
                                    : platform::Format(y, DIMGNRL::ValueFormat(y)));
                }
        }
        return r;
    }
    // The window computes what it shows: a Calculation its open row, a Table or Graph its series.
    static void Compute(int kind) {
        if (kind == menuwalk::kCalculation) {
            window().cmdParLabel[DIMGLOB.CalcParPos].UserClick();
        } else if (kind == menuwalk::kTable || kind == menuwalk::kGraph) {
            if (frmShowPar* p = frmShowPar::IfLoaded(); p && p->Visible()) p->cmdOK.UserClick();
        }
    }
    // The options panel's OK, then the Table and Graph panel's.
    static void AcceptAndCompute(int kind) {
        Accept();
        if (kind == menuwalk::kTable || kind == menuwalk::kGraph) Compute(kind);
    }

    // Whether the row of `id` lies in a family of counterparts with one of the rows `ids`.
    static bool Counterpart(int id, const std::vector<int>& ids) {
        const auto forms = DIMSETPAR::RowForms();
        for (const DIMSETPAR::FormRow& r : forms)
            if (r.Id == id)
                for (const DIMSETPAR::FormRow& s : forms)
                    if (s.Family == r.Family && Lists(ids, s.Id)) return true;
        return false;
    }
    // Every row of `ids` is a counterpart of one of `others`.
    static bool Counterparts(const std::vector<int>& ids, const std::vector<int>& others) {
        return std::all_of(ids.begin(), ids.end(),
                           [&others](int id) { return Counterpart(id, others); });
    }
    // The rows taken off and listed anew state the same design: each family of them states its
    // pair in other forms (not one value given for the other, as the events of group 2 for those
    // of group 1), no ratio is to a zero (H1 / H0 with H0 0 states no H1), and no row that stays
    // listed changes its meaning with the option (below).
    static bool SameDesign(const std::vector<int>& gone, const std::vector<int>& added) {
        if (!Counterparts(gone, added) || !Counterparts(added, gone)) return false;
        const auto forms = DIMSETPAR::RowForms();
        using enum DIMSETPAR::PairForm;
        for (const DIMSETPAR::FormRow& r : forms) {
            const bool out = Lists(gone, r.Id), in = Lists(added, r.Id);
            if (!out && !in) continue;
            bool onlyValues = true, ratio = false, zero = false;
            for (const DIMSETPAR::FormRow& s : forms) {
                if (s.Family != r.Family) continue;
                if (Lists(gone, s.Id) || Lists(added, s.Id)) {
                    onlyValues = onlyValues && (s.Form == First || s.Form == Second);
                    ratio = ratio || s.Form == DIMSETPAR::PairForm::Ratio;
                }
                if ((s.Form == First || s.Form == Common) && Lists(ListedIds(), s.Id))
                    zero = zero || platform::Val(DIMGLOB.ParValueText[s.Id]) == 0;
            }
            if (onlyValues || (ratio && zero)) return false;
        }
        return true;
    }
    // Analyses where a row that stays listed changes its meaning with the option.
    static bool RowChangesMeaning(const Item& item, const std::string& click) {
        struct Case {
            const char* path;
            const char* click;
            const char* why;
        };
        static constexpr Case kCases[] = {
            {"Comparison of Survival, Exponential distribution", "chkCheck(1)",
             "the limits are those of the medians' ratio, or of the hazard ratio"},
            {"Stratified Log-rank test > Parametric Approach", "chkCheck(1)",
             "the strata's grid holds medians, or hazard rates"},
        };
        return std::any_of(std::begin(kCases), std::end(kCases), [&](const Case& c) {
            return item.path.find(c.path) != std::string::npos && click == c.click;
        });
    }
    // Options whose test takes one value of a row only, held there by the option where the row
    // was not typed: clicked back, the window shows and computes the value held (nothing typed
    // is lost, and the result is that of the rows shown).
    static bool OptionHoldsARow(const Item& item, const std::string& click) {
        return item.path.find("MANOVA Repeated Measures > One within, one between factor") !=
                   std::string::npos &&
               click == "optIntPar0(2)";  // Interaction AxB: 2 levels of factor A
    }
    // The rows whose values the result is found at: a Calculation's open row, a series' X and
    // curve rows.
    static std::vector<int> ResultRows(int kind) {
        const DimGlob& g = DIMGLOB;
        if (kind == menuwalk::kCalculation) return {g.ParId[g.CalcParPos]};
        if (kind == menuwalk::kTable || kind == menuwalk::kGraph)
            return {g.ParId[g.XParPos], g.ParId[g.ZParPos]};
        return {};
    }

    // A value another window leaves: a third above the text's and a little more.
    static std::string LeftValue(const std::string& text) {
        return platform::Format(platform::Val(text) * 1.37 + 0.011, "0.#####");
    }
    // A value the user types: nine tenths of the text's; 0.5 for a zero or a one (a ratio of
    // sizes that gives a whole second size); a size an even one below it.
    static std::string TypedValue(const std::string& text) {
        const double v = platform::Val(text);
        if (v == 0 || v == 1) return "0.5";
        if (v >= 3 && v == std::floor(v)) return platform::Format(2 * std::floor(v * 0.45), "0");
        return platform::Format(v * 0.9, "0.#####");
    }

    struct Counts {
        int cases = 0, leftShown = 0, designChanged = 0, typedLost = 0, resultLost = 0;
    };

    // One option of an item in a window of a kind, as above. Returns false where no case was made
    // (the item not computed, the option lists the same rows, no row typed).
    bool Walk(const Item& item, int kind, size_t c, Counts& counts) {
        menuwalk::Options run;
        run.simulations = "20";
        if (!Open(item, kind, run).computed) return false;
        const int w = DIMGLOB.CurWin;
        const std::vector<OptionClick> clicks = OptionClicks();
        if (c >= clicks.size()) return false;
        const OptionClick& click = clicks[c];
        const std::vector<int> before = ListedIds();
        SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "], " + click.what);

        // The other window: the option taken, other values in the rows it lists anew.
        const int otherKind = item.Offers(menuwalk::kCalculation) ? menuwalk::kCalculation : -1;
        if (otherKind < 0) return false;
        menuwalk::Options beside;
        beside.afresh = false;
        beside.beforeAccept = click.away;
        const menuwalk::Outcome other = Open(item, otherKind, beside);
        if (!other.messages.empty() || DIMGLOB.CurWin == w) return false;
        const std::vector<int> after = ListedIds();
        std::vector<int> gone, added;
        for (const int id : before)
            if (!Lists(after, id)) gone.push_back(id);
        for (const int id : after)
            if (!Lists(before, id)) added.push_back(id);
        if (gone.empty() && added.empty()) return false;

        platform::ScopedMsgBoxRecorder shown;
        const platform::ModalRunner previous = platform::SetModalRunner(
            [testNo = DIMGLOB.TestNo](platform::Form& f) { ConfirmDialog(f, testNo); });
        std::map<int, std::string> left;
        for (const int id : added)
            if (platform::TextBox* box = BoxOf(menuwalk::kCalculation, id); box && box->Enabled()) {
                TypeBox(*box, LeftValue(box->Text()));
                left[id] = box->Text();
            }
        Compute(menuwalk::kCalculation);

        // This window: values typed into the rows the option takes off, computed.
        AnalysisWindowOf(w)->SetFocus();
        std::map<int, std::string> typed;
        for (const int id : gone)
            if (platform::TextBox* box = BoxOf(kind, id);
                box && box->Enabled() && !box->Locked() &&
                !(kind == menuwalk::kCalculation && id == DIMGLOB.ParId[DIMGLOB.CalcParPos])) {
                const std::string value = TypedValue(box->Text());
                TypeBox(*box, value);
                if (box->Text() == value) typed[id] = value;
            }
        shown.Clear();
        Compute(kind);
        const std::vector<std::string> result = Result(kind);
        const bool sameDesign = SameDesign(gone, added);
        // Where the result is found at a value of a row the option states in another form (a
        // Table over the H0 mean, whose H1 mean becomes a difference to it), it is another
        // series.
        std::vector<int> swapped = gone;
        swapped.insert(swapped.end(), added.begin(), added.end());
        const std::vector<int> resultRows = ResultRows(kind);
        const bool sameSeries =
            std::none_of(resultRows.begin(), resultRows.end(),
                         [&swapped](int id) { return Counterpart(id, swapped); });
        if (typed.empty() || shown.Count() > 0) {
            platform::SetModalRunner(previous);
            return false;
        }
        ++counts.cases;

        const PanelChoices chosen = Chosen();
        click.away();
        AcceptAndCompute(kind);
        for (const auto& [id, text] : left)
            if (Lists(ListedIds(), id) && TextOf(kind, id) == text) {
                ++counts.leftShown;
                ADD_FAILURE() << DIMGLOB.ParLabel[id] << " shows " << text
                              << ", the value the other window left";
            }
        // Counterparts state the same design: the same result.
        // A form of a row chosen in an option group, or a check box that states rows in another
        // form; not another procedure or quantity of a Distribution Parameters problem.
        const bool form = click.what.starts_with("optIntPar") || click.what.starts_with("chk");
        if (form && sameDesign && !RowChangesMeaning(item, click.what) && sameSeries &&
            shown.Count() == 0 && Result(kind) != result) {
            ++counts.designChanged;
            ADD_FAILURE() << "the result " << Joined(result) << " became " << Joined(Result(kind));
        }

        click.back();
        // A choice the click away moved with it (a number of samples the other quantity does not
        // offer) is clicked back too.
        RestoreChoices(chosen);
        AcceptAndCompute(kind);
        for (const auto& [id, text] : typed)
            if (TextOf(kind, id) != text) {
                ++counts.typedLost;
                ADD_FAILURE() << DIMGLOB.ParLabel[id] << " typed " << text << " came back as "
                              << TextOf(kind, id);
            }
        if (Result(kind) != result && !OptionHoldsARow(item, click.what)) {
            ++counts.resultLost;
            ADD_FAILURE() << "the result " << Joined(result) << " came back as "
                          << Joined(Result(kind));
        }
        platform::SetModalRunner(previous);
        return true;
    }
};

TEST_F(OptionSwapsRows, TypedRowsCarriedThroughEveryOptionInEveryWindowKind) {
    Counts counts;
    int n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            // A Graph's panel is the Table's.
            if (kind == menuwalk::kGraph || n++ % menuwalk::Stride() != 0) continue;
            menuwalk::Options run;
            run.simulations = "20";
            if (!Open(item, kind, run).computed) continue;
            const size_t count = OptionClicks().size();
            for (size_t c = 0; c < count; ++c) Walk(item, kind, c, counts);
        }
    std::printf(
        "cases %d, other window's value shown %d, design changed %d, typed value lost %d, "
        "result lost %d\n",
        counts.cases, counts.leftShown, counts.designChanged, counts.typedLost, counts.resultLost);
    EXPECT_GT(counts.cases * menuwalk::Stride(), 500);
}

}  // namespace

namespace {

// The power of the two-sided two-sample t test at level 0.05 with n per group, the difference d
// and the standard deviation s: Boost.Math's noncentral t at the central t's critical value.
double TTestPower(double n, double d, double s) {
    const double df = 2 * n - 2;
    const double t = boost::math::quantile(boost::math::students_t(df), 0.975);
    const boost::math::non_central_t law(df, d / (s * std::sqrt(2 / n)));
    return boost::math::cdf(boost::math::complement(law, t)) + boost::math::cdf(law, -t);
}

class OptionSwapsTTest : public OptionSwapsRows {
  protected:
    static std::string Power(double p) { return platform::Format(p, "0.0####"); }
    static std::string RowText(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == label) return Shown(r);
        ADD_FAILURE() << "no row " << label;
        return "";
    }
    static void TypeRow(const std::string& label, const std::string& text) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == label) return TypeInto(r, text);
        ADD_FAILURE() << "no row " << label;
    }
};

// Student's t test, unpaired, with a group-sequential window beside it that left a standard
// deviation of 10: the standard deviation typed becomes both, with the ratio 1, and the Welch
// test's power at equal deviations and sizes is the pooled test's; back again, and a difference
// becomes two means.
TEST_F(OptionSwapsTTest, TheTypedDesignIsCarriedBothWays) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    const int t = DIMGLOB.CurWin;
    {
        platform::ScopedMsgBoxRecorder quiet;
        const platform::ModalRunner previous =
            platform::SetModalRunner([](platform::Form& f) { ConfirmDialog(f, DIMGLOB.TestNo); });
        OpenNormalMeansDesign(2);
        TypeInto(4, "10");
        Compute(menuwalk::kCalculation);
        platform::SetModalRunner(previous);
    }
    const int beside = DIMGLOB.CurWin;
    ASSERT_EQ(Label(4), "Standard Deviation");
    ASSERT_EQ(Shown(4), "10");
    AnalysisWindowOf(t)->SetFocus();

    TypeRow("Standard Deviation", "0.5");
    // 0.627505 (R power.t.test(30, 0.3, 0.5, strict = TRUE))
    ASSERT_EQ(ComputeText(1), Power(TTestPower(30, 0.3, 0.5)));
    panel().chkCheck[2].UserClick();  // "Uneq.Std.Dev.Satterthwaite"
    Accept();
    EXPECT_EQ(RowText("Std.Deviation 1"), "0.5");
    EXPECT_EQ(RowText("Std.Dev. 2 / Std.Dev. 1"), "1");
    EXPECT_EQ(Shown(1), Power(TTestPower(30, 0.3, 0.5)));

    TypeRow("Std.Deviation 1", "0.8");
    EXPECT_EQ(ComputeText(1), Power(TTestPower(30, 0.3, 0.8)));
    AnalysisWindowOf(beside)->SetFocus();
    AnalysisWindowOf(t)->SetFocus();
    panel().chkCheck[2].UserClick();
    Accept();
    EXPECT_EQ(RowText("Standard Deviation"), "0.8") << "not the 10 the other window left";
    EXPECT_EQ(Shown(1), Power(TTestPower(30, 0.3, 0.8)));

    TypeRow("H1: Mean 2 - Mean 1", "0.45");
    TypeRow("Standard Deviation", "1");
    const std::string power = ComputeText(1);
    EXPECT_EQ(power, Power(TTestPower(30, 0.45, 1)));  // 0.40297
    panel().optIntPar0[0].UserClick();                 // "Mean 2"
    Accept();
    EXPECT_EQ(RowText("H1: Mean 1"), "0.3");  // the catalogue's: this window held none
    EXPECT_EQ(RowText("H1: Mean 2"), "0.75");
    EXPECT_EQ(Shown(1), power);
    panel().optIntPar0[1].UserClick();
    Accept();
    EXPECT_EQ(RowText("H1: Mean 2 - Mean 1"), "0.45");
    EXPECT_EQ(Shown(1), power);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
}

// The same in a Table (the power over H0, curves of the level): the cell at H0 0 and level 0.05
// keeps the power of the standard deviation typed on the panel.
TEST_F(OptionSwapsTTest, TheTablePanelCarriesTheTypedDeviation) {
    OpenWindow(menuwalk::kTable);
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    frmShowPar& p = *frmShowPar::IfLoaded();
    TypeBox(*BoxOf(menuwalk::kTable, 2), "0.5");
    p.cmdOK.UserClick();
    const auto cell = [] {
        const DimGlob& g = DIMGLOB;
        for (int k = 1; k < static_cast<int>(g.RandBuf.size()); ++k)
            for (int c = 1; c < static_cast<int>(g.ZValues.size()); ++c)
                if (std::fabs(g.RandBuf[k]) < 1e-9 && std::fabs(g.ZValues[c] - 0.05) < 1e-9)
                    return g.RandBuf2(k, c);
        ADD_FAILURE() << "no cell at H0 0, level 0.05";
        return 0.0;
    };
    EXPECT_NEAR(cell(), TTestPower(30, 0.3, 0.5), 5e-6);
    const double before = cell();
    panel().chkCheck[2].UserClick();
    Accept();
    ASSERT_NE(BoxOf(menuwalk::kTable, 216), nullptr);
    EXPECT_EQ(BoxOf(menuwalk::kTable, 216)->Text(), "0.5");
    frmShowPar::IfLoaded()->cmdOK.UserClick();
    EXPECT_EQ(cell(), before);
}

}  // namespace

namespace {

// The simulation panel: the deviation typed there becomes both.
TEST_F(OptionSwapsTTest, TheSimulationPanelCarriesTheTypedDeviation) {
    OpenWindow(menuwalk::kMonteCarlo);
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    TypeBox(SimBox("Standard Deviation"), "0.5");
    panel().chkCheck[2].UserClick();
    Accept();
    EXPECT_EQ(SimBox("Std.Deviation 1").Text(), "0.5");
    EXPECT_EQ(SimBox("Std.Dev. 2 / Std.Dev. 1").Text(), "1");
}

// A Distribution Parameters problem switched to its test lists the power row anew: it starts
// from the catalogue, not from the power a t test beside it computed (0.96771), which a Table's
// panel does not show (its Y row) and its record would keep.
TEST_F(OptionSwapsTTest, ARowListedAnewIsNotTheOneAnotherWindowLeft) {
    const Item& item = ItemAt(
        "Distribution Parameters > Normal Distribution > mean (std.dev. unknown) > Point "
        "Estimate > 1 sample");
    ASSERT_TRUE(Open(item, menuwalk::kTable).computed);
    const int w = DIMGLOB.CurWin;
    StartFromMenu("mnuStudent", 0);
    Accept();
    ASSERT_EQ(Shown(1), "0.96771");
    AnalysisWindowOf(w)->SetFocus();
    panel().optProcedure[0].UserClick();  // Test
    Accept();
    ASSERT_EQ(DIMGLOB.ParId[1], 1);
    EXPECT_EQ(DIMGLOB.ParValueText[1], "0.8");
}

}  // namespace
