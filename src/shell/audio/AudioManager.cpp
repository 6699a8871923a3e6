/*
 * Plays the game's sound effects and cross-fading music through a handful of sources under one
 * object. Create builds the sources, Awake claims the single instance, and Start applies the
 * preferences and loads the clips, music before the first scene is set. Effects pass through
 * RandomClip to a one-shot on their source. Music runs as a cycle: LateUpdate sees a track nearing
 * its end, PlayRandomMusic draws the next and assigns the two sources their roles, and the
 * FadeMusic routine moves the volumes and switches the old source off. Which source is enabled
 * therefore decides which one counts as current.
 */
#include "shell/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "shell/audio/SoundTable.h"

namespace grusk {

AudioManager* AudioManager::instance = nullptr;

namespace {

// A slider position, not a volume: convertVolume turns 0.6 into 0.36.
constexpr float kDefaultVolume = 0.6f;
// The chain-drawing sound: one clip on a row of sources a semitone apart.
constexpr int kPitchedSources = 12;
constexpr const char* kPitchedClip = "Sounds/tile_chain";

// A source that is gone counts as switched off, so callers need no null check of their own.
bool On(const eng::Ref<eng::AudioSource>& source) {
    return source && source->enabled();
}

eng::Ref<eng::AudioSource> MakeSource(eng::World& world, eng::GameObject& parent,
                                      const char* name) {
    eng::GameObject& object = world.CreateObject(name, &parent);
    return object.AddComponent<eng::AudioSource>().RefAs<eng::AudioSource>();
}

}  // namespace

// An existing manager is reused only when it belongs to this same world. Awake touches none of the
// sources, but Start configures them, so they must all be assigned before Start runs.
AudioManager& AudioManager::Create(eng::World& world) {
    if (instance && &instance->world() == &world) return *instance;
    eng::GameObject& root = world.CreateObject("AudioManager");
    AudioManager& manager = root.AddComponent<AudioManager>();
    manager.uiSounds = MakeSource(world, root, "UISounds");
    manager.combatSounds = MakeSource(world, root, "CombatSounds");
    manager.music = MakeSource(world, root, "Music");
    manager.music2 = MakeSource(world, root, "Music2");
    manager.playerAction = MakeSource(world, root, "PlayerAction");

    eng::GameObject& pitcherObject = world.CreateObject("DrawingPitcher", &root);
    auto& pitcher = pitcherObject.AddComponent<LineDrawingSoundPitch>();
    eng::Audio& audio = eng::Audio::Install(world);
    eng::ClipPtr pitched = audio.Exists(kPitchedClip) ? audio.Load(kPitchedClip) : nullptr;
    for (int i = 0; i < kPitchedSources; ++i) {
        auto source = MakeSource(world, pitcherObject, "Pitched");
        source->SetClip(pitched);
        source->SetPitch(LineDrawingSoundPitch::PitchOf(i, kPitchedSources));
        // The position in the list matches the step given to PitchOf, so sources[i] carries the
        // pitch of step i.
        pitcher.sources.push_back(source);
    }
    manager.DrawingPitcher = pitcher.RefAs<LineDrawingSoundPitch>();
    root.SetTag(kTag);
    return manager;
}

void AudioManager::RegisterTemplate(eng::World& world) {
    world.RegisterTemplate(
        kTag, [](eng::World& w) -> eng::GameObject& { return Create(w).gameObject(); });
}

// Only the first manager registers itself as the instance and the world's service; a later one
// destroys its own object and leaves both alone.
void AudioManager::Awake() {
    if (instance && instance != this) {
        eng::Log::Warn("AudioManager: a second manager was made; keeping the first");
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().ProvideRef<AudioManager>(*this);
    world().DontDestroyOnLoad(gameObject());
}

// Both checks matter when a rejected second manager is destroyed: without them it would unregister
// the first one, which is still in use.
void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (world().TryGet<AudioManager>() == this) world().Withdraw<AudioManager>();
}

int AudioManager::PrefInt(const char* key, int fallback) const {
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    return prefs ? prefs->GetInt(key, fallback) : fallback;
}

float AudioManager::PrefFloat(const char* key, float fallback) const {
    const eng::Prefs* prefs = world().TryGet<eng::Prefs>();
    return prefs ? prefs->GetFloat(key, fallback) : fallback;
}

void AudioManager::Start() {
    // A rejected manager must not load clips or start music.
    if (instance != this) return;
    bool uiOn = PrefInt("SoundEnabledUI", 1) == 1;
    float uiVolume = convertVolume(PrefFloat("SoundVolumeUI", kDefaultVolume));
    bool sfxOn = PrefInt("SoundEnabledSFX", 1) == 1;
    float sfxVolume = convertVolume(PrefFloat("SoundVolumeSFX", kDefaultVolume));
    bool musicOn = PrefInt(MUSIC_ENABLE_KEY, 1) == 1;
    float musicVolume = convertVolume(PrefFloat("SoundVolumeMusic", kDefaultVolume));
    auto apply = [](const eng::Ref<eng::AudioSource>& s, bool on, float volume) {
        if (!s) return;
        s->SetEnabled(on);
        s->SetVolume(volume);
    };
    apply(uiSounds, uiOn, uiVolume);
    apply(combatSounds, sfxOn, sfxVolume);
    apply(playerAction, sfxOn, sfxVolume);
    apply(music, musicOn, musicVolume);
    // With only `music` on, it is the current source and `music2` the next, so the first track
    // fades in on `music2` and `music` is switched off afterwards.
    apply(music2, false, musicVolume);

    DeathAndDamageSounds = PrefInt("DeathAndDamageSounds", 1) == 1;

    eng::Audio& audio = eng::Audio::Install(world());
    for (const MusicFolder& folder : MusicFolders())
        for (eng::ClipPtr& track :
             audio.LoadFolder(std::string(folder.folder), eng::ClipLoad::Stream))
            AddMusic(folder.scene, std::move(track));

    // The tracks have to be loaded by now, since SetScene refuses a scene without any.
    // `currentScene` is still None, so the request is not dropped as a repeat.
    SetScene(MusicScene::Menu, true);

    int missing = 0, total = 0;
    for (const SoundTableEntry& entry : SoundTable()) {
        for (std::string_view clip : entry.clips) {
            std::string path = std::string(kSoundFolder) + std::string(clip);
            AddSound(entry.effect, path);
            ++total;
            // AddSound appends even a missing clip as null, so the last entry is the one just
            // added.
            if (!audioClips[entry.effect].clips.back()) ++missing;
        }
    }
    if (missing > 0)
        eng::Log::Warn("AudioManager: " + std::to_string(missing) + " of " + std::to_string(total) +
                       " sound clips are missing; their effects play nothing");
}

void AudioManager::AddMusic(MusicScene scene, eng::ClipPtr clip) {
    musicClips[scene].AddAudioClip(std::move(clip));
}

void AudioManager::AddSound(SoundEffects clip, const std::string& filename) {
    eng::Audio& audio = eng::Audio::Install(world());
    // Missing files are counted by the caller, not logged one by one.
    audioClips[clip].AddAudioClip(audio.Exists(filename) ? audio.Load(filename) : nullptr);
}

// Returns null without a log for an effect that has no group, and null with one warning per effect
// when its group holds no loaded clip. A group that is only partly loaded can still draw one of
// its null entries.
eng::ClipPtr AudioManager::RandomClip(SoundEffects value) {
    auto it = audioClips.find(value);
    if (it == audioClips.end()) return nullptr;
    if (!it->second.HasPlayableClip()) {
        if (reportedMissing_.insert(value).second)
            eng::Log::Warn("AudioManager: no sound clips for " +
                           std::string(SoundEffectName(value)));
        return nullptr;
    }
    return it->second.GetRandomClip(world().cosmeticRandom());
}

// The countdown restarts even while the combat source is off, so thunder does not pile up and
// sound the moment it is switched on again.
void AudioManager::Update() {
    tillNextThunder -= world().clock().deltaTime();
    if (tillNextThunder < 0) {
        tillNextThunder = world().cosmeticRandom().Range(40.0f, 80.0f);
        PlayRandomCombatSound(SoundEffects::Thunder);
    }
}

void AudioManager::LateUpdate() {
    if (!MusicEnabled()) return;
    MusicPlayingFor += world().clock().deltaTime();
    if (Fading || MusicLooping()) return;
    // A new track is due when the current one has not advanced or has FadeDuration or less left:
    // with 1.5 seconds of fade, a track of 180 seconds hands over at 178.5. The one-second minimum
    // keeps a track that has just started, or does not advance, from being replaced every frame;
    // with no clip set, there is nothing to wait for.
    if ((MusicTime() <= 0 || MusicAlmostOver()) && (!MusicClip() || MusicPlayingFor > 1.0f)) {
        MusicPlayingFor = 0;
        PlayRandomMusic();
    }
}

void AudioManager::PlayRandomClickSound() {
    if (!On(uiSounds)) return;
    uiSounds->PlayOneShot(RandomClip(SoundEffects::UIClick));
}

void AudioManager::PlayRandomUISound(SoundEffects value, float pitch) {
    if (value == SoundEffects::None || !On(uiSounds)) return;
    uiSounds->SetPitch(pitch);
    uiSounds->PlayOneShot(RandomClip(value));
}

void AudioManager::ResetUIPitch() {
    if (uiSounds) uiSounds->SetPitch(1);
}

void AudioManager::PlayRandomCombatSound(SoundEffects value) {
    if (!combatSounds || !HasGroup(value) || value == SoundEffects::None || !On(combatSounds))
        return;
    combatSounds->PlayOneShot(RandomClip(value));
}

void AudioManager::PlayRandomPlayerActionSound(SoundEffects value) {
    if (!playerAction || !HasGroup(value) || value == SoundEffects::None || !On(playerAction))
        return;
    playerAction->PlayOneShot(RandomClip(value));
}

void AudioManager::PlayLineDrawingSound(int num) {
    if (!On(uiSounds) || !DrawingPitcher) return;
    // Start gives the pitched sources no volume of their own, so the interface volume is passed
    // with each call.
    DrawingPitcher->PlayPitchedSound(num, uiSounds->volume());
}

// `currentScene` changes only once tracks are found, so a refused request leaves the running music
// alone and can be repeated later. Replacing the bag is enough for a delayed switch: the next
// draw, whenever it comes, is from the new scene.
void AudioManager::SetScene(MusicScene scene, bool fPlayNow) {
    if (scene == currentScene) return;
    auto group = musicClips.find(scene);
    if (group == musicClips.end() || group->second.Empty()) {
        if (reportedEmptyScenes_.insert(scene).second)
            eng::Log::Warn("AudioManager: no music tracks for scene " +
                           std::to_string(static_cast<int>(scene)));
        return;
    }
    currentScene = scene;
    musicTitlesToPlay = group->second.GetCopy();
    if (fPlayNow && MusicEnabled()) PlayRandomMusic();
}

// Draws one track from the bag, refilling it from the current scene when empty, and starts it
// silently on the source that is to fade in. With tracks A, B and C, all three are drawn before
// the refill, but the first draw after it may repeat the last track.
void AudioManager::PlayRandomMusic() {
    if (musicTitlesToPlay.empty()) {
        auto group = musicClips.find(currentScene);
        if (group != musicClips.end()) musicTitlesToPlay = group->second.GetCopy();
    }
    if (musicTitlesToPlay.empty()) return;
    int index = world().cosmeticRandom().Range(0, static_cast<int>(musicTitlesToPlay.size()));
    eng::ClipPtr clip = musicTitlesToPlay[static_cast<size_t>(index)];
    musicTitlesToPlay.erase(musicTitlesToPlay.begin() + index);

    eng::AudioSource* out = GetCurrentMusicSource();
    eng::AudioSource* in = GetNextMusicSource();
    if (Fading && On(musicToFadeIn)) {
        // A cross-fade is under way (a scene change cut in): its incoming track is the
        // current one and fades out from where it is; its outgoing track gives its source to
        // the new track and finishes fading out on a copy, so nothing is cut off.
        out = musicToFadeIn.get();
        in = out == music.get() ? music2.get() : music.get();
        if (in && in->isPlaying()) KeepFadingOut(*in);
    }
    if (!in) return;
    musicToFadeOut = out ? out->RefAs<eng::AudioSource>() : eng::Ref<eng::AudioSource>();
    musicToFadeIn = in->RefAs<eng::AudioSource>();
    in->SetEnabled(true);
    in->SetClip(clip);
    // LateUpdate leaves a looping track alone, so a looping one would keep the next from being
    // chosen. The volume is zero before Play so that nothing is heard until the fade raises it.
    in->SetLoop(false);
    in->SetVolume(0);
    in->Play();
    // A new fade takes over the sources; the old one must not switch them off later.
    if (fade_) StopRoutine(fade_);
    fade_ = StartRoutine(FadeMusic());
}

// Must run before the source gets its new clip, because the copy takes over the old track at the
// position read here.
void AudioManager::KeepFadingOut(const eng::AudioSource& source) {
    eng::AudioSource& copy = source.Clone("MusicFadingOut");
    copy.SetTime(source.time());
    copy.Play();
    fadingOut_.push_back(copy.RefAs<eng::AudioSource>());
}

void AudioManager::DropFadingOut() {
    for (auto& copy : fadingOut_)
        if (copy) world().Destroy(&copy->gameObject());
    fadingOut_.clear();
}

// Moves both sides linearly over FadeDuration. With a slider at 0.6 the target is 0.36, so after
// 0.75 of 1.5 seconds t is 0.5 and the incoming track stands at 0.18, while an outgoing one that
// began at 0.36 has fallen to 0.18 too.
eng::Routine AudioManager::FadeMusic() {
    Fading = true;
    FadeMoment = 0;
    const float target = convertVolume(PrefFloat("SoundVolumeMusic", kDefaultVolume));
    // Every track fading out goes down from the volume it has now, so a fade that takes over
    // a running one never makes a track jump louder first.
    const float outFrom = musicToFadeOut ? musicToFadeOut->volume() : 0.0f;
    // Holds the starting volumes by the same index as `fadingOut_`. The list can be emptied during
    // the fade, but it grows only in PlayRandomMusic, which then replaces this routine, so the
    // indices stay matched.
    std::vector<float> copiesFrom;
    for (const auto& copy : fadingOut_) copiesFrom.push_back(copy ? copy->volume() : 0.0f);
    while (FadeMoment < FadeDuration) {
        FadeMoment += world().clock().deltaTime();
        float t = std::clamp(FadeMoment / FadeDuration, 0.0f, 1.0f);
        if (musicToFadeOut) musicToFadeOut->SetVolume(outFrom * (1 - t));
        if (musicToFadeIn) musicToFadeIn->SetVolume(target * t);
        // The copies belong to the music channel: switched off with it.
        if (!MusicEnabled()) DropFadingOut();
        for (size_t i = 0; i < fadingOut_.size(); ++i)
            if (fadingOut_[i]) fadingOut_[i]->SetVolume(copiesFrom[i] * (1 - t));
        co_await eng::NextFrame{};
    }
    // Leaves the incoming source as the one switched on, which is what makes it the current source
    // from here on. The comparison protects it if both handles name the same source.
    if (musicToFadeOut && musicToFadeOut != musicToFadeIn) musicToFadeOut->SetEnabled(false);
    DropFadingOut();
    Fading = false;
    // Clears the handle so that the next PlayRandomMusic does not try to stop a finished routine.
    fade_ = {};
}

int AudioManager::PlayStartLoopStop(SoundEffects start, SoundEffects loop, SoundEffects stop,
                                    float startTime, float looptime) {
    // Each call takes a fresh id, so a skip request cannot end the loop of another sound.
    ++LastLoopID;
    if (playerAction) {
        playerAction->PlayOneShot(RandomClip(start));
        StartRoutine(PlayDelayed(playerAction, loop, stop, startTime, looptime, LastLoopID));
    }
    return LastLoopID;
}

void AudioManager::SkipLoopPart(int loopID) {
    LoopsToSkip.push_back(loopID);
}

// Loops on a clone, leaving the shared source free for other one-shots. With startTime 0.5 and
// loopTime 2, the loop runs from 0.5 to about 2.5 seconds, then the stop clip plays and the clone
// is destroyed after that clip's length. The clone may be destroyed during a wait, so its handle
// is checked again before use. Without a group for `loop`, the routine ends at once and the stop
// clip is not played either.
eng::Routine AudioManager::PlayDelayed(eng::Ref<eng::AudioSource> sourceOrig, SoundEffects loop,
                                       SoundEffects stop, float startTime, float loopTime,
                                       int loopID) {
    auto group = audioClips.find(loop);
    if (group == audioClips.end() || group->second.Empty() || !sourceOrig) co_return;
    eng::Ref<eng::AudioSource> copy = sourceOrig->Clone("LoopSound").RefAs<eng::AudioSource>();
    co_await eng::WaitSeconds{startTime};
    if (!copy) co_return;
    copy->SetClip(RandomClip(loop));
    copy->SetLoop(true);
    copy->Play();
    float remaining = loopTime;
    while (remaining > 0) {
        // A skip requested during the start delay stays in the list until this first check, so the
        // loop then ends as soon as it has begun. Erasing the id keeps the list short.
        auto skip = std::find(LoopsToSkip.begin(), LoopsToSkip.end(), loopID);
        if (skip != LoopsToSkip.end()) {
            LoopsToSkip.erase(skip);
            break;
        }
        remaining -= world().clock().deltaTime();
        co_await eng::NextFrame{};
    }
    if (!copy) co_return;
    copy->SetLoop(false);
    eng::ClipPtr stopClip = RandomClip(stop);
    copy->PlayOneShot(stopClip);
    co_await eng::WaitSeconds{stopClip ? static_cast<float>(stopClip->length()) : 0.0f};
    if (copy) world().Destroy(&copy->gameObject());
}

bool AudioManager::MusicEnabled() const {
    return On(music) || On(music2);
}

eng::AudioSource* AudioManager::GetCurrentMusicSource() const {
    // Both sources are on after the music settings have started; the one that plays is the
    // current one then, so the running track is not cut off for a new one.
    if (On(music) && On(music2) && !music->isPlaying() && music2->isPlaying()) return music2.get();
    if (On(music)) return music.get();
    if (On(music2)) return music2.get();
    return nullptr;
}

eng::AudioSource* AudioManager::GetNextMusicSource() const {
    // With neither source on, the current one is null, which differs from `music`, so `music` is
    // chosen.
    return GetCurrentMusicSource() == music.get() ? music2.get() : music.get();
}

bool AudioManager::MusicLooping() const {
    eng::AudioSource* current = GetCurrentMusicSource();
    return current && current->loop();
}

double AudioManager::MusicTime() const {
    eng::AudioSource* current = GetCurrentMusicSource();
    return current ? current->time() : -1.0;
}

eng::ClipPtr AudioManager::MusicClip() const {
    eng::AudioSource* current = GetCurrentMusicSource();
    return current ? current->clip() : nullptr;
}

// Without a clip the length counts as 0, so the result is true and a new track may be started.
bool AudioManager::MusicAlmostOver() const {
    eng::ClipPtr clip = MusicClip();
    double length = clip ? clip->length() : 0.0;
    return FadeDuration >= length - MusicTime();
}

float AudioManager::revertConversion(float v) {
    // Negative input is raised to 0 before the root, which would otherwise give NaN; 0.36 gives
    // back 0.6.
    return std::sqrt(std::max(v, 0.0f));
}

bool Utilities::HasMutedAudio() {
    const AudioManager* m = AudioManager::instance;
    if (!m) return true;
    return !m->MusicEnabled() && !On(m->combatSounds) && !On(m->playerAction) && !On(m->uiSounds);
}

}  // namespace grusk
