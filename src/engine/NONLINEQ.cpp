// Levenberg-Marquardt for a square system with bounds (see NONLINEQ.h). The work lives in locals:
// a call is self-contained and could run inside another.

#include "engine/NONLINEQ.h"

#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"

namespace NONLINEQ {

namespace {

constexpr double kStartDamping = 0.001;
constexpr double kMaxDamping = 1000000.0;
constexpr double kRelativeChange = 0.00001;
constexpr double kSolvedSumOfSquares = 1e-16;
constexpr double kSmallEigenvalue = 0.000001;
constexpr int kMaxSweeps = 10;

using numerics::Matrix;

struct System {
    int n;
    const ResidualFn& residual;
    std::vector<double>& params;
    int32_t fnId;

    double F(int k, const std::vector<double>& x) const {
        double f = 0;
        residual(k, x, f, params, fnId);
        return f;
    }
    double SumOfSquares(const std::vector<double>& x) const {
        double s = 0;
        for (int k = 1; k <= n; ++k) {
            const double f = F(k, x);
            s += f * f;
        }
        return s;
    }
};

// One-sided Jacobi rotations (Hestenes) of the columns of U until n(n - 1)/2 successive pairs are
// orthogonal within tol and ordered by length, or 10 sweeps; then W(j) = length of column j and
// the columns are normalised: the eigenvalues and eigenvectors of the matrix U started from.
void JacobiEigen(int n, double tol, Matrix& U, std::vector<double>& W) {
    const int pairs = n * (n - 1) / 2;
    int remaining = pairs;
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        for (int j = 1; j < n; ++j) {
            for (int k = j + 1; k <= n; ++k) {
                double p = 0, q = 0, r = 0;
                for (int i = 1; i <= n; ++i) {
                    p += U(i, j) * U(i, k);
                    q += U(i, j) * U(i, j);
                    r += U(i, k) * U(i, k);
                }
                const double root = std::sqrt(q * r);
                const double c = root == 0 ? 0 : std::fabs(p) / root;
                if (c <= tol && q >= r) {
                    --remaining;
                    continue;
                }
                const double a = 2 * p, b = q - r;
                double cos2, sin2;
                if (std::fabs(a) <= std::fabs(b)) {
                    const double t = std::fabs(a / b);
                    cos2 = 1 / std::sqrt(t * t + 1);
                    sin2 = t * cos2;
                } else {
                    const double t = std::fabs(b / a);
                    sin2 = 1 / std::sqrt(t * t + 1);
                    cos2 = t * sin2;
                }
                double cs = std::sqrt((cos2 + 1) / 2);
                double sn = sin2 / (2 * cs);
                if (b < 0) std::swap(cs, sn);
                if (a < 0) sn = -sn;
                for (int i = 1; i <= n; ++i) {
                    const double uj = U(i, j);
                    U(i, j) = cs * uj + sn * U(i, k);
                    U(i, k) = cs * U(i, k) - sn * uj;
                }
                remaining = pairs;
            }
        }
        if (remaining <= 0) break;
    }
    for (int j = 1; j <= n; ++j) {
        double len = 0;
        for (int i = 1; i <= n; ++i) len += U(i, j) * U(i, j);
        W[j] = std::sqrt(len);
        if (W[j] != 0)
            for (int i = 1; i <= n; ++i) U(i, j) /= W[j];
    }
}

}  // namespace

void SolveLM(int n, int maxIter, double tol, const std::vector<double>& start,
             const std::vector<double>& upper, const std::vector<double>& lower,
             std::vector<double>& result, int& iterations, std::vector<double>& params,
             int32_t fnId, const ResidualFn& residual) {
    iterations = 0;
    if (n < 1 || residual == nullptr) return;
    const System sys{n, residual, params, fnId};
    const auto size = static_cast<std::size_t>(n) + 1;

    std::vector<double> X(size), Xprev(size), Xt(size), Xshift(size), G(size), B(size), D(size),
        W(size);
    Matrix H(n, n), U(n, n), A(n, n);
    for (int i = 1; i <= n; ++i) X[i] = Xprev[i] = start[i];
    double lambda = kStartDamping;
    double S = sys.SumOfSquares(X);
    double Sprev = S;

    bool accepted = false;
    bool notDone = true;
    do {
        accepted = false;
        bool ok = true;
        H = Matrix(n, n);
        std::fill(B.begin(), B.end(), 0.0);

        // The normal matrix J'J and the gradient J'f, one equation at a time.
        for (int k = 1; k <= n; ++k) {
            for (int i = 1; i <= n; ++i) {
                const double d = X[i] == 0 ? 0.01 : 0.01 * X[i];
                Xshift = X;
                Xshift[i] = X[i] + d;
                const double up = sys.F(k, Xshift);
                Xshift[i] = X[i] - d;
                const double down = sys.F(k, Xshift);
                G[i] = (up - down) / 2 / d;
            }
            const double f0 = sys.F(k, X);
            if (DIMGLOB.AbortFlag) return;
            for (int i = 1; i <= n; ++i) {
                for (int j = i; j <= n; ++j) H(i, j) += G[i] * G[j];
                B[i] += G[i] * f0;
            }
        }
        for (int i = 1; i <= n; ++i) {
            D[i] = std::sqrt(H(i, i));
            if (D[i] == 0) ok = false;
            for (int j = 1; j < i; ++j) H(i, j) = H(j, i);
        }
        if (ok) {
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) U(i, j) = H(i, j) / D[i] / D[j];
            JacobiEigen(n, tol, U, W);
        }
        ++iterations;

        if (ok && lambda <= kMaxDamping) {
            do {
                for (int i = 1; i <= n; ++i) {
                    for (int j = 1; j <= n; ++j) {
                        double a = 0;
                        for (int k = 1; k <= n; ++k) {
                            if (lambda > 0 || W[k] > kSmallEigenvalue)
                                a += U(i, k) * U(j, k) / D[i] / D[j] / (W[k] + lambda);
                        }
                        A(i, j) = a;
                    }
                }
                bool inside = true;
                for (int i = 1; i <= n; ++i) {
                    double step = 0;
                    for (int j = 1; j <= n; ++j) step += A(i, j) * B[j];
                    Xt[i] = X[i] - step;
                    if (!(lower[i] < Xt[i] && Xt[i] < upper[i])) inside = false;
                }
                if (inside) {
                    const double St = sys.SumOfSquares(Xt);
                    if (St < S) {
                        accepted = true;
                        Sprev = S;
                        S = St;
                        lambda /= 100;
                        Xprev = X;
                        X = Xt;
                    }
                }
                lambda *= 10;
            } while (!accepted && lambda <= kMaxDamping);
        }

        notDone = false;
        for (int i = 1; i <= n; ++i)
            if (X[i] != 0 && std::fabs(1 - Xprev[i] / X[i]) > kRelativeChange) notDone = true;
        if (Sprev < kSolvedSumOfSquares) {
            notDone = false;
        } else if (std::fabs(1 - Sprev / (S + 0.000001)) > kRelativeChange) {
            notDone = true;
        }
    } while (iterations != maxIter && accepted && notDone);

    if (result.size() < size) result.resize(size);
    for (int i = 1; i <= n; ++i) result[i] = X[i];
}

}  // namespace NONLINEQ
