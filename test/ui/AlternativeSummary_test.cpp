// The alternative hypothesis of a summary statement names the effect the power is computed at;
// the rows the power rests on beside it are assumptions. Driven as a user drives the program.

#include <gtest/gtest.h>

#include <string>

#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "support/SeriesFixture.h"

namespace {

class AlternativeSummary : public SeriesTest {
  protected:
    static std::string Statement() {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text;
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// The non-inferiority log-rank test's power holds at equal hazards: that is its alternative, and
// the hazard rate of group 1 is an assumption.
TEST_F(AlternativeSummary, NonInferiorityLogRankIsAgainstEqualHazards) {
    OpenWindow(SELLIST::kCalculationWindow);
    main().Menu("mnuNonParTest", 410).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 201);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const std::string text = Statement();
    EXPECT_TRUE(Has(text,
                    "the null hypothesis H0: hazard rate 2 / hazard rate 1 = 1.2 against "
                    "the alternative hypothesis H1: hazard rate 2 / hazard rate 1 = 1."))
        << text;
    EXPECT_FALSE(Has(text, "H1: hazard rate 1 =")) << text;
    EXPECT_TRUE(Has(text, "hazard rate 1 is ")) << text;
    EXPECT_TRUE(Prompts().empty());
}

// The logistic regression of a binary covariate: the odds ratio is the alternative, in a
// Calculation window and in a Table that varies neither it nor the probability of the event at
// X1 = 0, which is an assumption in both.
TEST_F(AlternativeSummary, LogisticRegressionIsAgainstItsOddsRatio) {
    OpenWindow(SELLIST::kCalculationWindow);
    main().Menu("mnuLogReg", 1).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    std::string text = Statement();
    EXPECT_TRUE(Has(text, "against the alternative hypothesis H1: odds ratio = ")) << text;
    EXPECT_FALSE(Has(text, "H1: Prob (event at x1=0) =")) << text;
    EXPECT_TRUE(Has(text, "Prob (event at x1=0) is ")) << text;

    OpenWindow(kTableWindow);
    main().Menu("mnuLogReg", 1).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    Choose(kY, "Power");
    Choose(kX, "Significance Level");
    Choose(kZ, "Sample Size");
    Range("0.01", "0.05", "0.01");
    Curves("100");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    text = Statement();
    EXPECT_TRUE(Has(text, "against the alternative hypothesis H1: odds ratio = ")) << text;
    EXPECT_FALSE(Has(text, "H1: Prob (event at x1=0) =")) << text;
    EXPECT_TRUE(Has(text, "Prob (event at x1=0) is ")) << text;
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
