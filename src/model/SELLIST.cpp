#include "model/SELLIST.h"

#include <array>
#include <optional>
#include <string>

#include "model/DIMGLOB.h"
#include "model/DIMSETPAR.h"
#include "platform/Runtime.h"

namespace SELLIST {
namespace {

struct CheckRow {
    int Id;
    const char* Caption;  // "&" before the access key
    int Default;          // 1 ticked, 0 not ticked
};

// clang-format off
constexpr CheckRow kChecks[kMaxCheckId + 1] = {
    {0, "&Degrees Of Freedom", 0},
    {1, "&Continuity Correction", 0},
    {2, "Arc Si&ne Transformation", 0},
    {3, "I&ncidence", 0},
    {4, "&Number of Events", 0},
    {5, "&No Of Groups In ANOVA", 0},
    {6, "&Wilcoxon-Mann-Whitney test", 0},
    {7, "&Exact Calculation", 0},
    {8, "&Ordered Categories", 0},
    {9, "&Odds", 0},
    {10, "Analyse &Contrast", 0},
    {11, "Additive &Effects", 1},
    {12, "&Medians", 1},
    {13, "&Random Squares", 0},
    {14, "Analyse Linear &Combination", 0},
    {15, "&Squares As Factor Levels", 0},
    {16, "&Uneq.Std.Dev.Satterthwaite", 0},
    {17, "&Carryover Effect", 0},
    {18, "&Location Shift", 0},
    {19, "&Scale and Location", 0},
    {20, "&Dependent Samples", 0},
    {21, "&Wilcoxon Signed-Rank test", 0},
    {22, "&Use Covariance Matrix", 0},
    {23, "&Odds Ratio", 0},
    {24, "&First Order Approach", 0},
    {25, "&Second Order Approach", 0},
    {26, "&Multinomial Approach", 0},
    {27, "&Score Test", 0},
    {28, "&User Defined Accrual", 0},
    {29, "&Random True H0", 0},
    {30, "&Unrestricted ML", 0},
    {31, "&Serial GateKeeping", 0},
    {32, "&Test of Interaction", 0},
    {33, "&Hazard Ratio", 0},
    {34, "&Parallel GateKeeping", 0},
    {35, "&Total Sample Size", 0},
    {36, "T&wo-sided Conf. Interval", 0},
    {37, "&Overdispersion", 0},
    {38, "&Fixed Interim Times", 0},
    {39, "&Use Var(H1) under H0", 0},
};
// clang-format on

}  // namespace

std::string NormalisedValueText(std::string_view text) {
    std::string s = platform::CStr(platform::Val(text), platform::UserDecimalSeparator());
    if (s == "-0") s = "0";
    return s;
}

void InitParameterTable() {
    DimGlob& g = DIMGLOB;
    for (int id = 0; id <= kMaxParId; ++id) {
        if (id != 349) DIMSETPAR::ApplyDescriptor(id);
    }
    // The catalogue's texts in the user's number format depend on nothing but the decimal
    // separator: they are formed once for it and copied for every fresh working copy after that
    // (about 1,500 numbers to format and read back each time).
    struct Texts {
        char separator = 0;
        std::array<std::string, kMaxParId + 1> value, xmin, xmax, xstep, z;
    };
    static std::optional<Texts> formed;
    if (!formed || formed->separator != platform::UserDecimalSeparator()) {
        Texts t;
        t.separator = platform::UserDecimalSeparator();
        for (int id = 0; id <= kMaxParId; ++id) {
            t.value[id] = NormalisedValueText(g.ParValueText[id]);
            t.xmin[id] = NormalisedValueText(g.ParXmin[id]);
            t.xmax[id] = NormalisedValueText(g.ParXmax[id]);
            t.xstep[id] = NormalisedValueText(g.ParXstep[id]);
            t.z[id] = t.xmin[id] + " " + t.value[id] + " " + t.xmax[id];
        }
        formed = std::move(t);
    }
    g.ParValueText = formed->value;
    g.ParXmin = formed->xmin;
    g.ParXmax = formed->xmax;
    g.ParXstep = formed->xstep;
    g.ParZValues = formed->z;
}

void InitCheckTable() {
    for (const CheckRow& row : kChecks) {
        DIMGLOB.CheckCaption[row.Id] = row.Caption;
        DIMGLOB.CheckValue[row.Id] = row.Default;
    }
}

void SetStartCheckValues() {
    DIMGLOB.CheckValue.fill(0);
    for (const CheckRow& row : kChecks) DIMGLOB.CheckValue[row.Id] = row.Default;
}

}  // namespace SELLIST
