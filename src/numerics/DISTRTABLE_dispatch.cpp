// The switch from a distribution index to the routines of the distribution library.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"

namespace DISTRTABLE {

namespace {

using DIMGNRL::kNoSolution;  // also a density the graph leaves out

// Interval starts and hazards of the piecewise-exponential grid being edited (one row per
// interval): cuts(i - 1) the start of interval i (cell (i, 1)), cuts(n) = 99999 (the last interval
// is open); hazards(i) of group 1 (which = 2: cell (i, 2)) or of group 2 (which = 3: cell (i, 3) as
// a value, a difference or a ratio to cell (i, 2), by the choice of the first option group).
// Reread on every call.
void PiecewiseFromGrid(double which, std::vector<double>& cuts, std::vector<double>& hazards) {
    const DimGlob& g = DIMGLOB;
    const int n = std::max(g.GridCells.Rows(), 0);
    cuts.assign(static_cast<std::size_t>(n) + 1, 0.0);
    hazards.assign(static_cast<std::size_t>(n) + 1, 0.0);
    auto cell = [&](int r, int c) -> double {
        if (r > g.GridCells.Rows() || c > g.GridCells.Cols()) return 0.0;
        return DIMGNRL::ValLocale(g.GridCells(r, c));
    };
    const int form = g.OptGroupValue[static_cast<std::size_t>(g.OptGroupId[0])];
    for (int i = 1; i <= n; ++i) {
        cuts[i - 1] = cell(i, 1);
        if (which == 2) {
            hazards[i] = cell(i, 2);
        } else if (which == 3) {
            hazards[i] = DIMGNRL::CombineShift(static_cast<float>(cell(i, 2)),
                                               static_cast<float>(cell(i, 3)), form);
        }
    }
    cuts[n] = kNoSolution;
}

}  // namespace

double DistrCdf(double x, double p1, double p2, int index) {
    using namespace PROBDIST;
    const double z = (x - p1) / p2;
    switch (index) {
        case 0:
            return UniformCdf(z);
        case 1:
            return NormalCdf(z);
        case 2:
            return ExponentialCdf(z);
        case 3:
            return LaplaceCdf(z);
        case 4:
            return CauchyCdf(z);
        case 5:
            return WeibullCdf(x, p2, p1);
        case 6:
            return LogisticCdf(z);
        case 7: {
            std::vector<double> cuts, hazards;
            PiecewiseFromGrid(p1, cuts, hazards);
            if (cuts.size() < 2) return 0.0;
            return PiecewiseExpCdf(x, cuts, hazards);
        }
        case 8:
            return LognormalCdf(x, p1, p2);
        case 9:
            return ExtremeValueCdf(z);
        case 10:
            return GammaCdf(x, p2, p1);
        case 15:
            return ChiSquareCdf(x, p1);
        default:
            return 0.0;
    }
}

double DistrPdf(double x, double p1, double p2, int index, double previousX) {
    using namespace PROBDIST;
    const double z = (x - p1) / p2;
    double f = 0.0;
    switch (index) {
        case 0:
            f = UniformPdf(z) / p2;
            break;
        case 1:
            f = NormalPdf(z) / p2;
            break;
        case 2:
            f = x <= p1 ? kNoSolution : ExponentialPdf(z) / p2;
            break;
        case 3:
            f = LaplacePdf(z) / p2;
            break;
        case 4:
            f = CauchyPdf(z) / p2;
            break;
        case 5:
            f = WeibullPdf(x, p2, p1);
            break;
        case 6:
            f = LogisticPdf(z) / p2;
            break;
        case 7: {
            std::vector<double> cuts, hazards;
            PiecewiseFromGrid(p1, cuts, hazards);
            if (cuts.size() >= 2) f = PiecewiseExpPdf(x, cuts, hazards, previousX);
            break;
        }
        case 8:
            f = LognormalPdf(x, p1, p2);
            break;
        case 9:
            f = ExtremeValuePdf(z) / p2;
            break;
        case 10:
            f = GammaPdf(x, p2, p1);
            break;
        case 15:
            f = GroupSeq::ChiSquarePdf(x, p1);
            break;
        default:
            break;
    }
    return static_cast<float>(f) <= 1e-5f ? kNoSolution : f;
}

double IntervalFailureProb(int k, double len, double a, double b) {
    using namespace PROBDIST;
    const double start = (k - 1) * len, end = k * len;
    switch (DIMGLOB.ShiftDistr) {
        case 5: {
            // (F(end) - F(start)) / (1 - F(start)) = 1 - S(end) / S(start), from the cumulative
            // hazards: exact also where F(start) rounds to 1.
            if (!(a > 0)) return 0.0;
            const double hazard = std::pow(end / a, b) - std::pow(start / a, b);
            return std::isnan(hazard) ? 0.0 : -std::expm1(-hazard);
        }
        case 8: {
            const double m = std::log(a), s = 1 / b;
            const double f0 = LognormalCdf(start, m, s);
            if (f0 >= 1) return 0.0;
            return std::max(0.0, (LognormalCdf(end, m, s) - f0) / (1 - f0));
        }
        case 10: {
            // Unconditional: the incomplete gamma function between the ends in units of the
            // scale, each held within [1e-5, 99].
            const double lo = std::max(1e-5, std::min(99.0, start / a));
            const double hi = std::max(1e-5, std::min(99.0, end / a));
            if (lo == hi) return 0.0;
            return std::min(GammaCdf(hi, 1, b) - GammaCdf(lo, 1, b), 0.99999);
        }
        default:
            return 0.0;
    }
}

}  // namespace DISTRTABLE
