#include "tests/survival/TESTLIFETABLE.h"

#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"

namespace TESTLIFETABLE {

void SimTestPValue(double& z, double& p) {
    p = POWEREQ::NormalProb(z, 0, 1, 0, 0, 0);
}

void Register() {
    SELLIST::RegisterProcedure("TESTLIFETABLE.SimTestPValue", &SimTestPValue);
}

}  // namespace TESTLIFETABLE
