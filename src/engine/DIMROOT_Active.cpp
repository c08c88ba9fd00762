// The root search of the active analysis, apart from the search itself: it reaches the test's
// Evaluate through the role dispatcher, which the numerical kernels must not link.
#include "engine/DIMROOT.h"

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"

namespace DIMROOT {

void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx) {
    auto rootObjective = [](double trial) {
        DIMGLOB.ParValue[DIMGLOB.CalcParPos] = trial;
        return SELLIST::Evaluate();
    };
    ZeroIn(a, b, tol, maxIter, iter, x, fx, rootObjective);
}

}  // namespace DIMROOT
