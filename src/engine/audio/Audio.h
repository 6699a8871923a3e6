// The audio service of a world: the back end (OpenAL Soft, or the silent null back end),
// the clips loaded by resource path, the voices of every AudioSource and a pool of voices
// for one-shots that overlap. Install() provides it to a world and adds the system that
// moves every voice on each frame.
//
// Resource paths are relative to the resource root and may leave out the extension:
// "Sounds/bomb" finds Sounds/bomb.wav, .ogg or .flac. A clip that cannot be loaded is
// logged once and comes back null; playing null plays nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Resources.h"

namespace eng {

class World;

struct AudioOptions {
    /// Headless runs play on the null back end.
    bool headless = false;
    /// The OpenAL device to open; empty for the system's default.
    std::string device;
    /// Where resource paths start; empty for the world's eng::Resources root, else the
    /// game's default resource folder.
    std::string resourceRoot;
    /// Clips of existing files are read on first use, or warmed up one a frame after the
    /// first second, instead of when they are loaded: a start does not wait for sounds
    /// nobody hears yet. An unreadable file is then told on first use, not by a null clip.
    bool readOnFirstUse = false;
};

class Audio final {
  public:
    /// Voices in the one-shot pool; a one-shot beyond them replaces the oldest.
    static constexpr int kOneShotVoices = 24;

    /// Opens the back end: null when headless, else OpenAL, falling back to null with one
    /// log line when there is no usable sound device.
    explicit Audio(AudioOptions options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Provides an Audio to `world` unless it has one, and adds the per-frame system.
    static Audio& Install(World& world, AudioOptions options = {});

    /// "openal" or "null".
    const char* backendName() const { return backend_->name(); }
    bool silent() const;

    /// True when a sound file exists for `resourcePath`.
    bool Exists(const std::string& resourcePath) const { return !Resolve(resourcePath).empty(); }
    /// The clip at `resourcePath`, loaded on first use and cached; null when missing (and,
    /// unless clips are read on first use, when unreadable).
    ClipPtr Load(const std::string& resourcePath, ClipLoad load = ClipLoad::Decode);
    /// Resource paths (without extension, sorted) of the sound files directly in `folder`.
    std::vector<std::string> ListClips(const std::string& folder) const;
    /// Every clip of `folder`, in ListClips order; unreadable ones are left out.
    std::vector<ClipPtr> LoadFolder(const std::string& folder, ClipLoad load = ClipLoad::Decode);

    /// A new voice; the service moves it each frame while it lives and silences it when the
    /// service goes first.
    std::shared_ptr<AudioVoice> CreateVoice();

    /// Plays `clip` once on a pool voice, overlapping whatever else plays.
    void PlayOneShot(const ClipPtr& clip, float volume = 1, float pitch = 1);
    /// One-shots still sounding.
    int activeOneShots() const;
    /// Stops every one-shot.
    void StopOneShots();

    /// Moves every voice by `seconds` of real time, and reads one clip that waits to be read
    /// once the first second of frames is over. The installed system calls it.
    void Update(double seconds);
    /// Clips loaded but not yet read (see AudioOptions::readOnFirstUse).
    int unreadClips() const;

    /// Frames before clips waiting to be read are warmed up, one a frame.
    static constexpr uint64_t kWarmUpAfterFrames = 60;

  private:
    std::string Resolve(const std::string& resourcePath) const;

    AudioOptions options_;
    Resources resources_;
    std::shared_ptr<AudioBackend> backend_;  // shared so a clip read late can tell it is gone
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::vector<std::weak_ptr<const AudioClip>> unread_;
    std::weak_ptr<const AudioClip> warming_;  // read on a worker since the last update
    uint64_t updates_ = 0;
    std::vector<std::weak_ptr<AudioVoice>> voices_;
    struct OneShot {
        std::shared_ptr<AudioVoice> voice;
        uint64_t started = 0;
    };
    std::vector<OneShot> oneShots_;
    uint64_t oneShotCount_ = 0;
};

}  // namespace eng
