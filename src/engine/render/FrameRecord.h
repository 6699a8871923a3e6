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

    /// A 64-bit hash of `bytes`, going on from `h` (a word at a time: frames hash tens of
    /// kilobytes of their signature).
    static uint64_t Hash(const void* data, size_t bytes, uint64_t h = 14695981039346656037ull) {
        const auto* p = static_cast<const uint8_t*>(data);
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * kMul;
            h ^= h >> 32;
        }
        for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 1099511628211ull;
        return h;
    }

  private:
    std::vector<Step> steps_;
    std::vector<uint8_t> signature_;
};

}  // namespace eng
