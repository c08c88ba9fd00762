#pragma once

// The group-sequential engine's progress display: long calculations of critical values show the
// progress window and advance its bar at the start of every step. The chi-square density is a
// numerical kernel (GroupSeq_Density.cpp); the progress display is not (GroupSeq.cpp).
namespace GroupSeq {

// The chi-square density x^(v/2 - 1) e^(-x/2) / (Gamma(v/2) 2^(v/2)) with v degrees of freedom,
// for 0 < x < 100 (the exponential capped as SafeExp caps it); 0 for x <= 0 and x >= 100, and for
// v <= 0.
double ChiSquarePdf(double x, double v);

// The progress counter shown by the progress window's bar.
extern int ProgressCount;

// Shows the progress window (not modal), captioned "Calculation of Critical Values", with a bar
// from 0 to 10, and sets the counter to 0.
void ProgressStart();

// One step: lets pending window events run (a click on Cancel is seen now); when AbortFlag is
// set, closes the progress window and returns true (the calculation ends without a result);
// otherwise advances the counter, back to 1 after the bar's maximum, shows it and returns false.
// The bar shows activity, not a fraction of the work.
bool ProgressTick();

}  // namespace GroupSeq
