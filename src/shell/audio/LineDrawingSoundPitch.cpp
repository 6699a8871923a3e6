/*
 * Plays one source out of a row and computes the pitches for such a row.
 */
#include "shell/audio/LineDrawingSoundPitch.h"

#include <algorithm>

namespace grusk {

void LineDrawingSoundPitch::PlayPitchedSound(int num, float volume) {
    if (sources.empty()) return;
    // Clamping negatives before the unsigned cast keeps -1 from becoming huge and picking the last
    // source.
    size_t index = std::min(static_cast<size_t>(std::max(num, 0)), sources.size() - 1);
    eng::AudioSource* source = sources[index].get();
    if (!source) return;
    source->SetVolume(volume);
    source->Stop();
    source->Play();
}

float LineDrawingSoundPitch::PitchOf(int i, int count) {
    return count < 2 ? 1.0f : 1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1);
}

}  // namespace grusk
