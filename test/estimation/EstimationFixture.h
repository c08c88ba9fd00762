#pragma once

// The Distribution Parameters problems driven as a user drives them: the problem from the menu in
// a new Calculation or Monte Carlo Simulation window, the procedure, the quantity and the sample
// count chosen on the options panel and accepted, then rows typed and a label clicked (Calculation
// window), or the simulation panel filled and run (Monte Carlo window, its estimates read back).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

// Three standard errors of a proportion p estimated from n simulated studies.
inline double Tolerance(double p, double n) {
    return 3 * std::sqrt(p * (1 - p) / n);
}

// Items of the Distribution Parameters menu.
inline constexpr int kNormal = 0;
inline constexpr int kLognormal = 1;
inline constexpr int kExponential = 2;
inline constexpr int kBinomial = 4;
inline constexpr int kHypergeometric = 5;
inline constexpr int kBivariate = 10;

// Procedures of the options panel.
inline constexpr int kTest = 0;
inline constexpr int kPointEstimate = 1;
inline constexpr int kInterval = 2;

struct Choice {
    int procedure = kTest;
    int variant = 0;
    int samples = 1;                                // 1 or 2
    int tails = 2;                                  // 1, 2 or 3
    std::vector<std::pair<int, int>> buttons = {};  // option group frame, button
};

class EstimationProgram : public ProgramTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        SELLIST::ResetModuleStates();
        POWERINT::SimCount = 0;
    }

    static frmShowIntPar& simPanel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& monte() { return *frmMonte::Current(); }

    // The options of an open panel chosen, not yet accepted.
    // The quantity first: it decides which procedures are offered.
    static void Select(const Choice& c) {
        panel().lstParList.UserSelect(c.variant);
        panel().optProcedure[c.procedure].UserClick();
        panel().optSamples[c.samples - 1].UserClick();
        panel().optTails[c.tails - 1].UserClick();
        for (const auto& [frame, button] : c.buttons) panel().optIntPar(frame)[button].UserClick();
    }
    // The options of an open panel chosen and accepted.
    static void Choose(const Choice& c) {
        Select(c);
        Accept();
    }
    // A new Calculation window with the problem of menu item `item`, the options accepted.
    static void Open(int item, const Choice& c) {
        StartFromMenu("mnuPar", item);
        Choose(c);
    }
    // A new Monte Carlo window with the problem, the options accepted.
    static void OpenMonteCarlo(int item, const Choice& c) {
        main().mnuFile[3].UserClick();
        main().Menu("mnuPar", item).UserClick();
        Choose(c);
    }

    // Writes the rows from row 0 as the window would hold them (the open one too: the window
    // solves its open row as rows are typed) and runs `evaluate`.
    static double EvaluateRows(double (*evaluate)(), const std::vector<double>& values) {
        for (size_t r = 0; r < values.size(); ++r) DIMGLOB.ParValue[r] = values[r];
        return evaluate();
    }

    // The parameter boxes of the simulation panel, top to bottom.
    static void TypeSimRows(const std::vector<std::string>& values) {
        for (size_t k = 0; k < values.size(); ++k) TypeBox(simPanel().txtParValue[k], values[k]);
    }
    // One analysis line: sizes and the level (confidence level of an interval).
    static void TypeAnalysis(int j, const std::string& size1, const std::string& size2,
                             const std::string& level) {
        TypeBox(simPanel().txtSize1[j], size1);
        TypeBox(simPanel().txtSize2[j], size2);
        TypeBox(simPanel().txtRejectH0[j], level);
    }
    static void Run(const std::string& count, const std::string& seed) {
        TypeBox(simPanel().txtMaxNoOfSim, count);
        TypeBox(simPanel().txtSeed, seed);
        simPanel().cmdOK.UserClick();
    }
    // The estimate of a result label: its middle number (lower limit, estimate, upper limit).
    static double Estimated(const platform::Label& label) {
        std::istringstream in(label.Caption());
        double lower = 0, value = -1, upper = 0;
        in >> lower >> value >> upper;
        return value;
    }
    // Coverage, probability of a width below w, and both, of the first analysis.
    static double Coverage() { return Estimated(monte().lblSignEstimate[0]); }
    static double NarrowerThanW() { return Estimated(monte().lblPowerEstimate[0]); }
};
