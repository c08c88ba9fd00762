// Average bioequivalence simulated as a user runs it: File, New Monte Carlo Simulation, the test
// from the menu, the options accepted, the simulation panel filled and its OK, the rejection
// rates read from the Monte Carlo window.
//
// Reference values: the analytic power of the two one-sided t tests, R
//   tost(log(0.95), log(0.8), log(1.25), se = 0.084744, df = 22) = 0.557640
// (pt with ncp, as in the 2 x 2 crossover tests), and R simulations of the same study, 200,000
// each (set.seed(29)): period differences rnorm(12, +-effect, sqrt(log(1.09)) sqrt(2)) per
// sequence, the estimate half the difference of the sequence means, the pooled SD with 22
// degrees of freedom: 0.55681 at ratio 0.95, 0.04977 at the lower limit 0.80.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "engine/POWEREQ_CriticalT.h"
#include "model/DIMGLOB.h"
#include "platform/FastPath.h"
#include "support/ProgramFixture.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

class BioequivalenceMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShowIntPar& panel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& window() { return *frmMonte::Current(); }
};

// Three standard errors of a rate from n studies, with those of a simulated reference of m.
double TwoRateTolerance(double p, double n, double m) {
    return 3 * std::sqrt(p * (1 - p) / n + p * (1 - p) / m);
}

TEST_F(BioequivalenceMonteCarlo, RejectionRatesAtTheRatioAndAtTheLowerLimit) {
    constexpr double n = 20000, m = 200000;
    main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
    main().Menu("mnuBioEquiv", 0).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 78);
    options().optIntPar(1)[1].UserClick();  // "Coeff.of Variation"
    options().cmdOK.UserClick();
    ASSERT_TRUE(panel().Loaded());
    EXPECT_EQ(panel().lblParName[2].Caption(), "H1: &Median 2 / Median 1");
    EXPECT_EQ(panel().lblParName[3].Caption(), "&Coefficient of Variation");
    TypeBox(panel().txtParValue[2], "0.95");
    TypeBox(panel().txtParValue[3], "0.30");
    TypeBox(panel().txtSize1[0], "12");
    TypeBox(panel().txtSize2[0], "1");
    TypeBox(panel().txtRejectH0[0], "0.05");
    TypeBox(panel().txtMaxNoOfSim, "20000");
    TypeBox(panel().txtSeed, "29");
    panel().cmdOK.UserClick();
    // Under H1 the analytic power 0.557640 (the R simulation: 0.55681); under H0, generated at the
    // lower limit, the size of the procedure there (R: 0.04977).
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.557640,
                TwoRateTolerance(0.5576, n, m));
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.04977,
                TwoRateTolerance(0.0498, n, m));
    EXPECT_TRUE(Prompts().empty());
}

// An interim analysis after 6 of 12 subjects a sequence, both analyses at 0.0294: the rejections
// at each analysis and over all against R simulations of the same two-stage study (200,000,
// set.seed(29)): under H1 0.06798, 0.36034, 0.42832; at the lower limit 0.014905, 0.025225,
// 0.040130.
TEST_F(BioequivalenceMonteCarlo, AnInterimAnalysis) {
    constexpr double n = 20000, m = 200000;
    main().mnuFile[3].UserClick();
    main().Menu("mnuBioEquiv", 0).UserClick();
    options().optInterim[1].UserClick();
    options().optIntPar(1)[1].UserClick();
    options().cmdOK.UserClick();
    ASSERT_TRUE(panel().Loaded());
    TypeBox(panel().txtParValue[2], "0.95");
    TypeBox(panel().txtParValue[3], "0.30");
    const char* sizes[] = {"6", "12"};
    for (int j = 0; j < 2; ++j) {
        TypeBox(panel().txtSize1[j], sizes[j]);
        TypeBox(panel().txtSize2[j], "1");
        TypeBox(panel().txtRejectH0[j], "0.0294");
    }
    TypeBox(panel().txtAcceptH0[0], "1.0");
    TypeBox(panel().txtMaxNoOfSim, "20000");
    TypeBox(panel().txtSeed, "7");
    panel().cmdOK.UserClick();
    frmMonte& w = window();
    const double h1[] = {0.06798, 0.36034, 0.42832}, h0[] = {0.014905, 0.025225, 0.040130};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ShownEstimate(w.lblPowerEstimate[i]), h1[i], TwoRateTolerance(h1[i], n, m))
            << i;
        EXPECT_NEAR(ShownEstimate(w.lblSignEstimate[i]), h0[i], TwoRateTolerance(h0[i], n, m)) << i;
    }
    EXPECT_TRUE(Prompts().empty());
}

// The studies are decided by critical values formed once per run instead of every study's
// p-value: a seeded run shows, and counts, exactly what the p-values give. Each case is run twice
// from the same seed, the second time forming every p-value (POWEREQ::ByCriticalValues off).
TEST_F(BioequivalenceMonteCarlo, EverySeededRunShowsWhatThePValuesGive) {
    struct Analysis {
        const char *size, *reject, *accept;
    };
    const struct {
        const char* what;
        const char *ratio, *cv;
        std::vector<Analysis> analyses;
    } cases[] = {
        {"one analysis", "0.95", "0.30", {{"12", "0.05", ""}}},
        {"an interim analysis with an acceptance limit",
         "0.9",
         "0.25",
         {{"8", "0.01", "0.6"}, {"16", "0.04", ""}}},
        {"the smallest sequences, level 0.5 (critical value 0)", "1.1", "0.4", {{"3", "0.5", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const size_t prompts = Prompts().size();
        main().mnuFile[3].UserClick();
        main().Menu("mnuBioEquiv", 0).UserClick();
        options().optInterim[static_cast<int>(c.analyses.size()) - 1].UserClick();
        options().optIntPar(1)[1].UserClick();  // "Coeff.of Variation"
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
        TypeBox(panel().txtParValue[2], c.ratio);
        TypeBox(panel().txtParValue[3], c.cv);
        for (size_t j = 0; j < c.analyses.size(); ++j) {
            const Analysis& a = c.analyses[j];
            TypeBox(panel().txtSize1[j], a.size);
            TypeBox(panel().txtSize2[j], "1");
            TypeBox(panel().txtRejectH0[j], a.reject);
            if (*a.accept) TypeBox(panel().txtAcceptH0[j], a.accept);
        }
        TypeBox(panel().txtMaxNoOfSim, "20000");
        TypeBox(panel().txtSeed, "11");
        const auto run = [&] {
            panel().cmdOK.UserClick();
            const DimGlob& g = DIMGLOB;
            std::vector<std::vector<double>> counts = {g.SimRejectH0, g.SimRejectH1, g.SimStopH0,
                                                       g.SimAcceptH1};
            std::vector<std::string> shown;
            for (int i = 0; i < 3; ++i)
                for (const auto* labels : {&window().lblSignEstimate, &window().lblPowerEstimate,
                                           &window().lblPrAcceptEstimate})
                    shown.push_back((*labels)[i].Caption());
            return std::pair{counts, shown};
        };
        const auto byCriticalValues = run();
        const auto byPValues = [&] {
            const platform::PlainPath plain(POWEREQ::ByCriticalValues);
            return run();
        }();
        EXPECT_EQ(byCriticalValues.first, byPValues.first);
        EXPECT_EQ(byCriticalValues.second, byPValues.second);
        // The run decided studies: under H1 some are rejected.
        ASSERT_GE(byPValues.first[1].size(), 2U) << (Prompts().empty() ? "" : Prompts().back());
        EXPECT_GT(byPValues.first[1].back(), 0);
        EXPECT_EQ(Prompts().size(), prompts) << Prompts().back();
    }
}

}  // namespace
