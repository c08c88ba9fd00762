#include "estimation/PARFINITE.h"

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARFINNOR.h"
#include "estimation/PARHYPER.h"
#include "model/DIMGLOB.h"
#include "tests/categorical/TESTHYPER.h"

namespace PARFINITE {

namespace {

enum Item { kMean = 0, kProportion = 1 };

int ItemOf() {
    return DIMGLOB.ParVariant;
}
int Kind() {
    return DIMGLOB.ProcedureKind;
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneOrTwoSamples();
    if (ItemOf() == kProportion) {
        PARHYPER::Setup();
        return;
    }
    if (ItemOf() != kMean) return;
    if (Kind() == 0)
        PARFINNOR::SetupTest();
    else
        PARFINNOR::SetupEstimate();
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    if (ItemOf() == kProportion) {
        PARHYPER::SetParList();
        return;
    }
    if (ItemOf() != kMean) return;
    if (DIMGNRL::InMonteCarloWindow()) {
        DIMGNRL::RefuseAnalysis("Not Available As Monte Carlo Simulation.");
        return;
    }
    g.EstimTitle = EstimationFrame::TwoSamples() ? "Mean2 - Mean1" : "Mean";
    switch (Kind()) {
        case 0:
            PARFINNOR::SetParListTest();
            break;
        case 1:
            PARFINNOR::SetParListPoint();
            break;
        case 2:
            PARFINNOR::SetParListInterval();
            break;
        default:
            break;
    }
}

bool CheckInput() {
    if (ItemOf() == kProportion) return PARHYPER::CheckInput();
    if (ItemOf() != kMean) return true;
    return Kind() == 0 ? PARFINNOR::CheckInputTest() : PARFINNOR::CheckInputEstimate();
}

void SetBounds(double& lo, double& hi) {
    if (ItemOf() == kProportion) {
        PARHYPER::SetBounds(lo, hi);
        return;
    }
    if (ItemOf() != kMean) return;
    if (Kind() == 0)
        PARFINNOR::SetBoundsTest(lo, hi);
    else
        PARFINNOR::SetBoundsEstimate(lo, hi);
}

double Evaluate() {
    if (ItemOf() == kProportion) return PARHYPER::Evaluate();
    if (ItemOf() != kMean) return 0;
    switch (Kind()) {
        case 0:
            return PARFINNOR::EvaluateTest();
        case 1:
            return PARFINNOR::EvaluatePoint();
        case 2:
            return PARFINNOR::EvaluateInterval();
        default:
            return 0;
    }
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    return ItemOf() == kProportion && TESTHYPER::ExactCountRange(lo, hi, offset, scale);
}

void Register() {
    SELLIST::RegisterProcedure("PARFINITE.Setup", &Setup);
    SELLIST::RegisterProcedure("PARFINITE.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARFINITE.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARFINITE.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARFINITE.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PARFINITE.ExactCountRange", &ExactCountRange);
}

}  // namespace PARFINITE
