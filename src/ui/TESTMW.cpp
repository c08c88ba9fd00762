#include "ui/TESTMW.h"

#include "ui/MenuTable.h"
#include "ui/frmMain.h"

namespace TESTMW {

namespace {

// clang-format off
constexpr MenuRef kNoSimulationItems[] = {
    {"mnuANOVA", 1},             // "&Two-way, fixed effects"
    {"mnuANOVA", 2},             // "T&hree-way, fixed effects, additive"
    {"mnuANOVA", 4},             // "&Single Latin Square"
    {"mnuANOVA", 5},             // "&Replicated Latin Squares"
    {"mnuANOVA", 6},             // "R&eplicated Latin Squares, block factor"
    {"mnuANOVA", 8},             // "Randomized &Blocks, one factor"
    {"mnuANOVA", 9},             // "Randomized Blocks, two &factors"
    {"mnuTest", 20},             // "A&NOVA Repeated Measures"
    {"mnuTest", 30},             // "MANOVA &Hotelling's T2"
    {"mnuTest", 40},             // "MANOVA Repeated Meas&ures"
    {"mnuChi2", 2},              // "R x C table, &Homogeneity"
    {"mnuChi2", 3},              // "R x C table, &Independence"
    {"mnuLinReg", 1},            // "&Multiple"
    {"mnuTest", 180},            // "Logis&tic Regression"
    {"mnuTest", 190},            // "&Poisson Regression"
    {"mnuTest", 230},            // "T&wo-way Crossover Design"
    {"mnuTest", 240},            // "General Crossover &Design"
    {"mnuLogRankApproach", 0},   // "&Non-Parametric Approach"
    {"mnuNonParTest", 410},      // "Non-&inferiority Log-rank test"
    {"mnuLogRankStrat", 0},      // "&Non-Parametric Approach"
    {"mnuLogRankStrat", 1},      // "&Parametric Approach"
    {"mnuNonParTest", 470},      // "Co&x Regression"
    {"mnuNonParTest", 510},      // "Reliabilit&y test"
    {"mnuGroupSeqTest", 600},    // "&Normal Distribution Means"
    {"mnuGroupSeqTest", 620},    // "&Test of Proportions"
    {"mnuGroupSeqTest", 630},    // "&Logrank test"
    {"mnuEquivCI", 3},           // "Difference of &Paired Proportions"
    {"mnuNonInf", 3},            // "Difference of &Paired Proportions."
};
// clang-format on

void SetEnabled(bool enabled) {
    frmMain& main = platform::Instance<frmMain>();
    for (const MenuRef& item : kNoSimulationItems)
        main.Menu(item.Array, item.Index).SetEnabled(enabled);
}

}  // namespace

std::string MenuTestTitle(int code) {
    return MenuTable::TitleOf(code);
}

std::span<const MenuRef> NoSimulationItems() {
    return kNoSimulationItems;
}

void MenusDisable() {
    SetEnabled(false);
}
void MenusEnable() {
    SetEnabled(true);
}

}  // namespace TESTMW
