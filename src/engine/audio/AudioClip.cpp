/*
 * Reads a clip's file at most once: ReadInBackground can hand the reader to a worker, and ReadNow
 * takes that result, or reads on the spot, and copies the format and buffer of the clip made from
 * it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace eng {

void AudioClip::ReadNow() const {
    // Emptying make_ first makes read() true, so a later Ready does not read again even after a
    // failure.
    Maker make = std::move(make_);
    make_ = nullptr;  // read once, whatever comes of it
    SoundData data = pending_.valid() ? pending_.get() : read_ ? read_() : SoundData{};
    read_ = nullptr;
    std::string error = data.error;
    std::shared_ptr<const AudioClip> loaded = data.ok ? make(std::move(data), error) : nullptr;
    if (!loaded) {
        Log::Warn("Audio: cannot load " + name_ + ": " + error);
        return;
    }
    channels_ = loaded->channels_;
    sampleRate_ = loaded->sampleRate_;
    frames_ = loaded->frames_;
    buffer_ = loaded->buffer_;
}

void AudioClip::ReadInBackground() const {
    if (!make_ || !read_ || pending_.valid()) return;
    pending_ = std::async(std::launch::async, std::move(read_));
    read_ = nullptr;
}

}  // namespace eng
