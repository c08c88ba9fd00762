#include "tests/nonparametric/TESTSIEGEL.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTSIEGEL {

void SimTest(int& n1, int& n2, double& t, double& p) {
    const double a = n1, b = n2, n = a + b;
    p = RankFramework::PValue(n1, n2, t, b * (n + 1) / 2, std::sqrt(a * b * (n + 1) / 12));
}

void Register() {
    SELLIST::RegisterProcedure("TESTSIEGEL.SimTest", &SimTest);
}

}  // namespace TESTSIEGEL
