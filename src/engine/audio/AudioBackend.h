// The narrow platform interface of sound: make clips from files and voices to play them.
// Two implementations: OpenAL Soft on a real device, and a null one for headless runs,
// tests and machines without a sound device, which keeps every timing without a sound.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace eng {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// "openal" or "null".
    virtual const char* name() const = 0;
    /// Makes the clip `name` from the sound file `file`; null (with `error`) if unreadable.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& file,
                                                ClipLoad load, std::string& error) = 0;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
};

}  // namespace eng
