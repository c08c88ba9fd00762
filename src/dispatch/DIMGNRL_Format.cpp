#include "dispatch/DIMGNRL_Format.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/Runtime.h"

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

std::string PlainNumberText(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t k = 0;
    const bool negative = k < text.size() && text[k] == '-';
    if (negative) ++k;
    std::string digits;  // the mantissa's digits, its point taken out
    int point = -1;      // the digits before the point (-1: none written)
    char separator = '.';
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (digit(c)) {
            digits += c;
        } else if ((c == '.' || c == ',') && point < 0) {
            point = static_cast<int>(digits.size());
            separator = c;
        } else {
            break;
        }
    }
    if (digits.empty() || k >= text.size() || (text[k] != 'E' && text[k] != 'e')) {
        return std::string(text);
    }
    ++k;
    const bool down = k < text.size() && text[k] == '-';
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    int exponent = 0;
    const size_t first = k;
    for (; k < text.size() && digit(text[k]) && exponent <= 40; ++k)
        exponent = exponent * 10 + (text[k] - '0');
    if (k == first || k != text.size() || exponent > 40) return std::string(text);
    // The point moves by the exponent: the digits before it are the mantissa's and the
    // exponent's, padded with zeros on either side.
    const int before =
        (point < 0 ? static_cast<int>(digits.size()) : point) + (down ? -exponent : exponent);
    if (before <= 0) {
        digits.insert(0, static_cast<size_t>(1 - before), '0');
    } else if (before > static_cast<int>(digits.size())) {
        digits.append(static_cast<size_t>(before) - digits.size(), '0');
    }
    const size_t whole = static_cast<size_t>(std::max(before, 1));
    std::string out = digits.substr(0, whole);
    std::string decimals = digits.substr(whole);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    while (out.size() > 1 && out.front() == '0') out.erase(0, 1);
    if (!decimals.empty()) out += separator + decimals;
    return (negative ? "-" : "") + out;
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

namespace {

// Characters after the "." of a general number text (0 when there is none).
int CharsAfterPoint(const std::string& text) {
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Decimals the general (7 significant digit) text of one value asks for.
int DecimalsNeeded(float x) {
    const std::string text = platform::StrSingle(x);
    const size_t e = text.find("E-");
    if (e == std::string::npos) return CharsAfterPoint(text);
    const int exponent = static_cast<int>(platform::Val(std::string_view(text).substr(e + 2)));
    if (exponent < 7) return exponent;
    return CharsAfterPoint(platform::StrSingle(RoundToDecimals(x, -7)));
}

// "(8 - d) #, 0., d 0, blank": the mask of d >= 1 decimals, ten places and a trailing blank.
std::string DecimalsMask(int decimals) {
    return std::string(static_cast<size_t>(std::max(8 - decimals, 0)), '#') + "0." +
           std::string(static_cast<size_t>(decimals), '0') + " ";
}

template <class T>
std::string ColumnFormatOf(int first, int last, std::span<const T> values) {
    constexpr int kMaxDecimals = 7;
    int decimals = 0;
    const int end = std::min(last, static_cast<int>(values.size()) - 1);
    for (int k = std::max(first, 0); k <= end; ++k)
        decimals = std::max(decimals, DecimalsNeeded(static_cast<float>(values[k])));
    decimals = std::min(decimals, kMaxDecimals);
    if (decimals == 0) return "#########0 ";
    return DecimalsMask(decimals);
}

// Decimals of a column mask ("#########0 " has none).
int MaskDecimals(const std::string& mask) {
    const size_t point = mask.find('.');
    if (point == std::string::npos) return 0;
    int zeros = 0;
    while (point + 1 + zeros < mask.size() && mask[point + 1 + zeros] == '0') ++zeros;
    return zeros;
}

// A column mask with as many more decimals as it takes to tell every two different values of
// values[1..] apart (at most 15, the digits a double holds): each row or column is labelled with
// the value it was computed at, rounded, and no two of them alike.
std::string TellingApart(std::string mask, const std::vector<double>& values) {
    constexpr int kMostDecimals = 15;
    const auto alike = [&](const std::string& m) {
        std::vector<std::pair<std::string, double>> shown;
        for (size_t k = 1; k < values.size(); ++k)
            shown.emplace_back(platform::Format(values[k], m), values[k]);
        std::sort(shown.begin(), shown.end());
        for (size_t k = 1; k < shown.size(); ++k)
            if (shown[k].first == shown[k - 1].first && shown[k].second != shown[k - 1].second)
                return true;
        return false;
    };
    // Values more than a unit of the last decimal apart never round alike: where every two
    // neighbours are, the mask tells them apart without a text formatted (a Table's usual steps).
    std::vector<double> sorted(values.begin() + std::min<size_t>(1, values.size()), values.end());
    bool apart =
        std::all_of(sorted.begin(), sorted.end(), [](double v) { return std::isfinite(v); });
    if (apart) std::sort(sorted.begin(), sorted.end());
    const double unit = std::pow(10.0, -MaskDecimals(mask)) * (1 + 1e-9);
    for (size_t k = 1; apart && k < sorted.size(); ++k)
        apart = sorted[k] == sorted[k - 1] || sorted[k] - sorted[k - 1] > unit;
    if (apart) return mask;
    for (int d = MaskDecimals(mask); alike(mask) && d < kMostDecimals;) mask = DecimalsMask(++d);
    return mask;
}

}  // namespace

std::string ColumnFormat(int first, int last, std::span<const float> values) {
    return ColumnFormatOf(first, last, values);
}

std::string ColumnFormat(int first, int last, std::span<const double> values) {
    return ColumnFormatOf(first, last, values);
}

std::string LabelMask(const std::vector<double>& values) {
    return TellingApart(ColumnFormat(1, numerics::UBound(values), values), values);
}

namespace {

// The decimals of the open row's bound as a Calculation shows it (a power capped at 0.99999 shows
// "0.99999"), where a cell of the series holds that bound; -1 where none does. A column of
// automatic decimals shows the bound so: not padded to the eight decimals a column of equal
// values gets ("0.99999000"), nor rounded to 1 by fewer.
int BoundDecimals() {
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (row < 0 || row > kMaxParPos) return -1;
    const int id = g.ParId[row];
    if (id < 0 || id > kMaxParId) return -1;
    const double bound = g.ParMax[id];
    if (!(bound > 0 && bound < 1)) return -1;
    const numerics::Matrix& y = g.RandBuf2;
    bool held = false;
    for (int i = 1; i <= y.Rows() && !held; ++i)
        for (int j = 1; j <= y.Cols() && !held; ++j)
            held = static_cast<float>(y(i, j)) == static_cast<float>(bound);
    if (!held) return -1;
    return CharsAfterPoint(platform::Format(bound, ValueFormat(bound)));
}

}  // namespace

void TableColumnFormats(std::string& xMask, std::string& yMask, std::string& zMask) {
    xMask = LabelMask(DIMGLOB.RandBuf);
    zMask = LabelMask(DIMGLOB.ZValues);
    const int decimals = DIMGLOB.TableDecimals;
    if (decimals == -1) {
        // Every element of the series array counts, its row and column 0 included.
        const int n = (DIMGLOB.RandBuf2.Rows() + 1) * (DIMGLOB.RandBuf2.Cols() + 1);
        yMask = AxisLabelFormat(n, static_cast<float>(DIMGLOB.GraphYMin),
                                static_cast<float>(DIMGLOB.GraphYMax));
        if (const int bound = BoundDecimals(); bound > 0) yMask = DecimalsMask(bound);
        DIMGLOB.TableDecimals = MaskDecimals(yMask);
    } else if (decimals < 1) {
        yMask = "#########0";
    } else {
        yMask = DecimalsMask(decimals);
    }
}

namespace {
template <class T>
std::string FormatPaddedOf(T x, std::string_view mask) {
    const long width = static_cast<long>(mask.size());
    if (IsNoSolution(x)) return platform::Space(width - 2) + "- ";
    const std::string text = platform::Format(x, mask);
    return platform::Space(width - static_cast<long>(text.size())) + text;
}
}  // namespace

std::string FormatPadded(float x, std::string_view mask) {
    return FormatPaddedOf(x, mask);
}

std::string FormatPadded(double x, std::string_view mask) {
    return FormatPaddedOf(x, mask);
}

std::string RepeatText(int n, std::string_view unit) {
    std::string out;
    if (n < 1) return out;
    out.reserve(unit.size() * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) out.append(unit);
    return out;
}

}  // namespace DIMGNRL
