#pragma once

// The working copy of a computed one-sample t test, as a Calculation window holds it after the
// power was solved for at a whole size (so that its statement states the power it holds):
// significance level 0.05, power 0.8, sample size 30, standard deviation 1 and the mean 0.5 under
// the alternative; results valid.

#include "model/DIMGLOB.h"

inline void SetUpComputedTTest() {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestTitle = "One Sample t-Test";
    g.AnalysisTitle = "One Sample t-Test, two-sided.";
    const int ids[] = {0, 1, 85, 2, 58};
    const char* texts[] = {"0.05", "0.8", "30", "1", "0.5"};
    for (int i = 0; i < 5; ++i) {
        g.ParId[i] = ids[i];
        g.ParValueText[ids[i]] = texts[i];
    }
    g.LastParPos = 4;
    g.ResultValid = true;
}
