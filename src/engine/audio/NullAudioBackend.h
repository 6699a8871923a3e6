// The silent back end: clips carry only their format and length (read from the file's
// header, nothing decoded) and voices advance their positions by the elapsed time times
// their pitch. Under the engine's fixed step every position is therefore exact, which is
// what headless runs and tests rely on.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    SoundData ReadSound(const std::string& file, ClipLoad load) const override;
    std::shared_ptr<AudioClip> MakeClip(const std::string& name, const std::string& file,
                                        ClipLoad load, SoundData data, std::string& error) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
};

}  // namespace eng
