#include "model/DIMGLOB.h"

// The object alone, so that the numerical kernels which read or write the working copy (the abort
// flag, the sample buffers) link without start-up; ResetDimGlob lives in DIMGLOB_Reset.cpp.
DimGlob DIMGLOB;
