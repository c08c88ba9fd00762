#pragma once

// Applying the options of an analysis.
namespace DIMCALC {

// The help topic of the analysis's parameters: TestNo x 10000 + NoOfSamples x 1000 +
// NoOfTails x 100 for a test; DistrParNo x 10000 + NoOfSamples x 1000 + NoOfTails x 100 +
// (ParVariant + 1) x 10 + ProcedureKind for a Distribution Parameters problem. Into HelpContext.
void SetHelpKey();

}  // namespace DIMCALC
