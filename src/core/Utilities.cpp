/*
 * Collects small helpers for vector angles, text wrapping and encoding, strict integer parsing and
 * the device's rotation setting. They are independent of each other and stateless, except that the
 * rotation query remembers a failure for the rest of the run.
 */
#include "core/Utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Base64.h"

namespace grusk {

namespace {
// Set when a rotation query throws and never cleared, so later calls skip the query.
bool rotationCheckFailed = false;
}  // namespace

eng::Vec2 Utilities::Rotated(eng::Vec2 v, float angle) {
    eng::Vec3 r = Rotated(eng::Vec3(v.x, v.y, 0), angle);
    return {r.x, r.y};
}

// Turns the vector about the z axis by degrees, leaving z alone: (1, 0) at 90 becomes about (0,
// 1).
eng::Vec3 Utilities::Rotated(eng::Vec3 v, float angle) {
    const float a = angle * (eng::kPi / 180.0f);
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Gives the signed angle in degrees between the +x axis and the direction from `vec1` to `vec2`.
// From (0, 0) to (0, -1) the acos gives 90, and the lower y makes it -90.
float Utilities::AngleBetweenVector2(eng::Vec2 vec1, eng::Vec2 vec2) {
    const eng::Vec2 d = vec2 - vec1;
    const eng::Vec2 right(1, 0);
    const float root = std::sqrt(d.Dot(d) * right.Dot(right));
    // Coinciding points have no direction; returning 0 avoids dividing by zero.
    if (root < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN, hence the clamp.
    const float angle = std::acos(std::clamp(d.Dot(right) / root, -1.0f, 1.0f)) * 57.29578f;
    return vec2.y < vec1.y ? -angle : angle;
}

std::string Utilities::SpliceText(std::string_view text, int lineLength) {
    if (lineLength <= 0) return std::string(text);
    std::string out;
    // Every break follows at least `lineLength` bytes, so this reserve covers all of them.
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
        // The break comes right after the character that fills the line, even at the end of the
        // text: "abcdef" with length 3 becomes "abc", break, "def", break.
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
    // Works on bytes, so a space becomes %20 and a two-byte UTF-8 character becomes two escapes.
    // The unsigned type keeps `c >> 4` within 0..15 for bytes above 127.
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

bool Utilities::DeviceAutoRotationIsOn(const std::function<int()>& query) {
    // With no query to ask, or after one has thrown, rotation counts as on.
    if (rotationCheckFailed || !query) return true;
    try {
        return query() == 1;
    } catch (...) {
        rotationCheckFailed = true;
        return true;
    }
}

bool Utilities::RotationCheckFailed() {
    return rotationCheckFailed;
}

std::optional<int> Utilities::ParseWholeInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first unusable character, so the end test rejects "12a". Leading
    // spaces, a plus sign and values beyond int fail too, while "-5" is accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace grusk
