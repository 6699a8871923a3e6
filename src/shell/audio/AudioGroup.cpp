/*
 * Fills a list of clips and draws from it, keeping null entries in place so that they take part in
 * the draw.
 */
#include "shell/audio/AudioGroup.h"

#include <algorithm>

namespace grusk {

AudioGroup& AudioGroup::AddAudioClip(eng::ClipPtr clip) {
    clips.push_back(std::move(clip));
    return *this;
}

// Range must exclude its upper bound here, as the size itself is passed.
eng::ClipPtr AudioGroup::GetRandomClip(eng::Random& random) const {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(random.Range(0, static_cast<int>(clips.size())))];
}

bool AudioGroup::HasPlayableClip() const {
    return std::any_of(clips.begin(), clips.end(),
                       [](const eng::ClipPtr& c) { return c != nullptr; });
}

}  // namespace grusk
