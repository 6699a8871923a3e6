// A sound file opened through libsndfile: WAV, OGG (Vorbis) and FLAC. Reads its format
// without decoding, decodes all of it or a chunk at a time as 16-bit samples, and seeks.
// Music streams keep one of these open per playing source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace eng {

class SoundFile final {
  public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(SoundFile&& other) noexcept;
    SoundFile& operator=(SoundFile&& other) noexcept;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    /// Opens `file` for reading. False (with `error()` set) when it is missing or unreadable.
    bool Open(const std::string& file);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    /// Length in seconds, from the file's header and without decoding.
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }

    /// Decodes up to `maxFrames` frames, interleaved, into `out` (resized to what was read).
    /// Returns the number of frames read; 0 at the end of the file.
    int64_t Read(std::vector<int16_t>& out, int64_t maxFrames);
    /// Moves the read position to `frame` (clamped to the file). False if the file cannot seek.
    bool Seek(int64_t frame);

  private:
    void Close();

    SNDFILE* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    std::string error_;
};

}  // namespace eng
