/*
 * Finds a layout by a byte string made from its settings and text, and builds it only on a miss.
 * Get stamps the entry with the current frame; EndFrame drops entries whose stamp is too old and
 * then advances the count, so it should run once a frame.
 */
#include "engine/render/TextLayoutCache.h"

#include <cstring>

namespace eng {

std::string TextLayoutCache::Key(std::string_view text, const TextSettings& s) {
    // Every field that changes the layout, as raw bytes, then the text.
    std::string k;
    // Fields go in one by one because a copy of the whole struct would include padding bytes,
    // whose values are not fixed.
    auto put = [&k](const auto& v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(s.font.get());
    put(s.fontSize);
    put(s.color);
    put(s.align);
    put(s.verticalAlign);
    put(s.width);
    put(s.height);
    put(s.wordWrap);
    put(s.richText);
    put(s.autoSize);
    put(s.minSize);
    put(s.maxSize);
    put(s.lineSpacing);
    k.append(text);
    return k;
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const TextSettings& settings) {
    std::string key = Key(text, settings);
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(std::move(key), Entry{TextLayout::Build(text, settings), 0}).first;
    it->second.lastUsed = frame_;
    // The reference survives later insertions, but not the EndFrame that erases its entry.
    return it->second.layout;
}

void TextLayoutCache::EndFrame(int keepFrames) {
    // With keepFrames at 3, an entry last used in frame 5 stays through the ends of frames 5 to 7
    // and goes at the end of frame 8.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.lastUsed >= static_cast<uint64_t>(keepFrames) ? entries_.erase(it)
                                                                               : std::next(it);
    ++frame_;
}

}  // namespace eng
