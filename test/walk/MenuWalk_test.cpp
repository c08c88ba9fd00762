// Every analysis of the menus opened as a new user opens it: File > New <kind>, the menu item,
// OK on the options panel and on any further panel, with the program's defaults. It must come up
// computed, without a message a new user cannot explain.

#include "support/MenuWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "ui/TESTMW.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

class MenuWalkTest : public MenuWalk {};

// Faults the walk shows until they are mended: the item's path, the window kinds (letters as in
// the estimation choices) and what the walk meets.
struct OpenFault {
    const char* path;
    const char* kinds;
    const char* why;
};
const std::vector<OpenFault> kOpenFaults = {};

const OpenFault* OpenFaultOf(const Item& item, int kind) {
    for (const OpenFault& k : kOpenFaults)
        if (item.path == k.path &&
            std::string_view(k.kinds).find("CTGM"[kind]) != std::string_view::npos)
            return &k;
    return nullptr;
}

TEST_F(MenuWalkTest, EveryItemOpensComputedInEveryKindItOffers) {
    int openings = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            SCOPED_TRACE(item.path + " [" + KindName(kind) + "]");
            const menuwalk::Outcome out = Open(item, kind);
            ++openings;
            const bool clean = out.messages.empty() && out.computed && out.gridsWithoutFill == 0 &&
                               out.faults == 0;
            if (const OpenFault* known = OpenFaultOf(item, kind)) {
                EXPECT_FALSE(clean)
                    << "mended: remove it from the known faults (" << known->why << ")";
                continue;
            }
            EXPECT_TRUE(out.messages.empty()) << Joined(out.messages);
            EXPECT_TRUE(out.computed);
            EXPECT_EQ(out.gridsWithoutFill, 0) << "a grid opened that the walk has no fill for";
            EXPECT_EQ(out.faults, 0);
        }
    EXPECT_GT(openings * menuwalk::Stride(), 700);
}

// The Distribution Parameters choices the walk lists are those the options panels offer.
TEST_F(MenuWalkTest, EstimationChoicesAreThoseThePanelsOffer) {
    // A check of the walk's own table, not of memory: the Release program makes it.
    if (menuwalk::Sanitized()) GTEST_SKIP() << "the Release test program checks the table";
    const auto probed = ProbeEstimationChoices();
    const auto& listed = menuwalk::EstimationChoices();
    for (const auto& c : probed)
        EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end())
            << "not listed: problem " << c.problem << ", " << c.quantity << ", procedure "
            << c.procedure << ", " << c.samples << " samples, " << c.kinds;
    EXPECT_EQ(probed.size(), listed.size());
}

// A test item offers a Monte Carlo Simulation window in the new-window dialog exactly where a
// Monte Carlo Simulation window's menus let the user choose it.
TEST_F(MenuWalkTest, TheNewWindowDialogAndTheMenusOfferTheSameSimulations) {
    const std::vector<Item>& items = Items();  // listed with no window open
    Restart();
    OpenWindow(menuwalk::kMonteCarlo);
    for (const Item& item : items) {
        if (!item.IsTest()) continue;
        bool enabled = true;
        for (int pos = MenuTable::FindCode(item.code); pos >= 0; pos = MenuTable::Parent(pos)) {
            const MenuTable::Row& row = MenuTable::Rows()[pos];
            enabled = enabled && main().Menu(row.Array, row.Index).Enabled();
        }
        EXPECT_EQ(item.Offers(menuwalk::kMonteCarlo), enabled) << item.path;
    }
}

// A test that exists only as a simulation, chosen in a new Calculation window, opens in a Monte
// Carlo Simulation window; the Calculation window stays empty, no placeholder rows.
TEST_F(MenuWalkTest, ASimulationOnlyItemLeavesTheCalculationWindowEmpty) {
    for (const Item& item : Items()) {
        if (!item.IsTest() || item.Offers(menuwalk::kCalculation)) continue;
        SCOPED_TRACE(item.path);
        Restart();
        OpenWindow(menuwalk::kCalculation);
        frmCalc* calc = frmCalc::Current();
        ASSERT_NE(calc, nullptr);
        main().Menu(item.array, item.index).UserClick();
        EXPECT_EQ(SELLIST::ActiveWindowKind(), menuwalk::kMonteCarlo);
        if (frmCalc* left = frmCalc::OfWindow(1)) {
            EXPECT_TRUE(left->txtHide.Visible()) << "the rows of no analysis show";
        }
    }
}

// An analysis whose own bound lies above a value it shares with other analyses opens at that
// bound: the gamma life-table test (shape at least 1) after a Weibull analysis left its shape at
// 0.3; a value within the bound is kept.
TEST_F(MenuWalkTest, AValueBelowTheAnalysisOwnBoundOpensAtTheBound) {
    const auto shapeAfter = [&](const std::string& typed) {
        Restart();
        StartFromMenu("mnuLifeTable", 1);  // Weibull
        Accept();
        TypeInto(4, typed);
        Compute(1);
        StartFromMenu("mnuLifeTable", 2);  // Gamma
        boxes.Clear();
        Accept();
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        return Shown(4);
    };
    EXPECT_EQ(shapeAfter("0.3"), "1");
    EXPECT_EQ(shapeAfter("2.5"), "2.5");
}

// The Table panel proposes an x range the analysis accepts: the tested coefficients of a
// multiple regression within the model's p + q, the Kolmogorov-Smirnov sample size within the 30
// its exact sums reach; a proposal within the bounds stays as the catalogue has it.
TEST_F(MenuWalkTest, TheTablePanelProposesARangeWithinTheAnalysisBounds) {
    const struct {
        int code;
        std::vector<std::string> range;
    } cases[] = {
        {171, {"3", "5", "1"}},        // p 3 to 7 in the catalogue, p + q 5
        {263, {"10", "30", "2"}},      // n 10 to 50
        {0, {"-0.3", "0.3", "0.05"}},  // the t test's H0 as it stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto item = std::find_if(Items().begin(), Items().end(),
                                       [&](const Item& i) { return i.code == c.code; });
        ASSERT_NE(item, Items().end());
        menuwalk::Options stop;
        stop.confirmPanels = false;
        Open(*item, menuwalk::kTable, stop);
        frmShowPar* p = frmShowPar::IfLoaded();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((std::vector<std::string>{p->txtXminValue.Text(), p->txtXmaxValue.Text(),
                                            p->txtXstepValue.Text()}),
                  c.range);
    }
}

// Every simulation whose panel takes a second size as a ratio to the first (a column of the
// analyses, or a survival analysis's row) runs the ratio the panel offers for a pair of whole
// sizes whose quotient has no exact binary ratio: 166 and 100 as 0.60241, never refused as no
// whole number (100 / 166 x 166 is 99.99999999999999 in binary). A new window of the analysis
// after the run offers the sizes it ran (166 x 0.60241 = 100.00006 was taken up to 101).
TEST_F(MenuWalkTest, EverySimulationOfASizeAndARatioRunsTheRatioItOffers) {
    const std::string ratio = DIMGNRL::SecondSizeRatioText(100, 166);
    ASSERT_EQ(ratio, "0.60241");
    int walked = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kMonteCarlo) || n++ % menuwalk::Stride() != 0) continue;
        menuwalk::Options stop;
        stop.confirmPanels = false;
        Open(item, menuwalk::kMonteCarlo, stop);
        frmShowIntPar* p = frmShowIntPar::IfLoaded();
        if (!p || !p->Visible()) continue;
        const bool column =
            p->lblSize2.Visible() &&
            DIMGNRL::StripAmpersand(p->lblSize2.Caption()).find('/') != std::string::npos;
        int sizeRow = -1, ratioRow = -1;
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            if (!p->txtParValue[k].Visible()) continue;
            const std::string label = DIMGNRL::StripAmpersand(p->lblParName[k].Caption());
            if (label == "Sample Size 1") sizeRow = k;
            if (label == "Sample Size 2 / Sample Size 1") ratioRow = k;
        }
        if (!column && (sizeRow < 0 || ratioRow < 0)) continue;
        SCOPED_TRACE(item.path);
        ++walked;
        if (column) {
            // 166 at the final analysis, whole sizes equally spaced before it: the ratio gives
            // each a whole second size (55 x 0.60241 = 33.13 is none: only the final is typed).
            const int last = DIMGLOB.NoOfInterim;
            TypeBox(p->txtSize1[last], "166");
            TypeBox(p->txtSize2[last], ratio);
            for (int j = 0; j < last; ++j) {
                const int n1 = 166 * (j + 1) / (last + 1), n2 = 100 * (j + 1) / (last + 1);
                TypeBox(p->txtSize1[j], std::to_string(n1));
                TypeBox(p->txtSize2[j], DIMGNRL::SecondSizeRatioText(n2, n1));
            }
        } else {
            TypeBox(p->txtParValue[sizeRow], "166");
            TypeBox(p->txtParValue[ratioRow], ratio);
        }
        TypeBox(p->txtMaxNoOfSim, "5");
        TypeBox(p->txtSeed, "1");
        // The grids and distribution dialogs a run opens, answered as the walk answers them.
        platform::ScopedMsgBoxRecorder shown;
        size_t nextGrid = 0;
        const platform::ModalRunner previous = platform::SetModalRunner([&](platform::Form& form) {
            if (form.Name() == "frmShiftModel") {
                static_cast<frmShiftModel&>(form).cmdOK.UserClick();
            } else if (form.Name() == "frmGridTable") {
                const auto& grids = menuwalk::GridsOf(DIMGLOB.TestNo);
                if (nextGrid < grids.size())
                    Fill(grids[nextGrid++])(form);
                else
                    grid().cmdCancel.UserClick();
            }
        });
        p->cmdOK.UserClick();
        platform::SetModalRunner(previous);
        std::vector<std::string> messages;
        for (const auto& b : shown.Shown()) messages.push_back(b.prompt);
        EXPECT_TRUE(messages.empty()) << Joined(messages);
        ASSERT_NE(frmMonte::Current(), nullptr);
        EXPECT_EQ(platform::Val(frmMonte::Current()->lblSimValue.Caption()), 5);

        stop.afresh = false;
        Open(item, menuwalk::kMonteCarlo, stop);
        p = frmShowIntPar::IfLoaded();
        ASSERT_TRUE(p && p->Visible());
        const int last = DIMGLOB.NoOfInterim;
        EXPECT_EQ(column ? p->txtSize1[last].Text() : p->txtParValue[sizeRow].Text(), "166");
        EXPECT_EQ(column ? p->txtSize2[last].Text() : p->txtParValue[ratioRow].Text(), ratio);
    }
    EXPECT_GT(walked * menuwalk::Stride(), 90);
}

// Every simulation of a survival trial whose panel has an accrual time and study times at its
// analyses refuses an accrual beyond the first study time with the name of that time, which the
// panel offers and the user may never have typed: with three interim analyses, the accrual at 2
// and the study at 5, equally spaced over the follow-up after the accrual, the first at 2.75; an
// accrual typed as 3 goes beyond it ("Accrual Time Has To Be Less Than or Equal to 2.75." named no
// time at all).
TEST_F(MenuWalkTest, EveryAccrualBeyondAnInterimStudyTimeIsRefusedNamingIt) {
    int walked = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kMonteCarlo) || n++ % menuwalk::Stride() != 0) continue;
        menuwalk::Options stop;
        stop.confirmPanels = false;
        stop.beforeAccept = [] {
            if (panel().optInterim.Exists(3) && panel().optInterim[3].Visible() &&
                panel().optInterim[3].Enabled())
                panel().optInterim[3].UserClick();
        };
        Open(item, menuwalk::kMonteCarlo, stop);
        frmShowIntPar* p = frmShowIntPar::IfLoaded();
        if (!p || !p->Visible() || DIMGLOB.NoOfInterim != 3 ||
            DIMGNRL::StripAmpersand(p->lblSize1.Caption()).find("Study Time") == std::string::npos)
            continue;
        int accrual = -1;
        for (int k = 0; k < frmShowIntPar::kRows; ++k)
            if (p->txtParValue[k].Visible() &&
                DIMGNRL::StripAmpersand(p->lblParName[k].Caption()) == "Accrual Time")
                accrual = k;
        if (accrual < 0) continue;
        SCOPED_TRACE(item.path);
        ++walked;
        // The study times as offered, equally spaced from the accrual's end of 2 up to the study
        // time of 5.
        ASSERT_EQ(p->txtParValue[accrual].Text(), "2");
        const std::vector<std::string> times = {"2.75", "3.5", "4.25", "5"};
        for (int j = 0; j <= 3; ++j)
            EXPECT_EQ(p->txtSize1[j].Text(), times[static_cast<size_t>(j)]) << j;
        TypeBox(p->txtParValue[accrual], "3");
        TypeBox(p->txtMaxNoOfSim, "5");
        TypeBox(p->txtSeed, "1");
        platform::ScopedMsgBoxRecorder shown;
        const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& form) {
            if (form.Name() == "frmShiftModel")
                static_cast<frmShiftModel&>(form).cmdOK.UserClick();
            else if (form.Name() == "frmGridTable")
                grid().cmdCancel.UserClick();
        });
        p->cmdOK.UserClick();
        platform::SetModalRunner(previous);
        std::vector<std::string> messages;
        for (const auto& b : shown.Shown()) messages.push_back(b.prompt);
        EXPECT_EQ(messages,
                  std::vector<std::string>{"Accrual Time Has To Be Less Than or Equal to "
                                           "2.75, the Study Time at Interim Analysis 1."});
    }
    EXPECT_GT(walked * menuwalk::Stride(), 10);
}

}  // namespace
