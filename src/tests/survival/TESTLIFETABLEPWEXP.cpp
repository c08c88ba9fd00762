#include "tests/survival/TESTLIFETABLEPWEXP.h"

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"

namespace TESTLIFETABLEPWEXP {

void EnsureIntervalGrid(int& k) {
    DimGlob& g = DIMGLOB;
    int row = g.ParOrder[k + 3];
    if (!SELLIST::ParFromTable(row)) {
        g.AbortFlag = true;
        return;
    }
    SELLIST::TableValue();  // its value is not used; an empty cell sets AbortFlag
    if (g.AbortFlag) return;
    g.TableDerived = true;
    g.GridText = "";
}

}  // namespace TESTLIFETABLEPWEXP
