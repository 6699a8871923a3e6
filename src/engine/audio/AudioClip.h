// A sound the game can play: a decoded effect held in memory, or a music track that is
// streamed from its file in chunks while it plays. Clips are made by eng::Audio, cached by
// resource path and shared; their length comes from the file's header, so the null back
// end knows it without decoding anything.
//
// A clip can also be read on first use: it knows its name and file at once, and reads the
// file's header (and decodes an effect) the first time anything asks for its format, its
// length or its buffer, or when eng::Audio warms it up between frames. A file that turns out
// unreadable then is logged once, and the clip stays empty: no length, plays nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

/// How a clip is held: decoded whole (short effects) or streamed (long music tracks).
enum class ClipLoad { Decode, Stream };

class AudioClip final {
  public:
    /// Reads the clip now: the loaded clip, or null with `error` set.
    using Reader = std::function<std::shared_ptr<const AudioClip>(std::string& error)>;

    /// A clip read by `read` on first use.
    AudioClip(std::string name, std::string file, ClipLoad load, Reader read)
        : name_(std::move(name)),
          file_(std::move(file)),
          channels_(0),
          sampleRate_(0),
          frames_(0),
          load_(load),
          buffer_(0),
          read_(std::move(read)) {}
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
    int channels() const { return Ready(), channels_; }
    int sampleRate() const { return Ready(), sampleRate_; }
    int64_t frames() const { return Ready(), frames_; }
    /// Seconds at pitch 1.
    double length() const {
        Ready();
        return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0;
    }
    bool streamed() const { return load_ == ClipLoad::Stream; }
    /// The back end's buffer of a decoded clip (0 on the null back end and for streams).
    uint32_t buffer() const { return Ready(), buffer_; }

    /// False while a clip read on first use has not been read yet.
    bool read() const { return !read_; }
    /// Reads a clip read on first use now; nothing for one that is read.
    void Ready() const {
        if (read_) ReadNow();
    }

  private:
    void ReadNow() const;

    std::string name_;
    std::string file_;
    // What reading fills in; a clip shared as const still reads itself once.
    mutable int channels_;
    mutable int sampleRate_;
    mutable int64_t frames_;
    ClipLoad load_;
    mutable uint32_t buffer_;
    mutable Reader read_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
