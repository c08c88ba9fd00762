// What the contingency-table, agreement, finite-population and Kolmogorov-Smirnov modules keep
// between roles comes back to its start through the registry alone: each module's State joins it
// at its first use.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/categorical/TESTCA.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTCHI2RXC.h"
#include "tests/categorical/TESTCOHEN.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKAPPA.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/categorical/TESTKOLSMITWO.h"
#include "tests/categorical/TESTMH.h"
#include "tests/categorical/TESTSTUMAX.h"

namespace {

TEST(CategoricalModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTCA::state().GroupLevel = {0, 1, 2};
    TESTCHI2GOF::state().H1Par1 = 3;
    TESTCHI2INDEP::state().NoOfXCategories = 3;
    TESTCHI2RXC::state().WeightGroupK = 2;
    TESTCOHEN::state().IsGeneral = true;
    TESTHYPER::state().SelPopSizeForm = 1;
    TESTKAPPA::state().SelKappaForm = 2;
    TESTKOLSMI::state().IsContinuous = false;
    TESTKOLSMI::state().CategoryMasses[1] = {0, 0.5, 0.5};
    TESTKOLSMITWO::state().Distr2ParB = 4;
    TESTMH::state().SimCounts.resize(3);
    TESTSTUMAX::state().NoOfCategories = 5;

    SELLIST::ResetModuleStates();
    EXPECT_TRUE(TESTCA::state().GroupLevel.empty());
    EXPECT_EQ(TESTCHI2GOF::state().H1Par1, 0);
    EXPECT_EQ(TESTCHI2INDEP::state().NoOfXCategories, 0);
    EXPECT_EQ(TESTCHI2RXC::state().WeightGroupK, 0);
    EXPECT_FALSE(TESTCOHEN::state().IsGeneral);
    EXPECT_EQ(TESTHYPER::state().SelPopSizeForm, 0);
    EXPECT_EQ(TESTKAPPA::state().SelKappaForm, 0);
    EXPECT_TRUE(TESTKOLSMI::state().IsContinuous);
    EXPECT_TRUE(TESTKOLSMI::state().CategoryMasses[1].empty());
    EXPECT_EQ(TESTKOLSMITWO::state().Distr2ParB, 0);
    EXPECT_TRUE(TESTMH::state().SimCounts.empty());
    EXPECT_EQ(TESTSTUMAX::state().NoOfCategories, 0);
}

}  // namespace
