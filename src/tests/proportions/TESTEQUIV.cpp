#include "tests/proportions/TESTEQUIV.h"

#include <string>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/XOVER2WAY.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTMCN.h"
#include "tests/proportions/TESTPAIRBIN.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTEQUIV {

namespace {

// clang-format off
// Sub-problems.
constexpr int kMeans = 0, kMedians = 1, kProportions = 2, kSurvival = 3, kCrossover = 5;
constexpr int kMeansNI = 7, kMediansNI = 8, kProportionsNI = 9, kSurvivalNI = 10;
constexpr int kPaired = 121, kPairedNI = 122;
// Rows 0 and 1, and the non-inferiority limits by model.
constexpr int kEquivalenceLevel = 321, kNonInferiorityLevel = 22, kWithinLimits = 318;
constexpr int kMeanLimit = 330, kRatioLimit = 319, kDifferenceLimit = 317;
// "T&wo-sided Conf. Interval", always the last box of a non-inferiority analysis; the boxes of the
// t test on the log scale.
constexpr int kTwoSidedBox = 36;
constexpr int kDfBox = 0, kAnovaBox = 5, kSatterthwaiteBox = 16;
// Sidedness buttons.
constexpr int kOneSided = 0, kTwoOneSided = 2;
// clang-format on

bool IsNonInferiority() {
    switch (state().SubProblem) {
        case kMeansNI:
        case kMediansNI:
        case kProportionsNI:
        case kSurvivalNI:
        case kPairedNI:
            return true;
        default:
            return false;
    }
}

// The roles of the sub-problem's model. The survival and crossover models are reached by their
// registered names, and what is not registered is null (Evaluate refuses such a model before it
// reads its rows).
struct Roles {
    SELLIST::SetupProc setup = nullptr;
    SELLIST::SetParListProc setParList = nullptr;
    SELLIST::CheckInputProc checkInput = nullptr;
    SELLIST::SetBoundsProc setBounds = nullptr;
    SELLIST::EvaluateProc evaluate = nullptr;
};

Roles ByName(const std::string& module) {
    return {SELLIST::FindProcedure<SELLIST::SetupProc>(module + ".Setup"),
            SELLIST::FindProcedure<SELLIST::SetParListProc>(module + ".SetParList"),
            SELLIST::FindProcedure<SELLIST::CheckInputProc>(module + ".CheckInput"),
            SELLIST::FindProcedure<SELLIST::SetBoundsProc>(module + ".SetBounds"),
            SELLIST::FindProcedure<SELLIST::EvaluateProc>(module + ".Evaluate")};
}

Roles ModelRoles() {
    switch (state().SubProblem) {
        case kMeans:
        case kMedians:
        case kMeansNI:
            // On the log scale (medians) the t test's procedures work on the logarithms.
            return {&TESTSTUD::Setup, &TESTSTUD::SetParList, &TESTNOR::CheckInput,
                    &TESTSTUD::SetBounds, &TESTSTUD::Evaluate};
        case kMediansNI:
            return {&TESTNOR::Setup, &TESTSTUD::SetParList, &TESTNOR::CheckInput,
                    &TESTSTUD::SetBounds, &TESTSTUD::Evaluate};
        case kProportions:
        case kProportionsNI:
            return {&TESTBIN::Setup, &TESTBIN::SetParList, &TESTBIN::CheckInput,
                    &TESTBIN::SetBounds, &TESTBIN::Evaluate};
        case kPaired:
        case kPairedNI:
            return {&TESTPAIRBIN::Setup, &TESTPAIRBIN::SetParList, &TESTPAIRBIN::CheckInput,
                    &TESTPAIRBIN::SetBounds, &TESTPAIRBIN::Evaluate};
        case kSurvival:
        case kSurvivalNI:
            return ByName("TESTLOGRANK");
        case kCrossover:
            return ByName("TESTBIOEQ");
        default:
            return {};
    }
}

// A model procedure that is not built: the no-solution message and the abort flag, as the
// dispatcher answers any procedure not built.
void RefuseUnbuilt() {
    SELLIST::detail::RefuseUnbuilt();
}

// The box "T&wo-sided Conf. Interval" after the model's boxes, as box `position`.
void AddTwoSidedBox(int position) {
    DIMGLOB.NoOfChecks = position + 1;
    DIMGLOB.CheckId[position] = kTwoSidedBox;
}

}  // namespace

int FirstParameter() {
    DimGlob& g = DIMGLOB;
    if (!IsNonInferiority()) {
        g.ParId[0] = kEquivalenceLevel;
        return 1;
    }
    g.ParId[0] = kNonInferiorityLevel;
    // Where the panel does not offer the two-sided box (the survival model's events and time at
    // risk forms show only "Incidence" and "Medians"), the interval has its one-sided bound: the
    // last box shown is then another one, whose state says nothing of the interval.
    const int last = g.NoOfChecks - 1;
    if (last < 0 || g.CheckId[last] != kTwoSidedBox) return 0;
    return DIMGNRL::ShownCheckState(last);
}

// The samples and the sidedness are chosen first, so that the model lays the panel out for them;
// the choices it does not offer are greyed out afterwards (they are not selected, so nothing
// moves).
void Setup() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.MonteCIWithinLimits = true;
    st.SubProblem = SELLIST::EquivTestIndex();
    const Roles model = ModelRoles();
    auto runModelSetup = [&] {
        if (model.setup != nullptr) model.setup();
    };
    switch (st.SubProblem) {
        case kMeans:
        case kMedians:
        case kProportions:
        case kSurvival:
        case kCrossover:
            if (st.SubProblem != kMeans) DIMGNRL::PresetTwoSamples();
            DIMGNRL::SelectTails(kTwoOneSided);
            runModelSetup();
            DIMGNRL::DisableTwoSided();
            DIMGNRL::DisableOneSided();
            break;
        case kPaired:
            DIMGNRL::PresetOneSample();
            DIMGNRL::SelectTails(kTwoOneSided);
            runModelSetup();
            DIMGNRL::DisableTwoSided();
            DIMGNRL::DisableOneSided();
            break;
        case kMeansNI:
        case kMediansNI:
        case kSurvivalNI:
        case kPairedNI:
        case kProportionsNI:
            if (st.SubProblem == kPairedNI) {
                DIMGNRL::PresetOneSample();
            } else {
                DIMGNRL::PresetTwoSamples();
            }
            DIMGNRL::SelectTails(kOneSided);
            if (st.SubProblem == kMediansNI)
                DIMGNRL::ShowChecks({kDfBox, kAnovaBox, kSatterthwaiteBox});
            runModelSetup();
            // The normal family lays out the sided medians' two groups whatever the Welch box
            // says; the second shape's group follows the box as it does for the means.
            if (st.SubProblem == kMediansNI)
                TESTSTUD::LayOutOptionGroups(TESTSTUD::StoredUnequalSd());
            DIMGNRL::DisableTwoSided();
            DIMGNRL::DisableTwoOneSided();
            if (st.SubProblem == kProportionsNI) {
                // No arc sine: the limit is a difference of proportions.
                g.CheckValue[g.CheckId[1]] = 0;
                DIMGNRL::EnableCheck(1, false);
                AddTwoSidedBox(2);
            } else if (st.SubProblem == kSurvivalNI) {
                // The survival model lays out room for the box in its sample-size form only, and
                // its option clicks keep it there; a set-up (a window switched to again) shows
                // the panel those clicks left.
                const int position = DIMGNRL::InMonteCarloWindow() ? 3 : 4;
                g.CheckId[position] = kTwoSidedBox;
                if (g.NoOfChecks > position) AddTwoSidedBox(position);
            } else {
                AddTwoSidedBox(3);
            }
            break;
        default:
            break;
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const Roles model = ModelRoles();
    if (model.setParList == nullptr) {
        RefuseUnbuilt();
        return;
    }
    model.setParList();
    switch (st.SubProblem) {
        case kMeansNI:
            g.ParId[2] = kMeanLimit;
            break;
        case kMediansNI:
        case kSurvivalNI:
            g.ParId[2] = kRatioLimit;
            break;
        case kProportionsNI:
        case kPairedNI:
            g.ParId[2] = kDifferenceLimit;
            break;
        default:
            break;
    }
    st.ChkTwoSided = FirstParameter();
    g.ParId[1] = kWithinLimits;
}

bool CheckInput() {
    const Roles model = ModelRoles();
    if (model.checkInput == nullptr) {
        RefuseUnbuilt();
        return false;
    }
    return model.checkInput();
}

void SetBounds(double& lo, double& hi) {
    const Roles model = ModelRoles();
    if (model.setBounds == nullptr) {
        RefuseUnbuilt();
        return;
    }
    model.setBounds(lo, hi);
}

POWEREQ::Plan TestPlan(POWEREQ::Plan plan, int twoSided) {
    plan.alpha = (1 - plan.alpha) / (twoSided + 1);
    return plan;
}

double Evaluate() {
    const State& st = state();
    const Roles model = ModelRoles();
    if (model.evaluate == nullptr) return DIMGNRL::kNoSolution;
    const POWEREQ::Plan plan = TestPlan(POWEREQ::CurrentPlan(), st.ChkTwoSided);
    switch (st.SubProblem) {
        case kMeans:
        case kMedians:
        case kMeansNI:
        case kMediansNI: {
            TESTSTUD::Inputs in = TESTSTUD::ReadInputs();
            in.e.plan = plan;
            return TESTSTUD::PowerResidual(in);
        }
        case kProportions:
        case kProportionsNI: {
            TESTBIN::Inputs in = TESTBIN::ReadInputs();
            in.plan = plan;
            return TESTBIN::PowerResidual(in);
        }
        case kPaired:
        case kPairedNI: {
            TESTMCN::Inputs in = TESTMCN::ReadInputs(TESTPAIRBIN::Variant());
            in.plan = plan;
            return TESTMCN::PowerResidual(in);
        }
        case kSurvival:
        case kSurvivalNI: {
            TESTLOGRANK::Inputs in = TESTLOGRANK::ReadInputs();
            in.plan = plan;
            return TESTLOGRANK::PowerResidual(in);
        }
        case kCrossover: {
            XOVER2WAY::Inputs in = TESTBIOEQ::ReadInputs();
            in.plan = plan;
            return XOVER2WAY::PowerResidual(in);
        }
        default:
            return DIMGNRL::kNoSolution;
    }
}

void Register() {
    SELLIST::RegisterProcedure("TESTEQUIV.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTEQUIV.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTEQUIV.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTEQUIV.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTEQUIV.Evaluate", &Evaluate);
    // The simulation driver turns a typed confidence level into the level of the model's one-sided
    // tests by the sides of the interval.
    POWERINT::SetEquivFirstParameter(&FirstParameter);
}

}  // namespace TESTEQUIV
