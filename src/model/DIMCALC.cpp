#include "model/DIMCALC.h"

#include "model/DIMGLOB.h"

namespace DIMCALC {

void SetHelpKey() {
    DimGlob& g = DIMGLOB;
    // Computed in 32-bit integers (test 405 gives 4,052,200), kept in single precision.
    int32_t key = g.NoOfSamples * 1000 + g.NoOfTails * 100;
    if (g.IsTestAnalysis)
        key += g.TestNo * 10000;
    else
        key += g.DistrParNo * 10000 + (g.ParVariant + 1) * 10 + g.ProcedureKind;
    g.HelpContext = static_cast<float>(key);
}

}  // namespace DIMCALC
