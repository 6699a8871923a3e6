/*
 * Moves a number towards its target over several frames and writes it to the object's label.
 * CountTo sets the target and starts a routine that changes Value once a frame; the Update of each
 * counter then turns Value into text. The routine also drives the label's scale, so a new count
 * has to stop the old routine and its tweens first.
 */
#include "shell/visual/AnimatedCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace grusk {

namespace {
void SetCounterText(eng::GameObject& go, const std::string& text) {
    if (auto* label = go.GetComponent<eng::Text>()) label->text = text;
    // A number placed in the world beside the board.
    if (auto* label = go.GetComponent<eng::TextRenderer>()) label->SetText(text);
}
// Cuts towards zero, so 2.9 shows as 2 and -2.9 as -2.
long long Whole(float v) {
    return static_cast<long long>(std::trunc(v));
}
}  // namespace

std::string CountingNumber::Grouped(long long v) const {
    if (groupDigits) return groupDigits(v);
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 1234567 that is
        // before the 2 (six left) and the 5 (three left), giving 1,234,567. The first digit never
        // gets one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

// --- the count ------------------------------------------------------------------------------

void CountingNumber::Awake() {
    defaultScale_ = transform().localScale().x;
}

void CountingNumber::CountTo(float value) {
    // Lets callers pass the same target every frame without restarting the count.
    if (value == TargetValue) return;
    TargetValue = value;
    // Two routines alive at once would both write Value.
    if (hasRoutine_) StopRoutine(running_);
    auto& tweens = eng::Tweens::Of(world());
    // Ends a bounce still running from the last arrival, which would pull against the new growth.
    tweens.KillTweensOf(gameObject().ref(), false);
    tweens.Scale(transform(), ScaleFactor, duration).SetEase(eng::Ease::Linear);
    hasRoutine_ = true;
    running_ = StartRoutine(Count());
}

eng::Routine CountingNumber::Count() {
    const float start = Value;
    float elapsed = 0;
    while (elapsed < duration) {
        Value = start + std::min(1.0f, elapsed / duration) * (TargetValue - start);
        co_await eng::NextFrame{};
        elapsed += static_cast<float>(world().clock().deltaTime());
    }
    // The loop ends without writing the last step, so the exact target is set here, cut to a whole
    // number.
    Value = std::trunc(TargetValue);
    hasRoutine_ = false;
    auto& tweens = eng::Tweens::Of(world());
    tweens.KillTweensOf(gameObject().ref(), false);
    // Returns to the scale stored in Awake, not to the one at the count's start, which may have
    // been enlarged by an interrupted count.
    tweens.Scale(transform(), defaultScale_, duration).SetEase(eng::Ease::BounceOut);
}

// --- the general counter --------------------------------------------------------------------

void AnimatedCounter::SetValue(int val) {
    // Update skips its own writing while the frame number still matches; from the next frame on it
    // shows Value again.
    forcedFrame_ = world().clock().frameCount();
    Write(val);
}

void AnimatedCounter::Write(int val) {
    // The flag lets a first value of 0 through, although `oldValue_` also starts at 0.
    if (wroteOnce_ && val == oldValue_) return;
    wroteOnce_ = true;
    oldValue_ = val;
    const std::string number = FormatText ? Grouped(val) : std::to_string(val);
    SetCounterText(gameObject(), Prefix + number + Suffix);
}

void AnimatedCounter::Update() {
    if (forcedFrame_ == world().clock().frameCount()) return;
    if (UseAnimator) CountTo(CountTargetForAnimator);
    Write(static_cast<int>(Whole(Value)));
}

// --- the place ------------------------------------------------------------------------------

void AnimatedRankCounter::Begin(int records, int rank) {
    Value = static_cast<float>(records);
    // Drops the target of an earlier count. If that was 3, a new Begin(50, 3) would otherwise
    // return from CountTo at once and stay at 50.
    TargetValue = Value;
    CountTo(static_cast<float>(rank));
}

void AnimatedRankCounter::Update() {
    SetCounterText(gameObject(), "#" + std::to_string(Whole(Value)));
}

// --- the score ------------------------------------------------------------------------------

void AnimatedScoreCounter::Update() {
    if (CyclicUpdate && runningScore) {
        const auto score = static_cast<float>(runningScore());
        if (TargetValue != score) CountTo(score);
    }
    const long long shown = Whole(Value);
    // Starting from -1, the first score of 0 still gets written.
    if (shown == lastValue_) return;
    if (PlaySound && NextSoundPlayed <= 0) {
        if (playTick) playTick();
        NextSoundPlayed = SoundInterval;
    }
    // Reached only in frames where the shown number changed, so the wait for the next tick stands
    // still while the number rests.
    NextSoundPlayed -= static_cast<float>(world().clock().deltaTime());
    SetCounterText(gameObject(), Grouped(shown));
    lastValue_ = shown;
}

}  // namespace grusk
