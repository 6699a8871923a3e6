// A sound the game can play: a decoded effect held in memory, or a music track that is
// streamed from its file in chunks while it plays. Clips are made by eng::Audio, cached by
// resource path and shared; their length comes from the file's header, so the null back
// end knows it without decoding anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

/// How a clip is held: decoded whole (short effects) or streamed (long music tracks).
enum class ClipLoad { Decode, Stream };

class AudioClip final {
  public:
    AudioClip(std::string name, std::string file, int channels, int sampleRate, int64_t frames,
              ClipLoad load, uint32_t buffer = 0)
        : name_(std::move(name)),
          file_(std::move(file)),
          channels_(channels),
          sampleRate_(sampleRate),
          frames_(frames),
          load_(load),
          buffer_(buffer) {}

    /// The resource path the clip was loaded by ("Sounds/bomb").
    const std::string& name() const { return name_; }
    /// The file it was read from (streams reopen it).
    const std::string& file() const { return file_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    /// Seconds at pitch 1.
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    bool streamed() const { return load_ == ClipLoad::Stream; }
    /// The back end's buffer of a decoded clip (0 on the null back end and for streams).
    uint32_t buffer() const { return buffer_; }

  private:
    std::string name_;
    std::string file_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
    ClipLoad load_;
    uint32_t buffer_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
