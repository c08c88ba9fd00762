// The rank tests in Table and Graph windows, driven as a user drives the program: File, New
// Table (or New Graph), the test from its menu item, the options accepted, the roles chosen on
// the Table and Graph parameter panel, the range and the curve values typed, OK.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/SeriesFixture.h"
#include "ui/frmGraph.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

// Normal powers of a series, held in single precision: the references' seven decimals and the
// single's rounding (the normal quantile is exact).
constexpr double kSeriesTolerance = 5e-7;

class RankSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }

    using Powers = double[2][5];
    // The power over sizes 10 to 50 by 10 for the two curve values of row `z`, the other rows
    // typed (label, text); the options already set on the panel are accepted.
    static void PowerSeries(const std::string& x, const std::string& z, const std::string& curves,
                            const std::vector<std::pair<std::string, std::string>>& boxes) {
        options().cmdOK.UserClick();
        Choose(kY, "Power");
        Choose(kX, x);
        Choose(kZ, z);
        Range("10", "50", "10");
        Curves(curves);
        for (const auto& [label, text] : boxes) Type(Box(label), text);
        OK();
    }
    void ExpectPowers(const Powers& r) const {
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        for (int c = 1; c <= 2; ++c)
            for (int k = 1; k <= 5; ++k)
                EXPECT_NEAR(Y(k, c), r[c - 1][k - 1], kSeriesTolerance) << k;
    }
};

// Wilcoxon-Mann-Whitney (41), Noether's power over sample size 1 (equal groups) for two values
// of P(sample 2 > sample 1). R: s <- sqrt(n1 n2 (n1 + n2 + 1) / 12); d <- n1 n2 (P - 0.5);
// pnorm(d / s - qnorm(0.975)) + pnorm(-d / s - qnorm(0.975)).
TEST_F(RankSeries, WilcoxonMannWhitneyPowerTable) {
    OpenWindow(kTableWindow);
    main().Menu("mnuMW", 0).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 41);
    options().optIntPar(0)[2].UserClick();  // second size as a ratio
    PowerSeries("Sample Size 1", "H1: Prob (Sample2 > Sample1)", "0.6 0.7",
                {{"Significance Level", "0.05"}, {"Sample Size 2 / Sample Size 1", "1"}});
    // clang-format off
    const Powers r = {{0.1175929, 0.1911578, 0.2650548, 0.3373431, 0.4066339},
                      {0.3272968, 0.5808587, 0.7584230, 0.8684808, 0.9314855}};
    // clang-format on
    ExpectPowers(r);
    // The table shows the sizes and, for each curve, the powers to three decimals (the engine's
    // normal quantile moves the last one by up to 2e-4).
    const auto texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
    for (const char* t : {"10", "30", "50", "0.6", "0.7"}) EXPECT_TRUE(Shows(texts, t)) << t;
    int powers = 0;
    for (const std::string& t : texts)
        for (int c = 0; c < 2; ++c)
            for (double p : r[c])
                powers += platform::Val(t) > 0.1 && std::abs(platform::Val(t) - p) < 8e-4;
    EXPECT_GE(powers, 10) << "every power of the series is in the table";
    EXPECT_TRUE(Prompts().empty());
}

// Signed-rank test (51), Noether's power over the sample size for two values of
// P(X + X' > 0) with P(X > 0) = 0.6, as a graph. R: s <- sqrt(n (n + 1)(2n + 1) / 24);
// d <- n (n - 1)(p2 - 0.5) / 2 + n (p1 - 0.5); pnorm(d / s - z) + pnorm(-d / s - z).
TEST_F(RankSeries, SignedRankPowerGraph) {
    OpenWindow(kGraphWindow);
    main().Menu("mnuNonParTest", 360).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 51);
    PowerSeries("Sample Size", "H1: Prob (Sample + Sample' > 0)", "0.65 0.75",
                {{"Significance Level", "0.05"}, {"H1: Prob (Sample > 0)", "0.6"}});
    // clang-format off
    const Powers r = {{0.1239788, 0.2067049, 0.2894301, 0.3695208, 0.4452345},
                      {0.2391073, 0.4554830, 0.6325351, 0.7626522, 0.8519008}};
    // clang-format on
    ExpectPowers(r);
    const DimGlob& g = DIMGLOB;
    EXPECT_EQ(g.GraphXAxis[0], "Sample Size");
    EXPECT_EQ(g.GraphYAxis[0], "Power");
    EXPECT_EQ(g.GraphZLabel, "H1: Prob (Sample + Sample' > 0)");
    // The curves are labelled as the program writes numbers, without the leading zero.
    EXPECT_EQ(g.CurveLabel, (std::vector<std::string>{"", ".65", ".75"}));
    const auto texts = DrawnTexts(frmGraph::Current()->picPlot.canvas());
    for (const char* t : {"10", "50", ".65", ".75"}) EXPECT_TRUE(Shows(texts, t)) << t;
    EXPECT_TRUE(Prompts().empty());
}

// The tests that are only simulated (normal scores, Kruskal-Wallis, Jonckheere-Terpstra and the
// scale tests) are refused in Table and Graph windows with their message: no row, so the number
// of groups can never become an axis.
TEST_F(RankSeries, SimulatedOnlyTestsAreRefusedInTablesAndGraphs) {
    struct Case {
        const char* menu;
        int item;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"mnuNonParLoc", 0, "Nonparametric Location test, Normal Scores test Is Only Available as Monte Carlo Simulation."},
        {"mnuNonParLoc", 1, "Nonparametric Location test, Kruskal-Wallis test Is Only Available as Monte Carlo Simulation."},
        {"mnuNonParLoc", 2, "Nonparametric Location test, Jonckheere-Terpstra test Is Only Available as Monte Carlo Simulation."},
        {"mnuNonParScale", 0, "Nonparametric Scale test, Siegel-Tukey test Is Only Available as Monte Carlo Simulation."},
    };
    // clang-format on
    for (int kind : {kTableWindow, kGraphWindow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            OpenWindow(kind);
            const size_t before = Prompts().size();
            main().Menu(c.menu, c.item).UserClick();
            ASSERT_EQ(Prompts().size(), before + 1);
            EXPECT_EQ(Prompts().back(), c.message);
            EXPECT_FALSE(DIMGLOB.ResultValid);
        }
    }
}

}  // namespace
