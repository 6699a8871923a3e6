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
    /// Reads what the clip of `file` needs: its format, and its samples when this back end
    /// keeps them. Safe on any thread: the warm-up reads files on workers.
    virtual SoundData ReadSound(const std::string& file, ClipLoad load) const = 0;
    /// Makes the clip `name` of what ReadSound read, on the thread that plays the sounds; null
    /// (with `error`) if it cannot.
    virtual std::shared_ptr<AudioClip> MakeClip(const std::string& name, const std::string& file,
                                                ClipLoad load, SoundData data,
                                                std::string& error) = 0;
    /// True when ReadSound may run on a worker while this back end plays on.
    virtual bool ReadsInBackground() const { return true; }
    /// Both at once: the clip `name` of the sound file `file`; null (with `error`) if
    /// unreadable.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& file,
                                        ClipLoad load, std::string& error) {
        SoundData data = ReadSound(file, load);
        if (!data.ok) {
            error = data.error;
            return nullptr;
        }
        return MakeClip(name, file, load, std::move(data), error);
    }
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
};

}  // namespace eng
