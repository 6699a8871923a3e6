#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace eng {

void AudioClip::ReadNow() const {
    Reader read = std::move(read_);
    read_ = nullptr;  // read once, whatever comes of it
    std::string error;
    std::shared_ptr<const AudioClip> loaded = read(error);
    if (!loaded) {
        Log::Warn("Audio: cannot load " + name_ + ": " + error);
        return;
    }
    channels_ = loaded->channels_;
    sampleRate_ = loaded->sampleRate_;
    frames_ = loaded->frames_;
    buffer_ = loaded->buffer_;
}

}  // namespace eng
