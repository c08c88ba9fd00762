// Summary statements of simulations run as a user runs them: the analysis started in a new Monte
// Carlo window from its menu, its options accepted, the simulation panel filled and run; the
// statement composed as Current Analysis, Summary Statement composes it.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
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

namespace {

class GridSummary : public ProgramTest {
  protected:
    static std::string Statement() {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text;
    }
};

// The intervals of a piecewise-exponential model are a grid with a heading over every column:
// told row by row, each value with its column's heading, also once the calculation's window has
// been activated again (the activation listed the rows anew and dropped the model's intervals
// from the statement) and after another row is solved.
TEST_F(GridSummary, PiecewiseIntervalsAreToldRowByRowInACalculationWindow) {
    platform::ModalScript script;
    script.Then(Fill({{"0", "0.3", "0.5", "0", "1"},
                      {"1", "0.3", "0.4", "0", "1"},
                      {"2", "0.2", "0.5", "0", "1"},
                      {"3", "0.3", "0.5", "0.1", "1"},
                      {"4", "0.3", "0.5", "0", "2"}}));
    StartFromMenu("mnuLifeTable", 4);  // Life Table test, piecewise exponential
    Accept();
    ASSERT_NE(Shown(1), "-");
    const std::string told =
        " Time interval 1 has interval start = 0, hazard rate 1 = 0.3, hazard rate 2 / rate 1 = "
        "0.5, loss rate 1 = 0, and loss rate 2 / rate 1 = 1; time interval 2 has interval start = "
        "1, hazard rate 1 = 0.3, hazard rate 2 / rate 1 = 0.4, loss rate 1 = 0, and loss rate 2 / "
        "rate 1 = 1; time interval 3 has interval start = 2, hazard rate 1 = 0.2,";
    const std::string last =
        "time interval 5 has interval start = 4, hazard rate 1 = 0.3, hazard "
        "rate 2 / rate 1 = 0.5, loss rate 1 = 0, and loss rate 2 / rate 1 = "
        "2.\r\n";
    std::string text = Statement();
    EXPECT_NE(text.find(told), std::string::npos) << text;
    EXPECT_NE(text.find(last), std::string::npos) << text;
    // Solved for the sample size: the grid opens again with the intervals it holds, accepted.
    script.Then(Fill({}));
    TypeInto(1, "0.8");
    const double solved = Compute(5);
    EXPECT_GT(solved, 30);
    EXPECT_EQ(script.Shown().size(), 2u);
    text = Statement();
    EXPECT_NE(text.find(told), std::string::npos) << text;
    // The power stated is the one at the whole size it names, as the window computes it there.
    script.Then(Fill({}));
    TypeInto(5, std::to_string(static_cast<long>(std::ceil(solved - 1e-5))));
    const std::string power = ComputeText(1);
    EXPECT_GE(platform::Val(power), 0.8);
    EXPECT_NE(text.find("the power is " + power + "."), std::string::npos) << text;
}

// Columns that only number the groups are one list of values, the control group named after its
// value; the codes of the adjustment methods are left to the title, which names the method; the
// simulated rejection rates are named as such.
TEST_F(GridSummary, NumberedColumnsAndSimulatedRatesOfAComparisonWithAControl) {
    // The method dialog confirmed with its default (Bonferroni), the means typed into their grid.
    const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& form) {
        if (form.Name() == "frmShiftModel") static_cast<frmShiftModel&>(form).cmdOK.UserClick();
        if (form.Name() == "frmGridTable") Fill({{"0", "0.1", "0.2", "0.3", "0.4"}})(form);
    });
    main().mnuFile[3].UserClick();
    main().Menu("mnuANOVAMultTest", 0).UserClick();  // comparison with a control
    Accept();
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    TypeBox(sim.txtMaxNoOfSim, "200");
    TypeBox(sim.txtSeed, "7");
    sim.cmdOK.UserClick();
    platform::SetModalRunner(previous);
    const std::string text = Statement();
    EXPECT_NE(text.find(" For the factor A, the mean values are 0 (control), 0.1, 0.2, 0.3, and "
                        "0.4. For the estimated probabilities of rejecting tests 1 to 4, the final "
                        "analysis values (Bonferroni) are "),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("method ="), std::string::npos) << text;
}

}  // namespace

namespace {

class CalculationSummary : public ProgramTest {
  protected:
    static std::string Statement() {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text;
    }
};

// A Calculation states the power at the whole sizes it names, the next whole sizes above a size
// solved or typed with a fraction, not the power at the fraction: Student's t test of two groups,
// difference 0.5, standard deviation 1, two-sided level 0.05.
TEST_F(CalculationSummary, ThePowerIsStatedAtTheWholeSizesNamed) {
    struct Case {
        std::string size1, ratio;
        int open;  // 1 the power, 5 the size
        const char* opening;
    };
    // R: n1, n2, ncp = 0.5 / sqrt(1/n1 + 1/n2), df = n1 + n2 - 2, c = qt(0.975, df):
    // 1 - pt(c, df, ncp) + pt(-c, df, ncp); power.t.test(n = 81, delta = 0.5) = 0.8854849.
    const Case cases[] = {
        // typed 80.2 (the power there is 0.88239: R power.t.test(n = 80.2, delta = 0.5))
        {"80.2", "1", 1,
         " With a total sample size of 162 (81 in sample 1 and 81 in sample 2), the power is "
         "0.88548 "},
        {"81", "1", 1,
         " With a total sample size of 162 (81 in sample 1 and 81 in sample 2), the power is "
         "0.88548 "},
        // 81 and 121 (80.2 x 1.5 = 120.3): 0.9339756
        {"80.2", "1.5", 1,
         " With a total sample size of 202 (81 in sample 1 and 121 in sample 2), the power is "
         "0.93398 "},
        // solved for power 0.9 at 85.031: 86 and 86, power.t.test(n = 86, delta = 0.5) = 0.90323
        {"", "1", 5,
         " With a total sample size of 172 (86 in sample 1 and 86 in sample 2), the power is "
         "0.90323 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        Restart();
        boxes.Clear();
        StartFromMenu("mnuStudent", 0);
        Accept();
        TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", c.size1, c.ratio});
        ComputeText(c.open);
        const std::vector<std::string> shown = {Shown(1), Shown(5), Shown(6)};
        const auto values = DIMGLOB.ParValue;
        const std::string text = Statement();
        EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text;
        // Nothing of the analysis changes.
        EXPECT_EQ((std::vector<std::string>{Shown(1), Shown(5), Shown(6)}), shown);
        EXPECT_EQ(DIMGLOB.ParValue, values);
        EXPECT_EQ(Statement(), text);
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
}

}  // namespace
