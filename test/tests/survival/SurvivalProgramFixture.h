#pragma once

// The survival analyses driven as a user drives the program: the test chosen from the menu, the
// options panel set and accepted, values typed into the Calculation window's rows, a grid filled
// cell by cell and the open quantity asked for by a click on its label; Monte Carlo Simulation
// windows filled and run.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SurvivalFixture.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

class SurvivalProgram : public ProgramTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }

    // The check box of the panel showing `caption` set to `ticked` by a click when it differs.
    static void Tick(const std::string& caption, bool ticked) { TickPanelBox(caption, ticked); }
    static double Value(const std::string& text) { return platform::Val(text); }
    // Two-sided, no total: the second value of the first option group by option `ratio` (its
    // ratio), loss 2 and size 2 as ratios; the options accepted.
    static void AcceptTwoSidedRatios(int ratio) {
        Tick("&Total Sample Size", false);
        panel().optTails[1].UserClick();
        panel().optIntPar0[ratio].UserClick();
        panel().optIntPar1[2].UserClick();
        panel().optIntPar2[2].UserClick();
        Accept();
    }
};

// The same for the log-rank group-sequential designs, each from empty stores: no boundaries kept
// and the interim table opening with its defaults.
class LogRankDesignProgram : public SurvivalProgram {
  protected:
    void ResetModules() override {
        SurvivalProgram::ResetModules();
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    // The boundary families' dialog.
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
    // The options panel's check boxes set so that the one captioned `caption` alone is ticked
    // (none for "").
    static void TickOnly(const std::string& caption) {
        for (int i = 0; i < 5; ++i)
            if ((panel().chkCheck[i].Value() == platform::vbChecked) !=
                (!caption.empty() && panel().chkCheck[i].Caption() == caption))
                panel().chkCheck[i].UserClick();
    }
    // Pocock's boundaries chosen in the families' dialog, the interim table accepted as it opens.
    static void Pocock(platform::ModalScript& script) {
        script.Then([](platform::Form&) {
            families().OptDistribution[0].UserClick();
            families().cmdOK.UserClick();
        });
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    }
};

// Monte Carlo Simulation windows: the test chosen from the menu, the options panel accepted, the
// simulation panel filled and its OK clicked; the estimates read from the window.
class SurvivalMonteCarlo : public SurvivalProgram {
  protected:
    static frmShowIntPar& simPanel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& monte() { return *frmMonte::Current(); }

    static void StartMonteCarlo(const char* menu, int item) {
        main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
        main().Menu(menu, item).UserClick();
    }
    // Runs `runs` simulated studies from `seed` with one analysis at `analysis`.
    static void Run(const std::string& analysis, int runs, int seed) {
        TypeBox(simPanel().txtSize1[0], analysis);
        TypeBox(simPanel().txtMaxNoOfSim, std::to_string(runs));
        TypeBox(simPanel().txtSeed, std::to_string(seed));
        simPanel().cmdOK.UserClick();
    }
    // The estimate between the lower and the upper limit of a result label.
    static double Estimate(const platform::Label& label) {
        double lower = 0, estimate = -1, upper = 0;
        std::sscanf(label.Caption().c_str(), "%lf %lf %lf", &lower, &estimate, &upper);
        return estimate;
    }
    static double Power() { return Estimate(monte().lblPowerEstimate[0]); }
    static double Level() { return Estimate(monte().lblSignEstimate[0]); }
    // The simulation panel's boxes typed by caption, then 4,000 studies from seed 2024 with one
    // analysis at 5: all of them run, no message.
    void TypeAndRun(const std::vector<std::pair<std::string, std::string>>& typed) {
        for (const auto& [caption, text] : typed) TypeBox(SimRow(caption), text);
        boxes.Clear();
        Run("5", 4000, 2024);
        EXPECT_TRUE(Prompts().empty());
        EXPECT_EQ(Value(monte().lblSimValue.Caption()), 4000);
    }
};
