#include "dispatch/DIMGNRL_Entry.h"

#include <cmath>

namespace DIMGNRL {

std::string ReplaceChar(std::string_view text, std::string_view find, std::string_view repl) {
    std::string out(text);
    if (find.empty()) return out;
    for (size_t pos = out.find(find); pos != std::string::npos;
         pos = out.find(find, pos + find.size())) {
        const size_t n = std::min(repl.size(), out.size() - pos);
        out.replace(pos, n, repl.substr(0, n));
    }
    return out;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view repl) {
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos = text.find(find); pos != std::string_view::npos;
         pos = text.find(find, start)) {
        out.append(text.substr(start, pos - start));
        out.append(repl);
        start = pos + find.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string StripAmpersand(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '&') out.push_back(c);
    return out;
}

float CombineShift(float a, float b, int form) {
    switch (form) {
        case 0:
            return b;
        case 1:
            return static_cast<float>(static_cast<double>(a) + b);
        case 2:
            return static_cast<float>(static_cast<double>(a) * b);
        default:
            return 0.0f;
    }
}

int Choose3(int i, int a, int b, int c) {
    switch (i) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return 0;
    }
}

float RoundToDecimals(float x, int d) {
    const double scale = std::pow(10.0, d);
    return static_cast<float>(std::floor(x / scale + 0.5) * scale);
}

}  // namespace DIMGNRL
