// Easing curves for tweens. The numbering is part of the save format: settings store an
// ease as its number, so members are never reordered and new ones go at the end.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease : int {
    Linear = 0,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    Punch,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

inline constexpr int kEaseCount = 32;

/// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every kind.
/// Elastic, back and punch overshoot in between; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

/// A stored number back to an ease; numbers outside 0..31 give Linear.
Ease EaseFromInt(int value);
/// The ease's name as the settings spell it ("BounceOut").
std::string_view EaseName(Ease ease);
/// Name to ease (exact, case-sensitive); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
