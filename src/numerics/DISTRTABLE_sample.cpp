// Samples of the working copy's chosen distribution, drawn into its sample buffer through the
// generators' working-copy forms (not part of the numerical kernels).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/RANDDIST.h"

namespace DISTRTABLE {

void GenerateSample(int n) {
    DimGlob& g = DIMGLOB;
    g.RandBuf.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    const auto shape = static_cast<float>(g.ShiftPar1);
    switch (g.ShiftDistr) {
        case 0:
            RANDDIST::RandCentredUniform();
            break;
        case 1:
            RANDDIST::RandNormal();
            break;
        case 2:
            RANDDIST::RandExponential();
            break;
        case 3:
            RANDDIST::RandLaplace();
            break;
        case 4:
            RANDDIST::RandCauchy();
            break;
        case 5:
            RANDDIST::RandWeibull(shape);
            break;
        case 6:
            RANDDIST::RandLogistic();
            break;
        case 8:
            if (g.ShiftPar1 == 0) g.ShiftPar1 = 1e-5f;  // the generator divides by it
            RANDDIST::RandLognormal(static_cast<float>(g.ShiftPar1));
            break;
        case 9:
            RANDDIST::RandExtremeValue();
            break;
        case 10:
            RANDDIST::RandGamma(shape);
            break;
        case 15:
            RANDDIST::RandChiSquare(shape);
            break;
        default:
            break;  // piecewise exponential and the discrete families: left at 0
    }
}

void GeneratePiecewise(int n, const std::vector<double>& cuts, const std::vector<double>& hazards) {
    DIMGLOB.RandBuf.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    RANDDIST::RandPiecewiseExp(cuts, hazards);
}

}  // namespace DISTRTABLE
