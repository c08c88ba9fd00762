#include "model/DIMGLOB.h"

#include "model/StartUp.h"

DimGlob DIMGLOB;

void ResetDimGlob() {
    DIMGLOB = DimGlob{};
    StartUp::PrepareWorkingCopy();
}
