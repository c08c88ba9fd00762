// Friedman's test simulated as a user runs it: File, New Monte Carlo Simulation, Friedman's test
// from the Non-Parametric Tests menu, the options accepted, the simulation panel filled (standard
// deviation, correlation, number of treatments, blocks and level of the one analysis), the
// treatment means typed into their grid, and the rejection rate read from the Monte Carlo window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

class FriedmanMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        DIMGNRL::ResetMessages();
        SELLIST::ResetModuleStates();
        POWERINT::SimCount = 0;
    }
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    static void Type(platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    }
    // An analysis of the study: the blocks observed by then and its level.
    struct Analysis {
        std::string blocks, level;
    };
    // Runs 20,000 seeded studies of four treatments (standard deviation 1, exchangeable
    // correlation 0.5) with the analyses given (the last with `blocks` blocks at level 0.05 when
    // only blocks are given), the means typed into their grid. Returns the windows the run opened.
    static std::vector<std::string> Run(const std::string& blocks,
                                        const std::vector<std::string>& means) {
        return Run(std::vector<Analysis>{{blocks, "0.05"}}, means);
    }
    static std::vector<std::string> Run(const std::vector<Analysis>& analyses,
                                        const std::vector<std::string>& means) {
        main().mnuFile[3].UserClick();
        main().Menu("mnuNonParTest", 320).UserClick();
        EXPECT_EQ(DIMGLOB.TestNo, 377);
        panel().optInterim[static_cast<int>(analyses.size()) - 1].UserClick();
        panel().optIntPar0[0].UserClick();  // compound symmetry
        panel().cmdOK.UserClick();
        EXPECT_TRUE(sim().Loaded());
        Type(SimBox("Standard Deviation"), "1");
        Type(SimBox("Correlation Coefficient"), "0.5");
        Type(SimBox("Dimension of Normal Distribution"), "4");
        for (size_t i = 0; i < analyses.size(); ++i) {
            const int j = static_cast<int>(i);
            Type(sim().txtSize1[j], analyses[i].blocks);
            Type(sim().txtRejectH0[j], analyses[i].level);
            if (i + 1 < analyses.size()) Type(sim().txtAcceptH0[j], "1.0");
        }
        Type(sim().txtMaxNoOfSim, "20000");
        Type(sim().txtSeed, "377");
        platform::ModalScript script;
        script.Then([means](platform::Form&) {
            for (const std::string& v : means) TypeCell(v);
            grid().cmdOK.UserClick();
        });
        sim().cmdOK.UserClick();
        EXPECT_EQ(POWERINT::SimCount, 20000);
        return script.Shown();
    }
};

TEST_F(FriedmanMonteCarlo, LevelAndPowerOfFourTreatments) {
    // References: R simulations of 1e5 studies each (set.seed(20261214); blocks L z + mu with
    // L = t(chol(S)), S compound symmetric with sigma 1, rho 0.5; ranks within blocks;
    // pchisq(12 / (b k (k + 1)) sum(R^2) - 3 b (k + 1), 3, lower.tail = FALSE) < 0.05):
    // equal means, 50 blocks: 0.04770 (se 0.00067); means 0, 0.2, 0.4, 0.6, 30 blocks: 0.69760
    // (se 0.00145). Tolerances: three standard errors of 20,000 studies and of the reference.
    const auto shown = Run("50", {"0", "0", "0", "0"});
    EXPECT_EQ(shown, (std::vector<std::string>{"frmGridTable"}));
    const frmMonte& monte = *frmMonte::Current();
    EXPECT_NEAR(ShownEstimate(monte.lblPowerEstimate[0]), 0.0477, 0.0052);
    EXPECT_NEAR(ShownEstimate(monte.lblSignEstimate[0]), 0.0477, 0.0052);

    Run("30", {"0", "0.2", "0.4", "0.6"});
    EXPECT_NEAR(ShownEstimate(frmMonte::Current()->lblPowerEstimate[0]), 0.6976, 0.011);
    EXPECT_NEAR(ShownEstimate(frmMonte::Current()->lblSignEstimate[0]), 0.0477, 0.0055);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(FriedmanMonteCarlo, AnInterimAnalysisJudgesTheBlocksSoFar) {
    // Two analyses of the design above, after 15 and 30 blocks, at levels 0.01 and 0.04; the
    // final analysis ranks all 30 blocks. References: R simulations of 1e5 studies each
    // (set.seed(20261215), blocks as above; the final statistic of the rank sums of all 30 blocks
    // with b = 30): equal means, rejected at the interim 0.00729, at the end 0.03507, in all
    // 0.04236; means 0, 0.2, 0.4, 0.6: 0.14852, 0.51658, 0.66510. (A final statistic of the 15
    // blocks added alone rejects at the end 0.28415.) Tolerances: three standard
    // errors of 20,000 studies and of the reference.
    struct Case {
        std::vector<std::string> means;
        double interim, final, all;
    };
    const Case cases[] = {
        {{"0", "0", "0", "0"}, 0.00729, 0.03507, 0.04236},
        {{"0", "0.2", "0.4", "0.6"}, 0.14852, 0.51658, 0.66510},
    };
    for (const Case& c : cases) {
        Run({{"15", "0.01"}, {"30", "0.04"}}, c.means);
        const frmMonte& monte = *frmMonte::Current();
        const double expected[] = {c.interim, c.final, c.all};
        for (int i = 0; i < 3; ++i) {
            const double p = expected[i];
            const double tolerance = 3 * std::sqrt(p * (1 - p) / 20000 + p * (1 - p) / 1e5);
            EXPECT_NEAR(ShownEstimate(monte.lblPowerEstimate[i]), p, tolerance) << i;
        }
    }
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
