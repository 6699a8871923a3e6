/*
 * Carries one channel's stored volume and on/off state to its audio sources and back. Start picks
 * the sources and must run before the two handlers, which loop over that list. Each handler
 * updates the shown value, the sources and then the preferences; without a preference store the
 * change still reaches the sources.
 */
#include "shell/audio/VolumeDialog.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

void VolumeDialog::Start() {
    sources.clear();
    if (AudioManager* manager = AudioManager::instance) {
        switch (volumeType) {
            case VolumeType::SFX:
                sources = {manager->playerAction, manager->combatSounds};
                break;
            case VolumeType::Music:
                sources = {manager->music, manager->music2};
                break;
            case VolumeType::UI:
                sources = {manager->uiSounds};
                break;
        }
    }
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    bool on = prefs ? prefs->GetInt(PreferenceNameToggle, 1) == 1 : true;
    float value = prefs ? prefs->GetFloat(PreferenceNameVolume, 0.6f) : 0.6f;
    for (auto& source : sources) {
        if (!source) continue;
        source->SetEnabled(on);
        source->SetVolume(AudioManager::convertVolume(value));
    }
    // The shown values are read back from the first source: a stored 0.6 sets volume 0.36 and
    // shows as 0.6 again. Without a first source both fields keep their earlier values.
    if (!sources.empty() && sources.front()) {
        toggleOn = sources.front()->enabled();
        sliderValue = AudioManager::revertConversion(sources.front()->volume());
    }
}

void VolumeDialog::OnSliderChanged(float value) {
    sliderValue = value;
    for (auto& source : sources)
        if (source) source->SetVolume(AudioManager::convertVolume(value));
    if (eng::Prefs* prefs = world().TryGet<eng::Prefs>()) {
        prefs->SetFloat(PreferenceNameVolume, value);
        prefs->Save();
    }
}

void VolumeDialog::OnToggleChanged(bool on) {
    toggleOn = on;
    // A second switch-off finds matching sizes and so keeps the first snapshot.
    if (!on && stopped.size() != sources.size()) stopped.assign(sources.size(), Stopped{});
    for (size_t i = 0; i < sources.size(); ++i) {
        auto& source = sources[i];
        if (!source) continue;
        if (!on) {
            // Only a source that is on has something to resume; one switched off already
            // (twice off, or faded out) keeps what was seen before.
            if (source->enabled())
                stopped[i] = {source->isPlaying(), static_cast<float>(source->time())};
            // Stopping comes after the snapshot, which has to see the source still playing.
            source->Stop();
            source->SetEnabled(false);
        } else {
            source->SetEnabled(true);
            if (i < stopped.size() && stopped[i].sourceWasPlaying) {
                source->SetTime(stopped[i].positionWhenStopped);
                source->Play();
            }
        }
    }
    // Dropping the snapshot keeps a repeated switch-on from jumping back to an old position.
    if (on) stopped.clear();
    if (eng::Prefs* prefs = world().TryGet<eng::Prefs>()) {
        prefs->SetInt(PreferenceNameToggle, on ? 1 : 0);
        prefs->Save();
    }
}

}  // namespace grusk
