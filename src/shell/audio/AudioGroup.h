// A group of clips of which one is drawn at random: the clips of one sound effect or the
// tracks of one music scene. A clip may be held more than once (it then comes up more
// often), and a clip that could not be loaded stays as an empty entry that plays nothing.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace grusk {

class AudioGroup final {
  public:
    std::vector<eng::ClipPtr> clips;

    /// Appends `clip` (null for one that failed to load) and returns the group.
    AudioGroup& AddAudioClip(eng::ClipPtr clip);
    /// A uniformly drawn entry; null when the group is empty (or the entry is empty).
    eng::ClipPtr GetRandomClip(eng::Random& random) const;
    /// A new list with the same clips.
    std::vector<eng::ClipPtr> GetCopy() const { return clips; }
    bool Empty() const { return clips.empty(); }
    /// True when at least one entry holds a loaded clip.
    bool HasPlayableClip() const;
};

}  // namespace grusk
