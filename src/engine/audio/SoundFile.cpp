/*
 * Wraps one libsndfile handle. Opening fills in the format fields from the file's header; reading
 * and seeking then work on the handle's own position, so consecutive reads give consecutive
 * chunks. A null handle means closed, and reading, seeking and closing check for it before calling
 * the library.
 */
#include "engine/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <utility>

namespace eng {

SoundFile::~SoundFile() {
    Close();
}

// The member defaults make this object closed first, so the assignment has nothing of its own to
// close.
SoundFile::SoundFile(SoundFile&& other) noexcept {
    *this = std::move(other);
}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept {
    if (this != &other) {
        Close();
        // The source is left with a null handle, so just one of the two objects closes the file.
        file_ = std::exchange(other.file_, nullptr);
        channels_ = other.channels_;
        sampleRate_ = other.sampleRate_;
        frames_ = other.frames_;
        error_ = std::move(other.error_);
    }
    return *this;
}

void SoundFile::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

bool SoundFile::Open(const std::string& file) {
    Close();
    SF_INFO info{};
    file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (!file_) {
        error_ = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        error_ = "unsupported format";
        Close();
        return false;
    }
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frames_ = info.frames;
    // Decoding floats to 16 bits should clip rather than wrap around.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    error_.clear();
    return true;
}

int64_t SoundFile::Read(std::vector<int16_t>& out, int64_t maxFrames) {
    if (!file_ || maxFrames <= 0) {
        out.clear();
        return 0;
    }
    // The library counts frames, the vector counts samples: 1000 stereo frames need 2000 values.
    out.resize(static_cast<size_t>(maxFrames * channels_));
    sf_count_t got = sf_readf_short(file_, out.data(), maxFrames);
    got = std::max<sf_count_t>(got, 0);
    out.resize(static_cast<size_t>(got * channels_));
    return got;
}

bool SoundFile::Seek(int64_t frame) {
    if (!file_) return false;
    frame = std::clamp<int64_t>(frame, 0, frames_);
    return sf_seek(file_, frame, SEEK_SET) >= 0;
}

}  // namespace eng
