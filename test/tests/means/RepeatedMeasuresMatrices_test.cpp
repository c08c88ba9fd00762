// The matrix machinery of the repeated-measures tests called directly: the orthonormal polynomial
// contrasts against R's contr.poly, the Greenhouse-Geisser epsilon and bias factor g1 of the
// compound-symmetry and autocorrelation structures, the within-subject error SD and the quadratic
// form, and what the routine reports for matrices it cannot judge.
//
// Reference values: R 4.x.
//   contrasts: t(contr.poly(k)), k = 3..10 (printed with 9 decimals);
//   epsilon: l <- eigen(C %*% S %*% t(C))$values; sum(l)^2 / sum(l^2) / (k - 1), the same value
//     as R's own sphericity epsilon of data Y whose covariance matrix is exactly S,
//     stats:::sphericity(SSD(lm(Y ~ 1)), X = ~1, idata = data.frame(t = factor(1:k)))$GG.eps;
//   g1: a second implementation of the bias factor, the derivatives of epsilon in each eigenvalue
//     taken by central differences (h = 1e-5) instead of their closed forms:
//     sum f_ii l_i^2 + sum over i != j of f_i l_i l_j / (l_i - l_j); tied eigenvalues as the
//     limit of that sum over l + h (1:m) as h goes to 0 (h = 1e-7 in R, g1lim);
//   S of the autocorrelation structure sd^2 rho^abs(outer(1:k, 1:k, "-")).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MeansFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace {

namespace RM = TESTANOVAREPMEAS1W;
using numerics::Matrix;
using RM::Sphericity;

class RepeatedMeasuresMatrices : public MeansTest {};

struct ContrastCase {
    int k;
    std::vector<std::vector<double>> rows;  // R t(contr.poly(k))
};

// clang-format off
const ContrastCase kContrasts[] = {
    {3, {
        {-0.707106781, -0.000000000, 0.707106781},
        {0.408248290, -0.816496581, 0.408248290},
    }},
    {4, {
        {-0.670820393, -0.223606798, 0.223606798, 0.670820393},
        {0.500000000, -0.500000000, -0.500000000, 0.500000000},
        {-0.223606798, 0.670820393, -0.670820393, 0.223606798},
    }},
    {5, {
        {-0.632455532, -0.316227766, -0.000000000, 0.316227766, 0.632455532},
        {0.534522484, -0.267261242, -0.534522484, -0.267261242, 0.534522484},
        {-0.316227766, 0.632455532, 0.000000000, -0.632455532, 0.316227766},
        {0.119522861, -0.478091444, 0.717137166, -0.478091444, 0.119522861},
    }},
    {6, {
        {-0.597614305, -0.358568583, -0.119522861, 0.119522861, 0.358568583, 0.597614305},
        {0.545544726, -0.109108945, -0.436435780, -0.436435780, -0.109108945, 0.545544726},
        {-0.372677996, 0.521749195, 0.298142397, -0.298142397, -0.521749195, 0.372677996},
        {0.188982237, -0.566946710, 0.377964473, 0.377964473, -0.566946710, 0.188982237},
        {-0.062994079, 0.314970394, -0.629940788, 0.629940788, -0.314970394, 0.062994079},
    }},
    {7, {
        {-0.566946710, -0.377964473, -0.188982237, 0.000000000, 0.188982237, 0.377964473, 0.566946710},
        {0.545544726, 0.000000000, -0.327326835, -0.436435780, -0.327326835, 0.000000000, 0.545544726},
        {-0.408248290, 0.408248290, 0.408248290, 0.000000000, -0.408248290, -0.408248290, 0.408248290},
        {0.241746889, -0.564076075, 0.080582296, 0.483493778, 0.080582296, -0.564076075, 0.241746889},
        {-0.109108945, 0.436435780, -0.545544726, 0.000000000, 0.545544726, -0.436435780, 0.109108945},
        {0.032897585, -0.197385508, 0.493463771, -0.657951695, 0.493463771, -0.197385508, 0.032897585},
    }},
    {8, {
        {-0.540061725, -0.385758375, -0.231455025, -0.077151675, 0.077151675, 0.231455025, 0.385758375, 0.540061725},
        {0.540061725, 0.077151675, -0.231455025, -0.385758375, -0.385758375, -0.231455025, 0.077151675, 0.540061725},
        {-0.430820218, 0.307728727, 0.430820218, 0.184637236, -0.184637236, -0.430820218, -0.307728727, 0.430820218},
        {0.282038037, -0.523784927, -0.120873445, 0.362620334, 0.362620334, -0.120873445, -0.523784927, 0.282038037},
        {-0.149786172, 0.492154566, -0.363766419, -0.320970369, 0.320970369, 0.363766419, -0.492154566, 0.149786172},
        {0.061545745, -0.307728727, 0.553911709, -0.307728727, -0.307728727, 0.553911709, -0.307728727, 0.061545745},
        {-0.017069719, 0.119488030, -0.358464090, 0.597440149, -0.597440149, 0.358464090, -0.119488030, 0.017069719},
    }},
    {9, {
        {-0.516397779, -0.387298335, -0.258198890, -0.129099445, 0.000000000, 0.129099445, 0.258198890, 0.387298335, 0.516397779},
        {0.531816023, 0.132954006, -0.151947435, -0.322888300, -0.379868588, -0.322888300, -0.151947435, 0.132954006, 0.531816023},
        {-0.444949208, 0.222474604, 0.413167122, 0.286038777, 0.000000000, -0.286038777, -0.413167122, -0.222474604, 0.444949208},
        {0.312893109, -0.469339664, -0.245844586, 0.201145570, 0.402291141, 0.201145570, -0.245844586, -0.469339664, 0.312893109},
        {-0.184900065, 0.508475180, -0.184900065, -0.416025147, -0.000000000, 0.416025147, 0.184900065, -0.508475180, 0.184900065},
        {0.089893315, -0.382046589, 0.494413232, 0.022473329, -0.449466575, 0.022473329, 0.494413232, -0.382046589, 0.089893315},
        {-0.034139437, 0.204836623, -0.477952119, 0.477952119, 0.000000000, -0.477952119, 0.477952119, -0.204836623, 0.034139437},
        {0.008814765, -0.070518118, 0.246813413, -0.493626826, 0.617033533, -0.493626826, 0.246813413, -0.070518118, 0.008814765},
    }},
    {10, {
        {-0.495433694, -0.385337318, -0.275240941, -0.165144565, -0.055048188, 0.055048188, 0.165144565, 0.275240941, 0.385337318, 0.495433694},
        {0.522232968, 0.174077656, -0.087038828, -0.261116484, -0.348155312, -0.348155312, -0.261116484, -0.087038828, 0.174077656, 0.522232968},
        {-0.453425193, 0.151141731, 0.377854327, 0.334670976, 0.129550055, -0.129550055, -0.334670976, -0.377854327, -0.151141731, 0.453425193},
        {0.336580916, -0.411376676, -0.317881977, 0.056096819, 0.336580916, 0.336580916, 0.056096819, -0.317881977, -0.411376676, 0.336580916},
        {-0.214834462, 0.501280412, -0.035805744, -0.393863181, -0.214834462, 0.214834462, 0.393863181, 0.035805744, -0.501280412, 0.214834462},
        {0.116774842, -0.428174419, 0.389249472, 0.233549683, -0.311399578, -0.311399578, 0.233549683, 0.389249472, -0.428174419, 0.116774842},
        {-0.052693786, 0.275178663, -0.503518404, 0.245904337, 0.327872449, -0.327872449, -0.245904337, 0.503518404, -0.275178663, 0.052693786},
        {0.018698940, -0.130892579, 0.373978796, -0.523570314, 0.261785157, 0.261785157, -0.523570314, 0.373978796, -0.130892579, 0.018698940},
        {-0.004535159, 0.040816431, -0.163265726, 0.380953360, -0.571430041, 0.571430041, -0.380953360, 0.163265726, -0.040816431, 0.004535159},
    }},
};
// clang-format on

TEST_F(RepeatedMeasuresMatrices, ContrastsAreRsOrthogonalPolynomialsForAnyNumberOfLevels) {
    for (const ContrastCase& c : kContrasts) {
        Matrix m(c.k - 1, c.k);
        RM::OrthoPolyContrasts(m);
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.k;
        for (int d = 1; d < c.k; ++d)
            for (int j = 1; j <= c.k; ++j)
                EXPECT_NEAR(m(d, j), c.rows[d - 1][j - 1], 2e-9) << "k " << c.k << " row " << d;
    }
    // Two levels are no polynomial contrasts: the flag goes up, the matrix stays as it was.
    Matrix two(1, 2);
    two(1, 1) = 7;
    RM::OrthoPolyContrasts(two);
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_EQ(two(1, 1), 7);
}

TEST_F(RepeatedMeasuresMatrices, EpsilonAndBiasFactorOfTheStructures) {
    struct Case {
        double k, sd, rho;
        double epsilon, g1, sdWithin;  // R, see above
    };
    // clang-format off
    const Case autocorrelation[] = {
        {3,  1, 0.5, 0.9245283019, -1.1600837964, std::sqrt(1 - (0.5 + 0.5 + 0.25) * 2 / 6)},
        {10, 1, 0.5, 0.6918146317, -4.2685688383, 0.9067407675},
        {6,  2, 0.3, 0.9033603184, -4.2803525326, -1},
    };
    // clang-format on
    for (const Case& c : autocorrelation) {
        double epsilon = -1, g1 = -1;
        Matrix s(static_cast<int>(c.k), static_cast<int>(c.k));
        Sphericity status = Sphericity::Aborted;
        const double sdWithin = RM::AutocorrEpsilon(c.k, c.sd, c.rho, epsilon, g1, s, &status);
        EXPECT_EQ(status, Sphericity::Computed);
        EXPECT_NEAR(epsilon, c.epsilon, 1e-4) << c.k;
        EXPECT_NEAR(g1, c.g1, 1e-3) << c.k;
        if (c.sdWithin > 0) {
            EXPECT_NEAR(sdWithin, c.sdWithin, 1e-5) << c.k;
        }
        EXPECT_EQ(RM::state().NumWithinLevels, static_cast<int>(c.k));
        EXPECT_DOUBLE_EQ(s(1, 3), c.sd * c.sd * c.rho * c.rho);
    }
    // Compound symmetry: every eigenvalue sd^2 (1 - rho), so epsilon 1, and g1 the limit of the
    // tied pairs, -(k - 2)(k + 1) / (k - 1) (R g1lim: -2, -3.3333333, -4.5, -8.75, -9.7777778;
    // the pairs left out it would be -2 (k - 2) / (k - 1)); the within-subject SD
    // sd sqrt(1 - rho). A level count of 4.5 is 4 (halves to even).
    for (const double k : {3.0, 4.5, 5.0, 9.0, 10.0}) {
        const int levels = k == 4.5 ? 4 : static_cast<int>(k);
        double epsilon = -1, g1 = -1;
        Matrix s;
        const double result = RM::CompSymmEpsilon(k, 1.5, 0.4, epsilon, g1, s);
        EXPECT_NEAR(epsilon, 1, 1e-4) << k;
        EXPECT_NEAR(result, -1.0 * (levels - 2) * (levels + 1) / (levels - 1), 1e-3) << k;
        EXPECT_EQ(result, g1);
        EXPECT_EQ(RM::state().NumWithinLevels, levels);
        EXPECT_NEAR(RM::WithinErrorSD(s), 1.5 * std::sqrt(0.6), 1e-5);
    }
    // Two levels: 1 and 0 whatever the matrix.
    Matrix s(2, 2);
    s(1, 1) = 4, s(2, 2) = 1, s(1, 2) = s(2, 1) = 1.9;
    double epsilon = -1, g1 = -1;
    EXPECT_EQ(RM::GreenhouseGeisser(s, 2, epsilon, g1), Sphericity::Computed);
    EXPECT_EQ(epsilon, 1);
    EXPECT_EQ(g1, 0);
}

// Matrices with tied eigenvalues of C S C' take the limit of the tied pairs' terms, so g1 is
// continuous in the matrix: the identity and an autocorrelation of 1e-5 (eigenvalues apart by
// about 1e-5) agree, and a matrix with two of three eigenvalues tied lies between its neighbours.
// The limit is also what the estimated epsilon does: R, 40000 samples of 33 subjects from 4
// independent levels (set.seed(123)), mean of sum(l)^2 / sum(l^2) / 3 of the sample covariance:
// 0.9104 +- 0.0005, where 1 + g1 / 32 is 0.896 with the limit and 0.958 with the pairs left out.
TEST_F(RepeatedMeasuresMatrices, TiedEigenvaluesTakeTheLimitOfTheirTerms) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> s;
        double epsilon, g1;  // R gg(S): eps and g1lim
    };
    // S = I + 2 v v', v the linear contrast of 4 levels: eigenvalues 3, 1, 1 (the pair 1, 1 left
    // out gives -0.7132481843).
    const std::vector<std::vector<double>> tied = {{1.9, 0.3, -0.3, -0.9},
                                                   {0.3, 1.1, -0.1, -0.3},
                                                   {-0.3, -0.1, 1.1, 0.3},
                                                   {-0.9, -0.3, 0.3, 1.9}};
    // clang-format off
    const Case cases[] = {
        {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1, -3.333333333},
        {"two tied of three", tied, 0.7575757576, -0.8509892312},
    };
    // clang-format on
    for (const Case& c : cases) {
        Matrix s(4, 4);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) s(i, j) = c.s[i - 1][j - 1];
        double epsilon = -1, g1 = -1;
        EXPECT_EQ(RM::GreenhouseGeisser(s, 4, epsilon, g1), Sphericity::Computed) << c.what;
        EXPECT_NEAR(epsilon, c.epsilon, 1e-5) << c.what;
        EXPECT_NEAR(g1, c.g1, 1e-4) << c.what;
    }
    // Autocorrelation 1e-5 against 0: the same g1 to the routine's single precision.
    double e0 = -1, g0 = -1, e1 = -1, g1 = -1;
    Matrix s;
    RM::AutocorrEpsilon(4, 1, 0, e0, g0, s);
    RM::AutocorrEpsilon(4, 1, 1e-5, e1, g1, s);
    EXPECT_NEAR(g0, -10.0 / 3, 1e-4);
    EXPECT_NEAR(g1, g0, 1e-4);
    EXPECT_NEAR(1 + g0 / 32, 0.9104, 0.02);
}

// Matrices the routine cannot judge are reported; epsilon and g1 keep their values, never NaN.
TEST_F(RepeatedMeasuresMatrices, UnjudgedMatricesLeaveEpsilonAndG1Alone) {
    double epsilon = 0.7, g1 = -0.3;
    Matrix s;
    // rho 1: C S C' = 0, epsilon 0 / 0.
    Sphericity status = Sphericity::Computed;
    RM::CompSymmEpsilon(4, 2, 1, epsilon, g1, s, &status);
    EXPECT_EQ(status, Sphericity::NoVariation);
    Matrix zero(5, 5);
    EXPECT_EQ(RM::GreenhouseGeisser(zero, 5, epsilon, g1), Sphericity::NoVariation);
    // A matrix the eigenvalue routine cannot take.
    Matrix bad(4, 4);
    for (int i = 1; i <= 4; ++i) bad(i, i) = 1;
    bad(2, 3) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(RM::GreenhouseGeisser(bad, 4, epsilon, g1), Sphericity::NotConverged);
    // An abort flag already up.
    DIMGLOB.AbortFlag = true;
    EXPECT_EQ(RM::GreenhouseGeisser(bad, 4, epsilon, g1), Sphericity::Aborted);
    EXPECT_EQ(epsilon, 0.7);
    EXPECT_EQ(g1, -0.3);
}

TEST_F(RepeatedMeasuresMatrices, QuadraticFormAndWithinSd) {
    Matrix a(3, 3);
    const double v[3][3] = {{2, 1, 0}, {-1, 3, 4}, {0.5, 0, 1}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) a(i, j) = v[i - 1][j - 1];
    // x'Ax = sum x_i a_ij x_j, also for a matrix that is not symmetric: 1*2*1 + 1*1*(-2) +
    // (-2)*(-1)*1 + (-2)*3*(-2) + (-2)*4*0.5 + 0.5*0.5*1 + 0.5*1*0.5 = 2 - 2 + 2 + 12 - 4 + 0.25 +
    // 0.25
    EXPECT_NEAR(RM::QuadraticForm({0, 1, -2, 0.5}, a), 10.5, 1e-6);
    EXPECT_EQ(RM::state().NumWithinLevels, 3);
    Matrix one(1, 1);
    one(1, 1) = 3;
    EXPECT_NEAR(RM::QuadraticForm({0, 2}, one), 12, 1e-6);
    EXPECT_EQ(RM::state().NumWithinLevels, 1);
    // Covariances above the variances: no within-subject SD.
    Matrix s(2, 2);
    s(1, 1) = s(2, 2) = 1, s(1, 2) = s(2, 1) = 1.5;
    EXPECT_EQ(RM::WithinErrorSD(s), 99999);
}

}  // namespace
