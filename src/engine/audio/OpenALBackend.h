// Sound through OpenAL Soft: one device and context for the process's audio service.
// Effects are decoded whole into OpenAL buffers; streamed clips are decoded a chunk at a
// time into a short queue of buffers per voice, refilled each frame, so a music track is
// never held in memory whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace eng {

class OpenALBackend final : public AudioBackend {
  public:
    /// Opens `device` (empty: the system default). Null, with `error` set, when there is no
    /// usable device.
    static std::unique_ptr<OpenALBackend> Open(const std::string& device, std::string& error);
    ~OpenALBackend() override;

    const char* name() const override { return "openal"; }
    SoundData ReadSound(const std::string& file, ClipLoad load) const override;
    std::shared_ptr<AudioClip> MakeClip(const std::string& name, const std::string& file,
                                        ClipLoad load, SoundData data, std::string& error) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;

  private:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<uint32_t> buffers_;  // decoded clips' buffers, freed with the context
};

}  // namespace eng
