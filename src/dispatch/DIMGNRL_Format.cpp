#include "dispatch/DIMGNRL_Format.h"

#include <cmath>

namespace DIMGNRL {

std::string ValueFormat(double x) {
    const float single = static_cast<float>(x);
    if (single - std::floor(single) == 0) return "0";  // a whole number as a single
    const double a = std::fabs(x);
    if (a < 5e-6) return "0";
    if (a < 1) return "0.0####";
    if (a < 10) return "0.0###";
    if (a < 100) return "0.0##";
    if (a < 1000) return "0.0#";
    if (a < 10000) return "0.0";
    return "0";
}

std::string AxisLabelFormat(int n, float lo, float hi) {
    const float step = (hi - lo) / static_cast<float>(n);
    struct Row {
        float atLeast;
        const char* mask;
    };
    static constexpr Row rows[] = {
        {100.0f, "#########0 "},   {1.0f, "#######0.0 "},      {0.1f, "######0.00 "},
        {0.01f, "#####0.000 "},    {0.001f, "####0.0000 "},    {0.0001f, "###0.00000 "},
        {0.00001f, "##0.000000 "}, {0.000001f, "#0.0000000 "},
    };
    for (const Row& r : rows)
        if (step >= r.atLeast) return r.mask;
    return "0.00000000 ";
}

std::string RepeatText(int n, std::string_view piece) {
    std::string out;
    if (n < 1) return out;
    out.reserve(piece.size() * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) out.append(piece);
    return out;
}

}  // namespace DIMGNRL
