#include "tests/proportions/TESTPAIRBIN.h"

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "tests/proportions/TESTMCN.h"

namespace TESTPAIRBIN {

namespace {

constexpr int kContCorrBox = 1, kUnrestrictedBox = 30, kScoreBox = 27;

}  // namespace

int Variant() {
    return DIMGNRL::IsEquivalence() ? 2 : 1;
}

void Setup() {
    DIMGNRL::PresetOneSample();
    TESTMCN::LayOutPairedGroups();
    DIMGNRL::ShowChecks({kContCorrBox, kUnrestrictedBox, kScoreBox});
}

void SetParList() {
    TESTMCN::PairedSetParList(Variant());
}

bool CheckInput() {
    if (Variant() == 1) return TESTMCN::PairedCheckInput(1);
    // The order of the limits is checked whatever the core's checks said.
    const bool core = TESTMCN::PairedCheckInput(2);
    const bool ordered = CHECKSEARCH::CheckParLimitsPrev(3);
    return core && ordered;
}

void SetBounds(double& lo, double& hi) {
    TESTMCN::PairedSetBounds(lo, hi, Variant());
    if (Variant() == 2) CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

double Evaluate() {
    return TESTMCN::PairedEvaluate(Variant());
}

void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
               double& rightLimit) {
    TESTMCN::SimParamsInto(h0Cells, h1Cells, leftLimit, rightLimit, Variant());
}

void Register() {
    SELLIST::RegisterProcedure("TESTPAIRBIN.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTPAIRBIN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTPAIRBIN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTPAIRBIN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTPAIRBIN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTPAIRBIN.SimParams", &SimParams);
}

}  // namespace TESTPAIRBIN
