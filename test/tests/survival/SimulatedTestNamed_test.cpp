// A Monte Carlo window of a log-rank test by a parametric approach judges each simulated study by
// the Wald test of the exponential maximum-likelihood estimate the approach plans with, not by the
// log-rank statistic: its summary statement and its help page say so (they said "The test used is
// a Log-rank test" and described the Calculation alone), and the page leads to the item that
// simulates the log-rank statistic itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SurvivalProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Help.h"
#include "platform/HelpPages.h"

namespace {

class SimulatedTestNamed : public SurvivalMonteCarlo {
  protected:
    static std::string Statement() {
        main().mnuGetInfo[3].UserClick();  // Summary Statement
        return DIMGLOB.SummaryText;
    }
    // The page F1 opens in the active window.
    std::string HelpPage() {
        static const platform::HelpPages pages =
            platform::HelpPages::Load(QUANTOREL_HELP_SOURCE_DIR);
        help.Clear();
        platform::PressHelpKey();
        if (help.Count() != 1 || help.Last().command != platform::HelpTopic) return "(contents)";
        const platform::HelpPage* page = pages.PageOf(help.Last().topic);
        if (!page) return "(none)";
        std::ifstream in(std::filesystem::path(QUANTOREL_HELP_SOURCE_DIR) / page->file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Hazard 0.5 in group 1, hazard ratio 0.65, accrual 2, study time 5, no loss, 94 and 127
// patients, two-sided at 0.05. R, 400000 trials drawn as planned (uniform entry, exponential
// times, administrative censoring at 5), each judged by the Wald test of the hazard difference,
// (l2 - l1) / sqrt(l2 / T2 + l1 / T1) with l = d / T: power 0.7910 (standard error 0.0006); the
// log-rank test (survival::survdiff) gives 0.803 (0.003) on 20000 such trials.
TEST_F(SimulatedTestNamed, TheStatementAndThePageNameTheWaldTestSimulated) {
    platform::SetAppHelpFile("contents.html");
    struct Case {
        int item;
        bool events;  // "Number of Events" in place of the sample size
        const char* test;
    };
    const Case cases[] = {
        {0, false, "Wald test of the exponential maximum-likelihood hazard difference"},
        {0, true, "Wald test of the exponential maximum-likelihood log hazard ratio"},
        {1, false, "Wald test of the exponential maximum-likelihood log hazard ratio"},
        {2, false, "Wald test of the exponential maximum-likelihood log hazard ratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + (c.events ? ", events" : ""));
        StartMonteCarlo("mnuLogRankExp", c.item);
        panel().optTails[1].UserClick();
        if (c.item != 0 || c.events) {
            // The window's own rows, a short run.
            if (c.events) panel().optIntPar0[1].UserClick();
            Accept();
            boxes.Clear();
            Run(c.events ? "120" : "5", 200, 5);
        } else {
            Tick("&Medians", false);
            panel().optIntPar2[0].UserClick();  // Sample Size 2
            Accept();
            TypeBox(SimBox("H1: Hazard Rate 1"), "0.5");
            TypeBox(SimBox("H1: Hazard Ratio"), "0.65");
            TypeBox(SimBox("Accrual Time"), "2");
            TypeBox(SimBox("Sample Size 1"), "94");
            TypeBox(SimBox("Sample Size 2"), "127");
            boxes.Clear();
            Run("5", 20000, 5);
        }
        ASSERT_TRUE(Prompts().empty()) << Prompts().front();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        if (c.item == 0 && !c.events) {
            EXPECT_NEAR(Power(), 0.7910, 3 * 0.0029);
        }

        const std::string statement = Statement();
        EXPECT_NE(statement.find(std::string("The test used is a ") + c.test + " ("),
                  std::string::npos)
            << statement;
        EXPECT_EQ(statement.find("Log-rank test"), std::string::npos) << statement;

        const std::string page = HelpPage();
        EXPECT_NE(page.find("Wald test of the exponential maximum-likelihood"), std::string::npos);
        EXPECT_NE(page.find("<a href=\"logrank-simulation.html\">Log-rank test &gt; Monte Carlo "
                            "Simulation\n&gt; Exponential distribution</a>"),
                  std::string::npos);
    }
    platform::SetAppHelpFile("");
}

}  // namespace
