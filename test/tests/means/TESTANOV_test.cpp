// The fixed-effects designs of the analysis-of-variance family through the dispatchers: the rows
// each lists, the power each computes (against R), the error degrees of freedom and
// noncentralities, the search intervals and the refusals.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"

namespace {

// The choices of the options panel, stored as accepting the panel stores them.
struct Options {
    int tails = 2;
    bool contrast = false;
    bool additive = false;
    int tested = 0;    // "H0:" (two- and three-way)
    int effect = 0;    // "H1: Effect Size"
    int sizeForm = 2;  // form of "Sample Size k" (one-way)
    bool leftTail = false;
};

class Anova : public MeansTest {
  protected:
    // Test `testNo` set up with the options and its rows listed with the catalogue defaults.
    static void Start(int testNo, const Options& o) {
        DimGlob& g = DIMGLOB;
        g.CheckValue[10] = o.contrast ? 1 : 0;
        g.CheckValue[11] = o.additive ? 1 : 0;
        g.OptGroupValue[17] = o.effect;
        g.OptGroupValue[18] = o.sizeForm;
        g.OptGroupValue[36] = o.tested;
        g.OptGroupValue[38] = o.tested;
        g.RejectLeftTail = o.leftTail;
        StartTest(testNo, 3, o.tails);
        ListRows();
    }
    // Rows 2, 3, ... typed; alpha 0.05.
    static void TypeFrom2(const std::vector<double>& values) {
        Type(0, 0.05);
        for (size_t i = 0; i < values.size(); ++i) Type(static_cast<int>(i) + 2, values[i]);
    }
};

// ---- Power of every design

struct PowerCase {
    const char* what;
    int test;
    Options options;
    std::vector<int> ids;        // the rows listed
    std::vector<double> values;  // typed into rows 2, 3, ...
    double power;                // reference
    const char* source;
    // The F power is within 0.001 of R; the noncentral t approximation of the distribution
    // routines within 0.002, 0.003 at 6 degrees of freedom.
    double tolerance = 0.001;
};

// clang-format off
const PowerCase kPowerCases[] = {
    {"one-way, SD of means 0.1, SD 0.3, k 3, 20 per group", 2, {},
     {0, 1, 34, 2, 238, 4, 151}, {0.1, 0.3, 3, 20, 1}, 0.608159,
     "R 1 - pf(qf(0.95, 2, 57), 2, 57, ncp = 60 * (1/3)^2); power.anova.test gives the same"},
    {"one-way, group 1 of 10, Size k / Size 1 = 2", 2, {},
     {0, 1, 34, 2, 238, 4, 151}, {0.5, 1, 3, 10, 2}, 0.8751556,
     "R 1 - pf(qf(0.95, 2, 47), 2, 47, ncp = 0.25 * 50)"},
    {"one-way, Min Mean Differ., k 4, g1 10, g 20", 2, {.effect = 2, .sizeForm = 0},
     {0, 1, 148, 2, 238, 4, 149}, {0.5, 1, 4, 10, 20}, 0.1939163,
     "R 1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 0.25 * 3 * 200 / 70)"},
    {"one-way, Min Mean Differ., k 4, g1 20, g 10", 2, {.effect = 2, .sizeForm = 0},
     {0, 1, 148, 2, 238, 4, 149}, {0.5, 1, 4, 20, 10}, 0.1794275,
     "R 1 - pf(qf(0.95, 3, 46), 3, 46, ncp = 0.25 * 40 * 10 / 50)"},
    {"one-way, Any Mean Differ., k 3, 15 per group", 2, {.effect = 1, .sizeForm = 1},
     {0, 1, 147, 2, 238, 4, 150}, {0.5, 1, 3, 15, 0}, 0.2014639,
     "R 1 - pf(qf(0.95, 2, 42), 2, 42, ncp = 0.25 * 7.5)"},
    // Group 1 the larger: the least favourable pair is two of the others (ncp 0.25 * 10 / 2;
    // group 1 and another, 0.25 * 200 / 30, was shown: 0.1554575).
    {"one-way, Any Mean Differ., k 4, g1 20, g 10", 2, {.effect = 1, .sizeForm = 0},
     {0, 1, 147, 2, 238, 4, 149}, {0.5, 1, 4, 20, 10}, 0.1265739517,
     "R 1 - pf(qf(0.95, 3, 46), 3, 46, ncp = 0.25 * 5)"},
    // ANCOVA: the covariate's slope takes an error degree of freedom, N - k - 1 (the pinned
    // values were those of N - k: 0.8104021 and 0.657276).
    {"ANCOVA, correlation 0.6: error SD 0.24", 130, {},
     {0, 1, 34, 2, 238, 357, 4, 151}, {0.1, 0.3, 3, 0.6, 20, 1}, 0.8100078358,
     "R 1 - pf(qf(0.95, 2, 56), 2, 56, ncp = 60 * (0.1/0.24)^2)"},
    {"one-way contrast, two-sided, 15 per group", 2, {.contrast = true},
     {0, 1, 247, 2, 238, 326}, {0.5, 1, 3, 15}, 0.473025,
     "R t <- qt(0.975, 42); 1 - pt(t, 42, 0.5*sqrt(15)) + pt(-t, 42, 0.5*sqrt(15))", 0.002},
    {"one-way contrast, one-sided", 2, {.tails = 1, .contrast = true},
     {0, 1, 247, 2, 238, 326}, {0.5, 1, 3, 15}, 0.6026843,
     "R 1 - pt(qt(0.95, 42), 42, 0.5*sqrt(15))", 0.002},
    {"ANCOVA contrast, correlation 0.6", 130, {.contrast = true},
     {0, 1, 247, 2, 238, 357, 326}, {0.5, 1, 3, 0.6, 15}, 0.6567750087,
     "R t <- qt(0.975, 41); 1 - pt(t, 41, 0.5/0.8*sqrt(15)) + pt(-t, 41, 0.5/0.8*sqrt(15))",
     0.002},
    {"ANCOVA contrast, equivalence -0.5 to 0.5, correlation 0.6, 30 per group", 130,
     {.tails = 3, .contrast = true}, {0, 1, 6, 7, 247, 2, 357, 238, 326},
     {-0.5, 0.5, 0, 1, 0.6, 3, 30}, 0.920105004,
     "R t <- qt(0.95, 86); pt(-t, 86, -0.5*sqrt(30)/0.8) - pt(t, 86, 0.5*sqrt(30)/0.8)", 0.002},
    {"one-way contrast, equivalence -0.5 to 0.5, 30 per group", 2, {.tails = 3, .contrast = true},
     {0, 1, 6, 7, 247, 2, 238, 326}, {-0.5, 0.5, 0, 1, 3, 30}, 0.7164428,
     "R t <- qt(0.95, 87); pt(-t, 87, -0.5*sqrt(30)) - pt(t, 87, 0.5*sqrt(30))", 0.002},
    {"two-way, A, SD of means, with interaction", 3, {},
     {0, 1, 34, 2, 238, 239, 327}, {0.5, 1, 3, 4, 5}, 0.9294057,
     "R 1 - pf(qf(0.95, 2, 48), 2, 48, ncp = 15); df: df.residual(lm(y ~ A*B))"},
    {"two-way, A, SD of means, additive", 3, {.additive = true},
     {0, 1, 34, 2, 238, 239, 327}, {0.5, 1, 3, 4, 5}, 0.9311585,
     "R 1 - pf(qf(0.95, 2, 54), 2, 54, ncp = 15); df: df.residual(lm(y ~ A+B))"},
    {"two-way, A, Min Mean Differ.", 3, {.effect = 2},
     {0, 1, 148, 2, 238, 239, 327}, {0.5, 1, 3, 4, 5}, 0.3341014,
     "R 1 - pf(qf(0.95, 2, 48), 2, 48, ncp = 10/3)"},
    {"two-way, AxB, Min Mean Differ.", 3, {.tested = 2, .effect = 2},
     {0, 1, 148, 2, 238, 239, 327}, {0.5, 1, 3, 4, 5}, 0.07278740558,
     "R 1 - pf(qf(0.95, 6, 48), 6, 48, ncp = 0.625), one cell apart by 0.5"},
    {"two-way 2 x 2, AxB, Min Mean Differ., 10 per cell", 3, {.tested = 2, .effect = 2},
     {0, 1, 148, 2, 238, 239, 327}, {1, 1, 2, 2, 10}, 0.3371329262,
     "R 1 - pf(qf(0.95, 1, 36), 1, 36, ncp = 2.5), one cell apart by 1"},
    {"two-way, contrast on B, two-sided", 3, {.contrast = true, .tested = 1},
     {0, 1, 247, 2, 238, 239, 327}, {0.5, 1, 3, 4, 5}, 0.4752321,
     "R two-sided t, df 48, ncp 0.5 * sqrt(15)", 0.002},
    {"two-way, contrast on A, equivalence", 3, {.tails = 3, .contrast = true},
     {0, 1, 6, 7, 247, 2, 238, 239, 327}, {-0.5, 0.5, 0.1, 1, 3, 4, 5}, 0.3886625,
     "R two one-sided t, df 48, se 1/sqrt(20)", 0.002},
    {"three-way, C, Any Mean Differ.", 4, {.tested = 2, .effect = 1},
     {0, 1, 147, 2, 238, 239, 243, 328}, {0.5, 1, 2, 3, 4, 5}, 0.3269733,
     "R 1 - pf(qf(0.95, 3, 113), 3, 113, ncp = 3.75); df: df.residual(lm(y ~ A+B+C))"},
    {"three-way, A, Min Mean Differ.", 4, {.effect = 2},
     {0, 1, 148, 2, 238, 239, 243, 328}, {0.5, 1, 2, 3, 4, 5}, 0.7749685,
     "R 1 - pf(qf(0.95, 1, 113), 1, 113, ncp = 7.5)"},
    {"three-way, contrast on B", 4, {.contrast = true, .tested = 1},
     {0, 1, 247, 2, 238, 239, 243, 328}, {0.5, 1, 2, 3, 4, 5}, 0.880068,
     "R two-sided t, df 113, ncp 0.5 * sqrt(40)", 0.002},
    {"three-way, contrast on C, equivalence", 4, {.tails = 3, .contrast = true, .tested = 2},
     {0, 1, 6, 7, 247, 2, 238, 239, 243, 328}, {-0.5, 0.5, 0, 1, 2, 3, 4, 5}, 0.7186556,
     "R two one-sided t, df 113, se 1/sqrt(30)", 0.002},
    {"randomised blocks, SD of means", 10, {},
     {0, 1, 34, 2, 238, 246}, {0.5, 1, 4, 6}, 0.4122102,
     "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 6)"},
    {"randomised blocks, Any Mean Differ.", 10, {.effect = 1},
     {0, 1, 147, 2, 238, 246}, {0.5, 1, 4, 6}, 0.08688601,
     "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 0.75)"},
    {"randomised blocks, Min Mean Differ.", 10, {.effect = 2},
     {0, 1, 148, 2, 238, 246}, {0.5, 1, 4, 6}, 0.1070385,
     "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 1.125)"},
    {"randomised blocks, contrast", 10, {.contrast = true},
     {0, 1, 247, 2, 238, 246}, {0.5, 1, 4, 6}, 0.2091585,
     "R two-sided t, df 15, ncp 0.5 * sqrt(6)", 0.002},
    {"randomised blocks, contrast, equivalence", 10, {.tails = 3, .contrast = true},
     {0, 1, 6, 7, 247, 2, 238, 246}, {-1, 1, 0, 1, 4, 6}, 0.5109872,
     "R two one-sided t, df 15, se 1/sqrt(6)", 0.002},
    {"blocks of two factors, A, with interaction", 11, {},
     {0, 1, 34, 2, 238, 239, 246}, {0.5, 1, 2, 3, 4}, 0.6296449,
     "R 1 - pf(qf(0.95, 1, 15), 1, 15, ncp = 6); df: df.residual(lm(y ~ blk + A*B))"},
    {"blocks of two factors, A, additive", 11, {.additive = true},
     {0, 1, 34, 2, 238, 239, 246}, {0.5, 1, 2, 3, 4}, 0.6367138,
     "R 1 - pf(qf(0.95, 1, 17), 1, 17, ncp = 6); df: df.residual(lm(y ~ blk + A+B))"},
    {"blocks of two factors, AxB, Any Mean Differ.", 11, {.tested = 2, .effect = 1},
     {0, 1, 147, 2, 238, 239, 246}, {0.5, 1, 2, 3, 4}, 0.09941664561,
     "R 1 - pf(qf(0.95, 2, 15), 2, 15, ncp = 0.75), two interaction terms 0.5 apart"},
    {"blocks of two factors, AxB, Min Mean Differ.", 11, {.tested = 2, .effect = 2},
     {0, 1, 148, 2, 238, 239, 246}, {0.5, 1, 2, 3, 4}, 0.07123433388,
     "R 1 - pf(qf(0.95, 2, 15), 2, 15, ncp = 1/3), one cell apart by 0.5"},
    {"blocks of two factors, contrast on B", 11, {.contrast = true, .tested = 1},
     {0, 1, 247, 2, 238, 239, 246}, {0.5, 1, 2, 3, 4}, 0.2630729,
     "R two-sided t, df 15, ncp 0.5 * sqrt(8)", 0.002},
    {"single Latin square, k 3", 6, {},
     {0, 1, 34, 2, 244}, {1, 1, 3}, 0.2414096,
     "R 1 - pf(qf(0.95, 2, 2), 2, 2, ncp = 9); df: lm(y ~ row + col + trt)"},
    {"single Latin square, contrast, one-sided, k 4", 6, {.tails = 1, .contrast = true},
     {0, 1, 247, 2, 244}, {1, 1, 4}, 0.5496998,
     "R 1 - pt(qt(0.95, 6), 6, 2)", 0.003},
    {"replicated Latin squares, k 3, r 2", 7, {},
     {0, 1, 34, 2, 270, 245}, {1, 1, 3, 2}, 0.8830859,
     "R 1 - pf(qf(0.95, 2, 8), 2, 8, ncp = 18); df: lm(y ~ sq:row + col + trt)"},
    {"replicated Latin squares, contrast, equivalence, k 4, r 2", 7, {.tails = 3, .contrast = true},
     {0, 1, 6, 7, 247, 2, 270, 245}, {-1, 1, 0.2, 1, 4, 2}, 0.6496246,
     "R two one-sided t, df 18, se 1/sqrt(8)", 0.002},
    {"replicated Latin squares, square as block, k 3, r 2", 8, {},
     {0, 1, 34, 2, 270, 245}, {1, 1, 3, 2}, 0.7108837,
     "R 1 - pf(qf(0.95, 2, 4), 2, 4, ncp = 18); df: lm(y ~ sq/(row + col) + sq*trt)"},
};
// clang-format on

TEST_F(Anova, PowerOfEveryDesignAgreesWithR) {
    for (const PowerCase& c : kPowerCases) {
        Restart();
        Start(c.test, c.options);
        ASSERT_EQ(RowIds(), c.ids) << c.what;
        TypeFrom2(c.values);
        EXPECT_NEAR(Solve(1), c.power, c.tolerance) << c.what << " (" << c.source << ")";
        EXPECT_TRUE(Messages().empty()) << c.what;
    }
}

// ---- The power functions of the designs, called directly with their design values

TESTANOV::EffectRows Effect(double d, double s) {
    return {.d = d, .s = s};
}
TESTANOV::EffectRows Equivalence(double L, double U, double d, double s) {
    return {.d = d, .L = L, .U = U, .s = s, .equivalence = true};
}
// A design with the plan its power is taken by.
template <class Design>
Design With(Design x, const POWEREQ::Plan& plan) {
    x.plan = plan;
    return x;
}

TEST_F(Anova, DesignPowerFunctionsAgreeWithR) {
    using TESTANOV2W::TwoFactorDesign;
    using TESTANOVA3W::ThreeFactorDesign;
    using TESTANOVALATINREPL::LatinDesign;
    using TESTANOVARANDBLOCK::BlockDesign;
    struct Case {
        const char* what;
        int tails;
        std::function<double(const POWEREQ::Plan&)> power;  // the residual by the plan
        double reference;
        const char* source;
        double tolerance = 0.001;  // 0.002 for the noncentral t, 0.003 at 6 degrees of freedom
    };
    TESTANOV::OneWayDesign oneWay{.k = 3, .g1 = 20, .g = 20, .d = 0.1, .sigma = 0.3};
    TESTANOV::OneWayDesign ancova = oneWay;
    ancova.sigma = 0.24;
    ancova.covariates = 1;
    const TESTANOV::OneWayDesign unequal{.k = 4, .g1 = 10, .g = 20, .d = 0.5, .sigma = 1};
    const TESTANOV::OneWayDesign equivalent{
        .k = 3, .g1 = 30, .g = 30, .d = 0, .sigma = 1, .L = -0.5, .U = 0.5, .equivalence = true};
    const TwoFactorDesign twoWay{Effect(0.5, 1), 3, 4, 5};
    const ThreeFactorDesign threeWay{Effect(0.5, 1), 2, 3, 4, 5};
    const BlockDesign blocks{Effect(0.5, 1), 4, 6};
    const Case cases[] = {
        {"one-way, SD of means", 2,
         [&](const POWEREQ::Plan& p) { return TESTANOV::PowerOneWay(With(oneWay, p), 0, 0); },
         0.608159, "R 1 - pf(qf(0.95, 2, 57), 2, 57, ncp = 60 * (1/3)^2)"},
        {"one-way, Min Mean Differ., g1 10, g 20", 2,
         [&](const POWEREQ::Plan& p) { return TESTANOV::PowerOneWay(With(unequal, p), 0, 2); },
         0.1939163, "R 1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 0.25 * 3 * 200 / 70)"},
        {"ANCOVA, error SD 0.24, one covariate", 2,
         [&](const POWEREQ::Plan& p) { return TESTANOV::PowerOneWay(With(ancova, p), 0, 0); },
         0.8100078358, "R 1 - pf(qf(0.95, 2, 56), 2, 56, ncp = 60 * (0.1/0.24)^2)"},
        {"one-way contrast, equivalence", 3,
         [&](const POWEREQ::Plan& p) { return TESTANOV::PowerOneWay(With(equivalent, p), 1, 0); },
         0.7164428, "R t <- qt(0.95, 87); pt(-t, 87, -0.5*sqrt(30)) - pt(t, 87, 0.5*sqrt(30))",
         0.002},
        {"two-way, A, SD of means", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOV2W::PowerTwoFactors(With(twoWay, p), 0, 0, 0, 48);
         },
         0.9294057, "R 1 - pf(qf(0.95, 2, 48), 2, 48, ncp = 15)"},
        {"two-way, AxB, Min Mean Differ.", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOV2W::PowerTwoFactors(With(twoWay, p), 2, 2, 0, 48);
         },
         0.07278740558, "R 1 - pf(qf(0.95, 6, 48), 6, 48, ncp = 0.625)"},
        {"two-way, contrast on B", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOV2W::PowerTwoFactors(With(twoWay, p), 1, 0, 1, 48);
         },
         0.4752321, "R two-sided t, df 48, ncp 0.5 * sqrt(15)", 0.002},
        {"two-way, contrast on A, equivalence", 3,
         [&](const POWEREQ::Plan& p) {
             return TESTANOV2W::PowerTwoFactors(
                 With(TwoFactorDesign{Equivalence(-0.5, 0.5, 0.1, 1), 3, 4, 5}, p), 0, 0, 1, 48);
         },
         0.3886625, "R two one-sided t, df 48, se 1/sqrt(20)", 0.002},
        {"three-way, C, Any Mean Differ.", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVA3W::PowerThreeFactors(With(threeWay, p), 2, 1, 0);
         },
         0.3269733, "R 1 - pf(qf(0.95, 3, 113), 3, 113, ncp = 3.75)"},
        {"three-way, A, Min Mean Differ.", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVA3W::PowerThreeFactors(With(threeWay, p), 0, 2, 0);
         },
         0.7749685, "R 1 - pf(qf(0.95, 1, 113), 1, 113, ncp = 7.5)"},
        {"three-way, contrast on C, equivalence", 3,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVA3W::PowerThreeFactors(
                 With(ThreeFactorDesign{Equivalence(-0.5, 0.5, 0, 1), 2, 3, 4, 5}, p), 2, 0, 1);
         },
         0.7186556, "R two one-sided t, df 113, se 1/sqrt(30)", 0.002},
        {"randomised blocks, SD of means", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVARANDBLOCK::PowerBlocks(With(blocks, p), 0, 0);
         },
         0.4122102, "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 6)"},
        {"randomised blocks, Min Mean Differ.", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVARANDBLOCK::PowerBlocks(With(blocks, p), 2, 0);
         },
         0.1070385, "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 1.125)"},
        {"randomised blocks, contrast, equivalence", 3,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVARANDBLOCK::PowerBlocks(
                 With(BlockDesign{Equivalence(-1, 1, 0, 1), 4, 6}, p), 0, 1);
         },
         0.5109872, "R two one-sided t, df 15, se 1/sqrt(6)", 0.002},
        {"single Latin square, k 3", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVALATINREPL::PowerLatin(With(LatinDesign{Effect(1, 1), 3, 1}, p), 0, 0,
                                                   2);
         },
         0.2414096, "R 1 - pf(qf(0.95, 2, 2), 2, 2, ncp = 9)"},
        {"replicated Latin squares, k 3, r 2", 2,
         [&](const POWEREQ::Plan& p) {
             return TESTANOVALATINREPL::PowerLatin(With(LatinDesign{Effect(1, 1), 3, 2}, p), 0, 0,
                                                   TESTANOVALATINREPL::ErrorDf(3, 2));
         },
         0.8830859, "R 1 - pf(qf(0.95, 2, 8), 2, 8, ncp = 18)"},
    };
    for (const Case& c : cases) {
        POWEREQ::Plan plan;
        plan.alpha = 0.05;
        plan.power = 0;
        plan.tails = c.tails;
        EXPECT_NEAR(c.power(plan), c.reference, c.tolerance) << c.what << " (" << c.source << ")";
    }
}

// The "Std.Dev of Means" of AxB from a matrix of cell means. In R:
//   ir <- function(m) { r <- m - outer(rowMeans(m), colMeans(m), "+") + mean(m); sqrt(mean(r^2)) }
TEST_F(Anova, InteractionSpreadOfCellMeansAgreesWithR) {
    struct Case {
        std::vector<std::vector<double>> cells;
        double spread;
        const char* source;
    };
    const Case cases[] = {
        {{{1, 2}, {5, 3}}, 0.75, "R ir(matrix(c(1, 5, 2, 3), 2))"},
        {{{1, 2}, {3, 4}}, 0, "R ir(matrix(c(1, 3, 2, 4), 2)): additive means"},
        {{{1, 7, 9, 8}, {4, 3, 0, 2}, {2, 5, 6, 1}},
         2.03783654344,
         "R ir(matrix(c(1, 4, 2, 7, 3, 5, 9, 0, 6, 8, 2, 1), 3))"},
    };
    for (const Case& c : cases) {
        const int rows = static_cast<int>(c.cells.size());
        const int cols = static_cast<int>(c.cells[0].size());
        numerics::Matrix x(rows, cols);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) x(i, j) = c.cells[i - 1][j - 1];
        EXPECT_NEAR(TESTANOV2W::InteractionSpread(x), c.spread, 1e-12) << c.source;
    }
}

// Two one-sided tests exist for a contrast only, and a contrast of the interaction has no
// standard error: no solution, not a number.
TEST_F(Anova, DesignPowerFunctionsRefuseWhatHasNoTest) {
    Type(0, 0.05);
    Type(1, 0.8);
    const TESTANOV::EffectRows limits = Equivalence(-0.5, 0.5, 0, 1);
    EXPECT_EQ(TESTANOV::PowerOfFactor(limits, 3, 10, 27, 0, 0), DIMGNRL::kNoSolution);
    EXPECT_EQ(TESTANOV2W::PowerTwoFactors({limits, 3, 4, 5}, 0, 0, 0, 48), DIMGNRL::kNoSolution);
    EXPECT_EQ(TESTANOV2W::PowerTwoFactors({Effect(0.5, 1), 3, 4, 5}, 2, 0, 1, 48),
              DIMGNRL::kNoSolution);
}

// "Min Mean Differ." of the interaction: one cell mean apart by d from all the other cells, the
// noncentrality n sum((ab)_ij^2) / s^2 of the interaction effects of those cell means. In R:
//   ncpInt <- function(mu, n, s) {
//     ab <- mu - outer(rowMeans(mu), colMeans(mu), "+") + mean(mu); n * sum(ab^2) / s^2 }
//   oneCell <- function(a, b, d) { m <- matrix(0, a, b); m[1, 1] <- d; m }
// (the same for every cell; ab agrees with the A:B sum of squares of anova(lm(y ~ A*B))).
TEST_F(Anova, InteractionMinimalDifferenceIsOneCellApart) {
    struct Case {
        double a, b, n, d, s, lambda;
        const char* source;
    };
    const Case cases[] = {
        {2, 2, 10, 1, 1, 2.5, "R ncpInt(oneCell(2, 2, 1), 10, 1)"},
        {3, 4, 5, 0.5, 1, 0.625, "R ncpInt(oneCell(3, 4, 0.5), 5, 1)"},
        {2, 3, 4, 0.5, 1, 1.0 / 3, "R ncpInt(oneCell(2, 3, 0.5), 4, 1)"},
        {4, 5, 3, 2, 1.5, 3.2, "R ncpInt(oneCell(4, 5, 2), 3, 1.5)"},
    };
    for (const Case& c : cases) {
        double df1 = 0;
        EXPECT_NEAR(TESTANOV2W::Noncentrality(2, 2, c.d, c.s, c.a, c.b, c.n, df1), c.lambda, 1e-12)
            << c.source;
        EXPECT_EQ(df1, (c.a - 1) * (c.b - 1));
    }
}

// "Any Mean Differ." of the interaction: two interaction terms d apart in the least favourable
// table, as two level means d apart with the others between them are for a main effect. In R,
// with ncpInt above, the least sum of squares over every pair of cells p, q:
//   inter <- function(mu) mu - outer(rowMeans(mu), colMeans(mu), "+") + mean(mu)
//   leastFav <- function(a, b, d) { best <- NULL
//     for (p in 1:(a*b)) for (q in 1:(a*b)) if (p != q) {
//       v <- matrix(0, a, b); v[p] <- 1; v[q] <- -1; g <- inter(v)
//       if (g[p] - g[q] > 1e-12) { g <- g * d / (g[p] - g[q])
//         if (is.null(best) || sum(g^2) < sum(best^2)) best <- g } }
//     best }
// (20000 random interaction tables whose terms span d never fall below it). The cell means of
// the old form r a b n / 2 would need more than the largest interaction of any table whose cells
// all lie within d of each other, a b d^2 / 4.
TEST_F(Anova, InteractionAnyDifferenceIsTheLeastFavourablePairOfTerms) {
    struct Case {
        double a, b, n, d, s, lambda, power;
        const char* source;
    };
    const Case cases[] = {
        {2, 2, 10, 1, 1, 10, 0.8679842828,
         "R ncpInt(leastFav(2, 2, 1), 10, 1); 1 - pf(qf(0.95, 1, 36), 1, 36, ncp = 10)"},
        {3, 4, 5, 0.5, 1, 5.0 / 6, 0.0810736266,
         "R ncpInt(leastFav(3, 4, 0.5), 5, 1); 1 - pf(qf(0.95, 6, 48), 6, 48, ncp = 5/6)"},
        {2, 3, 4, 0.5, 1, 0.75, 0.1011061504,
         "R ncpInt(leastFav(2, 3, 0.5), 4, 1); 1 - pf(qf(0.95, 2, 18), 2, 18, ncp = 0.75)"},
        {4, 5, 3, 2, 1.5, 10.0 / 3, 0.138314963,
         "R ncpInt(leastFav(4, 5, 2), 3, 1.5); 1 - pf(qf(0.95, 12, 40), 12, 40, ncp = 10/3)"},
        {3, 3, 6, 1, 2, 1.125, 0.1064434697,
         "R ncpInt(leastFav(3, 3, 1), 6, 2); 1 - pf(qf(0.95, 4, 45), 4, 45, ncp = 1.125)"},
    };
    Type(0, 0.05);
    Type(1, 0);
    for (const Case& c : cases) {
        double df1 = 0;
        const double lambda = TESTANOV2W::Noncentrality(2, 1, c.d, c.s, c.a, c.b, c.n, df1);
        EXPECT_NEAR(lambda, c.lambda, 1e-12) << c.source;
        EXPECT_EQ(df1, (c.a - 1) * (c.b - 1));
        const double df2 = TESTANOV2W::ErrorDf(c.a, c.b, c.n, 0);
        EXPECT_NEAR(POWEREQ::PowerResidualNoncentralF(POWEREQ::CurrentPlan(), lambda, df1, df2),
                    c.power, 1e-6)
            << c.source;
    }
}

// "Any Mean Differ." of groups of unequal size: two group means d apart and the others at their
// weighted mean carry n_i n_j / (n_i + n_j) d^2, least for the two smallest groups. In R:
//   ncpW <- function(mu, n) sum(n * (mu - sum(n * mu) / sum(n))^2)
//   leastPair <- function(n, d) min(combn(length(n), 2, function(p) prod(n[p]) / sum(n[p]))) * d^2
// (100000 random mean vectors of range d never fall below it, ncpW of each).
TEST_F(Anova, AnyDifferenceOfUnequalGroupsIsTheLeastFavourablePair) {
    struct Case {
        double k, g1, g, d, s, power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {3, 20, 10, 1, 1, 0.4700679573,
         "R leastPair(c(20, 10, 10), 1) = 5; 1 - pf(qf(0.95, 2, 37), 2, 37, ncp = 5)"},
        {4, 20, 10, 0.5, 1, 0.1265739517,
         "R leastPair(c(20, 10, 10, 10), 0.5) = 1.25; 1 - pf(qf(0.95, 3, 46), 3, 46, ncp = 1.25)"},
        {5, 12, 8, 0.8, 2, 0.08007145329,
         "R leastPair(c(12, rep(8, 4)), 0.8) / 4 = 0.64; 1 - pf(qf(0.95, 4, 39), 4, 39, ncp = 0.64)"},
        {4, 10, 20, 0.5, 1, 0.1584591771,
         "R leastPair(c(10, 20, 20, 20), 0.5) = 5/3; 1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 5/3)"},
        {2, 20, 10, 1, 1, 0.7028738964,
         "R leastPair(c(20, 10), 1) = 20/3; 1 - pf(qf(0.95, 1, 28), 1, 28, ncp = 20/3)"},
    };
    // clang-format on
    POWEREQ::Plan plan;
    plan.alpha = 0.05;
    plan.power = 0;
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTANOV::PowerF(plan, c.k, c.g1, c.g, c.d, c.s, 0, 1), c.power, 1e-6)
            << c.source;
    }
}

// The noncentrality and degrees of freedom behind the power: exactly those of the design.
TEST_F(Anova, NoncentralityAndDegreesOfFreedom) {
    POWEREQ::Plan plan;
    plan.alpha = 0.05;
    plan.power = 0;
    struct Case {
        double power, lambda, df1, df2;  // the F power is that of (lambda, df1, df2)
        const char* what;
    };
    const Case cases[] = {
        // one-way: N = 60, lambda 60 (1/3)^2 with 2 and 57 df
        {TESTANOV::PowerF(plan, 3, 20, 20, 0.1, 0.3, 0, 0), 60.0 / 9, 2, 57, "one-way SD of means"},
        {TESTANOV::PowerF(plan, 4, 10, 20, 0.5, 1, 0, 2), 0.25 * 3 * 200 / 70, 3, 66, "g1 <= g"},
        {TESTANOV::PowerF(plan, 4, 20, 10, 0.5, 1, 0, 2), 0.25 * 40 * 10 / 50, 3, 46, "g1 > g"},
        {TESTANOV::PowerF(plan, 3, 15, 15, 0.5, 1, 0, 1), 1.875, 2, 42, "any difference"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.power, POWEREQ::PowerResidualNoncentralF(plan, c.lambda, c.df1, c.df2), 1e-12)
            << c.what;
    }
    // Error degrees of freedom against R df.residual of lm on generated designs.
    EXPECT_EQ(TESTANOV2W::ErrorDf(3, 4, 5, 0), 48);            // y ~ A*B
    EXPECT_EQ(TESTANOV2W::ErrorDf(3, 4, 5, 1), 54);            // y ~ A+B
    EXPECT_EQ(TESTANOVARANDBLOCK2W::ErrorDf(2, 3, 4, 0), 15);  // y ~ blk + A*B
    EXPECT_EQ(TESTANOVARANDBLOCK2W::ErrorDf(2, 3, 4, 1), 17);  // y ~ blk + A+B
    EXPECT_EQ(TESTANOVALATINREPL::ErrorDf(2, 2), 2);           // y ~ sq:row + col + trt
}

// Solved rows: the sample size per group of a contrast and of the F test.
TEST_F(Anova, SampleSizes) {
    Start(2, {.contrast = true});
    TypeFrom2({0.5, 1, 3, 15});
    Type(1, 0.8);
    // R uniroot of the two-sided t power, df 3n - 3, ncp 0.5 sqrt(n): 32.05543
    EXPECT_NEAR(Solve(5), 32.05543, 0.05);

    Restart();
    Start(2, {});
    TypeFrom2({0.25, 1, 5, 20, 1});
    Type(1, 0.9);
    // R power.anova.test(groups = 5, between.var = 0.0625 * 5 / 4, within.var = 1, power = 0.9)
    EXPECT_NEAR(Solve(5), 50.25495, 0.05);
    EXPECT_TRUE(Messages().empty());
}

// ---- Module state

// Each design keeps its choices in a State of its own, brought back to the start through the
// registry.
TEST_F(Anova, EveryDesignsStateIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTANOV::state().FirstGroupSize = 5;
    TESTANOV2W::state().TestedEffect = 2;
    TESTANOVARANDBLOCK2W::state().AdditiveFlag = 1;
    TESTANOVA3W::state().GridCols = 4;
    TESTANOVARANDBLOCK::state().ContrastFlag = 1;
    TESTANOVALATIN::state().GridLevels = 3;
    TESTANOVALATINREPL::state().NoOfSquares = 2;
    TESTANOVALATINREPLRAND::state().EffectOption = 1;
    // The two-factor designs and the Latin squares share the shape of their State, not its value.
    EXPECT_EQ(TESTANOV2W::state().AdditiveFlag, 0);
    EXPECT_EQ(TESTANOVALATIN::state().NoOfSquares, 0);
    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTANOV::state().FirstGroupSize, 0);
    EXPECT_EQ(TESTANOV2W::state().TestedEffect, 0);
    EXPECT_EQ(TESTANOVARANDBLOCK2W::state().AdditiveFlag, 0);
    EXPECT_EQ(TESTANOVA3W::state().GridCols, 0);
    EXPECT_EQ(TESTANOVARANDBLOCK::state().ContrastFlag, 0);
    EXPECT_EQ(TESTANOVALATIN::state().GridLevels, 0);
    EXPECT_EQ(TESTANOVALATINREPL::state().NoOfSquares, 0);
    EXPECT_EQ(TESTANOVALATINREPLRAND::state().EffectOption, 0);
}

// ---- Search intervals

TEST_F(Anova, TheContrastMeanIsSearchedOnTheSideTheTailChooses) {
    Start(2, {.contrast = true});
    TypeFrom2({0.5, 1, 3, 15});
    EXPECT_GE(Interval(2).first, 0);
    Restart();
    Start(2, {.tails = 1, .contrast = true, .leftTail = true});
    TypeFrom2({-0.5, 1, 3, 15});
    EXPECT_LE(Interval(2).second, 0);
    Type(1, 0.8);
    const double m = Solve(2);
    EXPECT_LT(m, 0);
    // Equivalence: on one side of the limits' midpoint; the limits stay ordered.
    Restart();
    Start(2, {.tails = 3, .contrast = true});
    TypeFrom2({-0.4, 0.6, 0.1, 1, 3, 30});
    EXPECT_NEAR(Interval(4).first, 0.1, 1e-12);
    EXPECT_LE(Interval(2).second, 0.6);
    EXPECT_GE(Interval(3).first, -0.4);
}

TEST_F(Anova, LatinSquareSizeIsSearchedFromItsSmallestDesign) {
    Start(6, {});
    TypeFrom2({1, 1, 3});
    EXPECT_EQ(Interval(4).first, 3);
    Restart();
    Start(7, {});
    TypeFrom2({1, 1, 3, 2});
    EXPECT_EQ(Interval(4).first, 2);
}

// With the square as a block, a square of 2 leaves no error degrees of freedom: power 0, no NaN and
// no sentinel; the search for the square size goes on to larger squares.
TEST_F(Anova, ReplicatedSquaresOfSizeTwoWithBlocksHaveNoPower) {
    Start(8, {});
    TypeFrom2({1, 1, 2, 2});
    Type(1, 0.8);
    EXPECT_EQ(SELLIST::Evaluate(), -0.8);
    Type(1, 0);
    EXPECT_NEAR(Solve(1), 0, 1e-4);  // the smallest power the catalogue allows
    Type(1, 0.7);
    const double k = Solve(4);
    EXPECT_GT(k, 2.5);
    EXPECT_LT(k, 3.1);  // k 3 r 2 reaches 0.71
    EXPECT_TRUE(Messages().empty());
}

// ---- Refusals

TEST_F(Anova, EquivalenceLimitsInTheWrongOrderAreRefused) {
    for (int test : {2, 3, 4, 6, 7, 10, 11}) {
        Restart();
        // Each design keeps its own choices: the two-way F test chosen last changes nothing.
        Start(3, {});
        const size_t before = Messages().size();
        Start(test, {.tails = 3, .contrast = true});
        Type(2, 0.5);
        Type(3, -0.5);
        EXPECT_TRUE(std::isnan(Solve(1))) << test;
        ASSERT_EQ(Messages().size(), before + 1) << test;
        EXPECT_EQ(Messages().back(),
                  "H0: Left Equivalence Limit Has To Be Less Than or Equal to -0.5.")
            << test;
    }
}

TEST_F(Anova, AnotherGroupSizeOutsideTheRangeOfGroupOneIsRefused) {
    Start(2, {.sizeForm = 1});
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 34, 2, 238, 4, 150}));
    TypeFrom2({0.1, 0.3, 3, 20, -18});  // groups 2 and 3 of 2
    EXPECT_TRUE(std::isnan(Solve(1)));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Sample Size k - Sample Size 1 Has To Be Greater Than or Equal to -17.");
}

// No grid for a level count or a group size that is an axis of a Table or Graph window.
TEST_F(Anova, NoGridForAnAxisOfATable) {
    struct Case {
        int test;
        Options options;
        int axisRow;
        const char* message;
    };
    const Case cases[] = {
        {2, {}, 4, "Can't Be Calculated When No of A-factor Levels Is the X-, Y-, or Z-axis."},
        {3, {}, 5, "Can't Be Calculated When No of B-factor Levels Is the X-, Y-, or Z-axis."},
        {4, {}, 6, "Can't Be Calculated When No of C-factor Levels Is the X-, Y-, or Z-axis."},
        {10, {}, 4, "Can't Be Calculated When No of A-factor Levels Is the X-, Y-, or Z-axis."},
        {6, {}, 4, "Can't Be Calculated When Size of Latin Square Is the X-, Y-, or Z-axis."},
    };
    for (const Case& c : cases) {
        Restart();
        const size_t before = Messages().size();
        Start(c.test, c.options);
        DimGlob& g = DIMGLOB;
        g.WinAnalysis.resize(2);
        g.CurWin = 1;
        g.WinAnalysis[1].WinKind = 1;  // a Table window
        g.ParOrder = {1, c.axisRow, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        int row = 2;
        EXPECT_FALSE(SELLIST::ParFromTable(row)) << c.message;
        ASSERT_EQ(Messages().size(), before + 1) << c.message;
        EXPECT_EQ(Messages().back(), c.message);
    }
}

// A contrast stored with the interaction (a file can hold it; the panel never offers it) has no
// standard error: no solution, not a number computed without one.
TEST_F(Anova, AContrastOfTheInteractionHasNoSolution) {
    for (int test : {3, 11}) {
        Restart();
        DIMGLOB.CheckValue[10] = 1;
        DIMGLOB.OptGroupValue[36] = 2;
        StartTest(test, 3, 2);
        DIMGLOB.OptGroupValue[36] = 2;  // as the file holds it
        ListRows();
        TypeFrom2({0.5, 1, 3, 4, 5});
        EXPECT_EQ(Solve(1), DIMGNRL::kNoSolution) << test;
    }
}

}  // namespace
