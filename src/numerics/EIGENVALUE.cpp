#include "numerics/EIGENVALUE.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace EIGENVALUE {

namespace {

// Convergence constant of the QR iteration (the machine precision of the original routines).
constexpr double kMachEps = 2.22e-16;
constexpr int kMaxIterations = 30;  // per eigenvalue
constexpr double kRadix = 16.0;

// A complex matrix held as two real arrays sharing one layout: element (i, j) at i + j * ld.
struct ComplexMatrix {
    double* re;
    double* im;
    std::size_t ld;
    double& R(int i, int j) const { return re[static_cast<std::size_t>(i) + j * ld]; }
    double& I(int i, int j) const { return im[static_cast<std::size_t>(i) + j * ld]; }
};

// Work storage of one call, one per thread; kept between calls only to spare the allocations.
thread_local std::vector<double> imagPart;          // imaginary part of the matrix, zero at entry
thread_local std::vector<double> eigenImag;         // imaginary parts of the eigenvalues
thread_local std::vector<double> balanceRec;        // exchange index outside low..igh, scale inside
thread_local std::vector<double> houseRe, houseIm;  // Householder vectors of the Hessenberg step

double Modulus(double re, double im) {
    return std::sqrt(re * re + im * im);
}

// Balancing (cbal): permutes rows and columns that isolate eigenvalues to the ends, then
// scales rows and columns of low..igh by powers of 16 until a sweep changes nothing.
void Balance(int n, const ComplexMatrix& a, int& low, int& igh, std::vector<double>& rec) {
    int k = 1;
    int l = n;
    auto exchange = [&](int j, int m) {
        rec[m] = j;
        if (j == m) return;
        for (int i = 1; i <= l; ++i) {
            std::swap(a.R(i, j), a.R(i, m));
            std::swap(a.I(i, j), a.I(i, m));
        }
        for (int i = k; i <= n; ++i) {
            std::swap(a.R(j, i), a.R(m, i));
            std::swap(a.I(j, i), a.I(m, i));
        }
    };
    // Rows whose off-diagonal part (in columns 1..l) is zero isolate an eigenvalue: push down.
    for (bool found = true; found;) {
        found = false;
        for (int j = l; j >= 1; --j) {
            bool isolated = true;
            for (int i = 1; i <= l && isolated; ++i)
                if (i != j && (a.R(j, i) != 0.0 || a.I(j, i) != 0.0)) isolated = false;
            if (!isolated) continue;
            exchange(j, l);
            if (l == 1) {
                low = k;
                igh = l;
                return;
            }
            --l;
            found = true;
            break;
        }
    }
    // Columns whose off-diagonal part (in rows k..l) is zero: push left.
    for (bool found = true; found;) {
        found = false;
        for (int j = k; j <= l; ++j) {
            bool isolated = true;
            for (int i = k; i <= l && isolated; ++i)
                if (i != j && (a.R(i, j) != 0.0 || a.I(i, j) != 0.0)) isolated = false;
            if (!isolated) continue;
            exchange(j, k);
            ++k;
            found = true;
            break;
        }
    }
    for (int i = k; i <= l; ++i) rec[i] = 1.0;
    const double radix2 = kRadix * kRadix;
    for (bool rescaled = true; rescaled;) {
        rescaled = false;
        for (int i = k; i <= l; ++i) {
            double c = 0.0;
            double r = 0.0;
            for (int j = k; j <= l; ++j) {
                if (j == i) continue;
                c += std::fabs(a.R(j, i)) + std::fabs(a.I(j, i));
                r += std::fabs(a.R(i, j)) + std::fabs(a.I(i, j));
            }
            if (c == 0.0 || r == 0.0) continue;  // guard against underflow
            // Sums near the overflow threshold would turn the scaling loops into endless ones
            // (inf / 16 stays inf); such a row is left unscaled.
            if (!std::isfinite((c + r) * kRadix * kRadix)) continue;
            double g = r / kRadix;
            double f = 1.0;
            const double s = c + r;
            while (c < g) {
                f *= kRadix;
                c *= radix2;
            }
            g = r * kRadix;
            while (c >= g) {
                f /= kRadix;
                c /= radix2;
            }
            if ((c + r) / f >= 0.95 * s) continue;
            g = 1.0 / f;
            rec[i] *= f;
            rescaled = true;
            for (int j = k; j <= n; ++j) {
                a.R(i, j) *= g;
                a.I(i, j) *= g;
            }
            for (int j = 1; j <= l; ++j) {
                a.R(j, i) *= f;
                a.I(j, i) *= f;
            }
        }
    }
    low = k;
    igh = l;
}

// Reduction of rows and columns low..igh to upper Hessenberg form by unitary similarity
// transformations (corth).
void ReduceToHessenberg(int n, int low, int igh, const ComplexMatrix& a, double* ortr,
                        double* orti) {
    for (int m = low + 1; m <= igh - 1; ++m) {
        double h = 0.0;
        ortr[m] = 0.0;
        orti[m] = 0.0;
        double scale = 0.0;
        for (int i = m; i <= igh; ++i) scale += std::fabs(a.R(i, m - 1)) + std::fabs(a.I(i, m - 1));
        if (scale == 0.0) continue;
        for (int i = igh; i >= m; --i) {
            ortr[i] = a.R(i, m - 1) / scale;
            orti[i] = a.I(i, m - 1) / scale;
            h += ortr[i] * ortr[i] + orti[i] * orti[i];
        }
        double g = std::sqrt(h);
        const double f = Modulus(ortr[m], orti[m]);
        if (f == 0.0) {
            ortr[m] = g;
            a.R(m, m - 1) = scale;
        } else {
            h += f * g;
            g /= f;
            ortr[m] *= 1.0 + g;
            orti[m] *= 1.0 + g;
        }
        // (I - u u* / h) A
        for (int j = m; j <= n; ++j) {
            double fr = 0.0;
            double fi = 0.0;
            for (int i = igh; i >= m; --i) {
                fr += ortr[i] * a.R(i, j) + orti[i] * a.I(i, j);
                fi += ortr[i] * a.I(i, j) - orti[i] * a.R(i, j);
            }
            fr /= h;
            fi /= h;
            for (int i = m; i <= igh; ++i) {
                a.R(i, j) += -fr * ortr[i] + fi * orti[i];
                a.I(i, j) += -fr * orti[i] - fi * ortr[i];
            }
        }
        // (I - u u* / h) A (I - u u* / h)
        for (int i = 1; i <= igh; ++i) {
            double fr = 0.0;
            double fi = 0.0;
            for (int j = igh; j >= m; --j) {
                fr += ortr[j] * a.R(i, j) - orti[j] * a.I(i, j);
                fi += ortr[j] * a.I(i, j) + orti[j] * a.R(i, j);
            }
            fr /= h;
            fi /= h;
            for (int j = m; j <= igh; ++j) {
                a.R(i, j) += -fr * ortr[j] - fi * orti[j];
                a.I(i, j) += fr * orti[j] - fi * ortr[j];
            }
        }
        ortr[m] *= scale;
        orti[m] *= scale;
        a.R(m, m - 1) *= -g;
        a.I(m, m - 1) *= -g;
    }
}

// Principal square root: real part sqrt((|z| + re) / 2), imaginary part sqrt((|z| - re) / 2)
// with the sign of im.
void ComplexSqrt(double re, double im, double& outRe, double& outIm) {
    const double m = Modulus(re, im);
    outRe = std::sqrt((m + re) / 2.0);
    outIm = std::sqrt((m - re) / 2.0);
    if (im < 0.0) outIm = -outIm;
}

// Eigenvalues of the upper Hessenberg matrix h (rows and columns low..igh) by the shifted
// complex QR iteration (comqr): Wilkinson shift from the trailing 2 x 2 block, exceptional
// shifts after 10 and 20 iterations, at most 30 iterations per eigenvalue.
void HessenbergQR(int n, int low, int igh, const ComplexMatrix& h, double* wr, double* wi,
                  int& ierr) {
    ierr = 0;
    // Make the subdiagonal real by a unitary diagonal similarity.
    for (int i = low + 1; i <= igh; ++i) {
        if (h.I(i, i - 1) == 0.0) continue;
        const int ll = std::min(i + 1, igh);
        const double norm = Modulus(h.R(i, i - 1), h.I(i, i - 1));
        const double yr = h.R(i, i - 1) / norm;
        const double yi = h.I(i, i - 1) / norm;
        h.R(i, i - 1) = norm;
        h.I(i, i - 1) = 0.0;
        for (int j = i; j <= igh; ++j) {
            const double si = yr * h.I(i, j) - yi * h.R(i, j);
            h.R(i, j) = yr * h.R(i, j) + yi * h.I(i, j);
            h.I(i, j) = si;
        }
        for (int j = low; j <= ll; ++j) {
            const double si = yr * h.I(j, i) + yi * h.R(j, i);
            h.R(j, i) = yr * h.R(j, i) - yi * h.I(j, i);
            h.I(j, i) = si;
        }
    }
    // Eigenvalues isolated by balancing.
    for (int i = 1; i <= n; ++i) {
        if (i >= low && i <= igh) continue;
        wr[i] = h.R(i, i);
        wi[i] = h.I(i, i);
    }

    double tr = 0.0;
    double ti = 0.0;
    for (int en = igh; en >= low;) {
        for (int its = 0;; ++its) {
            // Look for a single small subdiagonal element.
            int l = en;
            for (; l > low; --l) {
                const double tst = std::fabs(h.R(l - 1, l - 1)) + std::fabs(h.I(l - 1, l - 1)) +
                                   std::fabs(h.R(l, l)) + std::fabs(h.I(l, l));
                if (std::fabs(h.R(l, l - 1)) <= kMachEps * tst) break;
            }
            if (l == en) {  // an eigenvalue found
                wr[en] = h.R(en, en) + tr;
                wi[en] = h.I(en, en) + ti;
                break;
            }
            if (its == kMaxIterations) {
                ierr = en;
                return;
            }

            // Form the shift.
            double sr;
            double si;
            if (its == 10 || its == 20) {
                // Exceptional shift; the element left of the leading 2 x 2 block counts as 0.
                sr = std::fabs(h.R(en, en - 1)) +
                     (en - 2 >= 1 ? std::fabs(h.R(en - 1, en - 2)) : 0.0);
                si = 0.0;
            } else {
                sr = h.R(en, en);
                si = h.I(en, en);
                double xr = h.R(en - 1, en) * h.R(en, en - 1);
                double xi = h.I(en - 1, en) * h.R(en, en - 1);
                if (xr != 0.0 || xi != 0.0) {
                    const double yr = (h.R(en - 1, en - 1) - sr) / 2.0;
                    const double yi = (h.I(en - 1, en - 1) - si) / 2.0;
                    double zr;
                    double zi;
                    ComplexSqrt(yr * yr - yi * yi + xr, 2.0 * yr * yi + xi, zr, zi);
                    if (yr * zr + yi * zi < 0.0) {
                        zr = -zr;
                        zi = -zi;
                    }
                    // x / (y + z)
                    const double dr = yr + zr;
                    const double di = yi + zi;
                    const double d = dr * dr + di * di;
                    const double qr = (xr * dr + xi * di) / d;
                    const double qi = (xi * dr - xr * di) / d;
                    sr -= qr;
                    si -= qi;
                }
            }
            for (int i = low; i <= en; ++i) {
                h.R(i, i) -= sr;
                h.I(i, i) -= si;
            }
            tr += sr;
            ti += si;

            // Reduce to triangle (rows); the rotations are kept in wr, wi(l..en - 1).
            for (int i = l + 1; i <= en; ++i) {
                const double sub = h.R(i, i - 1);
                h.R(i, i - 1) = 0.0;
                const double norm = Modulus(Modulus(h.R(i - 1, i - 1), h.I(i - 1, i - 1)), sub);
                const double xr = h.R(i - 1, i - 1) / norm;
                const double xi = h.I(i - 1, i - 1) / norm;
                wr[i - 1] = xr;
                wi[i - 1] = xi;
                h.R(i - 1, i - 1) = norm;
                h.I(i - 1, i - 1) = 0.0;
                const double s = sub / norm;
                h.I(i, i - 1) = s;
                for (int j = i; j <= en; ++j) {
                    const double yr = h.R(i - 1, j);
                    const double yi = h.I(i - 1, j);
                    const double zr = h.R(i, j);
                    const double zi = h.I(i, j);
                    h.R(i - 1, j) = xr * yr + xi * yi + s * zr;
                    h.I(i - 1, j) = xr * yi - xi * yr + s * zi;
                    h.R(i, j) = xr * zr - xi * zi - s * yr;
                    h.I(i, j) = xr * zi + xi * zr - s * yi;
                }
            }
            si = h.I(en, en);
            if (si != 0.0) {
                const double norm = Modulus(h.R(en, en), si);
                sr = h.R(en, en) / norm;
                si /= norm;
                h.R(en, en) = norm;
                h.I(en, en) = 0.0;
            }
            // Inverse operation (columns).
            for (int j = l + 1; j <= en; ++j) {
                const double xr = wr[j - 1];
                const double xi = wi[j - 1];
                const double s = h.I(j, j - 1);
                for (int i = l; i <= j; ++i) {
                    const double yr = h.R(i, j - 1);
                    double yi = 0.0;
                    const double zr = h.R(i, j);
                    const double zi = h.I(i, j);
                    if (i != j) {
                        yi = h.I(i, j - 1);
                        h.I(i, j - 1) = xr * yi + xi * yr + s * zi;
                    }
                    h.R(i, j - 1) = xr * yr - xi * yi + s * zr;
                    h.R(i, j) = xr * zr + xi * zi - s * yr;
                    h.I(i, j) = xr * zi - xi * zr - s * yi;
                }
            }
            if (si != 0.0) {
                for (int i = l; i <= en; ++i) {
                    const double yr = h.R(i, en);
                    const double yi = h.I(i, en);
                    h.R(i, en) = sr * yr - si * yi;
                    h.I(i, en) = sr * yi + si * yr;
                }
            }
        }
        --en;
    }
}

}  // namespace

void Eigen(numerics::Matrix& a, std::vector<double>& wr, int& ierr) {
    const int n = a.Rows();
    ierr = 0;
    if (n < 1) return;
    if (a.Cols() < n) {
        ierr = 10 * n;
        return;
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (!std::isfinite(a(i, j))) {
                ierr = n;
                return;
            }
    if (numerics::UBound(wr) < n) wr.resize(static_cast<std::size_t>(n) + 1, 0.0);

    const std::size_t size = a.Stride() * static_cast<std::size_t>(a.Cols() + 1);
    imagPart.assign(size, 0.0);
    eigenImag.assign(static_cast<std::size_t>(n) + 1, 0.0);
    balanceRec.assign(static_cast<std::size_t>(n) + 1, 0.0);
    const ComplexMatrix m{a.data(), imagPart.data(), a.Stride()};

    int low = 1;
    int igh = n;
    Balance(n, m, low, igh, balanceRec);
    houseRe.assign(static_cast<std::size_t>(igh) + 1, 0.0);
    houseIm.assign(static_cast<std::size_t>(igh) + 1, 0.0);
    ReduceToHessenberg(n, low, igh, m, houseRe.data(), houseIm.data());
    HessenbergQR(n, low, igh, m, wr.data(), eigenImag.data(), ierr);
}

}  // namespace EIGENVALUE
