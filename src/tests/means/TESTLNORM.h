#pragma once

// Medians of lognormal data with the shape (the standard deviation on the log scale) known: the
// Lognormal problem's entry into the normal family, whose procedures serve it on the log scale;
// and the simulated interval of a median (or of a ratio of medians) and the curves of its
// Distribution Graph.

namespace TESTLNORM {

void Setup();
void SetParList();
double Evaluate();
void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2);

// One simulated interval study at an analysis: from the cumulative sizes n1, n2 and the running
// sums (and sums of squares) of the log values, the interval of the median (one sample) or of the
// ratio of the medians (two samples) at the given confidence level, with the shape known
// (ParVariant 0: normal quantile) or estimated (t quantile). covered: 1 when the interval holds
// exp(mu) strictly inside, 0 otherwise; width: its width on the natural scale. A sample with no
// observation, or an estimated shape without a degree of freedom, forms no interval: width 99999,
// covered left as the study's previous analysis set it (the replicate step starts every study
// with 0).
void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
                 double& mu, double& sd1, double& sd2, double& level, int& covered, double& width);
// The interval itself, of `samples` samples (1, or two for a ratio) with the shape known or
// estimated: formed false (width 99999) where SimEstimate forms none.
struct MedianInterval {
    bool formed = false;
    bool covered = false;
    double width = 0;
};
MedianInterval IntervalOfMedian(bool shapeKnown, int samples, int n1, int n2, double sum1,
                                double sum2, double squares1, double squares2, double mu,
                                double sd1, double sd2, double level);

// The curves of the Distribution Graph of the test: (h0, sd1) and (h1, sd2) on the log scale in
// DistrGraphPar1 and DistrGraphPar2, entries 1 and 2 (one sample: sd1 for both). False, nothing
// written, for a point estimate or an interval.
bool DistrParams();

void Register();

}  // namespace TESTLNORM
