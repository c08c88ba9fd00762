#pragma once

// Format masks of printed numbers ("0", "#" and "." as digit placeholders, anything else printed as
// it stands) and the padding of output texts.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DIMGNRL {

// Mask of one derived value: whole numbers "0", then more decimals the smaller the magnitude.
std::string ValueFormat(double x);

// A number written with an exponent, as the general text of a single may come ("1E-05",
// "-2,5e+3"), written out with its digits and its decimal point or comma ("0.00001", "-2500"), the
// same number digit for digit; any other text as it stands, and so is a number whose exponent
// exceeds 40 either way (no value box holds its digits).
std::string PlainNumberText(std::string_view text);

// Mask for axis labels spaced (hi - lo) / n apart: 11 wide, trailing blank.
std::string AxisLabelFormat(int n, float lo, float hi);

// Mask of a column holding values[first..last] (indices clipped to the array): enough decimals
// for the general text of every value as a single (7 significant digits), at most 7; whole
// numbers "#########0 ", so that a 0 is printed.
std::string ColumnFormat(int first, int last, std::span<const float> values);
std::string ColumnFormat(int first, int last, std::span<const double> values);

// The mask a Table labels its rows (the X values) or its columns (the curve values) with, values
// from 1: that of ColumnFormat, with as many more decimals as tell every two different values
// apart (0.00012345 and 0.0001235 are not both 0.0001235; at most 15), so that every row and
// column shows the value it was computed at, rounded to the mask's decimals.
std::string LabelMask(const std::vector<double>& values);

// Masks of a table output: the X values (RandBuf from 1), the computed values and the curve values
// (ZValues from 1). The X and curve masks are their LabelMask. The computed values follow
// TableDecimals: 0 (or below, but not -1) whole numbers, d >= 1 d decimals, -1 chosen from the
// spread of the series (GraphYMin to GraphYMax over the element count of RandBuf2, row and column
// 0 included), after which TableDecimals keeps that choice.
void TableColumnFormats(std::string& xMask, std::string& yMask, std::string& zMask);

// x formatted with mask and right-aligned to the mask's length; the missing-value sentinels
// 99999 and -99999 print as "- ".
std::string FormatPadded(float x, std::string_view mask);
// The same for a double, taken at its fifteen digits (a Table's cells): rounded once to the
// mask's decimals.
std::string FormatPadded(double x, std::string_view mask);

// unit repeated n times ("" when n < 1).
std::string RepeatText(int n, std::string_view unit);

// text padded with pad until it is at least as wide on target as reference: mode 1 after the text,
// 2 before it, 3 on both sides. The pad is added at least once. Target is anything that measures
// text (a canvas or the printer): double/float/int TextWidth(std::string_view).
template <class Target>
std::string FitText(Target& target, std::string_view reference, std::string_view text,
                    std::string_view pad, int mode) {
    const auto w = target.TextWidth(reference);
    std::string out(text);
    for (;;) {
        const auto before = target.TextWidth(out);
        if (mode == 1) {
            out.append(pad);
        } else if (mode == 2) {
            out.insert(0, pad);
        } else if (mode == 3) {
            out.insert(0, pad);
            out.append(pad);
        } else {
            break;
        }
        const auto now = target.TextWidth(out);
        if (!(now < w)) break;
        if (!(now > before)) break;  // an empty or unmeasurable pad can never reach the width
    }
    return out;
}

// Every text of the list padded on the right with pad, one pad at a time, until its width on
// target (rounded to a whole number) is at least that of the widest text as the list stood on
// entry. Texts already that wide stay as they are.
template <class Target, class List>
void PadToWidest(Target& target, List& list, std::string_view pad) {
    auto whole = [&](std::string_view s) { return std::lround(target.TextWidth(s)); };
    long widest = 0;
    for (const auto& s : list) widest = std::max(widest, whole(s));
    for (auto& s : list) {
        for (long now = whole(s); now < widest;) {
            s.append(pad);
            const long next = whole(s);
            if (!(next > now)) break;  // an empty or unmeasurable pad can never reach the width
            now = next;
        }
    }
}

}  // namespace DIMGNRL
