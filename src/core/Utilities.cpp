#include "core/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/Shape.h"
#include "engine/core/Base64.h"
#include "shell/i18n/i18n.h"

namespace grusk {

std::vector<int> Utilities::GetColumns(const std::vector<const Shape*>& shapes) {
    std::vector<int> out;
    for (const Shape* s : shapes) {
        if (!s) continue;
        for (int c = s->Column; c < s->Column + s->Width; ++c)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

eng::Vec2 Utilities::Rotated(eng::Vec2 v, float angle) {
    eng::Vec3 r = Rotated(eng::Vec3(v.x, v.y, 0), angle);
    return {r.x, r.y};
}

eng::Vec3 Utilities::Rotated(eng::Vec3 v, float angle) {
    const float a = angle * (eng::kPi / 180.0f);
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float Utilities::AngleBetweenVector2(eng::Vec2 vec1, eng::Vec2 vec2) {
    const eng::Vec2 d = vec2 - vec1;
    const eng::Vec2 right(1, 0);
    const float root = std::sqrt(d.Dot(d) * right.Dot(right));
    if (root < 1e-15f) return 0;
    const float angle = std::acos(std::clamp(d.Dot(right) / root, -1.0f, 1.0f)) * 57.29578f;
    return vec2.y < vec1.y ? -angle : angle;
}

bool Utilities::AreNeighbors(const Shape* s1, const Shape* s2) {
    if (!s1 || !s2) return false;
    const bool big = s1->Width > 1 || s1->Height > 1 || s2->Width > 1 || s2->Height > 1;
    if (big) return s1->Neighbours(*s2);
    return std::abs(s1->Column - s2->Column) <= 1 && std::abs(s1->Row - s2->Row) <= 1;
}

bool Utilities::InStraightLineAndNotNeighbours(const Shape* s1, const Shape* s2) {
    if (!s1 || !s2) return false;
    const int dc = std::abs(s1->Column - s2->Column);
    const int dr = std::abs(s1->Row - s2->Row);
    return (dc == 0 && dr > 1) || (dr == 0 && dc > 1) || (dc == dr && dc > 1);
}

std::string Utilities::SpliceText(std::string_view text, int lineLength) {
    if (lineLength <= 0) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / static_cast<size_t>(lineLength) + 1);
    int run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        out += ch;
        if (ch == '\n') {
            run = 0;
            continue;
        }
        // Count a character at its last byte, so a UTF-8 sequence is never split.
        const bool nextContinues =
            i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (nextContinues) continue;
        if (++run == lineLength) {
            out += '\n';
            run = 0;
        }
    }
    return out;
}

std::string Utilities::Base64Encode(std::string_view plainText) {
    return eng::Base64::Encode(plainText);
}

std::optional<std::string> Utilities::Base64Decode(std::string_view base64EncodedData) {
    return eng::Base64::Decode(base64EncodedData);
}

std::string Utilities::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Utilities::SecondsDiffToText(long long diff) {
    // A year counts 52 weeks; the bounds let 120 minutes, 48 hours, 14 days and 52 weeks
    // stand before the next unit takes over. Counts stay 64-bit all the way to the text, as
    // the difference may come from a server's clock; a time in the future (a clock ahead of
    // ours) reads as now.
    auto text = [](const Plurals& p, long long count) { return p.Get(count, "G"); };
    if (diff < 0) diff = 0;
    if (diff <= 120) return text(i18n::GetPlurals("time_ago_seconds"), diff);
    if (diff <= 7259) return text(i18n::GetPlurals("time_ago_minutes"), diff / 60);
    if (diff <= 176399) return text(i18n::GetPlurals("time_ago_hours"), diff / 3600);
    if (diff <= 1295999) return text(i18n::GetPlurals("time_ago_days"), diff / 86400);
    if (diff <= 32054399) return text(i18n::GetPlurals("time_ago_weeks"), diff / 604800);
    return text(i18n::GetPlurals("time_ago_years"), diff / 31449600);
}

bool Utilities::DeviceAutoRotationIsOn(const std::function<int()>& query) {
    if (rotationCheckFailed_ || !query) return true;
    try {
        return query() == 1;
    } catch (...) {
        rotationCheckFailed_ = true;
        return true;
    }
}

}  // namespace grusk
