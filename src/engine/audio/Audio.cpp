#include "engine/audio/Audio.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/audio/DeferredStartVoice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace eng {

Audio::Audio(AudioOptions options)
    : options_(std::move(options)),
      resources_(options_.resourceRoot.empty() ? Resources::DefaultRoot()
                                               : std::filesystem::path(options_.resourceRoot)) {
    if (!options_.headless) {
        std::string error;
        backend_ = OpenALBackend::Open(options_.device, error);
        if (!backend_) Log::Warn("Sound: " + error + "; the game plays without sound");
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

Audio::~Audio() {
    oneShots_.clear();
    for (auto& weak : voices_)
        if (auto voice = weak.lock()) voice->Release();
    voices_.clear();
    // A file read on a worker ends first, so the back end goes here, on this thread.
    if (auto clip = warming_.lock()) clip->WaitForRead();
    clips_.clear();
    backend_.reset();
}

Audio& Audio::Install(World& world, AudioOptions options) {
    if (Audio* existing = world.TryGet<Audio>()) return *existing;
    if (options.resourceRoot.empty())
        if (const Resources* resources = world.TryGet<Resources>())
            options.resourceRoot = resources->root().string();
    Audio& audio = world.Provide<Audio>(std::make_shared<Audio>(std::move(options)));
    // Early in the frame, so a sound started during a frame's updates counts from the next
    // frame on, and code reading positions later in the frame sees this frame's time.
    world.AddSystem(Phase::PreUpdate, [](World& w) {
        if (Audio* a = w.TryGet<Audio>()) a->Update(w.clock().unscaledDeltaTime());
    });
    return audio;
}

bool Audio::silent() const {
    return dynamic_cast<NullAudioBackend*>(backend_.get()) != nullptr;
}

std::string Audio::Resolve(const std::string& resourcePath) const {
    std::optional<std::filesystem::path> file =
        resources_.FindFile(resourcePath, ResourceKind::Audio);
    return file ? file->string() : std::string();
}

ClipPtr Audio::Load(const std::string& resourcePath, ClipLoad load) {
    std::string key = resourcePath + (load == ClipLoad::Stream ? "#stream" : "");
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    ClipPtr clip;
    std::string file = Resolve(resourcePath);
    if (file.empty()) {
        Log::Warn("Audio: no sound file for " + resourcePath);
    } else if (options_.readOnFirstUse) {
        std::weak_ptr<AudioBackend> backend = backend_;
        auto deferred = std::make_shared<AudioClip>(
            resourcePath, file, load,
            [backend, file, load] {
                auto b = backend.lock();
                if (!b) return SoundData::Failed("the audio service is gone");
                return b->ReadSound(file, load);
            },
            [backend, resourcePath, file, load](SoundData data, std::string& error) -> ClipPtr {
                auto b = backend.lock();
                if (!b) {
                    error = "the audio service is gone";
                    return nullptr;
                }
                return b->MakeClip(resourcePath, file, load, std::move(data), error);
            });
        unread_.push_back(deferred);
        clip = std::move(deferred);
    } else {
        std::string error;
        clip = backend_->LoadClip(resourcePath, file, load, error);
        if (!clip) Log::Warn("Audio: cannot load " + resourcePath + ": " + error);
    }
    clips_.emplace(std::move(key), clip);  // failures too, so each is logged once
    return clip;
}

std::vector<std::string> Audio::ListClips(const std::string& folder) const {
    std::vector<std::string> names = resources_.List(folder, ResourceKind::Audio);
    for (std::string& name : names) name = folder + "/" + name;
    return names;
}

std::vector<ClipPtr> Audio::LoadFolder(const std::string& folder, ClipLoad load) {
    std::vector<ClipPtr> out;
    for (const std::string& name : ListClips(folder))
        if (ClipPtr clip = Load(name, load)) out.push_back(std::move(clip));
    return out;
}

std::shared_ptr<AudioVoice> Audio::CreateVoice() {
    std::shared_ptr<AudioVoice> voice;
    // Clips read on first use start at the next update, so a start never reads inside the
    // frame that asked for it.
    if (options_.readOnFirstUse)
        voice = std::make_shared<DeferredStartVoice>(backend_->CreateVoice());
    else
        voice = backend_->CreateVoice();
    std::erase_if(voices_, [](const std::weak_ptr<AudioVoice>& w) { return w.expired(); });
    voices_.push_back(voice);
    return voice;
}

void Audio::PlayOneShot(const ClipPtr& clip, float volume, float pitch) {
    if (!clip) return;
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_)
        if (!s.voice->playing()) {
            slot = &s;
            break;
        }
    if (!slot && oneShots_.size() < size_t(kOneShotVoices)) {
        oneShots_.push_back({CreateVoice(), 0});
        slot = &oneShots_.back();
    }
    if (!slot) {
        slot = &*std::min_element(
            oneShots_.begin(), oneShots_.end(),
            [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
    }
    slot->started = ++oneShotCount_;
    AudioVoice& v = *slot->voice;
    v.SetClip(clip);
    v.SetGain(volume);
    v.SetPitch(pitch);
    v.SetLoop(false);
    v.Play();
}

int Audio::activeOneShots() const {
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [](const OneShot& s) { return s.voice->playing(); }));
}

void Audio::StopOneShots() {
    for (OneShot& s : oneShots_) s.voice->Stop();
}

void Audio::Update(double seconds) {
    std::erase_if(voices_, [](const std::weak_ptr<AudioVoice>& w) { return w.expired(); });
    for (auto& weak : voices_)
        if (auto voice = weak.lock()) voice->Update(seconds);
    // One clip a frame is read ahead of its first use, so the first time a sound plays
    // does not stall the frame, and the start does not wait for all of them. Its file is
    // read on a worker during a frame and the clip made from it at the next update.
    if (++updates_ <= kWarmUpAfterFrames) return;
    if (std::shared_ptr<const AudioClip> read = warming_.lock()) read->Ready();
    warming_.reset();
    while (!unread_.empty()) {
        std::shared_ptr<const AudioClip> clip = unread_.back().lock();
        unread_.pop_back();
        if (clip && !clip->read()) {
            if (backend_->ReadsInBackground()) {
                clip->ReadInBackground();
                warming_ = clip;
            } else {
                clip->Ready();
            }
            break;
        }
    }
}

int Audio::unreadClips() const {
    auto unread = [](const std::weak_ptr<const AudioClip>& w) {
        auto clip = w.lock();
        return clip && !clip->read();
    };
    return static_cast<int>(std::count_if(unread_.begin(), unread_.end(), unread)) +
           (unread(warming_) ? 1 : 0);
}

}  // namespace eng
