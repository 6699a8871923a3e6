// Small operations several subsystems share: a uniformly random element of a list (drawn
// from the random source the caller passes, the gameplay stream for anything that can
// change a run), angles and rotations in the plane, Base64 of text and line splicing for
// mailed attachments, escaping a text for a web address and the auto-rotation query.
// Stateless apart from the one flag of that query. `Utilities` is a namespace so that the
// layers above add their own shared operations to it: the board geometry between two
// tiles (board/BoardGeometry.h) and the localised "how long ago" text
// (shell/i18n/TimeAgo.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace grusk::Utilities {

/// The element at an index drawn uniformly from [0, count). An empty list gives a
/// value-initialised element (null for pointers) and an error line.
template <class T>
T Random(eng::Random& random, const std::vector<T>& list) {
    if (list.empty()) {
        eng::Log::Error("Utilities::Random called with an empty list");
        return T{};
    }
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

/// A new list with the same texts in the same order.
inline std::vector<std::string> ShallowCopy(const std::vector<std::string>& list) {
    return list;
}

/// The vector turned about the z axis by `angle` degrees (counter-clockwise when positive).
eng::Vec2 Rotated(eng::Vec2 v, float angle);
eng::Vec3 Rotated(eng::Vec3 v, float angle);
/// The signed angle in degrees of the direction from vec1 to vec2 against (1, 0):
/// 0 to 180, negative when vec2 lies below vec1; 0 for the same point.
float AngleBetweenVector2(eng::Vec2 vec1, eng::Vec2 vec2);

/// A line break after every `lineLength` characters of a line (a text whose length is a
/// multiple ends with one). Counts characters, not bytes, so UTF-8 is never cut.
std::string SpliceText(std::string_view text, int lineLength);
/// Standard Base64 of the UTF-8 bytes, padded, without line breaks.
std::string Base64Encode(std::string_view plainText);
/// The decoded text; none for text that is not Base64.
std::optional<std::string> Base64Decode(std::string_view base64EncodedData);
/// A text made safe to stand anywhere in a web address: every byte but letters, digits
/// and "-._~" percent-escaped. Translated and downloaded texts go through this before
/// they become part of a link.
std::string EscapeDataString(std::string_view text);

/// Whether the device rotates the screen by itself. `query` reads the device setting
/// (1 on) and throws when it cannot; once a query failed the answer is true for the
/// rest of the process without asking again. Without a query (desktops) it is true.
bool DeviceAutoRotationIsOn(const std::function<int()>& query = {});
bool RotationCheckFailed();

/// The whole text read as a decimal integer; none for anything else (data files write
/// numbers as texts).
std::optional<int> ParseWholeInt(std::string_view text);

}  // namespace grusk::Utilities
