// The pitched sounds of chain drawing: a row of sources holding one clip at rising pitches,
// so each tile added to a chain sounds a step higher than the last.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace grusk {

class LineDrawingSoundPitch final : public eng::Component {
  public:
    /// The pre-pitched sources, lowest first.
    std::vector<eng::Ref<eng::AudioSource>> sources;

    /// Plays source `num` (the last one when `num` is at or beyond their number) from its
    /// start, after setting its volume to `volume`.
    void PlayPitchedSound(int num, float volume);
    /// The pitch of source `i` of `count`: evenly from 1 to 3, so each step of a chain
    /// sounds higher than the one before.
    static float PitchOf(int i, int count);
};

}  // namespace grusk
