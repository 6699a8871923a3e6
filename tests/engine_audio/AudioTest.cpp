/*
 * Checks sound playback mostly on a silent service whose world moves in fixed 1/60 s steps, so a
 * number of frames gives an exact clip position. A test writes tone files into a temporary folder,
 * loads them by name without extension, sets a source or one-shot going, steps the world and
 * compares positions and counts. The log is captured where a failure must be told once or not at
 * all. The last tests drive voices directly through OpenAL, where time is real, so they check
 * states and loose bounds instead of exact times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "LogCapture.h"
#include "ToneWriter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace {

using testing_audio::TempFolder;
using testing_audio::WriteTone;

// Turns frame counts into seconds throughout: 30 frames are 0.5 s, 90 are 1.5 s.
constexpr double kFrame = 1.0 / 60.0;

// A world on the fixed step with a silent audio service over a temporary resource root.
struct AudioWorld {
    // Declared before the world, so it is made first and destroyed last: the folder's owner
    // outlives the world that plays from it.
    TempFolder root{"grusk-audio"};
    eng::World world;
    eng::Audio* audio = nullptr;

    // The step is fixed before anything plays, so every frame a test counts has the same length.
    // With readOnFirstUse, Load hands out clips whose files are still unread.
    explicit AudioWorld(bool readOnFirstUse = false) {
        world.clock().SetFixedStep(kFrame);
        eng::AudioOptions options;
        options.headless = true;
        options.readOnFirstUse = readOnFirstUse;
        options.resourceRoot = root.path().string();
        audio = &eng::Audio::Install(world, options);
    }
    // The file gets its .wav ending here while Load is given the bare name, so each use also goes
    // through the search for an extension.
    eng::ClipPtr Tone(const std::string& name, double seconds) {
        EXPECT_TRUE(WriteTone(root.path() / (name + ".wav"), seconds));
        return audio->Load(name);
    }
    // Each call makes a new object, so two calls give two independent sources.
    eng::AudioSource& Source() {
        return world.CreateObject("speaker").AddComponent<eng::AudioSource>();
    }
    void Frames(int n) {
        // The argument is 0 because the fixed step supplies the time: every call moves the clock
        // on by kFrame.
        for (int i = 0; i < n; ++i) world.Step(0);
    }
};

struct PositionCase {
    float pitch;
    bool loop;
    int frames;
    // In seconds of the clip, not of the clock: at pitch 2, half a second of frames gives 1.0.
    double expectedTime;
    bool expectedPlaying;
};

class NullPositions : public ::testing::TestWithParam<PositionCase> {};

// The position is frames / 60 * pitch, wrapped at the clip's 2 s when looping and back at 0 once a
// clip that does not loop has ended. 90 frames at pitch 0.5 give 1.5 * 0.5 = 0.75.
TEST_P(NullPositions, AdvanceWithTheFixedStepTimesPitch) {
    const PositionCase& c = GetParam();
    AudioWorld w;
    eng::AudioSource& source = w.Source();
    source.SetClip(w.Tone("two_seconds", 2.0));
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    source.Play();
    w.Frames(c.frames);
    EXPECT_NEAR(source.time(), c.expectedTime, 1e-6);
    EXPECT_EQ(source.isPlaying(), c.expectedPlaying);
}

// The edges are pitch 0, which stays at the start yet still counts as playing, and the last case,
// where 120 frames reach exactly 2.0 s: landing on the end already counts as ended.
INSTANTIATE_TEST_SUITE_P(
    Cases, NullPositions,
    ::testing::Values(PositionCase{1.0f, false, 30, 0.5, true},
                      PositionCase{2.0f, false, 30, 1.0, true},
                      PositionCase{0.5f, false, 90, 0.75, true},
                      PositionCase{0.0f, false, 90, 0.0, true},
                      PositionCase{1.0f, true, 150, 0.5, true},    // 2.5 s wraps to 0.5
                      PositionCase{1.5f, true, 100, 0.5, true},    // 2.5 s of clip
                      PositionCase{1.0f, false, 150, 0.0, false},  // ended and rewound
                      PositionCase{1.0f, false, 120, 0.0, false}));

TEST(AudioSource, PauseKeepsThePositionStopRewindsSetTimeMoves) {
    AudioWorld w;
    eng::AudioSource& source = w.Source();
    source.SetClip(w.Tone("two_seconds", 2.0));
    source.Play();
    w.Frames(30);
    source.Pause();
    // These paused frames must add nothing: the position stays at 30 / 60 = 0.5, and the 15 frames
    // after the second Play bring it to 0.75.
    w.Frames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    w.Frames(15);
    EXPECT_NEAR(source.time(), 0.75, 1e-6);
    source.SetTime(1.5);
    // Six frames add 0.1 s to the place just set, so playback goes on from 1.5 without a new Play.
    w.Frames(6);
    EXPECT_NEAR(source.time(), 1.6, 1e-6);
    source.Stop();
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_FALSE(source.isPlaying());
    source.SetTime(5.0);  // beyond the clip: clamped to its end
    EXPECT_NEAR(source.time(), 2.0, 1e-6);
}

TEST(AudioSource, ADisabledSourceIsSilentAndDisablingStopsIt) {
    AudioWorld w;
    eng::AudioSource& source = w.Source();
    source.SetClip(w.Tone("two_seconds", 2.0));
    source.Play();
    w.Frames(10);
    // Disabling rewinds as well as stops: the 10 frames already played are gone from the position
    // read below.
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Both calls arrive while the source is disabled and must be dropped: the position and the
    // count of one-shots are still 0 ten frames later.
    source.Play();
    source.PlayOneShot(source.clip());
    w.Frames(10);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(w.audio->activeOneShots(), 0);
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, CloneIsASeparateSourceWithTheSameSettings) {
    AudioWorld w;
    eng::AudioSource& source = w.Source();
    source.SetClip(w.Tone("two_seconds", 2.0));
    source.SetVolume(0.25f);
    source.SetPitch(2.0f);
    source.SetLoop(true);
    // Cloned only after every setting is made, as the values are compared with those given to the
    // first source.
    eng::AudioSource& copy = source.Clone();
    EXPECT_NE(&copy.gameObject(), &source.gameObject());
    EXPECT_EQ(copy.clip(), source.clip());
    EXPECT_EQ(copy.volume(), 0.25f);
    EXPECT_EQ(copy.pitch(), 2.0f);
    EXPECT_TRUE(copy.loop());
    copy.Play();
    w.Frames(15);
    // 15 frames are 0.25 s, and the copied pitch of 2 makes that 0.5 s of clip. The first source
    // stays still because playing state is not shared.
    EXPECT_NEAR(copy.time(), 0.5, 1e-6);
    EXPECT_FALSE(source.isPlaying());
}

struct LengthCase {
    const char* file;
    int sampleRate;
    double seconds;
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

// The service is headless, so length and sample rate can come only from decoding the file. The
// three cases cover three formats with different rates and lengths.
TEST_P(ClipLength, ComesFromTheFileWithoutADevice) {
    const LengthCase& c = GetParam();
    AudioWorld w;
    ASSERT_TRUE(WriteTone(w.root.path() / "Sounds" / c.file, c.seconds, c.sampleRate));
    std::string name = std::string("Sounds/") + c.file;
    // Cuts at the last dot: "Sounds/tone.flac" becomes "Sounds/tone".
    name = name.substr(0, name.rfind('.'));  // found without its extension
    eng::ClipPtr clip = w.audio->Load(name);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6);
    EXPECT_EQ(clip->sampleRate(), c.sampleRate);
    EXPECT_EQ(w.audio->Load(name), clip) << "cached by resource path";
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipLength,
                         ::testing::Values(LengthCase{"tone.wav", 22050, 1.5},
                                           LengthCase{"tone.flac", 44100, 0.25},
                                           LengthCase{"tone.ogg", 44100, 2.0}));

TEST(AudioClips, AMissingClipIsNullAndLoggedOnce) {
    AudioWorld w;
    testing_log::LogCapture log(eng::LogLevel::Warning);
    EXPECT_EQ(w.audio->Load("Sounds/nothing_here"), nullptr);
    EXPECT_EQ(w.audio->Load("Sounds/nothing_here"), nullptr);
    EXPECT_EQ(w.audio->Load("../outside"), nullptr);
    // Counts only lines naming the clip asked for twice, so whatever the path outside the root
    // logs does not matter. The second request must add no line.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& w) {
                                return w.find("Sounds/nothing_here") != std::string::npos;
                            }),
              1);
}

// Here files are read at loading, so a file with a sound extension but no sound in it already
// fails in Load, with a single warning.
TEST(AudioClips, AnUnreadableFileIsNotAClip) {
    AudioWorld w;
    testing_log::LogCapture log(eng::LogLevel::Warning);
    // fopen creates no folders, so this one has to exist first.
    std::filesystem::create_directories(w.root.path() / "Sounds");
    std::FILE* f = std::fopen((w.root.path() / "Sounds" / "broken.wav").string().c_str(), "w");
    std::fputs("not a sound", f);
    // Closing writes out the buffered text, so it must come before Load reads the file.
    std::fclose(f);
    EXPECT_EQ(w.audio->Load("Sounds/broken"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The game's start reads no sound file: each clip is read when first asked for, or warmed
// up one a frame once the first second is over, its file read on a worker.
TEST(AudioClips, ReadOnFirstUseReadsWhenAskedOrOneAFrameAfterTheFirstSecond) {
    AudioWorld w(/*readOnFirstUse=*/true);
    ASSERT_TRUE(WriteTone(w.root.path() / "a.wav", 0.5));
    ASSERT_TRUE(WriteTone(w.root.path() / "b.ogg", 0.25));
    ASSERT_TRUE(WriteTone(w.root.path() / "c.wav", 1.0));
    // Load only finds the files: three clips come back, all still counted as unread.
    eng::ClipPtr a = w.audio->Load("a"), b = w.audio->Load("b"), c = w.audio->Load("c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(w.audio->Load("a"), a);
    EXPECT_EQ(w.audio->unreadClips(), 3);
    EXPECT_NEAR(a->length(), 0.5, 1e-3);  // asked for: read now
    EXPECT_TRUE(a->read());
    EXPECT_EQ(w.audio->unreadClips(), 2);

    // Nothing is read ahead during these frames, so the count stays at the two clips nobody has
    // asked for.
    w.Frames(static_cast<int>(eng::Audio::kWarmUpAfterFrames));
    EXPECT_EQ(w.audio->unreadClips(), 2);
    // Each file is read on a worker during a frame, its clip made at the next update.
    w.Frames(1);
    // The first frame past the wait only hands a file to the worker. The clip still counts as
    // unread, and c, loaded last, goes before b.
    EXPECT_EQ(w.audio->unreadClips(), 2);
    EXPECT_TRUE(c->reading());
    w.Frames(1);
    // One frame finishes c and sends off b, so the reads follow each other with no idle frame
    // between them.
    EXPECT_EQ(w.audio->unreadClips(), 1);
    EXPECT_TRUE(c->read());
    EXPECT_FALSE(c->reading());
    EXPECT_TRUE(b->reading());
    w.Frames(1);
    EXPECT_EQ(w.audio->unreadClips(), 0);
    EXPECT_NEAR(b->length(), 0.25, 1e-3);
    EXPECT_NEAR(c->length(), 1.0, 1e-3);
}

// A scene that starts its music while it is built must not read the track inside the frame
// that shows it: the start waits for the next audio update, and plays on from there.
TEST(AudioClips, ReadOnFirstUseStartsAnUnreadClipAtTheNextUpdate) {
    AudioWorld w(/*readOnFirstUse=*/true);
    ASSERT_TRUE(WriteTone(w.root.path() / "track.ogg", 1.0));
    eng::ClipPtr clip = w.audio->Load("track", eng::ClipLoad::Stream);
    ASSERT_NE(clip, nullptr);
    eng::AudioSource& source = w.Source();
    source.SetClip(clip);
    source.Play();
    // Play leaves the file alone: the source already reports playing, but its position waits at 0
    // until the update has read the clip.
    EXPECT_FALSE(clip->read());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    w.Frames(1);
    EXPECT_TRUE(clip->read());
    EXPECT_TRUE(source.isPlaying());
    // The update that reads the clip also plays its first step, so the position is one frame and
    // not zero.
    EXPECT_NEAR(source.time(), kFrame, 1e-6);
    source.Stop();  // a read clip starts at once
    source.Play();
    w.Frames(1);
    EXPECT_NEAR(source.time(), kFrame, 1e-6);

    eng::AudioSource& later = w.Source();  // stopped before the update: never starts
    ASSERT_TRUE(WriteTone(w.root.path() / "other.wav", 1.0));
    later.SetClip(w.audio->Load("other"));
    later.Play();
    // Stop must also cancel a start that is still waiting, or the next update would set the source
    // going.
    later.Stop();
    w.Frames(1);
    EXPECT_FALSE(later.isPlaying());
}

TEST(AudioClips, ReadOnFirstUseTellsAnUnreadableFileOnceAndPlaysNothing) {
    AudioWorld w(/*readOnFirstUse=*/true);
    testing_log::LogCapture log(eng::LogLevel::Warning);
    std::FILE* f = std::fopen((w.root.path() / "broken.wav").string().c_str(), "w");
    std::fputs("not a sound", f);
    std::fclose(f);
    eng::ClipPtr clip = w.audio->Load("broken");
    // Unlike reading at load, the bad content is not known yet: the clip is not null and nothing
    // is logged. The failure shows only when the update tries to start it.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.lines().empty());
    eng::AudioSource& source = w.Source();
    source.SetClip(clip);
    source.Play();
    w.Frames(2);
    // A failed read must clear the waiting start, otherwise the source would report playing for
    // good.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(clip->length(), 0.0);
    // Playing and asking for the length both need the file, yet together they leave one line.
    EXPECT_EQ(log.Count("broken"), 1u);
    EXPECT_EQ(w.audio->Load("nothing_here"), nullptr);  // a missing file is still no clip
}

TEST(AudioClips, AFolderListsItsSoundFilesSortedWithoutExtensions) {
    AudioWorld w;
    const auto music = w.root.path() / "Music" / "menu";
    // Written out of alphabetical order and in three formats, so a sorted list of all three cannot
    // come from the order of writing.
    ASSERT_TRUE(WriteTone(music / "b_track.ogg", 0.1));
    ASSERT_TRUE(WriteTone(music / "a_track.wav", 0.1));
    ASSERT_TRUE(WriteTone(music / "c_track.flac", 0.1));
    // A sound file in a subfolder, which must stay out: the listing does not go down into folders.
    ASSERT_TRUE(WriteTone(music / "nested" / "d_track.wav", 0.1));
    std::FILE* f = std::fopen((music / "readme.txt").string().c_str(), "w");
    std::fclose(f);
    EXPECT_EQ(w.audio->ListClips("Music/menu"),
              (std::vector<std::string>{"Music/menu/a_track", "Music/menu/b_track",
                                        "Music/menu/c_track"}));
    EXPECT_EQ(w.audio->LoadFolder("Music/menu", eng::ClipLoad::Stream).size(), 3u);
    EXPECT_TRUE(w.audio->ListClips("Music/none").empty());
    // This path leads out of the resource root and gives an empty list, the same answer as a
    // folder that does not exist.
    EXPECT_TRUE(w.audio->ListClips("../").empty());
}

TEST(AudioBackend, NoSoundDeviceFallsBackToTheNullBackEndWithOneLogLine) {
    // Must be set before the device is opened. The last argument, 0, keeps a driver choice already
    // in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing_log::LogCapture log(eng::LogLevel::Warning);
    eng::AudioOptions options;
    options.device = "grusk-test-device-that-does-not-exist";
    eng::Audio audio(options);
    EXPECT_STREQ(audio.backendName(), "null");
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(log.lines().size(), 1u);
}

// The same back end as after a failed device, but here it was asked for, so no warning may appear.
TEST(AudioBackend, HeadlessChoosesTheNullBackEndQuietly) {
    testing_log::LogCapture log(eng::LogLevel::Warning);
    eng::AudioOptions options;
    options.headless = true;
    eng::Audio audio(options);
    EXPECT_STREQ(audio.backendName(), "null");
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioSource, AWorldWithoutAudioGetsASilentServiceOnFirstUse) {
    TempFolder root("grusk-audio");
    ASSERT_TRUE(WriteTone(root.path() / "tone.wav", 1.0));
    eng::AudioOptions options;
    options.headless = true;
    options.resourceRoot = root.path().string();
    // This service only loads the clip and is never installed in the world, so the world has none
    // of its own until the source needs one.
    eng::Audio loader(options);
    eng::World world;
    world.clock().SetFixedStep(kFrame);
    eng::AudioSource& source = world.CreateObject("speaker").AddComponent<eng::AudioSource>();
    source.Play();  // no clip yet: nothing
    source.SetClip(loader.Load("tone"));
    source.Play();
    for (int i = 0; i < 30; ++i) world.Step(0);
    // The test installed nothing, so the service found here was made on the source's behalf. It
    // plays a clip loaded by another service: 30 frames give 0.5 s.
    ASSERT_NE(world.TryGet<eng::Audio>(), nullptr);
    EXPECT_TRUE(world.Get<eng::Audio>().silent());
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
}

// The shots start at 0, 0.5 and 1.0 s and last 2 s each. At 2.0 s the first is over and two
// remain; at 3.0 s the second (2.5) and third (3.0) are over too.
TEST(OneShots, OverlapAndEndIndependently) {
    AudioWorld w;
    eng::ClipPtr clip = w.Tone("two_seconds", 2.0);
    eng::AudioSource& source = w.Source();
    source.PlayOneShot(clip);
    w.Frames(30);
    source.PlayOneShot(clip);
    w.Frames(30);
    source.PlayOneShot(clip);
    EXPECT_EQ(w.audio->activeOneShots(), 3);
    w.Frames(60);  // the first has played its 2 s
    EXPECT_EQ(w.audio->activeOneShots(), 2);
    w.Frames(60);
    EXPECT_EQ(w.audio->activeOneShots(), 0);
}

TEST(OneShots, AFullPoolReplacesTheOldest) {
    AudioWorld w;
    eng::ClipPtr longClip = w.Tone("long", 3.0);
    eng::ClipPtr shortClip = w.Tone("short", 1.0);
    w.audio->PlayOneShot(shortClip);  // the oldest: replaced below
    // Starts at 1 because the short clip already holds one voice: the pool is then exactly full.
    for (int i = 1; i < eng::Audio::kOneShotVoices; ++i) w.audio->PlayOneShot(longClip);
    EXPECT_EQ(w.audio->activeOneShots(), eng::Audio::kOneShotVoices);
    w.audio->PlayOneShot(longClip);
    EXPECT_EQ(w.audio->activeOneShots(), eng::Audio::kOneShotVoices);
    // 90 frames are 1.5 s, longer than the short clip and shorter than the long ones. The count
    // can stay full only if the short one was the voice replaced.
    w.Frames(90);  // the short one would have ended by now had it not been replaced
    EXPECT_EQ(w.audio->activeOneShots(), eng::Audio::kOneShotVoices);
    w.audio->PlayOneShot(nullptr);
    w.audio->StopOneShots();
    EXPECT_EQ(w.audio->activeOneShots(), 0);
}

}  // namespace

namespace {

// The OpenAL back end on OpenAL Soft's silent "null" output: its state changes, never its
// timing (that runs on the wall clock there).
class OpenALVoices : public ::testing::TestWithParam<eng::ClipLoad> {};

// Walks one voice through its states, once with the clip decoded whole and once streamed. Bounds
// are loose while it plays, as the position then moves with real time.
TEST_P(OpenALVoices, PlayPauseSeekAndStop) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TempFolder root("grusk-openal");
    ASSERT_TRUE(WriteTone(root.path() / "tone.ogg", 2.0, 44100, 2));
    eng::AudioOptions options;
    options.resourceRoot = root.path().string();
    eng::Audio audio(options);
    // Without an OpenAL output the service falls back to the null back end, and the checks below
    // would then test the wrong one.
    if (audio.silent()) GTEST_SKIP() << "no OpenAL output here";
    eng::ClipPtr clip = audio.Load("tone", GetParam());
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 2.0, 1e-6);
    EXPECT_EQ(clip->streamed(), GetParam() == eng::ClipLoad::Stream);

    std::shared_ptr<eng::AudioVoice> voice = audio.CreateVoice();
    voice->SetClip(clip);
    // A place set before the first Play is kept, and Play starts from it.
    voice->SetPosition(0.5);
    EXPECT_NEAR(voice->position(), 0.5, 1e-6);
    voice->Play();
    EXPECT_TRUE(voice->playing());
    EXPECT_GE(voice->position(), 0.5 - 1e-3);
    audio.Update(0);
    voice->Pause();
    EXPECT_FALSE(voice->playing());
    voice->SetPosition(1.25);
    EXPECT_NEAR(voice->position(), 1.25, 1e-3);
    voice->Play();
    EXPECT_TRUE(voice->playing());
    // Looping is switched on while the voice plays, and this must not interrupt it.
    voice->SetLoop(true);
    EXPECT_TRUE(voice->playing());
    voice->Stop();
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(voice->position(), 0.0);
}

// A cross-fade plays one track on two voices at once: each keeps its own place and gain.
TEST_P(OpenALVoices, TwoVoicesPlayOneClipAtOnceEachAtItsOwnPlace) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TempFolder root("grusk-openal");
    ASSERT_TRUE(WriteTone(root.path() / "track.ogg", 3.0, 44100, 2));
    eng::AudioOptions options;
    options.resourceRoot = root.path().string();
    eng::Audio audio(options);
    if (audio.silent()) GTEST_SKIP() << "no OpenAL output here";
    eng::ClipPtr clip = audio.Load("track", GetParam());
    ASSERT_TRUE(clip);
    auto fadingOut = audio.CreateVoice();
    auto fadingIn = audio.CreateVoice();
    fadingOut->SetClip(clip);
    fadingIn->SetClip(clip);
    // Only one voice is moved. Were the place kept in the shared clip, the other would start at
    // 2.0 too and fail its upper bound below.
    fadingOut->SetPosition(2.0);
    fadingOut->Play();
    fadingIn->Play();
    // Eleven updates take the gains from 1 and 0 to 0 and 1, always adding up to 1: at i = 3 they
    // are 0.7 and 0.3.
    for (int i = 0; i <= 10; ++i) {
        fadingOut->SetGain(1 - i / 10.0f);
        fadingIn->SetGain(i / 10.0f);
        audio.Update(kFrame);
    }
    EXPECT_TRUE(fadingOut->playing());
    EXPECT_TRUE(fadingIn->playing());
    EXPECT_GE(fadingOut->position(), 2.0 - 1e-3);
    EXPECT_LT(fadingIn->position(), 1.0);
    // Stopping one voice must leave the clip usable for the other, which is still playing it after
    // the next update.
    fadingOut->Stop();
    audio.Update(kFrame);
    EXPECT_FALSE(fadingOut->playing());
    EXPECT_TRUE(fadingIn->playing());
}

// Runs each test above twice, as the two ways of loading must behave alike.
INSTANTIATE_TEST_SUITE_P(DecodedAndStreamed, OpenALVoices,
                         ::testing::Values(eng::ClipLoad::Decode, eng::ClipLoad::Stream));

}  // namespace
