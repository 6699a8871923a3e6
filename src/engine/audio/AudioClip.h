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
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// How a clip is held: decoded whole (short effects) or streamed (long music tracks).
enum class ClipLoad { Decode, Stream };

/// What a back end read of a sound file: its format, and its samples when it keeps them.
struct SoundData {
    bool ok = false;
    std::string error;  // why not, when not ok
    int channels = 0, sampleRate = 0;
    int64_t frames = 0;
    std::vector<int16_t> pcm;

    static SoundData Failed(std::string why) {
        SoundData d;
        d.error = std::move(why);
        return d;
    }
};

class AudioClip final {
  public:
    /// Reads the clip's file, on any thread.
    using FileReader = std::function<SoundData()>;
    /// Makes the loaded clip of what was read: the clip, or null with `error` set.
    using Maker = std::function<std::shared_ptr<const AudioClip>(SoundData, std::string& error)>;

    /// A clip read by `read` and made by `make` on first use.
    AudioClip(std::string name, std::string file, ClipLoad load, FileReader read, Maker make)
        : name_(std::move(name)),
          file_(std::move(file)),
          channels_(0),
          sampleRate_(0),
          frames_(0),
          load_(load),
          buffer_(0),
          read_(std::move(read)),
          make_(std::move(make)) {}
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

    /// False while a clip read on first use has not been read yet (or is being read).
    bool read() const { return !make_; }
    /// True while its file is read on a worker (ReadInBackground).
    bool reading() const { return pending_.valid(); }
    /// Reads a clip read on first use now (taking what a worker read); nothing for one that
    /// is read.
    void Ready() const {
        if (make_) ReadNow();
    }
    /// Starts reading the file on a worker thread; the next Ready waits for it, if it must,
    /// and makes the clip on its own thread.
    void ReadInBackground() const;
    /// Waits until a read started by ReadInBackground is done (the clip is made later).
    void WaitForRead() const {
        if (pending_.valid()) pending_.wait();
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
    mutable FileReader read_;
    mutable Maker make_;
    mutable std::future<SoundData> pending_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
