// The designed forms of the generators, which draw into the working copy's sample buffers.
#include <gtest/gtest.h>

#include "model/DIMGLOB.h"
#include "numerics/RANDDIST.h"
#include "support/RandomScript.h"

namespace {

using testsupport::kScript;
using testsupport::Normal;
using testsupport::ScriptedUniforms;

TEST(RandomGenerators, DesignedFormsWorkOnTheWorkingCopy) {
    ScriptedUniforms script(kScript);
    DIMGLOB.RandBuf.assign(3, 0.0);
    DIMGLOB.RandBuf2 = numerics::Matrix();
    RANDDIST::RandBivariateNormal(0.0f);
    EXPECT_EQ(script.Count(), 8u);
    ASSERT_GE(DIMGLOB.RandBuf2.Rows(), 2);
    EXPECT_NEAR(DIMGLOB.RandBuf[1], Normal(kScript[0], kScript[1], 0), 2e-6);
    EXPECT_NEAR(DIMGLOB.RandBuf2(1, 0), Normal(kScript[2], kScript[3], 0), 2e-6);
    RANDDIST::RandUniform();
    EXPECT_EQ(DIMGLOB.RandBuf[1], kScript[0]);  // the script has cycled back to its start
}

}  // namespace
