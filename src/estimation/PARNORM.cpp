#include "estimation/PARNORM.h"

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/means/TESTNOR.h"

namespace PARNORM {

namespace {
// The group-sequential design of normal means: the z test's roles.
bool IsNormalDesign() {
    return DIMGLOB.IsTestAnalysis && DIMGLOB.TestNo == 124;
}
}  // namespace

void Setup() {
    if (IsNormalDesign()) TESTNOR::Setup();
}

void SetParList() {
    if (IsNormalDesign()) TESTNOR::SetParList();
}

void SetBounds(double& lo, double& hi) {
    if (IsNormalDesign()) TESTNOR::SetBounds(lo, hi);
}

double Evaluate() {
    if (IsNormalDesign()) return TESTNOR::Evaluate();
    return DIMGNRL::kNoSolution;
}

void Register() {
    SELLIST::RegisterProcedure("PARNORM.Setup", &Setup);
    SELLIST::RegisterProcedure("PARNORM.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARNORM.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARNORM.Evaluate", &Evaluate);
}

}  // namespace PARNORM
