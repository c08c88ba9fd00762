#include "tests/means/TESTANOVAREPMEAS1W.h"

#include <cmath>
#include <cstddef>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/EIGENVALUE.h"
#include "numerics/MATMULTMAT.h"
#include "platform/Runtime.h"

namespace TESTANOVAREPMEAS1W {

namespace {

// The first check box of test 12: "Analyse &Contrast" or "Analyse Linear &Combination".
constexpr int kContrastBox = 10;
constexpr int kLinearCombinationBox = 14;

// Eigenvalues of C S C' below this fraction of the largest variance of S are zeros.
constexpr double kZeroEigenvalue = 1e-10;

// cache: work storage of the Greenhouse-Geisser routine, kept between calls (one per thread) so
// that a repeated call of the same size allocates nothing.
struct Work {
    numerics::Matrix c, ct, cs, m;
    std::vector<double> lambda;
    std::vector<double> basis;  // Gram-Schmidt vectors, level j of vector d at d * k + j
};
Work& Scratch() {
    thread_local Work w;
    return w;
}

void Resize(numerics::Matrix& a, int rows, int cols) {
    if (a.Rows() != rows || a.Cols() != cols) a.Redim(rows, cols);
}

// The sizes as the builders take them: a parameter value rounded to the nearest whole number
// (halves to even), at least 0.
int LevelCount(double k) {
    if (!(k > 0) || k > 32767) return 0;
    return platform::CInt(k);
}

// A structure of k levels (a parameter value) begins: the rounded count recorded, s made to hold
// it. Returns the count.
int BeginStructure(double k, numerics::Matrix& s) {
    State& st = state();
    st.NumWithinLevels = LevelCount(k);
    const int n = st.NumWithinLevels;
    if (s.Rows() < n || s.Cols() < n) s.Redim(n, n);
    return n;
}

// The within-subject error SD of the top-left k x k of s.
double WithinSdOfLevels(const numerics::Matrix& s, int k) {
    if (k < 2 || s.Rows() < k || s.Cols() < k) return DIMGNRL::kNoSolution;
    float diagonal = 0, off = 0;
    for (int i = 1; i <= k; ++i) {
        diagonal += static_cast<float>(s(i, i));
        for (int j = i + 1; j <= k; ++j) off += static_cast<float>(s(i, j));
    }
    const float a = diagonal / static_cast<float>(k);
    const float b = 2 * off / (static_cast<float>(k) * static_cast<float>(k - 1));
    if (!(a - b >= 0) || !std::isfinite(a - b)) return DIMGNRL::kNoSolution;
    return std::sqrt(a - b);
}

}  // namespace

void OrthoPolyContrasts(numerics::Matrix& c) {
    const int k = c.Cols();
    if (k < 3 || c.Rows() < k - 1) {
        DIMGLOB.AbortFlag = true;
        return;
    }
    // Stieltjes' form of Gram-Schmidt: each new vector is (x - mean) times the last one, made
    // orthogonal to all before it (twice, against rounding). It spans what 1, x, ..., x^d span, so
    // the rows are those of the monomials, without their ill conditioning for many levels.
    std::vector<double>& q = Scratch().basis;
    q.assign(static_cast<std::size_t>(k) * k, 0.0);
    const auto at = [&](int d, int j) -> double& { return q[static_cast<std::size_t>(d) * k + j]; };
    const double centre = (k + 1) / 2.0;
    for (int j = 0; j < k; ++j) at(0, j) = 1 / std::sqrt(static_cast<double>(k));
    for (int d = 1; d < k; ++d) {
        for (int j = 0; j < k; ++j) at(d, j) = (j + 1 - centre) * at(d - 1, j);
        for (int pass = 0; pass < 2; ++pass)
            for (int e = 0; e < d; ++e) {
                double dot = 0;
                for (int j = 0; j < k; ++j) dot += at(d, j) * at(e, j);
                for (int j = 0; j < k; ++j) at(d, j) -= dot * at(e, j);
            }
        double norm = 0;
        for (int j = 0; j < k; ++j) norm += at(d, j) * at(d, j);
        norm = std::sqrt(norm);
        // The sign that makes the last level's coefficient positive.
        if (at(d, k - 1) < 0) norm = -norm;
        for (int j = 0; j < k; ++j) at(d, j) /= norm;
    }
    for (int d = 1; d < k; ++d)
        for (int j = 1; j <= k; ++j) {
            const double v = at(d, j - 1);
            // Exact zeros of the symmetric rows stay zeros rather than rounding residue.
            c(d, j) = std::fabs(v) < 1e-15 ? 0.0 : v;
        }
}

Sphericity GreenhouseGeisser(const numerics::Matrix& s, int k, double& epsilon, double& g1) {
    if (k == 2) {
        epsilon = 1;
        g1 = 0;
        return Sphericity::Computed;
    }
    if (k < 2 || s.Rows() < k || s.Cols() < k) {
        DIMGLOB.AbortFlag = true;
        return Sphericity::Aborted;
    }
    Work& w = Scratch();
    const int m = k - 1;
    Resize(w.c, m, k);
    OrthoPolyContrasts(w.c);
    if (DIMGLOB.AbortFlag) return Sphericity::Aborted;
    Resize(w.ct, k, m);
    MATMULTMAT::Transpose(w.c, w.ct);
    Resize(w.cs, m, k);
    MATMULTMAT::MatMult(w.c, s, w.cs, m, k, k);
    Resize(w.m, m, m);
    MATMULTMAT::MatMult(w.cs, w.ct, w.m, m, k, m);
    int ierr = 0;
    w.lambda.assign(static_cast<std::size_t>(m) + 1, 0.0);
    EIGENVALUE::Eigen(w.m, w.lambda, ierr);
    if (DIMGLOB.AbortFlag) return Sphericity::Aborted;
    if (ierr != 0) return Sphericity::NotConverged;

    // Eigenvalues that are all rounding residue of zero (C S C' = 0, as for compound symmetry with
    // rho 1) leave epsilon 0 / 0.
    double scale = 0, largest = 0;
    for (int i = 1; i <= k; ++i) scale = std::fmax(scale, std::fabs(s(i, i)));
    for (int i = 1; i <= m; ++i) largest = std::fmax(largest, std::fabs(w.lambda[i]));
    if (!(largest > kZeroEigenvalue * scale)) return Sphericity::NoVariation;

    float s1 = 0, s2 = 0;
    for (int i = 1; i <= m; ++i) {
        const float l = static_cast<float>(w.lambda[i]);
        s1 += l;
        s2 += l * l;
    }
    if (!(s2 > 0) || !std::isfinite(s1) || !std::isfinite(s2)) return Sphericity::NoVariation;

    // The second derivatives of epsilon in double, from the single-precision sums, so that s2^3
    // cannot overflow; the first ones, f_i = c (s1 / s2 - s1^2 l_i / s2^2), enter through pairs.
    const double c = 2.0 / m, t1 = s1, t2 = s2;
    const auto second = [&](double l) {
        return c * (1 / t2 - 4 * t1 * l / (t2 * t2) - t1 * t1 / (t2 * t2) +
                    4 * t1 * t1 * l * l / (t2 * t2 * t2));
    };
    float bias = 0;
    for (int i = 1; i <= m; ++i) {
        const double l = static_cast<float>(w.lambda[i]);
        bias += static_cast<float>(static_cast<float>(second(l)) * l * l);
    }
    // The terms f_i l_i l_j / (l_i - l_j) of i, j and of j, i add up to
    // l_i l_j (f_i - f_j) / (l_i - l_j) = -c s1^2 / s2^2 l_i l_j, since f is linear in l: each
    // pair is added in that form, which needs no division, holds for tied eigenvalues (a
    // spherical matrix, compound symmetry: the limit of the quotient) and loses nothing to the
    // cancellation of two large quotients of nearly tied ones.
    const double pairFactor = -c * t1 * t1 / (t2 * t2);
    for (int i = 1; i <= m; ++i) {
        const double li = static_cast<float>(w.lambda[i]);
        for (int j = i + 1; j <= m; ++j) {
            const double lj = static_cast<float>(w.lambda[j]);
            bias += static_cast<float>(pairFactor * li * lj);
        }
    }
    epsilon = s1 * s1 / s2 / static_cast<float>(m);
    g1 = bias;
    return Sphericity::Computed;
}

namespace {
void JudgeStructure(const numerics::Matrix& s, double& epsilon, double& g1, Sphericity* status) {
    const Sphericity outcome = GreenhouseGeisser(s, state().NumWithinLevels, epsilon, g1);
    if (status) *status = outcome;
}
}  // namespace

double CompSymmEpsilon(double k, double sd, double rho, double& epsilon, double& g1,
                       numerics::Matrix& s, Sphericity* status) {
    const int n = BeginStructure(k, s);
    const double v = sd * sd;
    for (int i = 1; i <= n; ++i) {
        s(i, i) = v;
        for (int j = i + 1; j <= n; ++j) s(i, j) = s(j, i) = v * rho;
    }
    JudgeStructure(s, epsilon, g1, status);
    return g1;
}

double AutocorrEpsilon(double k, double sd, double rho, double& epsilon, double& g1,
                       numerics::Matrix& s, Sphericity* status) {
    const int n = BeginStructure(k, s);
    const double v = sd * sd;
    for (int i = 1; i <= n; ++i) {
        double power = 1;  // rho^0 = 1 on the diagonal, also for rho = 0
        for (int j = i; j <= n; ++j) {
            s(i, j) = s(j, i) = power * v;
            power *= rho;
        }
    }
    const double sdWithin = WithinSdOfLevels(s, n);
    JudgeStructure(s, epsilon, g1, status);
    return sdWithin;
}

double WithinErrorSD(const numerics::Matrix& s) {
    return WithinSdOfLevels(s, s.Rows());
}

double QuadraticForm(const std::vector<double>& x, const numerics::Matrix& a) {
    const int n = static_cast<int>(x.size()) - 1;
    state().NumWithinLevels = n;
    if (n < 1 || a.Rows() < n || a.Cols() < n) return 0;
    float total = 0;
    for (int i = 1; i <= n; ++i) {
        float y = 0;
        for (int j = 1; j <= n; ++j) y += static_cast<float>(x[j] * a(j, i));
        total += y * static_cast<float>(x[i]);
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// The options panel of the one-group repeated-measures and multivariate tests

void UpdateOptions() {
    const DimGlob& g = DIMGLOB;
    // The F (T2) test runs two-sided; one-sided and equivalence tests only for a combination.
    if (DIMGNRL::CheckStateNow(0) == 0) {
        DIMGNRL::EnableOptGroup(0);
        DIMGNRL::DisableOneSided();
        DIMGNRL::DisableTwoOneSided();
        DIMGNRL::EnableLeftTail(false);
    } else {
        DIMGNRL::DisableOptGroup(0);
        DIMGNRL::EnableTailOption(0, true);
        DIMGNRL::EnableTailOption(2, true);
        DIMGNRL::EnableLeftTail(true);
    }
    // Test 12: a contrast under compound symmetry, a linear combination under the other structures.
    if (g.NoOfOptGroups == 2 && g.NoOfChecks >= 1) {
        const int structure = DIMGNRL::GroupChoiceInFrame(1);
        DIMGLOB.CheckId[0] =
            structure == 1 || structure == 2 ? kLinearCombinationBox : kContrastBox;
        DIMGNRL::CaptionCheck(0);
    }
    // The covariance matrix is entered only where no structure is assumed.
    if (g.NoOfChecks >= 2)
        DIMGNRL::EnableCheck(1, g.NoOfOptGroups == 0 || DIMGNRL::GroupChoiceInFrame(1) == 2);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1W.CheckTable", &CheckTable);
}

}  // namespace TESTANOVAREPMEAS1W
