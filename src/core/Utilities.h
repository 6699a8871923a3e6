// Small operations several subsystems share: a uniformly random element of a list (drawn
// from the random source the caller passes, the gameplay stream for anything that can
// change a run), board geometry between two tiles, angles and rotations in the plane, Base64
// of text and line splicing for mailed attachments, escaping a text for a web address, the
// localised "how long ago" text, and a few device queries. Stateless apart from the one
// flag of the auto-rotation query.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
struct Sprite;
class Texture;
}  // namespace eng

namespace grusk {

class Shape;

class Utilities final {
  public:
    Utilities() = delete;

    /// The element at an index drawn uniformly from [0, count). An empty list gives a
    /// value-initialised element (null for pointers) and an error line.
    template <class T>
    static T Random(eng::Random& random, const std::vector<T>& list) {
        if (list.empty()) {
            eng::Log::Error("Utilities::Random called with an empty list");
            return T{};
        }
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }

    /// A new list with the same texts in the same order.
    static std::vector<std::string> ShallowCopy(const std::vector<std::string>& list) {
        return list;
    }

    /// The distinct columns the tiles cover, in order of first appearance.
    static std::vector<int> GetColumns(const std::vector<const Shape*>& shapes);

    /// The vector turned about the z axis by `angle` degrees (counter-clockwise when positive).
    static eng::Vec2 Rotated(eng::Vec2 v, float angle);
    static eng::Vec3 Rotated(eng::Vec3 v, float angle);
    /// The signed angle in degrees of the direction from vec1 to vec2 against (1, 0):
    /// 0 to 180, negative when vec2 lies below vec1; 0 for the same point.
    static float AngleBetweenVector2(eng::Vec2 vec1, eng::Vec2 vec2);

    /// Single-cell tiles: one of the eight surrounding cells (or the tile itself); a larger
    /// tile uses the tiles' own neighbourhood test. False when either tile is missing.
    static bool AreNeighbors(const Shape* s1, const Shape* s2);
    /// Same column or row more than one cell apart, or on a diagonal more than one step.
    static bool InStraightLineAndNotNeighbours(const Shape* s1, const Shape* s2);

    /// A line break after every `lineLength` characters of a line (a text whose length is a
    /// multiple ends with one). Counts characters, not bytes, so UTF-8 is never cut.
    static std::string SpliceText(std::string_view text, int lineLength);
    /// Standard Base64 of the UTF-8 bytes, padded, without line breaks.
    static std::string Base64Encode(std::string_view plainText);
    /// The decoded text; none for text that is not Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);
    /// A text made safe to stand anywhere in a web address: every byte but letters, digits
    /// and "-._~" percent-escaped. Translated and downloaded texts go through this before
    /// they become part of a link.
    static std::string EscapeDataString(std::string_view text);

    /// "x seconds/minutes/hours/days/weeks/years ago" for a difference in seconds, from the
    /// plural records time_ago_* of the selected language. A negative difference (a time in
    /// the future) reads as now, "0 seconds ago".
    static std::string SecondsDiffToText(long long diff);

    /// The whole texture as a sprite, pivot in the middle, 100 pixels per unit.
    static std::shared_ptr<eng::Sprite> ToSprite(std::shared_ptr<eng::Texture> tex);

    /// Whether the device rotates the screen by itself. `query` reads the device setting
    /// (1 on) and throws when it cannot; once a query failed the answer is true for the
    /// rest of the process without asking again. Without a query (desktops) it is true.
    static bool DeviceAutoRotationIsOn(const std::function<int()>& query = {});
    static bool RotationCheckFailed() { return rotationCheckFailed_; }

    /// True when every sound output of the audio manager is off (or there is none).
    static bool HasMutedAudio();

    /// The screen rectangle (pixels, origin lower left) an interface rectangle covers as
    /// `cam` sees it: from its lower-left to its upper-right corner, each truncated to whole
    /// pixels when `cutDecimals` is set.
    static eng::Rect RectTransformToScreenSpace(const eng::RectTransform& transform,
                                                const eng::Camera& cam, bool cutDecimals);

    /// Logs "Tried to destroy a shape!" and destroys the tile's object; `obj` is ignored.
    static void Destroy(eng::GameObject* obj, Shape* shape);

  private:
    static inline bool rotationCheckFailed_ = false;
};

}  // namespace grusk
