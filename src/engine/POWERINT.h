#pragma once

// The calculation driver's answers to commands that arrive while a calculation or simulation runs.
namespace POWERINT {

// While a calculation runs (Calculating), asks "Exit Ongoing Calculation?" (Yes/No, No the
// default) and stops it on Yes; returns true in both cases, so the caller drops its command.
// Returns false, and asks nothing, when no calculation runs.
bool ConfirmStopCalculation();

// Stops the running calculation: AbortFlag set, Calculating cleared, the simulation paused.
void StopCalculation();

}  // namespace POWERINT
