// The chi-square goodness-of-fit test of a 1 x C table: the noncentrality of the H0 and H1
// proportions, the noncentral chi-square power, Pearson's statistic of simulated counts, and the
// grid as a user fills it; against R.

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <boost/math/tools/roots.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "CategoricalFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "ui/frmShiftModel.h"

namespace {

constexpr int kOneByC = 25, kDiscrete = 106;

using GoodnessOfFit = CategoricalTest;

TEST_F(GoodnessOfFit, PowerFromTheValuePerObservation) {
    for (const int testNo : {kOneByC, kDiscrete}) {
        SetUpRows(testNo, 1, 2, {{0, 0.05}, {2, 0.12}, {3, 4}, {4, 100}});
        EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 250, 201, 85}));
        // R: 1 - pchisq(qchisq(0.95, 3), 3, ncp = 12).
        EXPECT_NEAR(Power(), 0.8402270752, kChiTolerance) << testNo;
    }
}

// The interval grid's check fills the probability rows below the ends; on a grid without them (a
// grid of one row) it writes nothing (this test also runs under AddressSanitizer).
TEST_F(GoodnessOfFit, TheIntervalCheckWritesOnlyRowsTheGridHas) {
    SetUpRows(107, 1, 2, {{0, 0.05}, {3, 4}, {4, 100}});
    DIMGLOB.GridCells.Redim(1, 4);
    const std::vector<std::string> ends = {"-1", "0", "1", "9999"};
    for (int c = 1; c <= 4; ++c) DIMGLOB.GridCells(1, c) = ends[static_cast<size_t>(c - 1)];
    int row = 1, column = 2;
    EXPECT_TRUE(TESTCHI2GOF::CheckTable(row, column, DIMGLOB.GridCells));
    EXPECT_EQ(DIMGLOB.GridCells.Rows(), 1);
    EXPECT_EQ(DIMGLOB.GridCells(1, 4), "9999");
}

TEST_F(GoodnessOfFit, NoncentralityAndStatistic) {
    EXPECT_NEAR(TESTCHI2GOF::Noncentrality({0.25, 0.25, 0.25, 0.25}, {0.4, 0.2, 0.2, 0.2}), 0.12,
                1e-12);
    EXPECT_EQ(TESTCHI2GOF::Noncentrality({0.3, 0.7}, {0.3, 0.7}), 0);
    // R: chisq.test(c(18, 31, 27, 24), p = c(0.1, 0.3, 0.4, 0.2)).
    const std::vector<double> counts = {18, 31, 27, 24}, p0 = {0.1, 0.3, 0.4, 0.2};
    EXPECT_NEAR(TESTCHI2GOF::PearsonStatistic(counts, 100, p0), 11.458333333, 1e-8);
    // The designed chi-square distribution function is df times an F of 10000 denominator df.
    EXPECT_NEAR(TESTCHI2GOF::PearsonPValue(counts, 100, p0), 0.009488927387, 1e-4);
    // A category with H0 probability 0 that receives draws: p close to 0.
    EXPECT_LT(TESTCHI2GOF::PearsonPValue({50, 45, 5}, 100, {0.5, 0.5, 0}), 1e-6);
}

TEST_F(CategoricalProgram, GoodnessOfFitFromItsGrid) {
    StartFromMenu("mnuChi2", 0);
    EXPECT_EQ(DIMGLOB.TestNo, kOneByC);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 250, 201, 85}));
    TypeRows({"0.05", "", "", "4", "100"});
    platform::ModalScript script;
    // The last cell of each row is completed to 1.
    script.Then(Fill({{"0.25", "0.25", "0.25", ""}, {"0.4", "0.2", "0.2", ""}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.12, 1e-6);
    EXPECT_NEAR(Compute(1), 0.8402270752, kChiTolerance);  // R, lambda 12, df 3
}

}  // namespace

namespace {

TEST_F(CategoricalProgram, ContinuousGoodnessOfFitOverIntervals) {
    StartFromMenu("mnuGoFChi2", 1);
    ASSERT_EQ(DIMGLOB.TestNo, 107);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 250, 316, 85}));
    // One interval is no test: the range message, no grid.
    TypeRows({"0.05", "", "", "1", "100"});
    window().cmdParLabel[1].UserClick();
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Number of Intervals Has To Be Greater Than or Equal to 2.");

    // H0 N(0, 1), H1 N(0.5, 1), ends -1, 0, 1 and the open end. R: p <- diff(pnorm(c(-Inf, -1,
    // 0, 1, Inf), m)), shown to four decimals; e = sum (p1 - p0)^2 / p0 = 0.2289021301 from the
    // whole probabilities (0.2287528745 from the shown ones).
    TypeInto(3, "4");
    auto choose = [](int pos, std::string a, std::string b) {
        return [=](platform::Form&) {
            auto& d = platform::Instance<frmShiftModel>();
            d.OptDistribution[pos].UserClick();
            d.txtDistrPar[0].SetText(a);
            d.txtDistrPar[1].SetText(b);
            d.cmdOK.UserClick();
        };
    };
    platform::ModalScript script;
    script.Then(choose(1, "0", "1"));
    script.Then(choose(1, "0,5", "1"));
    script.Then([](platform::Form&) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 4), "9999");
        TypeCell("-1");
        TypeCell("0");
        TypeCell("1");
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "0.1587");
        EXPECT_EQ(DIMGLOB.GridCells(3, 3), "0.3829");
        TypeCell("0.5");  // the open end below the last: not increasing, refused
        EXPECT_EQ(grid().txtText.Text(), "");
        TypeCell("9999");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(Prompts().back(), "Numbers in Row 1 Must Be Strictly Increasing.");
    EXPECT_NEAR(platform::Val(DIMGLOB.GridCells(2, 4)), 0.1587, 1e-9);
    EXPECT_NEAR(platform::Val(DIMGLOB.GridCells(3, 4)), 0.3085, 1e-9);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.2289021301, 1e-6);

    // The statement names the ends the user typed; the open end of the last interval, whose cell
    // holds the mark 9999, is no end and is left out.
    std::string summary;
    DIMPRINTCOPY::ComposeSummary(summary);
    EXPECT_NE(summary.find("the end of interval values are -1, 0, and 1,"), std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("9999"), std::string::npos) << summary;
}

// The interval probabilities are kept whole in the table, in the value per observation and in
// the simulated cells; only the grid rounds them for the eye. H0 N(0, 1), H1 N(0, 1.2), ends -3,
// -2, -1, 0, 1, 2, 3, 4 and the open end, n 300. In R:
//   e <- c(-3, -2, -1, 0, 1, 2, 3, 4); p0 <- diff(c(0, pnorm(e), 1));
//   p1 <- diff(c(0, pnorm(e, 0, 1.2), 1)); w2 <- sum((p1 - p0)^2 / p0)        # 0.09193265737
//   pw <- function(n) 1 - pchisq(qchisq(.95, 8), 8, ncp = n * w2)           # pw(300) 0.9815856432
//   uniroot(function(n) pw(n) - .8, c(10, 1000), tol = 1e-10)$root           # 163.4037223
// The last interval's H0 probability 3.167e-5 shows as 0.0000; taken as shown (and then as
// 0.00001) it made w2 0.103622, the power 0.99152 and the size 144.97.
TEST_F(CategoricalProgram, ContinuousGoodnessOfFitKeepsWholeProbabilities) {
    StartFromMenu("mnuGoFChi2", 1);
    ASSERT_EQ(DIMGLOB.TestNo, 107);
    Accept();
    TypeRows({"0.05", "", "", "9", "300"});
    auto choose = [](std::string a, std::string b) {
        return [=](platform::Form&) {
            auto& d = platform::Instance<frmShiftModel>();
            d.OptDistribution[1].UserClick();
            d.txtDistrPar[0].SetText(a);
            d.txtDistrPar[1].SetText(b);
            d.cmdOK.UserClick();
        };
    };
    platform::ModalScript script;
    script.Then(choose("0", "1"));
    script.Then(choose("0", "1,2"));
    script.Then([](platform::Form&) {
        for (const char* end : {"-3", "-2", "-1", "0", "1", "2", "3", "4", "9999"}) TypeCell(end);
        // The grid shows four decimals.
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "0.0013");
        EXPECT_EQ(DIMGLOB.GridCells(3, 5), "0.2977");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_TRUE(Prompts().empty());
    // The table: R p0[1], p0[9], p1[9].
    EXPECT_NEAR(DIMGLOB.DataMat4(2, 1) / 1.349898032e-03, 1, 1e-6);
    EXPECT_NEAR(DIMGLOB.DataMat4(2, 9) / 3.167124183e-05, 1, 1e-5);
    EXPECT_NEAR(DIMGLOB.DataMat4(3, 9) / 4.290603332e-04, 1, 1e-5);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.09193265737, 1e-6);
    EXPECT_NEAR(Compute(1), 0.9815856432, 2e-5);
    TypeInto(1, "0.8");
    EXPECT_NEAR(Compute(4), 163.4037223, 0.01);
    // The simulated cells.
    numerics::Matrix p0, p1;
    TESTCHI2GOF::SimParams(p0, p1);
    ASSERT_EQ(p0.Rows(), 9);
    EXPECT_NEAR(p0(9, 1) / 3.167124183e-05, 1, 1e-5);
    EXPECT_NEAR(p1(9, 1) / 4.290603332e-04, 1, 1e-5);
}

// The interval probabilities of a Weibull law are differences of its exact distribution function
// 1 - exp(-(x/b)^a). H0 Weibull shape 1.5 scale 1, H1 shape 1.5 scale 1.2, ends 0.5, 1, 1.5, 2, 3
// and the open end, alpha 0.05: the reference below computes the interval probabilities with
// Boost's Weibull and the power with Boost's noncentral chi-square (R: pweibull and pchisq give
// 0.85128 at n 150 and 133.29 for power 0.8). A distribution function lowered by 1e-5 moved the
// first and last intervals and showed 0.85102 and 133.37.
TEST_F(CategoricalProgram, ContinuousGoodnessOfFitOfWeibullLaws) {
    namespace bm = boost::math;
    const std::vector<double> ends = {0.5, 1, 1.5, 2, 3};
    const auto probabilities = [&](double scale) {
        const bm::weibull law(1.5, scale);
        std::vector<double> p;
        double below = 0;
        for (const double e : ends) {
            p.push_back(bm::cdf(law, e) - below);
            below = bm::cdf(law, e);
        }
        p.push_back(bm::cdf(bm::complement(law, ends.back())));
        return p;
    };
    const std::vector<double> p0 = probabilities(1), p1 = probabilities(1.2);
    double w2 = 0;
    for (size_t i = 0; i < p0.size(); ++i) w2 += (p1[i] - p0[i]) * (p1[i] - p0[i]) / p0[i];
    const double df = static_cast<double>(p0.size() - 1);
    const double critical = bm::quantile(bm::complement(bm::chi_squared(df), 0.05));
    const auto power = [&](double n) {
        return bm::cdf(bm::complement(bm::non_central_chi_squared(df, n * w2), critical));
    };
    std::uintmax_t iterations = 100;
    const auto bracket =
        bm::tools::toms748_solve([&](double n) { return power(n) - 0.8; }, 50.0, 300.0,
                                 bm::tools::eps_tolerance<double>(40), iterations);
    const double size = (bracket.first + bracket.second) / 2;
    ASSERT_NEAR(power(150), 0.85128, 5e-6);  // R, as above
    ASSERT_NEAR(size, 133.29, 5e-3);

    StartFromMenu("mnuGoFChi2", 1);
    ASSERT_EQ(DIMGLOB.TestNo, 107);
    Accept();
    TypeRows({"0.05", "", "", "6", "150"});
    auto weibull = [](std::string scale) {
        return [=](platform::Form&) {
            auto& d = platform::Instance<frmShiftModel>();
            d.OptDistribution[5].UserClick();
            d.txtDistrPar[0].SetText("1,5");
            d.txtDistrPar[1].SetText(scale);
            d.cmdOK.UserClick();
        };
    };
    platform::ModalScript script;
    script.Then(weibull("1"));
    script.Then(weibull("1,2"));
    script.Then([](platform::Form&) {
        for (const char* end : {"0.5", "1", "1.5", "2", "3", "9999"}) TypeCell(end);
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_NEAR(DIMGLOB.DataMat4(2, 1) / p0[0], 1, 1e-6);
    EXPECT_NEAR(DIMGLOB.DataMat4(2, 6) / p0[5], 1, 1e-6);
    EXPECT_NEAR(DIMGLOB.DataMat4(3, 6) / p1[5], 1, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(2)), w2, 1e-6);
    EXPECT_NEAR(Compute(1), power(150), 2e-5);
    TypeInto(1, "0.8");
    EXPECT_NEAR(Compute(4), size, 0.005);
}

}  // namespace
