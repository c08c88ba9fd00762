#include "tests/means/TESTANOVALATINREPLRAND.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOVALATINREPL.h"
#include "tests/means/TESTANOVARANDBLOCK.h"

namespace TESTANOVALATINREPLRAND {

namespace {

constexpr int kSquareSize = 270;
constexpr int kContrastCheck = 10;

// With the square as a block a square of size 2 leaves no error degrees of freedom; the power
// equation then has no test (power 0), so a search over the size goes on to larger squares.
double ErrorDf(double k, double r) {
    return r * (k - 1) * (k - 2);
}

}  // namespace

void Setup() {
    TESTANOVARANDBLOCK::Setup();
    // No contrast: the box is cleared (so only the two-sided F test remains) and not shown.
    DIMGLOB.CheckValue[kContrastCheck] = 0;
    TESTANOV::OneWayOptions(false, false);
    DIMGLOB.NoOfChecks = 0;
}

void SetParList() {
    State& st = state();
    st.EffectOption = DIMGNRL::ShownGroupChoice(0);
    TESTANOVALATINREPL::ListLatinRows(st.EffectOption, 0, kSquareSize, true);
}

bool CheckInput() {
    return TESTANOVALATINREPL::CheckContrast(0);
}

void SetBounds(double& lo, double& hi) {
    TESTANOVALATINREPL::SetBoundsCore(lo, hi, 0, 0);
}

double Evaluate() {
    State& st = state();
    const TESTANOVALATINREPL::LatinDesign x = TESTANOVALATINREPL::ReadLatinDesign(0, true);
    st.NoOfSquares = x.r;
    return TESTANOVALATINREPL::PowerLatin(x, st.EffectOption, 0, ErrorDf(x.k, x.r));
}

bool ParFromTable(int& row) {
    State& st = state();
    return TESTANOVALATINREPL::EditLatinMeans(row, kSquareSize, 2, 0, st.GridLevels, st.GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(0);
}

double TableValue() {
    return TESTANOV::GridMeansSD(0);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVALATINREPLRAND.TableValue", &TableValue);
}

}  // namespace TESTANOVALATINREPLRAND
