#pragma once

// The Wilcoxon-Mann-Whitney test of two samples: test 41 with a continuous outcome (Noether's
// approximation from P(sample 2 > sample 1)) and test 42 with ordered categories (a proportional-
// odds model). Its set-up of two samples serves the two-sample Kolmogorov-Smirnov and runs tests
// too, whose modules call it. The menu routines of the main window share the namespace
// (ui/TESTMW.h).

namespace TESTMW {

// True for the continuous outcome (tests 41, 111, 113), False for ordered categories (42).
extern bool IsContinuous;

void ResetModuleState();

// Tests 41, 111, 113: two samples, no two one-sided tests, the form of the second size (group 2).
void Setup();

void Register();

}  // namespace TESTMW
