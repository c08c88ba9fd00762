#pragma once

// Round-number axes for the result graphs.
namespace Scale {

// Axis limits for data from lo to hi (lo < hi) that span exactly n equal intervals of a round
// step (1, 2, 5, 10 or 20 times a power of ten, the smallest that fits) and contain lo and hi.
// The data are centred in the n intervals: the free intervals are split below and above (halves to
// even, the extra one below). Single precision throughout, with a tolerance of 0.00002 of a step
// when a limit lies on a multiple of the step.
//   (0, 0.83, 10) -> 0, 1    (0, 0.71, 10) -> -0.1, 0.9    (20, 100, 11) -> 0, 110
//   (0, 237, 10) -> -100, 400    (-3.2, 7.9, 10) -> -8, 12    (1, 9, 9) -> 1, 10
// When even the step 20 leaves more than n intervals (n = 1 with 0 strictly inside the range),
// the limits are lo and hi themselves.
void NiceAxis(float lo, float hi, int n, float& axisLo, float& axisHi);

}  // namespace Scale
