// A sound source on a scene object: one clip with volume, pitch and looping, a play
// position that can be read and set, and one-shots that overlap on the service's pool.
// A disabled source (or one on an inactive object) is silent: disabling stops it and
// playing on it does nothing. The voice is made on first use; a world without an audio
// service gets a silent one installed then, so any world can hold sources.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class Audio;
class AudioVoice;

class AudioSource final : public Component {
  public:
    float volume() const { return volume_; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// At least 0; 1 is the clip's own speed.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const ClipPtr& clip() const { return clip_; }
    /// Stops whatever played and takes `clip` (null for none).
    void SetClip(ClipPtr clip);

    /// Seconds into the clip.
    double time() const;
    /// Moves the play position (clamped to the clip), playing or not.
    void SetTime(double seconds);
    bool isPlaying() const;

    /// Plays the clip from the current position, or resumes a pause. Nothing when disabled.
    void Play();
    /// Halts and rewinds to the start.
    void Stop();
    void Pause();
    /// Plays `clip` once at this source's volume times `volumeScale` and its pitch,
    /// overlapping anything else. Nothing when disabled.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1);

    /// Takes over clip, volume, pitch, loop and the enabled flag of `other`.
    void CopySettingsFrom(const AudioSource& other);
    /// A new object beside this one (same parent) holding a source with these settings.
    AudioSource& Clone(std::string name = "AudioSource copy") const;

    void OnDisable() override;
    void OnDestroy() override;

  private:
    Audio& audio() const;
    AudioVoice* voice() const;

    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    mutable std::shared_ptr<AudioVoice> voice_;
};

}  // namespace eng
