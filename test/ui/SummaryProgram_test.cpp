// Summary statements of simulations run as a user runs them: the analysis started in a new Monte
// Carlo window from its menu, its options accepted, the simulation panel filled and run; the
// statement composed as Current Analysis, Summary Statement composes it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace {

class SimulationSummary : public ProgramTest {
  protected:
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& monte() { return *frmMonte::Current(); }

    static void Run(const std::string& level, const std::string& count) {
        TypeBox(sim().txtRejectH0[0], level);
        TypeBox(sim().txtMaxNoOfSim, count);
        TypeBox(sim().txtSeed, "7");
        sim().cmdOK.UserClick();
    }
    static std::string Statement() {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text;
    }
    // A result label's "lower   estimate   upper" as the statement words it.
    static std::string Worded(const platform::Label& label) {
        std::istringstream in(label.Caption());
        std::string lower, estimate, upper;
        in >> lower >> estimate >> upper;
        return estimate + " (95% CI " + lower + " to " + upper + ")";
    }
};

// A simulated interval of a Distribution Parameters problem is stated from the estimates the
// window shows, not from the rows of a calculation it never ran.
TEST_F(SimulationSummary, SimulatedIntervalStatesItsEstimates) {
    for (int variant : {0, 1}) {  // mean with the standard deviation known, unknown
        SCOPED_TRACE(variant);
        main().mnuFile[3].UserClick();
        main().mnuPar[0].UserClick();  // Normal Distribution
        panel().optSamples[0].UserClick();
        panel().optProcedure[2].UserClick();
        panel().lstParList.SetListIndex(variant);
        Accept();
        TypeBox(SimBox("Width of Interval (w)"), "0.3");
        TypeBox(SimBox("Standard Deviation"), "0.3");
        TypeBox(sim().txtSize1[0], "30");
        Run("0.9", "1000");
        const std::string text = Statement();
        const std::string coverage =
            " With a sample size of 30, the estimated coverage "
            "probability of a two-sided 90% confidence interval is " +
            Worded(monte().lblSignEstimate[0]);
        const std::string width = "the estimated probability of a width less than 0.3 is " +
                                  Worded(monte().lblPowerEstimate[0]);
        // the joint rate where the window shows it
        const std::string expected = monte().lblPrAcceptEstimate[0].Visible()
                                         ? coverage + ", " + width +
                                               ", and the estimated probability of both is " +
                                               Worded(monte().lblPrAcceptEstimate[0]) + "."
                                         : coverage + " and " + width + ".";
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        EXPECT_EQ(text.find("the probability is"), std::string::npos) << text;
        EXPECT_EQ(text.find("will have a width"), std::string::npos) << text;
        EXPECT_NE(text.find("The number of Monte Carlo simulations is 1000."), std::string::npos);
    }
}

// The list of group means that a Kruskal-Wallis simulation reads from its grid ends with a full
// stop before the next sentence (the distribution chosen for the run is a second table with
// nothing to say).
TEST_F(SimulationSummary, KruskalWallisMeansEndTheirSentence) {
    platform::ModalScript script;
    script.Then(Fill({{"1", "1.5", "2", "2.5", "3"}})).ThenClick("cmdOK");
    main().mnuFile[3].UserClick();
    main().Menu("mnuNonParLoc", 1).UserClick();  // Kruskal-Wallis test
    Accept();
    Run("0.05", "200");
    ASSERT_EQ(DIMGLOB.NoOfDataTables, 2);
    const std::string text = Statement();
    EXPECT_NE(text.find(". For the factor A, the mean values are 1, 1.5, 2, 2.5, and 3. The number "
                        "of Monte Carlo simulations is 200."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("the actual significance level is " + Worded(monte().lblSignEstimate[0]) +
                        " and the estimated power is " + Worded(monte().lblPowerEstimate[0]) +
                        " when testing"),
              std::string::npos)
        << text;
}

}  // namespace
