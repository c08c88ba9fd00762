#pragma once

// Small services the test modules and the calculation drivers share: simulation set-up helpers
// and the two calculation messages.

#include <string>

namespace DIMGNRL {

// ---------------------------------------------------------------------------------------------
// Simulation set-up

// The geometric mean sqrt(a * b) of two variances or rates (NaN when the product is negative).
double SqrProduct(double a, double b);

// Centres an effect for a simulation and caps it at 10 standard deviations: for one- and
// two-sided tests the effect h1 - h0 becomes h1 and h0 becomes 0; for two one-sided tests the
// margins lo, hi and h1 are moved symmetric about 0 and shrunk together, and h0 becomes lo.
void CenterAndCapEffect(float& h0, float& h1, float& lo, float& hi, float& sd);

// The kind of a sample-size or time parameter identifier (0: neither): 3 the first sample size
// (or the total), 4 the second in any of its forms, 10 the events, 11 the time at risk, and the
// time and other size rows of the tests that have them. A survival analysis's sample sizes are 0
// here (it simulates its groups from its own rows); SizeParKind gives the kind of every analysis.
int SampleSizeParKind(int id);
int SizeParKind(int id);

// A simulated study has whole samples. The second size that a ratio r to the whole first size n1
// gives: the whole number n2 whose ratio n2 / n1 r is to five decimals, the digits a ratio is
// shown and typed to (0.60241 at 166 gives 100, as 166 x 0.60241 = 100.00006; 1.5 at 100 gives
// 150); NaN where r gives no whole size (1.5 at 71: 106.5; 0.6024 at 166: 99.9984). A size above
// 50000 needs a ratio within a quarter of a unit of a whole product, so that no ratio gives two.
double RatioSecondSize(double n1, double r);

// The whole second size that a ratio r gives at the first size n1 as an analysis holds it, the
// size a simulation panel offers: at a whole first size the one the ratio stands for
// (RatioSecondSize: 104 from 62 and 1.67742, a run's own sizes, not 105 for 104.00004); otherwise,
// or where the ratio stands for none, the smallest whole size not below the product, which
// reaches the power a solved first size reaches (104 from 61.035 and 1.7: 103.76).
double WholeSecondSize(double n1, double r);

// The shortest text of a ratio that gives the second size n2 at the first n1 by RatioSecondSize,
// as a user would type it: 100 / 166 as "0.60241", 107 / 71 as "1.50704", 72 / 50 as "1.44", 150 /
// 100 as "1.5"; "" for a first size that is not positive.
std::string SecondSizeRatioText(double n2, double n1);

// ---------------------------------------------------------------------------------------------
// Messages

// "Only Available As Monte Carlo Simulation." ...; returns true.
bool MsgMonteCarloOnly();

// "Can't Be Calculated." with, on every other call in the active window of a one-sided analysis
// whose options panel shows the left-tail box, the hint to check that box.
void MsgNoSolution();

// Back to the state at program start (the alternating hint of MsgNoSolution). For tests.
void ResetMessages();

}  // namespace DIMGNRL
