#include "model/DIMGLOB.h"
#include "model/StartUp.h"

void ResetDimGlob() {
    DIMGLOB = DimGlob{};
    StartUp::PrepareWorkingCopy();
}
