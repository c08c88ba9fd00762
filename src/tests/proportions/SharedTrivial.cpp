#include "tests/proportions/SharedTrivial.h"

namespace TESTCA {

bool CheckInput() {
    return true;
}

}  // namespace TESTCA

namespace TESTWSIGN {

bool CheckTable(int&, int&, SELLIST::GridCellArray&) {
    return true;
}

}  // namespace TESTWSIGN

namespace TESTSTUMAX {

void SetBounds(double&, double&) {}

}  // namespace TESTSTUMAX

namespace SharedTrivial {

void Register() {
    SELLIST::RegisterProcedure("TESTCA.CheckInput", &TESTCA::CheckInput);
    SELLIST::RegisterProcedure("TESTWSIGN.CheckTable", &TESTWSIGN::CheckTable);
    SELLIST::RegisterProcedure("TESTSTUMAX.SetBounds", &TESTSTUMAX::SetBounds);
}

}  // namespace SharedTrivial
