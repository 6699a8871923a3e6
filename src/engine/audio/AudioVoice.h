// One playing channel of a back end: what an AudioSource or a one-shot plays through.
// Contract shared by every back end:
// - Play starts from the current position (0 after Stop or a new clip) or resumes a pause.
// - Stop halts and rewinds to 0; Pause halts and keeps the position.
// - A clip that reaches its end wraps to 0 when looping, else stops (position 0).
// - The position is in seconds of the clip and advances by elapsed time times the pitch.
// - Release() frees the back end's resources; the voice then stays silent and inert.
#pragma once

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioVoice {
  public:
    virtual ~AudioVoice() = default;

    /// Sets the clip to play (null for none); stops and rewinds.
    virtual void SetClip(ClipPtr clip) = 0;
    virtual const ClipPtr& clip() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool playing() const = 0;
    /// Gain in [0, 1].
    virtual void SetGain(float gain) = 0;
    /// Speed and pitch factor, at least 0.
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLoop(bool loop) = 0;
    /// Seconds into the clip.
    virtual double position() const = 0;
    /// Moves to `seconds` (clamped to the clip); keeps playing if it was.
    virtual void SetPosition(double seconds) = 0;
    /// Called once a frame with the elapsed real seconds.
    virtual void Update(double seconds) = 0;
    virtual void Release() = 0;
};

}  // namespace eng
