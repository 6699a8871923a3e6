// What one frame asks of GL, kept instead of sent: the steps in order, and a signature of
// everything the steps depend on (targets and their sizes, clears, vertices, textures and
// their contents, shaders, material values, clips and stencil modes). Two frames with the
// same signature draw the same picture, so the renderer can leave a still frame's picture
// on the screen instead of shading every pixel of it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class FrameRecord final {
  public:
    using Step = std::function<void()>;

    void Clear() {
        steps_.clear();
        signature_.clear();
    }
    void Add(Step step) { steps_.push_back(std::move(step)); }
    /// Adds bytes to the signature. Only values without padding: padding is not compared.
    void Note(const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        signature_.insert(signature_.end(), p, p + bytes);
    }
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Note(T value) { Note(&value, sizeof value); }
    void Note(std::string_view text) {
        Note(text.size());
        Note(text.data(), text.size());
    }
    /// Runs the steps in order and drops them.
    void Replay() {
        std::vector<Step> steps;
        steps.swap(steps_);
        for (Step& s : steps) s();
    }
    /// Runs the steps in order and keeps them, to run again (once for each part of the
    /// window a frame redraws).
    void Run() const {
        for (const Step& s : steps_) s();
    }
    void DropSteps() { steps_.clear(); }
    bool hasSteps() const { return !steps_.empty(); }
    const std::vector<uint8_t>& signature() const { return signature_; }

    /// A 64-bit hash of `bytes`, going on from `h` (words at a time, in four lanes so one
    /// word's multiply need not wait for the last: frames hash tens of kilobytes of their
    /// signature and of their vertices).
    static uint64_t Hash(const void* data, size_t bytes, uint64_t h = 14695981039346656037ull) {
        const auto* p = static_cast<const uint8_t*>(data);
        if (bytes >= 32) {
            uint64_t lanes[4] = {h, h ^ 0x243F6A8885A308D3ull, h ^ 0x13198A2E03707344ull,
                                 h ^ 0xA4093822299F31D0ull};
            for (; bytes >= 32; bytes -= 32, p += 32) {
                uint64_t w[4];
                std::memcpy(w, p, 32);
                for (int i = 0; i < 4; ++i) lanes[i] = Mix(lanes[i], w[i]);
            }
            h = Mix(Mix(Mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
        }
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = Mix(h, w);
        }
        for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 1099511628211ull;
        return h;
    }
    /// The same for `count` indices, each counted from `first` (so a draw hashes the same
    /// wherever its vertices start), two to a word.
    static uint64_t HashIndices(const uint32_t* indices, size_t count, uint32_t first, uint64_t h) {
        size_t i = 0;
        for (; i + 2 <= count; i += 2)
            h = Mix(h, uint64_t{indices[i] - first} | uint64_t{indices[i + 1] - first} << 32);
        if (i < count) h = Mix(h, uint64_t{indices[i] - first} | uint64_t{1} << 63);
        return h;
    }

  private:
    static uint64_t Mix(uint64_t h, uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    }

    std::vector<Step> steps_;
    std::vector<uint8_t> signature_;
};

}  // namespace eng
