#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "model/DIMSETPAR.h"

namespace DIMSETPAR {
namespace {

using enum PairForm;
using enum PairScale;

// The families of rows that state one pair of values, from the catalogue's labels and the rows the
// tests list under each choice of their option groups and check boxes. A family's rows on other
// scales follow the law the tests read them by (TESTCHI2's odds, the exponential laws' medians of
// the log-rank tests, TESTCOX's hazard ratio, TESTKENDALL's tau, TESTBIOEQ's coefficient of
// variation, TESTLOGISTIC's odds ratio). Not here: choices that state another quantity (the
// effect sizes of the analyses of variance, the number of events or the time at risk for a size,
// the discordant pairs of McNemar's test, which depend on a third row), and a Distribution
// Parameters problem's choice of the quantity it estimates.
// clang-format off
constexpr FormRow kFormRows[] = {
    // One sample: the value under H0 and under H1.
    {1, 57, First, Value},   {1, 58, Second, Value},  {1, 59, Difference, Value},  {1, 60, Ratio, Value},    // means
    {2, 161, First, Value},  {2, 162, Second, Value}, {2, 59, Difference, Value},  {2, 60, Ratio, Value},    // Poisson means
    {3, 157, First, Value},  {3, 158, Second, Value}, {3, 159, Difference, Value}, {3, 160, Ratio, Value},   // means of differences
    {4, 89, First, Value},   {4, 90, Second, Value},  {4, 91, Difference, Value},  {4, 92, Ratio, Value},    // medians
    {5, 131, First, Value},  {5, 132, Second, Value}, {5, 133, Difference, Value}, {5, 134, Ratio, Value},   // locations
    {6, 142, First, Value},  {6, 124, Second, Value}, {6, 125, Difference, Value}, {6, 126, Ratio, Value},   // scales
    {7, 110, First, Value},  {7, 111, Second, Value}, {7, 112, Difference, Value}, {7, 113, Ratio, Value},   // standard deviations
    {8, 63, First, Value},   {8, 81, Second, Value},  {8, 43, Difference, Value},  {8, 44, Ratio, Value},    // hazard rates
    {9, 66, First, Value},   {9, 82, Second, Value},  {9, 55, Difference, Value},  {9, 56, Ratio, Value},    // incidences
    {10, 35, First, Value},  {10, 83, Second, Value}, {10, 40, Difference, Value}, {10, 41, Ratio, Value},   // proportions
    {11, 185, First, Value}, {11, 186, Second, Value}, {11, 187, Difference, Value}, {11, 188, Ratio, Value},  // correlations
    {12, 203, First, Value}, {12, 204, Second, Value}, {12, 205, Difference, Value}, {12, 206, Ratio, Value},  // regression coefficients
    {13, 28, First, Value},  {13, 32, Second, Value}, {13, 109, Difference, Value}, {13, 144, Ratio, Value},  // intraclass correlations
    {14, 225, First, Value}, {14, 226, Second, Value}, {14, 227, Difference, Value}, {14, 228, Ratio, Value},  // odds
    {15, 271, First, Value}, {15, 272, Second, Value}, {15, 273, Difference, Value}, {15, 274, Ratio, Value},  // Cronbach's alphas
    {16, 291, First, Value}, {16, 292, Second, Value}, {16, 293, Difference, Value}, {16, 294, Ratio, Value},  // kappas
    {17, 295, First, Value}, {17, 296, Second, Value}, {17, 297, Difference, Value}, {17, 298, Ratio, Value},  // concordance coefficients
    {18, 299, First, Value}, {18, 300, Second, Value}, {18, 301, Difference, Value}, {18, 302, Ratio, Value},  // location shifts
    {19, 303, First, Value}, {19, 304, Second, Value}, {19, 305, Difference, Value}, {19, 306, Ratio, Value},  // scale shifts
    // Two samples: the values of samples 1 and 2 under H1.
    {20, 86, First, Value},  {20, 87, Second, Value}, {20, 62, Difference, Value}, {20, 88, Ratio, Value},   // means
    {21, 168, First, Value}, {21, 169, Second, Value}, {21, 62, Difference, Value}, {21, 88, Ratio, Value},  // Poisson means
    {22, 176, First, Value}, {22, 177, Second, Value}, {22, 178, Difference, Value}, {22, 179, Ratio, Value},  // Poisson means
    {23, 94, First, Value},  {23, 95, Second, Value}, {23, 96, Ratio, Value},                                // medians
    {24, 216, First, Value}, {24, 217, Second, Value}, {24, 218, Difference, Value}, {24, 219, Ratio, Value},  // standard deviations
    {24, 2, Common, Value},
    {25, 50, First, Value},  {25, 54, Second, Value}, {25, 107, Difference, Value}, {25, 108, Ratio, Value},  // log-scale shapes
    {25, 27, Common, Value},
    {26, 214, First, Value}, {26, 215, Second, Value}, {26, 221, Difference, Value}, {26, 222, Ratio, Value},  // covariates' deviations
    {26, 213, Common, Value},
    {27, 139, First, Value}, {27, 140, Second, Value}, {27, 115, Ratio, Value},                              // standard deviations
    {28, 26, First, Value},  {28, 141, Second, Value}, {28, 128, Ratio, Value},                              // scales
    {29, 9, First, Value},   {29, 73, Second, Value}, {29, 65, Difference, Value}, {29, 74, Ratio, Value},   // hazard rates
    {29, 264, Ratio, Value},
    {29, 94, First, Median}, {29, 95, Second, Median}, {29, 96, Ratio, Median},                              // their medians
    {30, 181, First, Value}, {30, 182, Second, Value}, {30, 183, Difference, Value}, {30, 184, Ratio, Value},  // hazard rates
    {31, 53, First, Value},  {31, 79, Second, Value}, {31, 68, Difference, Value}, {31, 80, Ratio, Value},   // incidences
    {32, 8, First, Value},   {32, 69, Second, Value}, {32, 52, Difference, Value}, {32, 70, Ratio, Value},   // proportions
    {32, 229, First, Odds},  {32, 230, Second, Odds}, {32, 231, Difference, Odds}, {32, 232, Ratio, Odds},   // their odds
    {33, 103, First, Value}, {33, 104, Second, Value}, {33, 105, Difference, Value}, {33, 106, Ratio, Value},  // proportions
    {34, 353, First, Value}, {34, 354, Second, Value}, {34, 355, Difference, Value}, {34, 356, Ratio, Value},  // survival proportions
    {35, 234, First, Value}, {35, 235, Second, Value}, {35, 236, Difference, Value}, {35, 237, Ratio, Value},  // odds
    {36, 13, First, Value},  {36, 45, Second, Value}, {36, 46, Difference, Value}, {36, 49, Ratio, Value},   // loss rates
    {37, 119, First, Value}, {37, 120, Second, Value}, {37, 121, Difference, Value}, {37, 122, Ratio, Value},  // loss incidences
    {38, 190, First, Value}, {38, 191, Second, Value}, {38, 192, Difference, Value}, {38, 193, Ratio, Value},  // correlations
    {39, 208, First, Value}, {39, 209, Second, Value}, {39, 210, Difference, Value}, {39, 211, Ratio, Value},  // regression coefficients
    {40, 276, First, Value}, {40, 277, Second, Value}, {40, 278, Difference, Value}, {40, 279, Ratio, Value},  // Cronbach's alphas
    // The hazard rate of sample 2 under H0 (a the rate of sample 1), and its median.
    {41, 9, First, Value},   {41, 64, Difference, Value}, {41, 332, Ratio, Value}, {41, 350, Ratio, Value},
    {41, 94, First, Median}, {41, 370, Difference, Median}, {41, 93, Ratio, Median},
    // Two sizes.
    {42, 4, First, Value},   {42, 37, Second, Value}, {42, 38, Difference, Value}, {42, 5, Ratio, Value},    // sample sizes
    {42, 320, Sum, Value},                                                                                  // and their total
    {43, 39, First, Value},  {43, 42, Second, Value}, {43, 38, Difference, Value}, {43, 5, Ratio, Value},
    {44, 164, First, Value}, {44, 165, Second, Value}, {44, 38, Difference, Value}, {44, 5, Ratio, Value},
    {45, 4, First, Value},   {45, 149, Second, Value}, {45, 150, Difference, Value}, {45, 151, Ratio, Value},  // sizes 1 and k
    {46, 196, First, Value}, {46, 197, Second, Value}, {46, 198, Difference, Value}, {46, 199, Ratio, Value},  // population sizes
    {47, 171, First, Value}, {47, 172, Second, Value}, {47, 173, Difference, Value}, {47, 174, Ratio, Value},  // study times
    {48, 281, First, Value}, {48, 282, Second, Value}, {48, 283, Difference, Value}, {48, 284, Ratio, Value},  // numbers of items
    {49, 322, First, Value}, {49, 323, Second, Value}, {49, 324, Difference, Value}, {49, 325, Ratio, Value},  // sequences' sizes
    // The effect at the covariate's mean and one deviation above it (or at 0 and 1).
    {50, 20, First, Value},  {50, 21, Second, Value}, {50, 200, Ratio, Odds},                                // odds ratio
    {51, 257, First, Value}, {51, 258, Second, Value}, {51, 200, Ratio, Odds},
    {52, 260, First, Value}, {52, 261, Second, Value}, {52, 368, Ratio, Value},                              // rate ratio
    {53, 262, First, Value}, {53, 263, Second, Value}, {53, 368, Ratio, Value},
    // One value in two parameterizations.
    {54, 204, Common, Value}, {54, 264, Common, Exp},    // regression coefficient, hazard ratio
    {55, 315, Common, Value}, {55, 331, Common, Tau},    // probability of concordance, tau
    {56, 155, Common, Value}, {56, 156, Common, Cv},     // log-scale deviation, coefficient of variation
};
// clang-format on

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A value of the pair on a row's scale, and back.
double OnScale(PairScale s, double x) {
    switch (s) {
        case Odds:
            return x < 1 ? x / (1 - x) : kNaN;
        case Median:
            return x > 0 ? std::numbers::ln2 / x : kNaN;
        case Exp:
            return std::exp(x);
        case Tau:
            return 2 * x - 1;
        case Cv:
            return std::sqrt(std::expm1(x * x));
        case Value:
            break;
    }
    return x;
}
double OffScale(PairScale s, double y) {
    switch (s) {
        case Odds:
            return y > -1 ? y / (1 + y) : kNaN;
        case Median:
            return y > 0 ? std::numbers::ln2 / y : kNaN;
        case Exp:
            return y > 0 ? std::log(y) : kNaN;
        case Tau:
            return (y + 1) / 2;
        case Cv:
            return y >= 0 ? std::sqrt(std::log1p(y * y)) : kNaN;
        case Value:
            break;
    }
    return y;
}

bool Known(double x) {
    return std::isfinite(x);
}

// The pair as the rows before state it.
struct Pair {
    double a = kNaN, b = kNaN;

    // A relation (difference, ratio or sum) stated on a scale: the value it leaves open, where
    // the other is known.
    void Close(const FormRow& r, double v) {
        if (Known(a) == Known(b)) return;
        const double known = OnScale(r.Scale, Known(a) ? a : b);
        double other = kNaN;
        switch (r.Form) {
            case Difference:
                other = Known(a) ? known + v : known - v;
                break;
            case Ratio:
                other = Known(a) ? known * v : known / v;
                break;
            case Sum:
                other = v - known;
                break;
            default:
                return;
        }
        (Known(a) ? b : a) = OffScale(r.Scale, other);
    }
    // Two relations on one scale: a (difference and ratio, sum and ratio, sum and difference).
    void FromTwo(const FormRow& r, double v, const FormRow& s, double w) {
        if (Known(a) || r.Scale != s.Scale || r.Form == s.Form) return;
        double d = kNaN, q = kNaN, t = kNaN;
        for (const auto& [row, value] : {std::pair{&r, v}, std::pair{&s, w}}) {
            if (row->Form == Difference) d = value;
            if (row->Form == Ratio) q = value;
            if (row->Form == Sum) t = value;
        }
        double first = kNaN;
        if (Known(d) && Known(q) && q != 1) first = d / (q - 1);
        if (Known(t) && Known(q)) first = t / (1 + q);
        if (Known(t) && Known(d)) first = (t - d) / 2;
        a = OffScale(r.Scale, first);
    }
};

double Stated(const FormRow& r, const Pair& p) {
    const double a = OnScale(r.Scale, p.a), b = OnScale(r.Scale, p.b);
    switch (r.Form) {
        case First:
        case Common:
            return a;
        case Second:
            return b;
        case Difference:
            return b - a;
        case Ratio:
            return b / a;
        case Sum:
            return a + b;
    }
    return kNaN;
}

bool Holds(std::span<const int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::span<const FormRow> RowForms() {
    return kFormRows;
}

std::vector<RowValue> CarriedValues(std::span<const RowValue> before, std::span<const int> listed,
                                    const std::function<double(int)>& held) {
    std::vector<int> was;
    for (const RowValue& v : before) was.push_back(v.Id);
    std::vector<RowValue> carried;
    std::vector<std::span<const FormRow>> families;
    const std::span<const FormRow> all = kFormRows;
    for (auto begin = all.begin(); begin != all.end();) {
        const auto end = std::find_if(
            begin, all.end(), [f = begin->Family](const FormRow& r) { return r.Family != f; });
        families.emplace_back(begin, end);
        begin = end;
    }
    // A difference or a ratio that several families hold (a difference of means to the first
    // mean of the normal or of the Poisson law) belongs to the family whose value rows are
    // listed: those families come first.
    const auto anchored = [&](std::span<const FormRow> family) {
        return std::any_of(family.begin(), family.end(), [&](const FormRow& r) {
            return (r.Form == First || r.Form == Second || r.Form == Common) &&
                   (Holds(was, r.Id) || Holds(listed, r.Id));
        });
    };
    std::stable_partition(families.begin(), families.end(), anchored);
    for (const std::span<const FormRow> family : families) {
        const auto gone = [&](const FormRow& r) {
            return Holds(was, r.Id) && !Holds(listed, r.Id);
        };
        const auto added = [&](const FormRow& r) {
            return Holds(listed, r.Id) && !Holds(was, r.Id) &&
                   std::none_of(carried.begin(), carried.end(),
                                [&r](const RowValue& c) { return c.Id == r.Id; });
        };
        if (std::none_of(family.begin(), family.end(), gone) ||
            std::none_of(family.begin(), family.end(), added))
            continue;

        // The pair as the rows before state it: values first, then the relations.
        Pair p;
        std::vector<std::pair<const FormRow*, double>> relations;
        for (const FormRow& r : family)
            for (const RowValue& v : before) {
                if (v.Id != r.Id) continue;
                if (r.Form == First || r.Form == Common) p.a = OffScale(r.Scale, v.Value);
                if (r.Form == Second || r.Form == Common) p.b = OffScale(r.Scale, v.Value);
                if (r.Form == Difference || r.Form == Ratio || r.Form == Sum)
                    relations.emplace_back(&r, v.Value);
            }
        const auto close = [&] {
            for (const auto& [r, v] : relations) p.Close(*r, v);
        };
        close();
        for (const auto& [r, v] : relations)
            for (const auto& [s, w] : relations) p.FromTwo(*r, v, *s, w);
        close();
        // What they do not state, as the window holds it.
        for (const PairForm form : {First, Second}) {
            double& value = form == First ? p.a : p.b;
            if (Known(value)) continue;
            const FormRow* row = nullptr;
            for (const FormRow& r : family)
                if (r.Form == form && (!row || (Holds(listed, r.Id) && !Holds(listed, row->Id))))
                    row = &r;
            if (row) value = OffScale(row->Scale, held(row->Id));
            close();
        }
        for (const FormRow& r : family) {
            if (!added(r)) continue;
            const double v = Stated(r, p);
            if (Known(v)) carried.push_back({r.Id, v, r.Family});
        }
    }
    return carried;
}

}  // namespace DIMSETPAR
