// What the Distribution Parameters modules keep between roles comes back to its start through the
// registry alone: each module's State (the finite normal population's too, which no problem
// registers on its own) joins it at its first use.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "estimation/PARBIN.h"
#include "estimation/PARFINNOR.h"
#include "estimation/PARHYPER.h"
#include "estimation/PARLNORM.h"
#include "estimation/PARNOR2CORREL.h"
#include "estimation/PARNOR2MEAN.h"
#include "estimation/PARNOR2REGRESS.h"
#include "estimation/PARNOR2SD.h"
#include "estimation/PARNORM.h"
#include "estimation/ParPoisson.h"
#include "estimation/TESTEXPLOC.h"
#include "estimation/TESTEXPSCALE.h"

namespace {

TEST(EstimationModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    PARBIN::state().ContCorr = 1;
    PARHYPER::state().PopSize2Form = 2;
    PARNOR2MEAN::state().SelSdForm = 0;
    ParPoisson::state().ChkExact = 1;
    PARFINNOR::state().PopSize2Form = 2;
    PARLNORM::state().Shape2Form = 0;
    PARNOR2CORREL::state().SelCorrForm = 1;
    PARNOR2REGRESS::state().SelSdForm = 0;
    PARNOR2SD::state().SelSdForm = 0;
    PARNORM::state().ChkDf = 1;
    TESTEXPLOC::state().LocationForm = 2;
    TESTEXPSCALE::state().ScaleForm = 1;

    SELLIST::ResetModuleStates();
    EXPECT_EQ(PARBIN::state().ContCorr, 0);
    EXPECT_EQ(PARHYPER::state().PopSize2Form, 0);
    EXPECT_EQ(PARNOR2MEAN::state().SelSdForm, 2);
    EXPECT_EQ(ParPoisson::state().ChkExact, 0);
    EXPECT_EQ(PARFINNOR::state().PopSize2Form, 0);
    EXPECT_EQ(PARLNORM::state().Shape2Form, 2);
    EXPECT_EQ(PARNOR2CORREL::state().SelCorrForm, 0);
    EXPECT_EQ(PARNOR2REGRESS::state().SelSdForm, 2);
    EXPECT_EQ(PARNOR2SD::state().SelSdForm, 1);
    EXPECT_EQ(PARNORM::state().ChkDf, 0);
    EXPECT_EQ(TESTEXPLOC::state().LocationForm, 0);
    EXPECT_EQ(TESTEXPSCALE::state().ScaleForm, 0);
}

}  // namespace
