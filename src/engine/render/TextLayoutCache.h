// Remembers laid-out texts between frames, so a UI that redraws the same labels every
// frame shapes each only once. Entries not used for a few frames are dropped.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextLayout.h"

namespace eng {

class TextLayoutCache final {
  public:
    const TextLayout& Get(std::string_view text, const TextSettings& settings);
    /// Ends a frame: forgets what was not asked for in the last `keepFrames` frames.
    void EndFrame(int keepFrames = 3);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    static std::string Key(std::string_view text, const TextSettings& s);
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
