// The operations of Utilities that reach engine objects: sprites, the audio manager's
// sources and scene objects.
#include <cmath>

#include "core/Utilities.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

// Without a texture the result is null, so a caller has to check it before use.
std::shared_ptr<eng::Sprite> Utilities::ToSprite(std::shared_ptr<eng::Texture> tex) {
    if (!tex) return nullptr;
    return eng::Sprite::FromTexture(std::move(tex), 100.0f, {0.5f, 0.5f});
}

// Muted means that none of the five sources is both present and enabled and that MusicEnabled is
// false. A missing audio manager counts as muted too.
bool Utilities::HasMutedAudio() {
    const AudioManager* audio = AudioManager::instance;
    if (!audio) return true;
    auto on = [](const eng::Ref<eng::AudioSource>& s) { return s && s->enabled(); };
    if (on(audio->music) || on(audio->music2) || audio->MusicEnabled()) return false;
    return !on(audio->combatSounds) && !on(audio->playerAction) && !on(audio->uiSounds);
}

eng::Rect Utilities::RectTransformToScreenSpace(const eng::RectTransform& transform,
                                                const eng::Camera& cam, bool cutDecimals) {
    const auto corners = transform.GetWorldCorners();
    eng::Vec2 screen[4];
    for (size_t i = 0; i < 4; ++i) {
        screen[i] = cam.WorldToScreenPoint(eng::Vec3(corners[i].x, corners[i].y, 0));
        // Each corner is cut toward zero before the size is taken: edges at 10.7 and 20.2 become
        // 10 and 20, so the width is 10 and not 9.5.
        if (cutDecimals) screen[i] = {std::trunc(screen[i].x), std::trunc(screen[i].y)};
    }
    // Two corners are enough, 0 for the origin and 2 for the extent, which holds while the
    // rectangle is not turned on the screen.
    return {screen[0].x, screen[0].y, screen[2].x - screen[0].x, screen[2].y - screen[0].y};
}

}  // namespace grusk
