// The settings control of one sound channel (effects, music or interface): a volume slider
// and an on/off toggle, bound to two preference keys. It applies the stored state to the
// channel's sources when it starts and stores every change at once. The settings screen
// binds its slider and toggle widgets to OnSliderChanged and OnToggleChanged and shows
// sliderValue and toggleOn.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace grusk {

class VolumeDialog final : public eng::Component {
  public:
    enum class VolumeType { SFX = 0, Music = 1, UI = 2 };

    std::string PreferenceNameToggle;
    std::string PreferenceNameVolume;
    /// What the slider shows: the square root of the first source's volume.
    float sliderValue = 0;
    /// The channel's sources, taken from the audio manager when the dialog starts.
    std::vector<eng::Ref<eng::AudioSource>> sources;
    /// What the toggle shows: whether the first source is on.
    bool toggleOn = false;
    VolumeType volumeType = VolumeType::SFX;
    /// What each of `sources` (same order) was doing when the channel was switched off, so
    /// switching it on resumes the source that was playing, whichever of the two music
    /// sources that was.
    struct Stopped {
        bool sourceWasPlaying = false;
        float positionWhenStopped = 0;
    };
    std::vector<Stopped> stopped;

    void Start() override;
    /// The slider moved: every source gets the volume value * value; the value is stored.
    void OnSliderChanged(float value);
    /// The toggle switched: off stops the sources and remembers where they were; on switches
    /// them on and resumes them there. The state is stored.
    void OnToggleChanged(bool on);
};

}  // namespace grusk
