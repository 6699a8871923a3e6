// The one sound and music player of the game. It lives from start-up to quit, outlasting
// scene changes, and everything that makes a sound reaches it as a service of the world
// (`world.TryGet<AudioManager>()`; `instance` is the shell's own way in):
// - sound effects by SoundEffects value, each drawn at random from its group of clips, on
//   the interface, combat or player-action source;
// - music by scene: the scene's tracks are shuffled like a bag (each plays once before any
//   repeats) and each next track cross-fades in on the other of the two music sources,
//   starting FadeDuration before the current one ends; a track asked for while a fade runs
//   (a scene change) fades everything that sounds out from where it is, the track that was
//   leaving on a short-lived copy of its source;
// - distant thunder every 40 to 80 seconds (the first after 15);
// - start-loop-stop sounds (the slot machine's reels): a start clip, a loop for a time or
//   until skipped, then a stop clip.
// Each channel is switched on and given its volume from the preferences "SoundEnabled*"
// and "SoundVolume*" (a slider value v gives the volume v * v). Until the sound files are
// in place, an effect whose clips are all missing plays nothing and is logged once.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MusicScene.h"
#include "core/SoundEffects.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "shell/audio/AudioGroup.h"
#include "shell/audio/LineDrawingSoundPitch.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk {

class AudioManager final : public eng::Component {
  public:
    using AudioGroup = grusk::AudioGroup;
    using MusicScene = grusk::MusicScene;

    /// The current manager; set while one exists.
    static AudioManager* instance;

    eng::Ref<eng::AudioSource> uiSounds;       // interface sounds and clicks
    eng::Ref<eng::AudioSource> combatSounds;   // combat sounds and thunder
    eng::Ref<eng::AudioSource> music, music2;  // the two music sources that take turns
    eng::Ref<eng::AudioSource> playerAction;   // the player's actions, start-loop-stop sounds
    eng::Ref<LineDrawingSoundPitch> DrawingPitcher;
    /// Callers play enemy death and damage sounds only while set.
    bool DeathAndDamageSounds = true;
    std::map<SoundEffects, AudioGroup> audioClips;
    std::map<MusicScene, AudioGroup> musicClips;
    /// The shuffle bag of the current music scene.
    std::vector<eng::ClipPtr> musicTitlesToPlay;
    MusicScene currentScene = MusicScene::None;
    float tillNextThunder = 15;
    float MusicPlayingFor = 0;
    static constexpr const char* MUSIC_ENABLE_KEY = "SoundEnabledMusic";
    eng::Ref<eng::AudioSource> musicToFadeOut, musicToFadeIn;
    bool Fading = false;
    float FadeMoment = 0;
    float FadeDuration = 1.5f;
    int LastLoopID = 0;
    std::vector<int> LoopsToSkip;

    /// Makes the manager's object with its sources, as the first scene does, unless a
    /// manager exists already; returns the manager either way.
    static AudioManager& Create(eng::World& world);
    /// The tag of the manager's object, which scene creation checks before making one.
    static constexpr const char* kTag = "AudioManager";
    /// Registers the template "AudioManager" (Create, on an object tagged kTag) for the
    /// scenes' creation objects.
    static void RegisterTemplate(eng::World& world);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// A random interface click, at the interface source's current pitch.
    void PlayRandomClickSound();
    /// Sets the interface source's pitch (it stays so) and plays a random clip of `value`.
    void PlayRandomUISound(SoundEffects value, float pitch);
    void ResetUIPitch();
    void PlayRandomCombatSound(SoundEffects value);
    void PlayRandomPlayerActionSound(SoundEffects value);
    /// The chain-drawing sound for a chain of `num` tiles, at the interface volume.
    void PlayLineDrawingSound(int num);
    /// Switches the music to `scene`: at once (cross-fading) with `fPlayNow`, else when the
    /// running track ends. Nothing for the current scene or a scene without tracks.
    void SetScene(MusicScene scene, bool fPlayNow);
    /// Plays `start` now, `loop` from `startTime` on for `looptime` seconds, then `stop`.
    /// Returns the id for SkipLoopPart.
    int PlayStartLoopStop(SoundEffects start, SoundEffects loop, SoundEffects stop, float startTime,
                          float looptime);
    /// Ends the loop part of sound `loopID` in the next frame.
    void SkipLoopPart(int loopID);

    /// True when either music source is on.
    bool MusicEnabled() const;
    /// `music` when on, else `music2` when on, else none; when both are on and only
    /// `music2` plays, `music2`.
    eng::AudioSource* GetCurrentMusicSource() const;
    /// The other source than the current one (`music` when none is current).
    eng::AudioSource* GetNextMusicSource() const;
    bool MusicLooping() const;
    /// The current music source's position in seconds; -1 when neither is on.
    double MusicTime() const;
    eng::ClipPtr MusicClip() const;
    /// FadeDuration or less is left of the current track.
    bool MusicAlmostOver() const;

    /// Slider value to volume (v * v) and back (square root).
    static float convertVolume(float v) { return v * v; }
    static float revertConversion(float v);

  private:
    void AddMusic(MusicScene scene, eng::ClipPtr clip);
    void AddSound(SoundEffects clip, const std::string& filename);
    void PlayRandomMusic();
    eng::Routine FadeMusic();
    eng::Routine PlayDelayed(eng::Ref<eng::AudioSource> sourceOrig, SoundEffects loop,
                             SoundEffects stop, float startTime, float loopTime, int loopID);
    /// A random clip of `value`; null (logged once per effect) when its clips are missing.
    eng::ClipPtr RandomClip(SoundEffects value);
    bool HasGroup(SoundEffects value) const { return audioClips.count(value) > 0; }
    int PrefInt(const char* key, int fallback) const;
    float PrefFloat(const char* key, float fallback) const;

    /// Plays on a copy of `source` from where it is, to fade out beside the two sources.
    void KeepFadingOut(const eng::AudioSource& source);
    void DropFadingOut();

    eng::RoutineHandle fade_;
    /// Copies of music sources finishing a fade-out that a new fade took the source from.
    std::vector<eng::Ref<eng::AudioSource>> fadingOut_;
    std::set<SoundEffects> reportedMissing_;
    std::set<MusicScene> reportedEmptyScenes_;
};

namespace Utilities {
/// True when every sound output of the audio manager is off: neither music source, nor the
/// combat, player-action and interface sources (desktops have no device volume to ask).
/// Without a manager nothing can sound, so true.
bool HasMutedAudio();
}  // namespace Utilities

}  // namespace grusk
