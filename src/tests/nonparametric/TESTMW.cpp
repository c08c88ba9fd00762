#include "tests/nonparametric/TESTMW.h"

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"

namespace TESTMW {

bool IsContinuous = true;

namespace {

constexpr int kSize2FormGroup = 2;

}  // namespace

void ResetModuleState() {
    IsContinuous = true;
}

void Setup() {
    IsContinuous = true;
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kSize2FormGroup});
}

void Register() {
    SELLIST::RegisterProcedure("TESTMW.Setup", &Setup);
}

}  // namespace TESTMW
