// The correlation, reliability and regression modules keep their choices in one State each, and
// one call through the registry brings every one of them back to its start.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTCRON.h"
#include "tests/correlation/TESTKENDALL.h"
#include "tests/correlation/TESTLINSCONC.h"
#include "tests/correlation/TESTLOGISTIC.h"
#include "tests/correlation/TESTPOREGR.h"
#include "tests/correlation/TESTREGR.h"
#include "tests/correlation/TESTRELIAB.h"
#include "tests/correlation/TESTSPEAR.h"

namespace {

TEST(CorrelationModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTCORREL::state().H1Form = 2;
    TESTSPEAR::state().H1Form = 1;
    TESTKENDALL::state().NullSD = 0.5;
    TESTRELIAB::state().H1Form = 1;
    TESTCRON::state().DependentSamples = true;
    TESTLINSCONC::state().CorrForm = 1;
    TESTREGR::state().Sigma = 3;
    TESTLOGISTIC::state().ContinuousCovariate = false;
    TESTPOREGR::state().GammaRates = 1;
    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTCORREL::state().H1Form, 0);
    EXPECT_EQ(TESTSPEAR::state().H1Form, 0);
    EXPECT_EQ(TESTKENDALL::state().NullSD, 0);
    EXPECT_EQ(TESTRELIAB::state().H1Form, 0);
    EXPECT_FALSE(TESTCRON::state().DependentSamples);
    EXPECT_EQ(TESTLINSCONC::state().CorrForm, 0);
    EXPECT_EQ(TESTREGR::state().Sigma, 1);
    EXPECT_TRUE(TESTLOGISTIC::state().ContinuousCovariate);
    EXPECT_EQ(TESTPOREGR::state().GammaRates, 0);
}

}  // namespace
