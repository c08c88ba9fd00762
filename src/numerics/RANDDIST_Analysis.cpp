// The designed forms of the generators on the working copy's sample buffers, apart from the
// generators themselves: the numerical kernels take the buffer as an argument.
#include "model/DIMGLOB.h"
#include "numerics/RANDDIST.h"

namespace RANDDIST {

// The argument makes overload resolution pick the kernel that takes a buffer. Wrapper and kernel
// share a name throughout, so a call without the buffer would select the wrapper itself and
// recurse without end.
void RandUniform() {
    RandUniform(DIMGLOB.RandBuf);
}
void RandCentredUniform() {
    RandCentredUniform(DIMGLOB.RandBuf);
}
void RandNormal() {
    RandNormal(DIMGLOB.RandBuf);
}
void RandExponential() {
    RandExponential(DIMGLOB.RandBuf);
}
void RandLaplace() {
    RandLaplace(DIMGLOB.RandBuf);
}
void RandCauchy() {
    RandCauchy(DIMGLOB.RandBuf);
}
void RandLogistic() {
    RandLogistic(DIMGLOB.RandBuf);
}
void RandExtremeValue() {
    RandExtremeValue(DIMGLOB.RandBuf);
}
// The kernel's bool goes back unchanged, here and in the lognormal and gamma forms; the void forms
// give the caller nothing to test.
bool RandWeibull(float shape) {
    return RandWeibull(DIMGLOB.RandBuf, shape);
}
bool RandLognormal(float p) {
    return RandLognormal(DIMGLOB.RandBuf, p);
}
bool RandGamma(float shape) {
    return RandGamma(DIMGLOB.RandBuf, shape);
}
void RandChiSquare(float df) {
    RandChiSquare(DIMGLOB.RandBuf, df);
}
void RandPiecewiseExp(const std::vector<double>& cuts, const std::vector<double>& hazards) {
    RandPiecewiseExp(DIMGLOB.RandBuf, cuts, hazards);
}
void RandBinomial(int32_t n, float p) {
    RandBinomial(DIMGLOB.RandBuf, n, p);
}
void RandHypergeom(int32_t popSize, int32_t n, float p) {
    RandHypergeom(DIMGLOB.RandBuf, popSize, n, p);
}
void RandPoisson(float mu) {
    RandPoisson(DIMGLOB.RandBuf, mu);
}
void RandCategory(int32_t n, const std::vector<double>& probs) {
    RandCategory(DIMGLOB.RandBuf, n, probs);
}
// Unlike the other forms, this one hands over two buffers, so code that keeps data in RandBuf2 has
// to reckon with this call as well.
void RandBivariateNormal(float rho) {
    RandBivariateNormal(DIMGLOB.RandBuf, DIMGLOB.RandBuf2, rho);
}
void RandMultiNormal(const numerics::Matrix& factor, const numerics::MatrixSng& means) {
    RandMultiNormal(DIMGLOB.RandBuf, factor, means);
}

}  // namespace RANDDIST
