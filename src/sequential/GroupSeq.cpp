#include "sequential/GroupSeq.h"

#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/GAMMA0.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmProgress.h"

namespace GroupSeq {

int ProgressCount = 0;

double ChiSquarePdf(double x, double v) {
    if (std::isnan(x) || std::isnan(v)) return x + v;
    if (x <= 0 || x >= 100 || v <= 0) return 0.0;
    const double half = v / 2;
    const double gamma = GAMMA0::GammaFn(half);
    // Above about 338 degrees of freedom Gamma(v/2) overflows: the same density in logarithms.
    if (!std::isfinite(gamma))
        return std::exp((half - 1) * std::log(x) - x / 2 - std::lgamma(half) -
                        half * std::log(2.0));
    return std::pow(x, half - 1) * DIMGNRL::SafeExp(-x / 2) / (gamma * std::pow(2.0, half));
}

void ProgressStart() {
    frmProgress& progress = platform::Instance<frmProgress>();
    progress.Show();
    progress.SetCaption("Calculation of Critical Values");
    progress.pgrProgress.SetMin(0);
    progress.pgrProgress.SetMax(10);
    ProgressCount = 0;
}

bool ProgressTick() {
    platform::DoEvents();
    frmProgress& progress = platform::Instance<frmProgress>();
    if (DIMGLOB.AbortFlag) {
        progress.Unload();
        return true;
    }
    ++ProgressCount;
    if (ProgressCount > platform::CInt(progress.pgrProgress.Max())) ProgressCount = 1;
    progress.pgrProgress.SetValue(ProgressCount);
    return false;
}

}  // namespace GroupSeq
