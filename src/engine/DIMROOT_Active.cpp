// The root search of the active analysis, apart from the search itself: it reaches the test's
// Evaluate through the role dispatcher, which the numerical kernels must not link.
#include "dispatch/SELLIST.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"

namespace DIMROOT {

namespace {

double RootObjective(double trial) {
    DIMGLOB.ParValue[DIMGLOB.CalcParPos] = trial;
    return SELLIST::Evaluate();
}

}  // namespace

void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx) {
    ZeroIn(a, b, tol, maxIter, iter, x, fx, RootObjective);
}

bool ZeroInFrom(double a, double b, double start, double tol, int maxIter, int& iter, double& x,
                double& fx) {
    return ZeroInFrom(a, b, start, tol, maxIter, iter, x, fx, RootObjective);
}

Outcome Solve(double a, double b, double tol) {
    return Solve(a, b, tol, SearchMaxIter, RootObjective);
}

std::optional<Outcome> SolveFrom(double a, double b, double start, double tol) {
    return SolveFrom(a, b, start, tol, SearchMaxIter, RootObjective);
}

}  // namespace DIMROOT
