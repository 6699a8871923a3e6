// A voice that starts a clip not read yet at the next audio update instead of at once.
// Starting a sound means reading its file (a music track's header and first chunk, an
// effect's whole decoding); a scene that asks for its music while it is being built would
// otherwise read the track inside the frame that first shows the scene. The start moves to
// the next frame's audio update, a frame later, which nobody hears; a clip that is read
// already starts at once.
//
// Until then the voice counts as playing at position 0, so callers see no difference
// except when the file is read. Anything that needs the file now (a new position) hands the
// clip over at once.
#pragma once

#include <memory>

#include "engine/audio/AudioVoice.h"

namespace eng {

class DeferredStartVoice final : public AudioVoice {
  public:
    explicit DeferredStartVoice(std::unique_ptr<AudioVoice> inner) : inner_(std::move(inner)) {}

    void SetClip(ClipPtr clip) override;
    const ClipPtr& clip() const override { return clip_; }
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool playing() const override { return startPending_ || inner_->playing(); }
    void SetGain(float gain) override { inner_->SetGain(gain); }
    void SetPitch(float pitch) override { inner_->SetPitch(pitch); }
    void SetLoop(bool loop) override { inner_->SetLoop(loop); }
    double position() const override { return handedOver_ ? inner_->position() : 0.0; }
    void SetPosition(double seconds) override;
    void Update(double seconds) override;
    void Release() override;

  private:
    /// Gives the clip to the back end's voice, which reads it.
    void HandOver();

    std::unique_ptr<AudioVoice> inner_;
    ClipPtr clip_;
    bool handedOver_ = true;
    bool startPending_ = false;
};

}  // namespace eng
