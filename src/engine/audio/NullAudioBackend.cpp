/*
 * Stands in for a sound device by keeping time only. ReadSound takes the format and frame count
 * from the file's header, MakeClip turns them into a clip without a buffer, and the voice adds
 * elapsed time times pitch to its position on each Update, wrapping or stopping at the clip's
 * length.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFile.h"

namespace eng {

namespace {

class NullVoice final : public AudioVoice {
  public:
    void SetClip(ClipPtr clip) override {
        clip_ = std::move(clip);
        Stop();
    }
    const ClipPtr& clip() const override { return clip_; }
    void Play() override {
        // Asking for the length reads a clip that is still unread. Refusing a length of 0 also
        // keeps Update from taking fmod by zero.
        if (clip_ && clip_->length() > 0) playing_ = true;
    }
    void Pause() override { playing_ = false; }
    void Stop() override {
        playing_ = false;
        position_ = 0;
    }
    bool playing() const override { return playing_; }
    void SetGain(float) override {}
    void SetPitch(float pitch) override { pitch_ = std::max(pitch, 0.0f); }
    void SetLoop(bool loop) override { loop_ = loop; }
    double position() const override { return position_; }
    void SetPosition(double seconds) override {
        double length = clip_ ? clip_->length() : 0.0;
        position_ = std::clamp(seconds, 0.0, length);
    }
    void Update(double seconds) override {
        if (!playing_) return;
        // clip_ is set here: Play needs a clip to set playing_, and SetClip clears it through
        // Stop.
        double length = clip_->length();
        position_ += seconds * pitch_;
        if (position_ < length) return;
        if (loop_) {
            // Keeps the overshoot so the timing stays exact: in a 2 second clip, 1.9 plus 0.5
            // gives 2.4 and wraps to 0.4, not 0.
            position_ = std::fmod(position_, length);
        } else {
            Stop();
        }
    }
    void Release() override { SetClip(nullptr); }

  private:
    ClipPtr clip_;
    double position_ = 0;
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace

SoundData NullAudioBackend::ReadSound(const std::string& file, ClipLoad) const {
    // The header alone: nothing is played, so nothing is decoded.
    SoundFile sound;
    if (!sound.Open(file)) return SoundData::Failed(sound.error());
    return {true, {}, sound.channels(), sound.sampleRate(), sound.frames(), {}};
}

std::shared_ptr<AudioClip> NullAudioBackend::MakeClip(const std::string& name,
                                                      const std::string& file, ClipLoad load,
                                                      SoundData data, std::string&) {
    return std::make_shared<AudioClip>(name, file, data.channels, data.sampleRate, data.frames,
                                       load);
}

std::unique_ptr<AudioVoice> NullAudioBackend::CreateVoice() {
    return std::make_unique<NullVoice>();
}

}  // namespace eng
