// Exact sample sizes in a Table window, driven as a user drives the program: each point of the
// series is the smallest whole number whose exact power reaches its target, so the curve is a
// staircase.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProportionsFixture.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Runtime.h"
#include "support/SeriesFixture.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

constexpr int kFisherItem = 100;

class ProportionsSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetProportionModules(); }
};

// Fisher's exact test, two-sided 0.05, p 0.2 and 0.6 (as a difference 0.4), groups of equal size:
// sample size 1 over the power 0.60 to 0.80. R: enumeration of every table with 2 min(one-sided
// fisher.test p) < 0.05; exact powers at n = 17 ... 27: 0.56099 0.61421 0.64958 0.65022 0.65373
// 0.69126 0.72702 0.76044 0.78825 0.79930 0.80243, so the smallest sizes are 18 20 23 24 27.
TEST_F(ProportionsSeries, FisherSampleSizesAreAStaircase) {
    OpenWindow(kTableWindow);
    main().Menu("mnuTest", kFisherItem).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    Choose(kY, "Sample Size 1");
    Choose(kX, "Power");
    Choose(kZ, "H1: Proportion 2 - Proportion 1");
    Range("0.6", "0.8", "0.05");
    Curves("0.4");
    Type(Box("Significance Level"), "0.05");
    Type(Box("H1: Proportion 1"), "0.2");
    Type(Box("Sample Size 2 / Sample Size 1"), "1");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    const double n[] = {18, 20, 23, 24, 27};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Y(k, 1), n[k - 1]) << k;
    const auto texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
    // The last lines of the table: X and Y of each point; the sizes drawn are whole numbers.
    ASSERT_GE(texts.size(), 10u);
    const size_t first = texts.size() - 10;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(platform::Val(texts[first + 2 * k - 1]), n[k - 1]) << k;
    EXPECT_TRUE(Prompts().empty());
}

// A Table of Fisher's sample sizes across the exact range: two-sided 0.05, p1 0.3, power 0.8,
// groups of equal size, over the difference 0.04 to 0.2. At 0.04 the size (some 2100 per group)
// is the arc sine approximation's, which the heading and the statement say; at 0.08 the smallest
// whole size with the exact power (FisherPlain holds the exact power to an enumeration written
// apart). A Table whose sizes are all exact says nothing of an approximation.
TEST_F(ProportionsSeries, FisherTableNamesTheApproximationWhereACellIsIt) {
    const std::string note =
        "The power is the test's exact power where both groups hold at most 1000 and its arc "
        "sine approximation where a group holds more.";
    const auto open = [&](const char* from) {
        OpenWindow(kTableWindow);
        main().Menu("mnuTest", kFisherItem).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Choose(kY, "Sample Size 1");
        Choose(kX, "H1: Proportion 2 - Proportion 1");
        Choose(kZ, "Power");
        Range(from, "0.2", "0.04");
        Curves("0.8");
        Type(Box("Significance Level"), "0.05");
        Type(Box("H1: Proportion 1"), "0.3");
        Type(Box("Sample Size 2 / Sample Size 1"), "1");
        OK();
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    };
    const auto headed = [&] {
        return std::find(DIMGLOB.OutHeadLine.begin(), DIMGLOB.OutHeadLine.end(), note) !=
               DIMGLOB.OutHeadLine.end();
    };
    const auto stated = [&] {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text.find(note) != std::string::npos;
    };
    open("0.04");
    EXPECT_GT(Y(1, 1), 1000);
    const int n = static_cast<int>(Y(2, 1));
    const auto power = [](int k) {
        return TESTFISHER::ExactPower(k, k, 0.3, 0.38, 0.05, 2, false);
    };
    EXPECT_GE(power(n), 0.8);
    EXPECT_LT(power(n - 1), 0.8);
    EXPECT_TRUE(headed());
    EXPECT_TRUE(stated());
    open("0.08");
    EXPECT_LT(Y(1, 1), 1000);
    EXPECT_FALSE(headed());
    EXPECT_FALSE(stated());
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
