/*
 * Turns linear progress into eased progress, and eases into numbers and names and back. Evaluate
 * clamps its input, settles both ends, then picks a formula by the ease. Most in/out kinds go
 * through InOut, which builds both halves from one "in" curve, and the bounce kinds all derive
 * from the local BounceOut. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {

// Indexed by the enum's number, so the order must match Ease. The size comes from kEaseCount, so a
// forgotten entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "SineIn",     "SineOut",    "SineInOut",    "QuadIn",    "QuadOut",    "QuadInOut",
    "CubicIn",   "CubicOut",   "CubicInOut", "QuartIn",      "QuartOut",  "QuartInOut", "QuintIn",
    "QuintOut",  "QuintInOut", "ExpoIn",     "ExpoOut",      "ExpoInOut", "CircIn",     "CircOut",
    "CircInOut", "ElasticIn",  "ElasticOut", "ElasticInOut", "Punch",     "BackIn",     "BackOut",
    "BackInOut", "BounceIn",   "BounceOut",  "BounceInOut",
};

constexpr float kBack = 1.70158f;
// InOut halves its curve and with it the dip below zero. With this larger factor the full curve
// dips to about -0.2, so each half still swings out by about 0.1, as BackIn does.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four pieces of one parabola, each shifted along t and raised so that it meets the next at 1.
// Their low points climb through 0, 0.75, 0.9375 and 0.984375. For t = 0.5 the second piece
// applies: t becomes about -0.045 and the result about 0.766.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Symmetric in/out from an "in" curve.
template <class F>
float InOut(float t, F in) {
    // With in(x) = x * x, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves join at 0.5
    // because in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    // The exact ends matter: a tween that completes must land on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case Ease::QuadInOut:
            return InOut(t, [](float x) { return x * x; });
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::CubicInOut:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::QuartIn:
            return std::pow(t, 4.0f);
        case Ease::QuartOut:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::QuartInOut:
            return InOut(t, [](float x) { return std::pow(x, 4.0f); });
        case Ease::QuintIn:
            return std::pow(t, 5.0f);
        case Ease::QuintOut:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::QuintInOut:
            return InOut(t, [](float x) { return std::pow(x, 5.0f); });
        case Ease::ExpoIn:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::ExpoOut:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::ExpoInOut:
            return InOut(t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
        case Ease::CircIn:
            return 1 - std::sqrt(1 - t * t);
        case Ease::CircOut:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::CircInOut:
            return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::ElasticIn:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
        case Ease::ElasticOut:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
        case Ease::ElasticInOut:
            // The halves join at t = 0.5: the power is 1 there and the sine's angle is a quarter
            // turn back, so both give 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) *
                                std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) /
                                  2
                            : (std::pow(2.0f, -20 * t + 10) *
                               std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) /
                                      2 +
                                  1;
        // At t = 1/3 the cosine is -1 and the value about 1.44; at t = 2/3 it is back under the
        // end, about 0.89.
        case Ease::Punch:
            // A hard hit past the end value that rings down onto it.
            return 1 - (1 - t) * (1 - t) * std::cos(3 * kPi * t);
        case Ease::BackIn:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::BackOut: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::BackInOut:
            return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
        case Ease::BounceIn:
            return 1 - BounceOut(1 - t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BounceInOut:
            return InOut(t, [](float x) { return 1 - BounceOut(1 - x); });
    }
    // Reached only by a value that is no enumerator, which then acts as Linear.
    return t;
}

Ease EaseFromInt(int value) {
    return value >= 0 && value < kEaseCount ? static_cast<Ease>(value) : Ease::Linear;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace eng
