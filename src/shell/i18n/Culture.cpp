#include "shell/i18n/Culture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace grusk {

namespace {

/// Decimals asked for by an "n<d>" format, or -1 for the general format.
int GroupedDecimals(std::string_view format) {
    if (format.size() < 1 || (format[0] != 'n' && format[0] != 'N')) return -1;
    if (format.size() == 1) return 2;  // plain "n" means two decimals
    int d = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return -1;
        d = d * 10 + (c - '0');
        if (d > 15) return -1;
    }
    return d;
}

}  // namespace

Culture Culture::ByName(std::string_view name) {
    if (name == "tr-TR") return Culture("tr-TR", ',', '.');
    return Culture("en-US", '.', ',');
}

std::string Culture::Grouped(std::string digits) const {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += group_;
        out += digits[i];
    }
    return out;
}

std::string Culture::Format(long long value, std::string_view format) const {
    const int decimals = GroupedDecimals(format);
    if (decimals < 0) return std::to_string(value);
    const bool negative = value < 0;
    // Through unsigned so the smallest value has a magnitude too.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string out = (negative ? "-" : "") + Grouped(std::to_string(magnitude));
    if (decimals > 0) out += decimal_ + std::string(static_cast<size_t>(decimals), '0');
    return out;
}

std::string Culture::Format(double value, std::string_view format) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const int decimals = GroupedDecimals(format);
    char buf[64];
    if (decimals < 0) {
        // Seven significant digits, as single-precision game values are shown.
        std::snprintf(buf, sizeof buf, "%.7G", value);
        std::string out = buf;
        for (char& c : out)
            if (c == '.') c = decimal_;
        // printf writes the exponent with at least two digits and a sign: "1E+07".
        return out == "-0" ? "0" : out;
    }
    // Midpoints round away from zero.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string text = buf;
    const size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string out = Grouped(whole);
    if (dot != std::string::npos) out += decimal_ + text.substr(dot + 1);
    const bool negative = value < 0 && rounded != 0;
    return negative ? "-" + out : out;
}

}  // namespace grusk
