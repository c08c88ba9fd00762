// The tests of standard deviations through the dispatchers of the Normal problem of the
// Distribution Parameters menu (variants 2 and 3), whose own Setup, SetParList, SetBounds and
// Evaluate forward to TESTS2 as that problem's procedures will; its CheckInput is routed to TESTS2
// by the registry itself.

#include <cmath>
#include <vector>

#include "MeansFixture.h"
#include "numerics/DIMGNRL.h"

namespace {

// The Normal problem's procedures as it will have them for the tests of a standard deviation.
void NormalSetup() {
    TESTS2::Setup();
}
void NormalSetParList() {
    TESTS2::SetParList();
}
void NormalSetBounds(double& lo, double& hi) {
    TESTS2::SetBounds(lo, hi);
}
double NormalEvaluate() {
    return TESTS2::Evaluate();
}

struct Problem {
    int samples = 1;
    int tails = 2;
    bool meanKnown = false;
    int sdForm = 0;     // first shown group: form of the H1 SD / of SD 2
    int size2Form = 2;  // second shown group (two samples)
    bool leftTail = false;
};

class SdTest : public MeansTest {
  protected:
    void SetUp() override {
        MeansTest::SetUp();
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Setup", &NormalSetup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetParList", &NormalSetParList));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetBounds", &NormalSetBounds));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Evaluate", &NormalEvaluate));
    }

    // The Normal problem, test of a standard deviation, set up and listed through the dispatchers.
    static void Start(const Problem& p) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = false;
        g.DistrParNo = 0;
        g.ProcedureKind = 0;
        g.ParVariant = p.meanKnown ? 2 : 3;
        g.NoOfSamples = p.samples;
        g.NoOfTails = p.tails;
        g.RejectLeftTail = p.leftTail;
        g.OptGroupValue[3] = p.sdForm;
        g.OptGroupValue[13] = p.sdForm;
        g.OptGroupValue[2] = p.size2Form;
        SELLIST::Setup();
        ListRows();
    }
    static void TypeFrom2(const std::vector<double>& values) {
        Type(0, 0.05);
        for (size_t i = 0; i < values.size(); ++i) Type(static_cast<int>(i) + 2, values[i]);
    }
};

TEST_F(SdTest, PowerAgreesWithTheChiSquareAndFClosedForms) {
    struct Case {
        const char* what;
        Problem p;
        std::vector<int> ids;
        std::vector<double> values;  // rows 2, 3, ...
        double power;
        const char* source;
        // The chi-square and F routines are exact; 0.001 leaves room for the references' own
        // rounding.
        double tolerance = 0.001;
    };
    // clang-format off
    const Case cases[] = {
        {"one sample, mean estimated", {}, {0, 1, 110, 111, 85}, {1, 1.5, 30}, 0.8826796,
         "R f <- 29; R <- (1/1.5)^2; 1 - pchisq(R*qchisq(0.975, f), f) + pchisq(R*qchisq(0.025, f), f)"},
        {"one sample, mean known", {.meanKnown = true}, {0, 1, 110, 111, 85}, {1, 1.5, 30}, 0.891622,
         "the same with f <- 30"},
        {"one sample, H1 SD as the difference 0.5", {.sdForm = 1}, {0, 1, 110, 112, 85},
         {1, 0.5, 30}, 0.8826796, "as the first"},
        {"one sample, H1 SD as the ratio 1.5", {.sdForm = 2}, {0, 1, 110, 113, 85},
         {2, 1.5, 30}, 0.8826796, "as the first"},
        {"one sample, H1 = H0", {}, {0, 1, 110, 111, 85}, {1, 1, 30}, 0.05,
         "the level (R pchisq(qchisq(0.025, 29), 29) * 2)"},
        {"one sample, one-sided in the left tail", {.tails = 1, .leftTail = true},
         {0, 1, 110, 111, 85}, {1, 0.7, 25}, 0.7508594,
         "R pchisq((1/0.7)^2 * qchisq(0.05, 24), 24)", 0.0025},
        {"one sample, equivalence 0.8 to 1.25", {.tails = 3}, {0, 1, 116, 117, 111, 85},
         {0.8, 1.25, 1, 60}, 0.5517846,
         "R pchisq(1.25^2 * qchisq(0.05, 59), 59) - pchisq(0.8^2 * qchisq(0.95, 59), 59)"},
        {"two samples, ratio 1.5, mean estimated", {.samples = 2, .sdForm = 1},
         {0, 1, 114, 115, 4, 5}, {1, 1.5, 20, 1}, 0.4018052,
         "R 1 - pf(qf(0.975, 19, 19)/2.25, 19, 19) + pf(qf(0.025, 19, 19)/2.25, 19, 19)"},
        {"two samples, ratio 1.5, mean known", {.samples = 2, .meanKnown = true, .sdForm = 1},
         {0, 1, 114, 115, 4, 5}, {1, 1.5, 20, 1}, 0.4205029, "the same with 20 and 20 df"},
        {"two samples, SD 1 0.3 and SD 2 0.45", {.samples = 2}, {0, 1, 114, 139, 140, 4, 5},
         {1, 0.3, 0.45, 20, 1}, 0.4018052, "as ratio 1.5"},
        {"two samples, one-sided, sizes 20 and 30", {.samples = 2, .tails = 1, .sdForm = 1,
         .size2Form = 0}, {0, 1, 114, 115, 4, 37}, {1, 1.5, 20, 30}, 0.5867014,
         "R 1 - pf(qf(0.95, 29, 19)/2.25, 29, 19)"},
        {"two samples, left tail, mean known", {.samples = 2, .tails = 1, .meanKnown = true,
         .sdForm = 1, .size2Form = 1, .leftTail = true}, {0, 1, 114, 115, 4, 38},
         {1, 0.7, 20, 10}, 0.542077, "R pf(qf(0.05, 30, 20)/0.49, 30, 20)"},
        {"two samples, equivalence, SD 1 = SD 2", {.samples = 2, .tails = 3},
         {0, 1, 116, 117, 139, 140, 4, 5}, {0.8, 1.25, 0.3, 0.3, 60, 1}, 0.04432224,
         "R pf(qf(0.05, 59, 59)/0.64, 59, 59) - pf(qf(0.95, 59, 59)/1.5625, 59, 59)"},
        {"two samples, equivalence, ratio 1.05, mean known", {.samples = 2, .tails = 3,
         .meanKnown = true, .sdForm = 1, .size2Form = 0}, {0, 1, 116, 117, 115, 4, 37},
         {0.8, 1.25, 1.05, 60, 90}, 0.1742725, "R with KL = (1.05/0.8)^2, KU = (1.05/1.25)^2, "
         "90 and 60 df"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Restart();
        Start(c.p);
        ASSERT_EQ(RowIds(), c.ids) << c.what;
        TypeFrom2(c.values);
        EXPECT_NEAR(Solve(1), c.power, c.tolerance) << c.what << " (" << c.source << ")";
        EXPECT_TRUE(Messages().empty()) << c.what;
    }
}

TEST_F(SdTest, SampleSizeOfOneStandardDeviation) {
    Start({});
    TypeFrom2({1, 1.5, 30});
    Type(1, 0.9);
    // R uniroot(function(n) 1 - pchisq(qchisq(0.975, n - 1) / 2.25, n - 1) +
    //   pchisq(qchisq(0.025, n - 1) / 2.25, n - 1) - 0.9, c(3, 200)): 32.0092
    EXPECT_NEAR(Solve(4), 32.0092, 0.05);
}

TEST_F(SdTest, SearchIntervals) {
    // H1 SD as a ratio: the power depends on the ratio alone, the H0 SD is not sought.
    Start({.sdForm = 2});
    TypeFrom2({1, 1.5, 30});
    const auto [lo, hi] = Interval(2);
    EXPECT_GE(lo, hi);
    Type(1, 0.8);
    EXPECT_EQ(Solve(2), DIMGNRL::kNoSolution);

    // Equivalence, H1 SD open: beyond the geometric centre sqrt(0.8 * 1.25) = 1 of the limits.
    Restart();
    Start({.tails = 3});
    TypeFrom2({0.8, 1.25, 1, 60});
    EXPECT_NEAR(Interval(4).first, 1.0, 1e-12);
    Restart();
    Start({.tails = 3, .leftTail = true});
    TypeFrom2({0.8, 1.25, 1, 60});
    EXPECT_NEAR(Interval(4).second, 1.0, 1e-12);
    // The limits stay ordered.
    EXPECT_NEAR(Interval(2).second, 1.25, 1e-12);
    EXPECT_NEAR(Interval(3).first, 0.8, 1e-12);

    // Two samples: an open H1 SD 2 lies beyond SD 1 times the null ratio; the second size stays a
    // group at least as large as the smallest first size the window takes.
    Restart();
    Start({.samples = 2});
    TypeFrom2({1, 0.3, 0.45, 20, 1});
    EXPECT_NEAR(Interval(4).first, 0.3, 1e-12);
    EXPECT_NEAR(Interval(6).first, DIMGLOB.ParMin[DIMGLOB.ParId[5]] / 20.0, 1e-9);
}

TEST_F(SdTest, RefusedInput) {
    // Equivalence limits in the wrong order: the left-limit row's message.
    Start({.tails = 3});
    TypeFrom2({1.25, 0.8, 1, 60});
    EXPECT_TRUE(std::isnan(Solve(1)));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0.8.");

    // An H1 SD, turned into a value, outside the range of the H0 SD.
    Restart();
    const size_t before = Messages().size();
    Start({.sdForm = 1});
    TypeFrom2({1, -1, 30});
    EXPECT_TRUE(std::isnan(Solve(1)));
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(),
              "H1: Std.Dev. -  H0: Std.Dev. Has To Be Greater Than or Equal to -0.99999.");
}

}  // namespace
