#pragma once

// The test of Cohen's kappa for the agreement of two raters: a dichotomous rating (test 118, also
// as two one-sided tests of equivalence) or a general rating of C categories (test 119). The power
// is the normal approximation of the kappa estimate of n subjects, with the large-sample variance
// of the estimate (Fleiss, Cohen and Everitt): for a dichotomous rating from the 2 x 2 table that
// the raters' proportions and the kappa imply; for a general rating typed, or derived with both
// kappas from two C x C grids of probabilities (H0 and H1), kept as two data tables of the
// analysis (the H0 grid in DataMat4, the H1 grid in DataMat5).

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTCOHEN {

// What the module keeps between roles, one value reset through the registry.
struct State {
    bool IsGeneral = false;
    // Option group 48: the H1 kappa, its difference from or its ratio to the H0 kappa.
    int SelKappaForm = 0;
    // Option group 12: the second rater's proportion as a value, difference or ratio.
    int SelPropForm = 0;
    int TableRow = 0;
    // The tables of the grids entered last (H0 and H1), cells (i, j) from 1.
    numerics::Matrix H0Table, H1Table;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Kappa and n times the variance of its estimate of the C x C probabilities p(i, j), i, j = 1..C
// (row 0 and column 0 are not read); the margins are formed locally, so the table is unchanged.
void KappaAndVariance(const numerics::Matrix& p, int C, double& kappa, double& V);
// The variance component of the 2 x 2 table with margins p1 and p2 and kappa k, at least 0.00001.
double DichotomousVariance(double p1, double p2, double k);

// The kappas a 2 x 2 table of raters' proportions p1 and p2 (each in (0, 1)) can have: from the
// table with the fewest to the one with the most subjects both raters rate positive. Beyond them
// the table a kappa implies has a negative cell.
struct KappaRange {
    double min, max;
};
KappaRange DichotomousKappaRange(double p1, double p2);
bool KappaAllowed(double kappa, const KappaRange& r);

// A dichotomous rating as its rows give it: the H0 and H1 kappas (equivalence: the limits L and U
// and the H1 kappa), the raters' proportions and the number of subjects.
struct DichotomousInputs {
    double k0 = 0, k1 = 0;
    double L = 0, U = 0;
    double p1 = 0, p2 = 0, n = 0;
    bool equivalence = false;
};
// A general rating: both kappas and the variance components typed or derived from the grids.
struct GeneralInputs {
    double k0 = 0, k1 = 0, V0 = 0, V1 = 0, n = 0;
};
// The normal approximation of the kappa estimate: the effect d with its standard errors under H0
// (b) and H1 (s); for equivalence the distances of the H1 kappa from the limits (dL, dU) with the
// standard errors at the limits (bL, bU), d and b then 0.
using KappaStatistic = POWEREQ::NormalStatistic;
// Every kappa of the rating is one its proportions allow.
bool KappasAllowed(const DichotomousInputs& in);
KappaStatistic DichotomousStatistic(const DichotomousInputs& in);
KappaStatistic GeneralStatistic(const GeneralInputs& in);

void SetupDichotomous();
void SetupGeneral();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();

void Register();

}  // namespace TESTCOHEN
