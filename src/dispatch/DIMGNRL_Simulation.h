#pragma once

// Small services the test modules and the calculation drivers share: simulation set-up helpers
// and the two calculation messages.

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

// ---------------------------------------------------------------------------------------------
// Messages

// "Only Available As Monte Carlo Simulation." ...; returns true.
bool MsgMonteCarloOnly();

// "Can't Be Calculated." with, on every other call of a one-sided analysis, the hint to check
// the left-tail box.
void MsgNoSolution();

// While it lives, the no-solution messages shown do not count in the alternation of the
// left-tail hint: the next message after it shows the hint as if they had not been shown.
class NoSolutionHintKept {
  public:
    NoSolutionHintKept();
    ~NoSolutionHintKept();
    NoSolutionHintKept(const NoSolutionHintKept&) = delete;
    NoSolutionHintKept& operator=(const NoSolutionHintKept&) = delete;

  private:
    bool kept_;
};

// Back to the state at program start (the alternating hint of MsgNoSolution). For tests.
void ResetMessages();

}  // namespace DIMGNRL
