// Writes short sine-tone sound files for audio tests, so no test depends on checked-in
// sound assets. Header-only; the tests link libsndfile through the engine.
#pragma once

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_audio {

/// Writes `seconds` of a 440 Hz tone to `file` (format from the extension: .wav, .ogg or
/// .flac), creating folders as needed. Returns false if libsndfile refuses.
inline bool WriteTone(const std::filesystem::path& file, double seconds, int sampleRate = 22050,
                      int channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    std::string ext = file.extension().string();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    if (ext == ".ogg") {
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else if (ext == ".flac") {
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    } else {
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!out) return false;
    const auto frames = static_cast<sf_count_t>(std::llround(seconds * sampleRate));
    std::vector<short> pcm(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(i * channels + c)] =
                static_cast<short>(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / sampleRate));
    bool ok = sf_writef_short(out, pcm.data(), frames) == frames;
    return sf_close(out) == 0 && ok;
}

/// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace testing_audio
