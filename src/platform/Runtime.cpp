#include "platform/Runtime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace platform {

namespace {

// A finite, non-zero number as decimal digits: value = d0.d1d2... x 10^exp, d0 not zero, no
// trailing zeros. A zero has digits "0" and exp 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exp = 0;
};

// The number rounded to `significant` digits by the exact (correctly rounded) shortest-free
// conversion of <charconv>, so the digits are those of the binary value, as the classic runtime's
// number texts show them.
template <class F>
Decimal ToDecimal(F x, int significant) {
    Decimal d;
    d.negative = std::signbit(x) && x != 0;
    if (x == 0) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x),
                                   std::chars_format::scientific, significant - 1);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int e = 0;
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, e);
    d.exp = e;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string ExponentText(int e) {
    std::string s = e < 0 ? "E-" : "E+";
    const int a = e < 0 ? -e : e;
    if (a < 10) s += '0';
    s += std::to_string(a);
    return s;
}

// The general text of a non-negative decimal: fixed notation when -4 <= exp < significant, else
// mantissa and exponent. leadingZero writes "0" before the separator below magnitude 1.
std::string GeneralText(const Decimal& d, int significant, bool leadingZero, char sep) {
    const std::string& D = d.digits;
    const int n = static_cast<int>(D.size());
    std::string s;
    if (D == "0") return "0";
    if (d.exp < -4 || d.exp >= significant) {
        s += D[0];
        if (n > 1) {
            s += sep;
            s.append(D, 1);
        }
        s += ExponentText(d.exp);
        return s;
    }
    if (d.exp < 0) {
        if (leadingZero) s += '0';
        s += sep;
        s.append(static_cast<size_t>(-d.exp - 1), '0');
        s += D;
        return s;
    }
    const int intDigits = d.exp + 1;
    if (n <= intDigits) {
        s = D;
        s.append(static_cast<size_t>(intDigits - n), '0');
    } else {
        s.assign(D, 0, intDigits);
        s += sep;
        s.append(D, intDigits);
    }
    return s;
}

std::string NonFiniteText(double x, bool blankBeforePositive) {
    if (std::isnan(x)) return blankBeforePositive ? " NaN" : "NaN";
    if (x > 0) return blankBeforePositive ? " Inf" : "Inf";
    return "-Inf";
}

template <class F>
std::string StrOf(F x, int significant) {
    if (!std::isfinite(x)) return NonFiniteText(x, true);
    const Decimal d = ToDecimal(x, significant);
    return (d.negative ? "-" : " ") + GeneralText(d, significant, false, '.');
}

template <class F>
std::string CStrOf(F x, int significant, char sep) {
    if (!std::isfinite(x)) return NonFiniteText(x, false);
    const Decimal d = ToDecimal(x, significant);
    return (d.negative ? "-" : "") + GeneralText(d, significant, true, sep);
}

// |value| rounded to `decimals` places with halves away from zero, as integer digits (no leading
// zeros, "" for a zero integer part) and exactly `decimals` fraction digits.
void RoundToPlaces(const Decimal& d, int decimals, std::string& intDigits,
                   std::string& fracDigits) {
    intDigits.clear();
    fracDigits.assign(static_cast<size_t>(decimals), '0');
    if (d.digits == "0") return;
    const std::string& D = d.digits;
    const long n = static_cast<long>(D.size());
    // Digit i stands for 10^(exp - i); the places kept are those down to 10^-decimals.
    const long keep = static_cast<long>(d.exp) + decimals + 1;
    std::string kept;
    long keptExp = d.exp;
    if (keep >= n) {
        kept = D;
    } else if (keep >= 0) {
        kept.assign(D, 0, static_cast<size_t>(keep));
        if (D[static_cast<size_t>(keep)] >= '5') {
            long i = keep - 1;
            while (i >= 0 && kept[static_cast<size_t>(i)] == '9')
                kept[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++kept[static_cast<size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++keptExp;
            }
        }
    }
    if (kept.empty()) return;
    const long size = static_cast<long>(kept.size());
    auto digitAt = [&](long place) {  // digit of 10^place
        const long i = keptExp - place;
        return (i >= 0 && i < size) ? kept[static_cast<size_t>(i)] : '0';
    };
    for (long place = keptExp; place >= 0; --place) intDigits += digitAt(place);
    for (int j = 1; j <= decimals; ++j) fracDigits[static_cast<size_t>(j - 1)] = digitAt(-j);
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

std::string FormatDecimal(const Decimal& d, std::string_view mask, char sep) {
    const size_t point = mask.find('.');
    const std::string_view intSec = mask.substr(0, point);
    const std::string_view fracSec =
        point == std::string_view::npos ? std::string_view{} : mask.substr(point + 1);

    int intPlaces = 0, minIntDigits = 0;
    bool zeroSeen = false;
    for (char c : intSec) {
        if (c == '0') zeroSeen = true;
        if (IsPlaceholder(c)) {
            ++intPlaces;
            if (zeroSeen) ++minIntDigits;
        }
    }
    std::string fracKinds;  // the placeholders after the point, in order
    for (char c : fracSec)
        if (IsPlaceholder(c)) fracKinds += c;
    const int decimals = static_cast<int>(fracKinds.size());

    std::string I, F;
    RoundToPlaces(d, decimals, I, F);
    const bool isZero = I.empty() && F.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(I.size()) < minIntDigits)
        I.insert(I.begin(), static_cast<size_t>(minIntDigits) - I.size(), '0');
    int shown = decimals;
    while (shown > 0 && fracKinds[static_cast<size_t>(shown - 1)] == '#' &&
           F[static_cast<size_t>(shown - 1)] == '0')
        --shown;

    std::string out;
    if (d.negative && !isZero) out += '-';
    const int L = static_cast<int>(I.size());
    int j = 0;
    for (char c : intSec) {
        if (!IsPlaceholder(c)) {
            out += c;
            continue;
        }
        const int idx = L - intPlaces + j;  // digit of I for this place; the extra digits go first
        if (j == 0 && idx > 0) out.append(I, 0, static_cast<size_t>(idx));
        if (idx >= 0) out += I[static_cast<size_t>(idx)];
        ++j;
    }
    if (intPlaces == 0) out += I;
    if (point != std::string_view::npos) {
        if (shown > 0) out += sep;
        j = 0;
        for (char c : fracSec) {
            if (!IsPlaceholder(c)) {
                out += c;
                continue;
            }
            if (j < shown) out += F[static_cast<size_t>(j)];
            ++j;
        }
    }
    return out;
}

template <class F>
std::string FormatOf(F x, std::string_view mask, char sep, int significant) {
    if (!std::isfinite(x)) return NonFiniteText(x, false);
    if (mask.empty()) return CStrOf(x, significant, sep);
    return FormatDecimal(ToDecimal(x, significant), mask, sep);
}

char g_userDecimalSeparator = '.';

bool IsValBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Str(double x) {
    return StrOf(x, 15);
}
std::string StrSingle(float x) {
    return StrOf(x, 7);
}
double StrSingleValue(float x) {
    if (!std::isfinite(x) || x == 0) return 0;
    // A whole number below 10^7 has at most 7 digits: its text is exact.
    if (std::fabs(x) < 1e7f && x == std::nearbyint(x)) return x;
    // The 7 digits as the text has them; read back correctly rounded, as Val reads them.
    char buf[32];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 6);
    double v = 0;
    std::from_chars(buf, res.ptr, v);
    return x < 0 ? -v : v;
}
std::string CStr(double x, char decimalSeparator) {
    return CStrOf(x, 15, decimalSeparator);
}
std::string CStrSingle(float x, char decimalSeparator) {
    return CStrOf(x, 7, decimalSeparator);
}

std::string Format(double x, std::string_view mask) {
    return FormatOf(x, mask, '.', 15);
}
std::string Format(double x, std::string_view mask, char decimalSeparator) {
    return FormatOf(x, mask, decimalSeparator, 15);
}
std::string Format(float x, std::string_view mask) {
    return FormatOf(x, mask, '.', 7);
}
std::string Format(float x, std::string_view mask, char decimalSeparator) {
    return FormatOf(x, mask, decimalSeparator, 7);
}

char UserDecimalSeparator() {
    return g_userDecimalSeparator;
}
void SetUserDecimalSeparator(char separator) {
    g_userDecimalSeparator = separator;
}

double Val(std::string_view t) {
    const size_t n = t.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsValBlank(t[i])) ++i;
    };
    std::string num;  // the number with the blanks taken out, in from_chars syntax
    skipBlanks();
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool anyDigit = false, point = false;
    int intDigits = 0, zerosAfterPoint = 0;  // leading-digit bookkeeping for over/underflow
    bool nonZeroSeen = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n) break;
        const char c = t[i];
        if (IsDigit(c)) {
            anyDigit = true;
            num += c;
            if (c != '0') nonZeroSeen = true;
            if (!point && nonZeroSeen) ++intDigits;
            if (point && !nonZeroSeen) ++zerosAfterPoint;
        } else if (c == '.' && !point) {
            point = true;
            num += '.';
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0;
    long expValue = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        ++i;
        skipBlanks();
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        bool expDigit = false;
        for (;; ++i) {
            skipBlanks();
            if (i >= n || !IsDigit(t[i])) break;
            expDigit = true;
            expValue = std::min(expValue * 10 + (t[i] - '0'), 100000L);
        }
        if (expDigit) {
            if (expNegative) expValue = -expValue;
            num += 'e';
            num += std::to_string(expValue);
        } else {
            expValue = 0;
        }
    }
    if (!nonZeroSeen) return 0.0;
    double v = 0.0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal exponent of the leading digit decides between overflow and underflow.
        const long lead = (intDigits > 0 ? intDigits - 1 : -(zerosAfterPoint + 1)) + expValue;
        v = lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc{}) {
        v = 0.0;
    }
    return negative ? -v : v;
}

int32_t CInt(double x) {
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t CLng(double x) {
    return CInt(x);
}
double Int(double x) {
    return std::floor(x);
}
double Fix(double x) {
    return std::trunc(x);
}

std::string LTrim(std::string_view text) {
    const size_t b = text.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string{} : std::string(text.substr(b));
}

std::string RTrim(std::string_view text) {
    const size_t e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(text.substr(0, e + 1));
}

std::string Trim(std::string_view text) {
    return LTrim(RTrim(text));
}

std::string Left(std::string_view text, long n) {
    if (n <= 0) return {};
    return std::string(text.substr(0, static_cast<size_t>(n)));
}

std::string Right(std::string_view text, long n) {
    if (n <= 0) return {};
    const size_t k = std::min(static_cast<size_t>(n), text.size());
    return std::string(text.substr(text.size() - k));
}

std::string Mid(std::string_view text, long start) {
    return Mid(text, start, static_cast<long>(text.size()) + 1);
}

std::string Mid(std::string_view text, long start, long length) {
    if (start < 1) start = 1;
    if (length <= 0 || static_cast<size_t>(start) > text.size()) return {};
    return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

long InStr(std::string_view text, std::string_view find) {
    return InStr(1, text, find);
}

long InStr(long start, std::string_view text, std::string_view find) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start) > text.size() + 1) return 0;
    const size_t pos = text.find(find, static_cast<size_t>(start - 1));
    return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

std::string UCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    for (size_t pos; (pos = text.find(find, from)) != std::string_view::npos;
         from = pos + find.size()) {
        out.append(text.substr(from, pos - from));
        out.append(replacement);
    }
    out.append(text.substr(from));
    return out;
}

std::string Space(long n) {
    return String(n, ' ');
}

std::string String(long n, char ch) {
    return n <= 0 ? std::string{} : std::string(static_cast<size_t>(n), ch);
}

double Timer() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double sub =
        duration<double>(now - system_clock::from_time_t(t)).count();  // fraction of the second
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::max(sub, 0.0);
}

}  // namespace platform
