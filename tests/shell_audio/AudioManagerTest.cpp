/*
 * Drives the music and sound-effect code frame by frame on a silent audio engine, with short
 * generated tones instead of real recordings. A test builds a Game, whose constructor has already
 * run one frame, then advances a known number of 1/60 s steps and reads volumes, clip names and
 * positions from the manager's sources. Frame counts are chosen to fall just before or after a
 * deadline, such as the 90 steps of a 1.5 s cross-fade, so changing a tone length or the step
 * means reworking them. The manager is reached through a static instance tied to the world, so one
 * Game lives at a time. The last test leaves the generated tones aside and checks the real
 * resource folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LogCapture.h"
#include "ToneWriter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "scene/GameEventListeners.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/SoundTable.h"
#include "shell/audio/VolumeDialog.h"

namespace {

using grusk::AudioManager;
using grusk::MusicScene;
using grusk::SoundEffects;
using testing_audio::TempFolder;
using testing_audio::WriteTone;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kDefaultVolume = 0.36f;  // slider 0.6, squared

// Resources of a small game: three menu tracks of 4 s, two game tracks of 3 s, and the
// clips of a few effects.
struct Resources {
    TempFolder root{"grusk-shell-audio"};
    explicit Resources(double menuTrackSeconds) {
        for (const char* t : {"menu_a", "menu_b", "menu_c"})
            Tone("Music/menu/" + std::string(t), menuTrackSeconds);
        for (const char* t : {"game_a", "game_b"}) Tone("Music/game/" + std::string(t), 3.0);
        for (const char* c : {"ui_click", "ui_click_2", "thunder_1", "thunder_2", "spin_start",
                              "spin_loop", "spin_stop", "tile_gold"})
            Tone("Sounds/" + std::string(c), 0.5);
    }
    // ASSERT_TRUE returns from the function it stands in, so it needs a void function and cannot
    // sit in the constructor itself. A failed write is reported, and the remaining tones are still
    // attempted.
    void Tone(const std::string& name, double seconds) {
        ASSERT_TRUE(WriteTone(root.path() / (name + ".wav"), seconds));
    }
};

// A world on the fixed step with silent audio, preferences and the manager made and
// started (one frame run).
struct Game {
    // Must stay declared before `resources`: members are initialised in declaration order, and the
    // tones are written from this value. The constructor's argument replaces the 4.0 given here.
    // `resources` in turn precedes `world`, so the folder outlives the world that reads from it.
    double menuTrackSeconds = 4.0;
    Resources resources{menuTrackSeconds};
    std::unique_ptr<eng::World> world;
    eng::Audio* audio = nullptr;
    eng::Prefs* prefs = nullptr;
    AudioManager* manager = nullptr;

    explicit Game(uint64_t seed = 1, const std::vector<std::pair<std::string, int>>& ints = {},
                  const std::vector<std::pair<std::string, float>>& floats = {},
                  double menuSeconds = 4.0)
        : menuTrackSeconds(menuSeconds) {
        world = std::make_unique<eng::World>(seed);
        // With the fixed step set, a frame advances the clock by exactly 1/60 s whatever the
        // machine's speed, which is why Frames can pass 0 to Step and the tests can count frames
        // as time.
        world->clock().SetFixedStep(kFrame);
        eng::AudioOptions options;
        options.headless = true;
        options.resourceRoot = resources.root.path().string();
        audio = &eng::Audio::Install(*world, options);
        prefs = &world->Emplace<eng::Prefs>(resources.root.path() / "prefs.json");
        // Preferences are written before the manager is created, so its start and the first frame
        // already see them. Changing them later would test something else.
        for (auto& [k, v] : ints) prefs->SetInt(k, v);
        for (auto& [k, v] : floats) prefs->SetFloat(k, v);
        manager = &AudioManager::Create(*world);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0);
    }
    std::string Track(const eng::AudioSource* source) const {
        return source && source->clip() ? source->clip()->name() : "";
    }
    // The tracks that start while `frames` frames run, in order.
    std::vector<std::string> TracksStarted(int frames) {
        // The track already fading in counts as the first entry, so the result is never empty,
        // even for zero frames.
        std::vector<std::string> started{Track(manager->musicToFadeIn.get())};
        for (int i = 0; i < frames; ++i) {
            auto before = manager->musicToFadeIn;
            std::string beforeTrack = Track(before.get());
            Frames(1);
            // A start shows either as a swap of the two sources or as another clip on the same
            // source. Both are compared, since an immediate scene change can reuse a source.
            if (manager->musicToFadeIn != before ||
                Track(manager->musicToFadeIn.get()) != beforeTrack)
                started.push_back(Track(manager->musicToFadeIn.get()));
        }
        return started;
    }
};

TEST(AudioManager, StartsOnTheMenuMusicAndSurvivesSceneChanges) {
    Game g;
    EXPECT_EQ(AudioManager::instance, g.manager);
    EXPECT_EQ(&AudioManager::Create(*g.world), g.manager) << "at most one";
    EXPECT_EQ(g.manager->currentScene, MusicScene::Menu);
    // rfind with position 0 can match only at the very start, so a result of 0 means the name
    // begins with the folder. The shuffle decides which menu track it is, hence no full name.
    EXPECT_EQ(g.Track(g.manager->music2.get()).rfind("Music/menu/", 0), 0u);
    EXPECT_TRUE(g.manager->music2->isPlaying());
    g.world->scenes().Register("elsewhere", [](eng::World&) {});
    g.world->scenes().LoadScene("elsewhere");
    g.Frames(2);
    EXPECT_EQ(AudioManager::instance, g.manager);
    // The manager goes with its world and must clear the static pointer, or the next test's Game
    // would meet a pointer into a destroyed world.
    g.world.reset();
    EXPECT_EQ(AudioManager::instance, nullptr);
}

// Expected state of the first fade at one frame. `fadeOut` is compared only while `fading` is
// true; afterwards the test looks at whether the source is switched off instead.
struct FadeCase {
    int frame;  // frames since the fade began (its first step runs in the frame it starts)
    float fadeIn, fadeOut;
    bool fading;
};

class CrossFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(CrossFade, VolumesFollowTheFadeOnTheFixedStep) {
    const FadeCase& c = GetParam();
    Game g;  // the menu track began fading in during the first frame
    // One frame less, because the Game constructor has already run the frame in which the fade
    // took its first step.
    g.Frames(c.frame - 1);
    EXPECT_EQ(g.manager->musicToFadeIn, g.manager->music2);
    EXPECT_NEAR(g.manager->music2->volume(), c.fadeIn, 1e-4);
    EXPECT_EQ(g.manager->Fading, c.fading);
    if (c.fading) {
        EXPECT_NEAR(g.manager->music->volume(), c.fadeOut, 1e-4);
    } else {
        EXPECT_FALSE(g.manager->music->enabled()) << "the faded-out source is switched off";
    }
}

// The fade is linear over 90 steps of 1/60 s, 1.5 s in all. After step 1 the volumes are 0.36 / 90
// = 0.004 and 0.356, after step 45 both are 0.18, and after step 89 they have swapped. Frame 92
// lies past the end, where the fade must have been closed.
INSTANTIATE_TEST_SUITE_P(
    StartMiddleEnd, CrossFade,
    ::testing::Values(FadeCase{1, kDefaultVolume / 90, kDefaultVolume * 89 / 90, true},
                      FadeCase{45, kDefaultVolume / 2, kDefaultVolume / 2, true},
                      FadeCase{89, kDefaultVolume * 89 / 90, kDefaultVolume / 90, true},
                      FadeCase{92, kDefaultVolume, 0, false}));

TEST(AudioManager, TheNextTrackStartsOnTheOtherSourceAFadeBeforeTheEnd) {
    Game g;
    eng::AudioSource* first = g.manager->music2.get();
    // A 4 s track has 1.5 s left after 2.5 s, 150 frames after it started.
    g.Frames(148);
    // With the constructor's frame, 149 frames have run, about 2.48 s, so the switch is not due
    // yet and the first fade is long over. Three more frames make 152, about 2.53 s, which is past
    // the 2.5 s mark.
    EXPECT_EQ(g.manager->musicToFadeIn.get(), first);
    EXPECT_FALSE(g.manager->Fading);
    g.Frames(3);
    EXPECT_EQ(g.manager->musicToFadeIn, g.manager->music);
    EXPECT_EQ(g.manager->musicToFadeOut.get(), first);
    EXPECT_TRUE(g.manager->Fading);
    EXPECT_TRUE(g.manager->music->isPlaying());
    EXPECT_NE(g.Track(g.manager->music.get()), g.Track(first));
}

TEST(AudioManager, ATrackShorterThanTheFadeStillPlaysItsFirstSecond) {
    Game g(1, {}, {}, 0.5);  // every menu track is over before a fade would start it
    eng::Ref<eng::AudioSource> first = g.manager->musicToFadeIn;
    int changedAt = -1;
    // Stops at the first change. If none comes within 120 frames, `changedAt` keeps its -1 and the
    // check below fails instead of the loop running on.
    for (int frame = 1; frame <= 120 && changedAt < 0; ++frame) {
        g.Frames(1);
        if (g.manager->musicToFadeIn != first) changedAt = frame;
    }
    // Not within its first second, and not before its own 1.5 s fade-in is complete.
    EXPECT_EQ(changedAt, 91);
}

// The parameter is the world's random seed, so the rule is tried on several different shuffles.
class ShuffleBag : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ShuffleBag, EveryTrackPlaysOnceBeforeAnyRepeats) {
    Game g(GetParam());
    // Each 4 s track gives way after 2.5 s: six tracks start within 15 s.
    std::vector<std::string> started = g.TracksStarted(900);
    // The track playing at the start is one, and hand-overs near 2.5, 5, 7.5, 10 and 12.5 s add
    // five more. An assertion is needed because the loop below reads the first six entries.
    ASSERT_GE(started.size(), 6u);
    for (size_t bag = 0; bag < 2; ++bag) {
        // Entries 0 to 2 are the first bag and 3 to 5 the second. There are three menu tracks, so
        // three distinct names mean that none was repeated or left out.
        std::set<std::string> distinct(started.begin() + bag * 3, started.begin() + bag * 3 + 3);
        EXPECT_EQ(distinct.size(), 3u) << "bag " << bag;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShuffleBag, ::testing::Values(1u, 2u, 3u, 17u, 99u));

TEST(AudioManager, SetSceneSwitchesAtOnceOrAtTheEndOfTheTrack) {
    Game g;
    g.Frames(100);
    std::string menuTrack = g.Track(g.manager->musicToFadeIn.get());

    g.manager->SetScene(MusicScene::Menu, true);  // the current scene: nothing at all
    EXPECT_EQ(g.Track(g.manager->musicToFadeIn.get()), menuTrack);
    // Three menu tracks less the one now playing leaves two. A refill would bring the count back
    // up and let the playing track come round too early.
    EXPECT_EQ(g.manager->musicTitlesToPlay.size(), 2u) << "the bag is not refilled";

    g.manager->SetScene(MusicScene::Game, false);  // later: the menu track plays on
    EXPECT_EQ(g.manager->currentScene, MusicScene::Game);
    EXPECT_EQ(g.Track(g.manager->musicToFadeIn.get()), menuTrack);
    // 161 frames have now run, about 2.68 s, past the 2.5 s at which a 4 s track hands over. The
    // waiting scene takes effect at that ordinary hand-over.
    g.Frames(60);  // the menu track reaches its last 1.5 s
    EXPECT_EQ(g.Track(g.manager->musicToFadeIn.get()).rfind("Music/game/", 0), 0u);

    g.Frames(200);
    g.manager->SetScene(MusicScene::Menu, true);  // now: a cross-fade starts this frame
    EXPECT_TRUE(g.manager->Fading);
    EXPECT_EQ(g.Track(g.manager->musicToFadeIn.get()).rfind("Music/menu/", 0), 0u);
    // No frame has run since the call, yet one step is already on the fade's clock: SetScene takes
    // the first step itself.
    EXPECT_NEAR(g.manager->FadeMoment, kFrame, 1e-6);
}

TEST(AudioManager, ASceneChangeDuringACrossFadeFadesFromTheCurrentVolumes) {
    Game g;
    // 101 frames: the opening fade of 90 steps is finished, and the ordinary hand-over near frame
    // 150 has not come, so the next fade is the one requested here.
    g.Frames(100);  // the first menu track plays on `music2`
    g.manager->SetScene(MusicScene::Game, true);
    // With the step SetScene takes itself, 41 of 90 steps are done: about 0.36 * 41 / 90 = 0.16
    // coming in and 0.20 going out. Neither is at full or zero, so a jump to either would show.
    g.Frames(40);  // a game track is fading in on `music`, the menu track out on `music2`
    ASSERT_TRUE(g.manager->Fading);
    ASSERT_EQ(g.manager->musicToFadeIn, g.manager->music);
    const float comingIn = g.manager->music->volume();
    const float goingOut = g.manager->music2->volume();
    const std::string goingOutTrack = g.Track(g.manager->music2.get());
    const double goingOutAt = g.manager->music2->time();

    g.manager->SetScene(MusicScene::Menu, true);
    // Looks the object up by name on each call, because it is destroyed when its fade ends. A kept
    // pointer would dangle, whereas this gives null.
    auto copy = [&]() -> eng::AudioSource* {
        eng::GameObject* o = g.world->Find("MusicFadingOut");
        return o ? o->GetComponent<eng::AudioSource>() : nullptr;
    };
    // The track that was coming in goes out from its own volume, not from full.
    EXPECT_EQ(g.manager->musicToFadeOut, g.manager->music);
    // At most the old volume, not equal to it, because the new fade's first step has already been
    // taken inside SetScene.
    EXPECT_LE(g.manager->music->volume(), comingIn);
    EXPECT_EQ(g.manager->musicToFadeIn, g.manager->music2);
    EXPECT_EQ(g.Track(g.manager->musicToFadeIn.get()).rfind("Music/menu/", 0), 0u);
    // The track that was going out is not cut: it goes on, on a copy, fading on down.
    ASSERT_NE(copy(), nullptr);
    EXPECT_TRUE(copy()->isPlaying());
    EXPECT_EQ(g.Track(copy()), goingOutTrack);
    // No frame has run since `goingOutAt` was read, so the copy must stand at the same position;
    // starting the clip afresh would be heard as a break.
    EXPECT_NEAR(copy()->time(), goingOutAt, 1e-6);
    EXPECT_LE(copy()->volume(), goingOut);

    // No volume jumps on the way: the outgoing ones only fall, the new track only rises.
    float out = g.manager->music->volume(), tail = copy()->volume(), in = 0;
    // SetScene took step 1, so 88 frames bring the fade to step 89 of 90 and the copy must still
    // exist throughout. The three frames after the loop carry it past the end.
    for (int frame = 0; frame < 88; ++frame) {
        g.Frames(1);
        ASSERT_NE(copy(), nullptr) << frame;
        EXPECT_LE(g.manager->music->volume(), out + 1e-6f) << frame;
        EXPECT_LE(copy()->volume(), tail + 1e-6f) << frame;
        EXPECT_GE(g.manager->musicToFadeIn->volume(), in - 1e-6f) << frame;
        out = g.manager->music->volume();
        tail = copy()->volume();
        in = g.manager->musicToFadeIn->volume();
    }
    g.Frames(3);
    EXPECT_FALSE(g.manager->Fading);
    EXPECT_EQ(copy(), nullptr) << "the copy is gone once faded out";
    EXPECT_FALSE(g.manager->music->enabled());
    EXPECT_NEAR(g.manager->music2->volume(), kDefaultVolume, 1e-6);
}

TEST(AudioManager, MutingMidFadeSilencesTheFadingCopyToo) {
    Game g;
    // 191 frames: the second menu track began near frame 150, so its cross-fade is roughly 40
    // steps in. A scene change at this moment needs the extra copy.
    g.Frames(190);
    g.manager->SetScene(MusicScene::Game, true);
    // Confirms the copy exists first; otherwise the closing check that it is gone would hold
    // without the mute having done anything.
    ASSERT_NE(g.world->Find("MusicFadingOut"), nullptr);
    auto& dialog = g.world->CreateObject("dialog").AddComponent<grusk::VolumeDialog>();
    dialog.PreferenceNameToggle = "SoundEnabledMusic";
    dialog.PreferenceNameVolume = "SoundVolumeMusic";
    dialog.volumeType = grusk::VolumeDialog::VolumeType::Music;
    g.Frames(1);
    dialog.OnToggleChanged(false);
    g.Frames(2);
    EXPECT_EQ(g.world->Find("MusicFadingOut"), nullptr);
}

TEST(AudioManager, ASceneWithoutTracksIsNotSelectedAndLoggedOnce) {
    Game g;
    testing_log::LogCapture log(eng::LogLevel::Warning);
    g.manager->SetScene(MusicScene::Credits, true);
    // The refused scene never became the current one, so this second call is not a repeat of the
    // current scene and meets the missing tracks again. It must still add no second log line.
    g.manager->SetScene(MusicScene::Credits, true);
    EXPECT_EQ(g.manager->currentScene, MusicScene::Menu);
    EXPECT_EQ(log.Count("no music tracks"), 1u);
}

// A preference key to set to 0, and a call that must then stay silent. The plain function pointer
// accepts the lambdas below because they capture nothing.
struct MuteCase {
    const char* key;
    void (*play)(AudioManager&);
};

class MutedSetting : public ::testing::TestWithParam<MuteCase> {};

TEST_P(MutedSetting, Silences) {
    Game g(1, {{GetParam().key, 0}});
    // Clears whatever may already sound, so that the count afterwards reflects the call under
    // test.
    g.audio->StopOneShots();
    GetParam().play(*g.manager);
    EXPECT_EQ(g.audio->activeOneShots(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, MutedSetting,
    ::testing::Values(
        MuteCase{"SoundEnabledUI", [](AudioManager& m) { m.PlayRandomClickSound(); }},
        MuteCase{"SoundEnabledUI",
                 [](AudioManager& m) { m.PlayRandomUISound(SoundEffects::UIClick, 1); }},
        MuteCase{"SoundEnabledSFX",
                 [](AudioManager& m) { m.PlayRandomCombatSound(SoundEffects::GoldCollect); }},
        MuteCase{"SoundEnabledSFX",
                 [](AudioManager& m) { m.PlayRandomPlayerActionSound(SoundEffects::GoldCollect); }},
        MuteCase{"SoundEnabledSFX", [](AudioManager& m) {
                     // This sequence belongs to the SFX switch too. Start delay and loop time are
                     // both 0, and still no one-shot may be counted.
                     m.PlayStartLoopStop(SoundEffects::SpinStart, SoundEffects::SpinLoop,
                                         SoundEffects::SpinStop, 0, 0);
                 }}));

// Counterpart to the muted cases: four of the same calls must produce four one-shots with default
// settings. Without it those cases would also pass if the calls never made a sound.
TEST(AudioManager, TheSameCallsSoundWhenTheChannelsAreOn) {
    Game g;
    g.audio->StopOneShots();
    g.manager->PlayRandomClickSound();
    g.manager->PlayRandomUISound(SoundEffects::UIClick, 1.5f);
    g.manager->PlayRandomCombatSound(SoundEffects::GoldCollect);
    g.manager->PlayRandomPlayerActionSound(SoundEffects::GoldCollect);
    EXPECT_EQ(g.audio->activeOneShots(), 4);
    // The pitch is set on the UI source itself. The two effect calls made afterwards go to other
    // sources and leave it at 1.5.
    EXPECT_EQ(g.manager->uiSounds->pitch(), 1.5f) << "stays until set again";
}

TEST(AudioManager, TheRulesSoundsPlayThroughTheScenesListener) {
    Game g;
    g.audio->StopOneShots();
    grusk::AudioListener listener(*g.world);
    namespace ev = grusk::ev;
    // Effects of one clip each, both in the test's resources.
    listener.Emit(ev::Sound{SoundEffects::SpinStart, ev::SoundChannel::Combat});
    listener.Emit(ev::Sound{SoundEffects::SpinStop, ev::SoundChannel::PlayerAction});
    listener.Emit(ev::TurnAdvanced{3, 5});  // not a sound
    EXPECT_EQ(g.audio->activeOneShots(), 2);
}

TEST(AudioManager, AnEnemysDeathOrDamageCryFollowsItsSetting) {
    namespace ev = grusk::ev;
    // A new Game for each value puts the preference in place before the manager starts.
    for (const int on : {1, 0}) {
        Game g(1, {{"DeathAndDamageSounds", on}});
        g.audio->StopOneShots();
        grusk::AudioListener listener(*g.world);
        // The third field marks the sound as a death or damage cry, and it is this mark, not the
        // effect, that the setting acts on. With 1 both events sound; with 0 this one drops out
        // and the unmarked one remains.
        listener.Emit(ev::Sound{SoundEffects::SpinStart, ev::SoundChannel::Combat, true});
        listener.Emit(ev::Sound{SoundEffects::SpinStop, ev::SoundChannel::Combat});
        EXPECT_EQ(g.audio->activeOneShots(), on ? 2 : 1) << "setting " << on;
    }
}

TEST(AudioManager, MutedMusicPlaysNoTrack) {
    Game g(1, {{"SoundEnabledMusic", 0}});
    // Five seconds, well beyond the 2.5 s at which a 4 s track would hand over, so neither the
    // start nor a later hand-over may begin a track. MusicTime then answers -1.
    g.Frames(300);
    EXPECT_FALSE(g.manager->MusicEnabled());
    EXPECT_FALSE(g.manager->music->isPlaying());
    EXPECT_FALSE(g.manager->music2->isPlaying());
    EXPECT_EQ(g.manager->MusicTime(), -1.0);
}

TEST(AudioManager, VolumesComeFromTheSlidersSquared) {
    Game g(1, {}, {{"SoundVolumeUI", 0.5f}, {"SoundVolumeSFX", 1.0f}});
    EXPECT_FLOAT_EQ(g.manager->uiSounds->volume(), 0.25f);
    // One SFX slider feeds both effect sources. The music slider is not set here, so its default
    // of 0.6 applies and gives 0.36.
    EXPECT_FLOAT_EQ(g.manager->combatSounds->volume(), 1.0f);
    EXPECT_FLOAT_EQ(g.manager->playerAction->volume(), 1.0f);
    // Lets the opening fade finish; before that, music2 is still below its target volume.
    g.Frames(100);
    EXPECT_FLOAT_EQ(g.manager->music2->volume(), kDefaultVolume) << "a fresh installation";
    // The inverse of the squaring, a square root: a volume of 0.25 belongs to slider position 0.5.
    EXPECT_FLOAT_EQ(AudioManager::revertConversion(0.25f), 0.5f);
}

TEST(AudioManager, AMissingClipGroupIsSilentAndLoggedOnce) {
    Game g;
    // Opened after the Game exists, since the last check counts the captured lines and start-up
    // messages must not be among them.
    testing_log::LogCapture log(eng::LogLevel::Warning);
    g.audio->StopOneShots();
    g.manager->PlayRandomCombatSound(SoundEffects::Bomb);  // its clip is not among the files
    g.manager->PlayRandomCombatSound(SoundEffects::Bomb);
    g.manager->PlayRandomUISound(SoundEffects::Bomb, 1);
    g.manager->PlayRandomCombatSound(SoundEffects::EnemyAttackLizard);  // no clips at all
    g.manager->PlayRandomCombatSound(SoundEffects::None);
    EXPECT_EQ(g.audio->activeOneShots(), 0);
    EXPECT_EQ(log.Count("Bomb"), 1u);
    // The one line is Bomb's, shared by both channels. An effect with no clips listed, and None,
    // are silent without a message.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioManager, ThunderFirstAfterFifteenSecondsThenEveryFortyToEighty) {
    Game g;
    g.audio->StopOneShots();
    // 896 frames are 14.93 s, just short of the first thunder; ten more make 906, or 15.1 s.
    g.Frames(895);
    EXPECT_EQ(g.audio->activeOneShots(), 0);
    g.Frames(10);
    EXPECT_EQ(g.audio->activeOneShots(), 1);
    // The next wait is drawn between 40 and 80 s and has been counting down for a few frames,
    // about 0.1 s, hence the 0.2 s of slack at the lower end.
    EXPECT_GE(g.manager->tillNextThunder, 40.0f - 0.2f);
    EXPECT_LE(g.manager->tillNextThunder, 80.0f);
}

TEST(StartLoopStop, LoopsForItsTimeThenStopsAndCleansUp) {
    Game g;
    // The start part gets 0.5 s and the loop 1 s, so the loop runs from 0.5 to 1.5 s and the stop
    // clip until about 2 s. The object for the loop exists at once but stays silent until the
    // start part is over.
    int id = g.manager->PlayStartLoopStop(SoundEffects::SpinStart, SoundEffects::SpinLoop,
                                          SoundEffects::SpinStop, 0.5f, 1.0f);
    EXPECT_EQ(id, 1);
    auto copy = [&] {
        eng::GameObject* o = g.world->Find("LoopSound");
        return o ? o->GetComponent<eng::AudioSource>() : nullptr;
    };
    ASSERT_NE(copy(), nullptr);
    EXPECT_FALSE(copy()->isPlaying());
    // 31 frames are 0.52 s, just into the loop. The later checks fall at 86 frames (1.43 s, still
    // looping), 96 (1.6 s, ended) and 136 (2.27 s, stop clip over).
    g.Frames(31);
    ASSERT_TRUE(copy()->isPlaying());
    EXPECT_EQ(copy()->clip()->name(), "Sounds/spin_loop");
    EXPECT_TRUE(copy()->loop());
    g.Frames(55);
    EXPECT_TRUE(copy()->loop());
    g.Frames(10);
    EXPECT_FALSE(copy()->loop()) << "the loop part has ended after 1 s";
    g.Frames(40);  // the 0.5 s stop clip has played
    EXPECT_EQ(copy(), nullptr);
}

TEST(StartLoopStop, ASkipEndsTheLoopInTheNextFrame) {
    Game g;
    int id = g.manager->PlayStartLoopStop(SoundEffects::SpinStart, SoundEffects::SpinLoop,
                                          SoundEffects::SpinStop, 0.0f, 10.0f);
    g.Frames(5);
    eng::AudioSource* copy = g.world->Find("LoopSound")->GetComponent<eng::AudioSource>();
    ASSERT_TRUE(copy->loop());
    // The id waits in LoopsToSkip until the running sequence meets it in the next frame and takes
    // it out, well before the 10 s are up.
    g.manager->SkipLoopPart(id);
    g.Frames(1);
    EXPECT_FALSE(copy->loop());
    EXPECT_TRUE(g.manager->LoopsToSkip.empty());
    g.manager->SkipLoopPart(id);  // already ended: kept and harmless
    EXPECT_EQ(g.manager->LoopsToSkip.size(), 1u);
}

TEST(StartLoopStop, ZeroLoopTimeStopsRightAfterTheStart) {
    Game g;
    g.manager->PlayStartLoopStop(SoundEffects::SpinStart, SoundEffects::SpinLoop,
                                 SoundEffects::SpinStop, 0.25f, 0.0f);
    // The 0.25 s start part lasts 15 frames. One frame later looping is already off, while the 0.5
    // s stop clip keeps the object alive for the lookup.
    g.Frames(16);
    eng::AudioSource* copy = g.world->Find("LoopSound")->GetComponent<eng::AudioSource>();
    EXPECT_FALSE(copy->loop());
}

TEST(VolumeDialog, SliderAndToggleDriveTheChannelAndThePreferences) {
    Game g;
    auto& dialog = g.world->CreateObject("dialog").AddComponent<grusk::VolumeDialog>();
    dialog.PreferenceNameToggle = "SoundEnabledUI";
    dialog.PreferenceNameVolume = "SoundVolumeUI";
    dialog.volumeType = grusk::VolumeDialog::VolumeType::UI;
    // The names and channel type are set before this frame, after which the dialog shows the
    // stored state: switched on, slider at 0.6.
    g.Frames(1);
    EXPECT_TRUE(dialog.toggleOn);
    EXPECT_NEAR(dialog.sliderValue, 0.6f, 1e-6);

    dialog.OnSliderChanged(0.5f);
    EXPECT_FLOAT_EQ(g.manager->uiSounds->volume(), 0.25f);
    // The preference holds the slider position, 0.5, and the source its square, 0.25. Storing the
    // square would shrink the volume at each load.
    EXPECT_FLOAT_EQ(g.prefs->GetFloat("SoundVolumeUI"), 0.5f);
    EXPECT_FALSE(g.prefs->hasUnsavedChanges());

    dialog.OnToggleChanged(false);
    EXPECT_FALSE(g.manager->uiSounds->enabled());
    // The fallback is the opposite of the expected value here and below, so a key that was never
    // written fails the check.
    EXPECT_EQ(g.prefs->GetInt("SoundEnabledUI", 1), 0);
    dialog.OnToggleChanged(true);
    EXPECT_TRUE(g.manager->uiSounds->enabled());
    EXPECT_EQ(g.prefs->GetInt("SoundEnabledUI", 0), 1);
}

TEST(VolumeDialog, MusicSwitchedBackOnResumesWhereItStopped) {
    Game g;
    auto& dialog = g.world->CreateObject("dialog").AddComponent<grusk::VolumeDialog>();
    dialog.PreferenceNameToggle = "SoundEnabledMusic";
    dialog.PreferenceNameVolume = "SoundVolumeMusic";
    dialog.volumeType = grusk::VolumeDialog::VolumeType::Music;
    g.Frames(120);  // the fade is over; music2 plays the track
    dialog.OnToggleChanged(false);
    EXPECT_FALSE(g.manager->MusicEnabled());
    // A second of silence must not move the track on: the position stays at 120 steps, 2 s, rather
    // than 3 s.
    g.Frames(60);
    dialog.OnToggleChanged(true);
    EXPECT_TRUE(g.manager->music2->isPlaying());
    EXPECT_NEAR(g.manager->music2->time(), 120 * kFrame, 1e-3);
}

TEST(VolumeDialog, MusicOnTheFirstSourceResumesToo) {
    // The second track of the scene plays on `music`, the first of the dialog's two sources;
    // the idle `music2` must not make the dialog forget it.
    Game g;
    // 251 frames: the second track began near 150, its fade ended near 240, and its own hand-over
    // is not due until about 300. It therefore plays alone on `music`.
    g.Frames(250);
    ASSERT_EQ(g.manager->musicToFadeIn, g.manager->music);
    ASSERT_FALSE(g.manager->Fading);
    auto& dialog = g.world->CreateObject("dialog").AddComponent<grusk::VolumeDialog>();
    dialog.PreferenceNameToggle = "SoundEnabledMusic";
    dialog.PreferenceNameVolume = "SoundVolumeMusic";
    dialog.volumeType = grusk::VolumeDialog::VolumeType::Music;
    g.Frames(1);
    const std::string track = g.Track(g.manager->music.get());
    const double position = g.manager->music->time();

    dialog.OnToggleChanged(false);
    g.Frames(30);
    dialog.OnToggleChanged(true);
    EXPECT_TRUE(g.manager->music->isPlaying());
    EXPECT_EQ(g.Track(g.manager->music.get()), track);
    EXPECT_NEAR(g.manager->music->time(), position, 1e-3);
    // Gives the manager a frame in which it could wrongly take the music for stopped and start
    // another track.
    g.Frames(1);
    EXPECT_FALSE(g.manager->Fading) << "no new track fades in";
    EXPECT_EQ(g.manager->musicToFadeIn, g.manager->music);
    EXPECT_FALSE(g.manager->music2->isPlaying());
}

TEST(VolumeDialog, OpeningTheMusicSettingsKeepsTheRunningTrack) {
    Game g;
    g.Frames(100);  // the first fade is over: music2 plays, music is off
    std::string track = g.Track(g.manager->music2.get());
    double position = g.manager->music2->time();
    auto& dialog = g.world->CreateObject("dialog").AddComponent<grusk::VolumeDialog>();
    dialog.PreferenceNameToggle = "SoundEnabledMusic";
    dialog.PreferenceNameVolume = "SoundVolumeMusic";
    dialog.volumeType = grusk::VolumeDialog::VolumeType::Music;
    g.Frames(10);
    EXPECT_TRUE(g.manager->music->enabled()) << "both sources are on";
    EXPECT_EQ(g.Track(g.manager->music2.get()), track);
    // Ten frames after the dialog appeared, the track is exactly ten steps further, so it was
    // neither restarted nor paused when the idle source was switched on.
    EXPECT_NEAR(g.manager->music2->time(), position + 10 * kFrame, 1e-6);
    EXPECT_FALSE(g.manager->Fading);
    g.Frames(40);  // the track's last 1.5 s: the next fades in on the silent source
    EXPECT_EQ(g.manager->musicToFadeIn, g.manager->music);
    g.Frames(95);
    EXPECT_FALSE(g.manager->music2->enabled()) << "the faded-out source is off again";
}

TEST(SoundTable, EveryValueHasItsEntryInOrder) {
    auto table = grusk::SoundTable();
    // Asserted, because the loop indexes up to this count. Each entry must sit at its effect's own
    // number, since the lines below look entries up by enum value.
    ASSERT_EQ(table.size(), size_t(grusk::kSoundEffectCount));
    for (int i = 0; i < grusk::kSoundEffectCount; ++i)
        EXPECT_EQ(static_cast<int>(table[size_t(i)].effect), i);
    EXPECT_EQ(table[size_t(SoundEffects::EnemyDeathSheep)].clips,
              table[size_t(SoundEffects::EnemyDamagedSheep)].clips);
    EXPECT_EQ(table[size_t(SoundEffects::EnemyDamagedDemon)].clips,
              (std::vector<std::string_view>{"monster_hit_2", "monster_hit_2"}));
}

TEST(AudioManager, AudioCountsAsMutedOnlyWhenEverySourceIsOff) {
    Game g;
    EXPECT_FALSE(grusk::Utilities::HasMutedAudio());
    eng::Ref<eng::AudioSource> sources[] = {g.manager->music, g.manager->music2,
                                            g.manager->combatSounds, g.manager->playerAction,
                                            g.manager->uiSounds};
    for (auto& source : sources) source->SetEnabled(false);
    EXPECT_TRUE(grusk::Utilities::HasMutedAudio());
    for (auto& source : sources) {
        // Switches on one source at a time and off again, so that each of the five is shown to be
        // enough by itself to count as not muted.
        source->SetEnabled(true);
        EXPECT_FALSE(grusk::Utilities::HasMutedAudio());
        source->SetEnabled(false);
    }
}

}  // namespace

namespace {

// The game's own resources: once the sounds are in place, every clip the table names
// must have its file, and every music scene its tracks.
TEST(SoundContent, EveryNamedClipAndMusicFolderIsPresent) {
    eng::AudioOptions options;
    options.headless = true;
    eng::Audio audio(options);
    const std::filesystem::path root = eng::Resources::DefaultRoot();
    // Without the sound folder the test is reported as skipped. A missing music folder further
    // down merely ends it, because the clips have been checked by then.
    if (!std::filesystem::is_directory(root / "Sounds"))
        GTEST_SKIP() << "the game's sounds are not in place yet";
    for (const grusk::SoundTableEntry& entry : grusk::SoundTable())
        for (std::string_view clip : entry.clips)
            EXPECT_TRUE(audio.Exists(std::string(grusk::kSoundFolder) + std::string(clip)))
                << clip << " of " << entry.name;
    if (!std::filesystem::is_directory(root / "Music")) return;
    for (const grusk::MusicFolder& folder : grusk::MusicFolders())
        EXPECT_FALSE(audio.ListClips(std::string(folder.folder)).empty()) << folder.folder;
}

}  // namespace
