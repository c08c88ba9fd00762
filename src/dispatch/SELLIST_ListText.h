#pragma once

// Reading the texts of the routing tables: blank-trimmed fields, separated lists and number
// ranges. The analysis routes and the simulation routes are written in the same notation.

#include <charconv>
#include <string_view>
#include <vector>

namespace SELLIST::listtext {

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits "a, b; c" style lists; empty fields are left out.
inline std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    while (!s.empty()) {
        const auto at = s.find(sep);
        const auto part = Trim(s.substr(0, at));
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return parts;
}

// The leading whole number of a field, -1 without one.
inline int ParseInt(std::string_view s) {
    s = Trim(s);
    int v = -1;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// "86-88, 91" -> 86 87 88 91 (only numbers from 0 to `top`).
inline std::vector<int> ParseNumbers(std::string_view list, int top) {
    std::vector<int> out;
    for (auto item : Split(list, ',')) {
        const auto dash = item.find('-', 1);
        const int first = ParseInt(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : ParseInt(item.substr(dash + 1));
        for (int t = first; t <= last && t >= 0 && t <= top; ++t) out.push_back(t);
    }
    return out;
}

}  // namespace SELLIST::listtext
