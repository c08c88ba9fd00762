// Menu codes and test numbers, and the family questions about the active analysis.

#include "dispatch/SELLIST.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace SELLIST {

std::vector<int> InterimSize1(1, 0);
std::vector<int> InterimSize2(1, 0);
std::vector<double> InterimTime(1, 0.0);

namespace {

// ---------------------------------------------------------------------------------------------
// Menu codes: each submenu passes its base code plus the item's index, so one row lists the test
// numbers of a submenu's consecutive codes.

enum class Mark : int8_t {
    None,
    GroupSeqDesign,  // the first item of the row is a group-sequential design
    MultComp,        // every item of the row is a multiple-comparison procedure
};

struct MenuRow {
    int firstCode;
    std::initializer_list<int> tests;
    Mark mark;
};

// Not constexpr: initializer_list members point at static arrays, which is fine for a table
// built once.
const MenuRow kMenuCodes[] = {
    // Parametric Tests
    {0, {0, 1}, Mark::None},               // Student's t-test: unpaired, paired
    {10, {2, 3, 4}, Mark::None},           // ANOVA: one-, two-, three-way
    {14, {6, 7, 8}, Mark::None},           // ANOVA: Latin squares
    {18, {10, 11}, Mark::None},            // ANOVA: randomized blocks
    {20, {12, 13}, Mark::None},            // ANOVA repeated measures
    {30, {14, 15}, Mark::None},            // MANOVA Hotelling's T2
    {40, {16, 17}, Mark::None},            // MANOVA repeated measures
    {50, {130}, Mark::None},               // ANCOVA
    {70, {20}, Mark::None},                // McNemar
    {80, {120}, Mark::None},               // paired proportions
    {90, {105}, Mark::None},               // Stuart-Maxwell
    {100, {19}, Mark::None},               // Fisher's exact
    {110, {25, 21, 22, 110}, Mark::None},  // chi-square: 1 x C, 2 x 2, R x C (two)
    {120, {23}, Mark::None},               // Mantel-Haenszel
    {130, {24}, Mark::None},               // Cochran-Armitage
    {150, {203, 204, 205}, Mark::None},    // exponential survival (MLE)
    {170, {54, 55}, Mark::None},           // linear regression
    {180, {56, 57}, Mark::None},           // logistic regression
    {190, {58, 59}, Mark::None},           // Poisson regression
    {210, {61}, Mark::None},               // Pearson's correlation
    {230, {69, 70}, Mark::None},           // two-way crossover
    {240, {71, 72}, Mark::None},           // general crossover
    {260, {106, 107}, Mark::None},         // goodness of fit, chi-square
    {263, {109}, Mark::None},              // goodness of fit, Kolmogorov-Smirnov
    // Non-Parametric Tests
    {300, {41, 42}, Mark::None},                   // Wilcoxon-Mann-Whitney
    {310, {43, 44, 112}, Mark::None},              // nonparametric location
    {320, {377}, Mark::None},                      // Friedman's test
    {330, {45, 46, 47, 48, 49}, Mark::None},       // nonparametric scale
    {340, {111}, Mark::None},                      // Kolmogorov-Smirnov two-sample
    {350, {50}, Mark::None},                       // Savage
    {360, {51}, Mark::None},                       // Wilcoxon signed-rank
    {370, {52}, Mark::None},                       // sign test
    {390, {26, 27, 28, 29, 30}, Mark::None},       // life table
    {400, {200, 36}, Mark::None},                  // log-rank, non-parametric approach
    {402, {31, 202, 37}, Mark::None},              // log-rank, parametric approach
    {405, {331, 32, 33, 34, 35}, Mark::None},      // log-rank, Monte Carlo
    {410, {201}, Mark::None},                      // non-inferiority log-rank
    {420, {179}, Mark::None},                      // stratified log-rank, non-parametric
    {421, {180, 181, 182}, Mark::None},            // stratified log-rank, parametric
    {424, {183}, Mark::None},                      // stratified log-rank, Monte Carlo
    {430, {85, 86, 87, 88, 89}, Mark::None},       // Gehan-Wilcoxon
    {440, {90, 91, 92, 93, 94}, Mark::None},       // Cox-Mantel
    {450, {95, 96, 97, 98, 99}, Mark::None},       // Cox F-test
    {460, {100, 101, 102, 103, 104}, Mark::None},  // Peto and Peto
    {470, {38, 39}, Mark::None},                   // Cox regression
    {490, {62, 63}, Mark::None},                   // rank correlation
    {510, {64, 65, 66}, Mark::None},               // reliability
    {513, {118, 119}, Mark::None},                 // Cohen's kappa
    {515, {67}, Mark::None},                       // Lin's concordance
    // Group Sequential Tests: design, conditional power, predictive power
    {600, {124, 400, 401}, Mark::GroupSeqDesign},
    {620, {126, 402, 403}, Mark::GroupSeqDesign},
    {630, {127, 404, 405}, Mark::GroupSeqDesign},
    // Multiple Comparisons
    {700, {138, 139, 140, 141}, Mark::MultComp},
    {710, {142, 143, 144, 145}, Mark::MultComp},
    {730, {135, 136, 137}, Mark::MultComp},
    // Equivalence/Non-inferiority
    {800, {74, 75, 76, 121, 77}, Mark::None},
    {810, {78, 79}, Mark::None},
    {830, {81, 82, 83, 122, 84}, Mark::None},
};

struct Range {
    int first;
    int last;
};

bool In(int t, std::initializer_list<Range> ranges) {
    for (const Range& r : ranges) {
        if (t >= r.first && t <= r.last) return true;
    }
    return false;
}

int Test() {
    return DIMGLOB.TestNo;
}

}  // namespace

int MenuCodeToTest(int code) {
    for (const MenuRow& row : kMenuCodes) {
        const int index = code - row.firstCode;
        if (index < 0 || index >= static_cast<int>(row.tests.size())) continue;
        if (row.mark == Mark::GroupSeqDesign && index == 0) DIMGLOB.IsGroupSeq = true;
        if (row.mark == Mark::MultComp) DIMGLOB.IsMultComp = true;
        return row.tests.begin()[index];
    }
    return 0;
}

std::vector<int> MenuCodesOfTest(int testNo) {
    std::vector<int> codes;
    for (const MenuRow& row : kMenuCodes) {
        int code = row.firstCode;
        for (const int t : row.tests) {
            if (t == testNo) codes.push_back(code);
            ++code;
        }
    }
    return codes;
}

MenuMarks MenuMarksOfTest(int testNo) {
    MenuMarks marks;
    for (const MenuRow& row : kMenuCodes) {
        int index = 0;
        for (const int t : row.tests) {
            if (t == testNo) {
                marks.groupSeq = marks.groupSeq || (row.mark == Mark::GroupSeqDesign && index == 0);
                marks.multComp = marks.multComp || row.mark == Mark::MultComp;
            }
            ++index;
        }
    }
    return marks;
}

// ---------------------------------------------------------------------------------------------
// Family predicates

bool IsSurvivalAnalysis() {
    if (!DIMGLOB.IsTestAnalysis) return DIMGLOB.DistrParNo == 6 && DIMGLOB.ParVariant == 1;
    return In(Test(), {{26, 35},
                       {37, 38},
                       {57, 57},
                       {77, 77},
                       {84, 104},
                       {127, 127},
                       {183, 183},
                       {202, 205},
                       {331, 331}});
}

bool HasDistrGraph() {
    if (!DIMGLOB.IsTestAnalysis) {
        return DIMGLOB.ProcedureKind == 0 && In(DIMGLOB.DistrParNo, {{0, 2}, {4, 6}});
    }
    return In(Test(), {{26, 35}, {37, 37}, {85, 104}, {127, 127}, {202, 205}, {331, 331}});
}

bool HasDiscreteTable() {
    if (!DIMGLOB.IsTestAnalysis) return false;
    return In(Test(), {{25, 25},
                       {31, 31},
                       {41, 41},
                       {51, 52},
                       {106, 109},
                       {111, 111},
                       {113, 113},
                       {202, 203},
                       {331, 331}});
}

bool NeedsShiftModel() {
    if (!DIMGLOB.IsTestAnalysis) return false;
    return In(Test(), {{41, 41}, {51, 52}, {107, 107}, {109, 109}, {111, 111}});
}

bool HoldsChosenDistributions() {
    const DimGlob& g = DIMGLOB;
    if (g.IsMultComp) return false;
    return g.ShiftModelSet || (g.TableDerived && NeedsShiftModel());
}

// ---------------------------------------------------------------------------------------------
// Single-number queries (they look at TestNo only)

int IsWeibullTest() {
    return In(Test(), {{27, 27}, {32, 32}}) ? 1 : 0;
}

bool IsAncova() {
    return Test() == 130;
}

int EquivTestIndex() {
    const int t = Test();
    return In(t, {{74, 84}}) ? static_cast<int>(t - 74) : t;
}

int GroupSeqDesignKind() {
    switch (Test()) {
        case 125:
            return 1;  // t-test
        case 126:
            return 2;  // proportions
        case 127:
            return 3;  // log-rank
        default:
            return 0;  // normal means (124) and everything else
    }
}

void GroupSeqCPKind(int& kind, bool& predictive) {
    predictive = false;
    const int t = Test();
    if (!In(t, {{400, 405}})) return;
    kind = static_cast<int>((t - 400) / 2);  // 0 normal means, 1 proportions, 2 log-rank
    predictive = (t - 400) % 2 == 1;
}

int MultCompKind() {
    const int t = Test();
    if (t == 377) {
        DIMGLOB.IsMultComp = false;  // Friedman's test uses the module but is no comparison
        return 11;
    }
    return In(t, {{135, 145}}) ? static_cast<int>(t - 135) : 0;
}

int LogRankMethod() {
    const int t = Test();
    if (In(t, {{179, 179}, {200, 200}})) return kLogRankNonParametric;
    if (t == 36) return kFreedman;
    if (t == 201) return kLogRankNonInferiority;
    if (In(t, {{31, 31}, {85, 85}, {90, 90}, {95, 95}, {100, 100}, {180, 180}, {331, 331}}))
        return kLachinFoulkes;
    if (In(t, {{181, 181}, {202, 202}})) return kGeorgeDesu;
    if (In(t, {{37, 37}, {127, 127}, {182, 182}})) return kRubenstein;
    if (t == 203) return kMleHazardDifference;
    if (t == 204) return kMleHazardRatioVarianceH0;
    if (In(t, {{77, 77}, {84, 84}, {205, 205}})) return kMleHazardRatioVarianceH1;
    if (In(t, {{183, 187}})) return kStratifiedSimulation;
    return 0;
}

std::string ModelCode() {
    if (!DIMGLOB.IsTestAnalysis) {
        return DIMGLOB.DistrParNo == 1 && (DIMGLOB.NoOfSamples == 1 || DIMGLOB.NoOfSamples == 2)
                   ? "LTT"
                   : "";
    }
    switch (Test()) {
        case 0:
        case 74:
        case 81:
            return "UNPTT";
        case 1:
            return "PTT";
        case 27:
        case 32:
            return "WEIB";
        case 28:
        case 33:
            return "GAM";
        case 35:
            return "LRPWEXP";
        case 75:
        case 82:
        case 83:
            return "LTT";
        case 125:
            return "GSTT";
        default:
            return "";
    }
}

int FirstSimParRow() {
    const bool estimate = DIMGLOB.ProcedureKind == 1 || DIMGLOB.ProcedureKind == 2;
    const bool normalOrExponential = DIMGLOB.DistrParNo == 0 || DIMGLOB.DistrParNo == 2;
    return !DIMGLOB.IsTestAnalysis && estimate && normalOrExponential && DIMGLOB.ParVariant == 0
               ? 1
               : 2;
}

void SetSurvivalDistrCode() {
    const int t = Test();
    if (In(t, {{27, 27}, {32, 32}, {86, 86}, {91, 91}, {96, 96}, {101, 101}})) {
        DIMGLOB.ShiftDistr = 5;  // Weibull
    } else if (In(t, {{28, 28}, {33, 33}, {87, 87}, {92, 92}, {97, 97}, {102, 102}})) {
        DIMGLOB.ShiftDistr = 10;  // gamma
    } else if (In(t, {{29, 29}, {34, 34}, {88, 88}, {93, 93}, {98, 98}, {103, 103}})) {
        DIMGLOB.ShiftDistr = 8;  // lognormal
    } else if (In(t, {{35, 35}, {89, 89}, {94, 94}, {99, 99}, {104, 104}})) {
        DIMGLOB.ShiftDistr = 7;  // piecewise exponential
    }
}

double WeibullScale(double median) {
    const int t = Test();
    double scale = 0;
    if (t == 27 || t == 32) {
        // Weibull: S(m) = 1/2 at the median m gives scale = m / (ln 2)^(1 / shape).
        scale = median / std::pow(std::log(2.0), 1.0 / static_cast<double>(DIMGLOB.ShiftPar1));
    } else if (t == 29 || t == 34) {
        scale = 1.0 / median;
    }
    // A zero median or shape has no scale. The scale keeps every digit of the median: a row the
    // power hardly depends on (the accrual time of a Weibull life table) moves in its fifth digit
    // with a scale held to seven.
    return std::isfinite(scale) ? scale : DIMGNRL::kNoSolution;
}

// ---------------------------------------------------------------------------------------------
// Number of groups and the interim design

float GroupCountPar() {
    const int last = DIMGLOB.LastParPos < 12 ? DIMGLOB.LastParPos : 12;
    for (int i = 1; i <= last; ++i) {
        if (DIMGLOB.ParId[i] == 238) return static_cast<float>(DIMGLOB.ParValue[i]);
    }
    return 1.0f;
}

namespace {
template <class T>
double Element(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? static_cast<double>(v[i]) : 0.0;
}
}  // namespace

void InterimTotals(std::span<double> totals) {
    const int n = static_cast<int>(totals.size()) - 1;
    if (n < 1) return;
    const bool survival = IsSurvivalAnalysis();
    const double k = std::nearbyint(GroupCountPar());  // halves to even
    for (int i = 1; i <= n; ++i) {
        double total;
        if (survival) {
            total = Element(InterimTime, i);
        } else if (k < 3) {
            total = Element(InterimSize1, i) + Element(InterimSize2, i);
        } else {
            // As the replicate step draws the k groups: group 1 at size 1 and groups 2 .. k at
            // size 2, or all at size 1 where the design has one size for every group (no size 2
            // is read, as for a contrast of the one-way analysis).
            const double first = Element(InterimSize1, i), other = Element(InterimSize2, i);
            total = first + (k - 1) * (other > 0 ? other : first);
        }
        totals[i] = total;
    }
}

void InterimInfo(numerics::Array2<int>& sizes) {
    for (int i = 1; i <= DIMGLOB.NoOfStages; ++i) {
        if (i > sizes.Rows() || sizes.Cols() < 2) break;
        sizes(i, 1) = static_cast<int>(Element(InterimSize1, i));
        sizes(i, 2) = static_cast<int>(Element(InterimSize2, i));
    }
}

}  // namespace SELLIST
