#include "tests/means/TESTLSTU.h"

#include "tests/means/TESTSTUD.h"

namespace TESTLSTU {

void Setup() {
    TESTSTUD::Setup();
}

void SetParList() {
    TESTSTUD::SetParList();
}

bool CheckInput() {
    return TESTSTUD::CheckInput();
}

void SetBounds(double& lo, double& hi) {
    TESTSTUD::SetBounds(lo, hi);
}

double Evaluate() {
    return TESTSTUD::Evaluate();
}

}  // namespace TESTLSTU
