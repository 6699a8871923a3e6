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

void AnimatedCounter::CountTo(float value) {
    if (value == target_) return;
    from_ = shown_;
    target_ = value;
    elapsed_ = 0;
    counting_ = true;
    auto& tweens = eng::Tweens::Of(world());
    tweens.KillTweensOf(gameObject().ref(), true);
    tweens.PunchScale(transform(), {0.2f, 0.2f, 0}, 0.3f);
}

void AnimatedCounter::SetValue(int value) {
    shown_ = from_ = target_ = static_cast<float>(value);
    counting_ = false;
    Show();
}

void AnimatedCounter::Update() {
    if (!counting_) return;
    elapsed_ += static_cast<float>(world().clock().deltaTime());
    const float k = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    shown_ = from_ + (target_ - from_) * k;
    counting_ = k < 1.0f;
    Show();
}

void AnimatedCounter::Show() {
    const std::string text = std::to_string(static_cast<long long>(std::lround(shown_)));
    if (auto* label = gameObject().GetComponent<eng::Text>()) label->text = text;
    // A number placed in the world beside the board.
    if (auto* label = gameObject().GetComponent<eng::TextRenderer>()) label->SetText(text);
}

}  // namespace grusk
