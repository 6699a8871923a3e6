// A random-input soak of the real game: the headless program with the scenes the executable
// registers, driven through the engine's input injection by seeded random mouse drags,
// clicks, touches, gamepad buttons and keys. The game scene takes most frames; every other
// scene gets its share in turn. After each resolved turn every cell holds exactly one tile,
// a chain of three is possible and the Grusk's stats are in range; no frame may log an error.
//
// The test command runs a short soak. scripts/soak.sh runs a long one:
//   GRUSK_SOAK_FRAMES  frames to run (default 3000)
//   GRUSK_SOAK_SEED    seed of the input and of the game (default 1)
// The frames are played in legs, each in a program of its own, so the test command runs them
// side by side: a leg takes its share of the schedule from where the one before it stopped,
// with input of its own drawn from the seed and the leg. A failure prints the seed, the leg
// and the frame, so the run can be repeated.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/ui/DemoScene.h"
#include "player/Monster.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "shell/menus/MessageBoxView.h"
#include "tile/Shape.h"

namespace grusk {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kPad = 1;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

// Frames each scene gets, in turn, over and over.
struct Stint {
    const char* scene;
    uint64_t frames;
};
constexpr Stint kSchedule[] = {{"mainGame", 2000},
                               {"empty", 100},
                               {"render_check", 100},
                               {"ui_test", 200},
                               {"message_box_test", 200}};

constexpr uint64_t kLegs = 4;

std::mt19937_64 LegRandom(uint64_t seed, uint64_t leg) {
    std::seed_seq seq{seed, leg};
    return std::mt19937_64(seq);
}

class SoakLeg {
  public:
    /// Plays the frames [first, end) of the schedule.
    SoakLeg(uint64_t seed, uint64_t leg, uint64_t first, uint64_t end)
        : seed_(seed), leg_(leg), first_(first), end_(end), random_(LegRandom(seed, leg)) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("grusk_soak_" + std::to_string(::getpid()) + "_" + std::to_string(seed));
        eng::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = dataDir_.string();
        // The offscreen window never has the keyboard focus, which SDL would otherwise
        // require before it passes controller events on.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        app_ = std::make_unique<eng::App>(o);
        logId_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& line) {
            if ((level == eng::LogLevel::Error || level == eng::LogLevel::Exception) &&
                errors_.empty())
                errors_ = line;
        });
    }
    ~SoakLeg() {
        app_.reset();
        eng::Log::RemoveListener(logId_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    /// Runs every frame; the first broken promise, or empty.
    std::string Run() {
        if (!app_->Init()) return "the program did not start";
        eng::World& w = app_->world();
        // As the executable registers them.
        w.scenes().Register("empty", [](eng::World& world) { world.CreateObject("Empty"); });
        eng::RegisterRenderCheckScene(w);
        w.scenes().Register("ui_test", eng::ui::BuildDemoScene);
        w.scenes().Register("message_box_test", BuildMessageBoxDemo);
        RegisterGameScenes(w);
        // A new scene has a new board: what the last one was doing says nothing of it (the
        // pause panel's Restart swaps one game scene for another under the same name).
        loadedId_ = w.scenes().AddLoadedListener([this](const std::string&) { SceneLoaded(); });
        input().InjectJoystickAdded(kPad, "Soak pad");

        // The stint the first frame falls in, and what is left of it.
        uint64_t cycle = 0;
        for (const Stint& s : kSchedule) cycle += s.frames;
        size_t stint = 0;
        uint64_t into = first_ % cycle;
        while (into >= kSchedule[stint].frames) into -= kSchedule[stint++].frames;
        uint64_t stintLeft = kSchedule[stint].frames - into;
        scene_ = kSchedule[stint].scene;
        w.scenes().LoadScene(scene_);
        for (frame_ = first_; frame_ < end_; ++frame_) {
            if (stintLeft == 0) {
                stint = (stint + 1) % std::size(kSchedule);
                scene_ = kSchedule[stint].scene;
                stintLeft = kSchedule[stint].frames;
                ReleaseAll();
                w.scenes().LoadScene(scene_);
            }
            --stintLeft;
            if (frame_ > first_) RandomInput();
            app_->Frame();
            if (!errors_.empty()) return Where() + "an error was logged: " + errors_;
            if (std::string broken = AfterFrame(); !broken.empty()) return Where() + broken;
        }
        return {};
    }

    uint64_t turnsChecked() const { return turnsChecked_; }
    uint64_t gameFrames() const { return gameFrames_; }

  private:
    eng::Input& input() { return app_->world().Get<eng::Input>(); }

    std::string Where() const {
        std::ostringstream s;
        s << "seed " << seed_ << ", leg " << leg_ << ", frame " << frame_ << ", scene " << scene_
          << ": ";
        return s.str();
    }

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    eng::Vec2 AnyPoint() {
        return {static_cast<float>(Roll(kWidth)), static_cast<float>(Roll(kHeight))};
    }

    ShapesManager* Manager() {
        return scene_ == std::string("mainGame") ? app_->world().FindObjectOfType<ShapesManager>()
                                                 : nullptr;
    }
    eng::Vec2 CellPoint(int row, int column) {
        ShapesManager* sm = Manager();
        eng::Camera* camera = eng::Camera::Main(app_->world());
        if (!sm || !camera) return AnyPoint();
        eng::Vec2 p = camera->WorldToScreenPoint(sm->positionOfShape(row, column));
        return {p.x + static_cast<float>(Roll(9) - 4), p.y + static_cast<float>(Roll(9) - 4)};
    }

    // A path of neighbouring cells; half the time one that the rules accept as a chain.
    std::vector<std::pair<int, int>> Path() {
        std::vector<std::pair<int, int>> path;
        ShapesManager* sm = Manager();
        if (sm && Chance(0.5)) {
            int r = Roll(6), c = Roll(6);
            path.push_back({r, c});
            for (int len = 2 + Roll(4), tries = 0;
                 static_cast<int>(path.size()) < len && tries < 40; ++tries) {
                int nr = r + Roll(3) - 1, nc = c + Roll(3) - 1;
                Shape* from = sm->shapes.At(r, c);
                Shape* to = sm->shapes.At(nr, nc);
                if (!from || !to || from == to || !from->CanBeMatchedWith(to)) continue;
                r = nr, c = nc;
                path.push_back({r, c});
            }
            return path;
        }
        int r = Roll(6), c = Roll(6);
        for (int len = 1 + Roll(6); len > 0; --len) {
            path.push_back({r, c});
            r = std::clamp(r + Roll(3) - 1, 0, 5);
            c = std::clamp(c + Roll(3) - 1, 0, 5);
        }
        return path;
    }

    // One gesture is under way at a time; each frame takes its next step.
    enum class Gesture { None, MouseDrag, TouchDrag, Pad, Key };

    void RandomInput() {
        eng::Input& in = input();
        switch (gesture_) {
            case Gesture::None:
                break;
            case Gesture::MouseDrag:
            case Gesture::TouchDrag:
                if (step_ < path_.size()) {
                    eng::Vec2 p = CellPoint(path_[step_].first, path_[step_].second);
                    if (gesture_ == Gesture::MouseDrag)
                        in.InjectMouseMove(p);
                    else
                        in.InjectTouch(finger_, eng::TouchPhase::Moved, p);
                    last_ = p;
                    ++step_;
                    return;
                }
                if (gesture_ == Gesture::MouseDrag)
                    in.InjectMouseButton(0, false, last_);
                else
                    in.InjectTouch(finger_,
                                   Chance(0.1) ? eng::TouchPhase::Canceled : eng::TouchPhase::Ended,
                                   last_);
                gesture_ = Gesture::None;
                return;
            case Gesture::Pad:
            case Gesture::Key:
                if (hold_ > 0) {
                    --hold_;
                    return;
                }
                ReleaseAll();
                return;
        }
        if (!Chance(0.3)) {
            if (Chance(0.05)) in.InjectMouseMove(AnyPoint());
            return;
        }
        switch (Roll(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                gesture_ = Roll(4) == 0 ? Gesture::TouchDrag : Gesture::MouseDrag;
                path_ = Path();
                step_ = 1;
                last_ = Manager() && Chance(0.9) ? CellPoint(path_[0].first, path_[0].second)
                                                 : AnyPoint();
                if (gesture_ == Gesture::MouseDrag) {
                    in.InjectMouseMove(last_);
                    in.InjectMouseButton(0, true, last_);
                } else {
                    finger_ = Roll(3);
                    in.InjectTouch(finger_, eng::TouchPhase::Began, last_);
                }
                return;
            case 4:
            case 5: {  // a click anywhere, by any button
                eng::Vec2 p = AnyPoint();
                int button = Roll(5) == 0 ? 1 + Roll(2) : 0;
                in.InjectMouseMove(p);
                in.InjectMouseButton(button, true, p);
                in.InjectMouseButton(button, false, p);
                return;
            }
            case 6:
            case 7:
                gesture_ = Gesture::Pad;
                pad_ = static_cast<SDL_GameControllerButton>(
                    Roll(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1));
                hold_ = Roll(4);
                in.InjectControllerButton(kPad, pad_, true);
                return;
            default: {
                static const char* kKeys[] = {"Escape",    "Return", "Space", "Up", "Down",
                                              "Left",      "Right",  "Tab",   "F5", "F9",
                                              "Backspace", "A",      "W",     "S",  "D"};
                gesture_ = Gesture::Key;
                key_ = kKeys[Roll(static_cast<int>(std::size(kKeys)))];
                hold_ = Roll(4);
                in.InjectKey(key_, true);
                return;
            }
        }
    }

    void ReleaseAll() {
        eng::Input& in = input();
        switch (gesture_) {
            case Gesture::MouseDrag:
                in.InjectMouseButton(0, false, last_);
                break;
            case Gesture::TouchDrag:
                in.InjectTouch(finger_, eng::TouchPhase::Canceled, last_);
                break;
            case Gesture::Pad:
                in.InjectControllerButton(kPad, pad_, false);
                break;
            case Gesture::Key:
                in.InjectKey(key_, false);
                break;
            case Gesture::None:
                break;
        }
        gesture_ = Gesture::None;
    }

    /// The driver's memory of the last scene goes with it.
    void SceneLoaded() {
        lastState_.reset();
        pausedFrames_ = overFrames_ = 0;
    }

    std::string AfterFrame() {
        ShapesManager* sm = Manager();
        if (!sm) {
            lastState_.reset();
            return {};
        }
        ++gameFrames_;
        // Random Escapes and B presses pause the game; a player resumes after a while.
        if (eng::GameObject* pause = sm->pausePanel.get(); pause && pause->activeSelf()) {
            if (++pausedFrames_ > 60) {
                pausedFrames_ = 0;
                pause->SetActive(false);
            }
        } else {
            pausedFrames_ = 0;
        }
        const GameState state = sm->GetState();
        if (state == GameState::GameOver || state == GameState::Retired) {
            // The Vigrun is over: after a while a new one starts, as from the menu.
            if (++overFrames_ > 300) {
                overFrames_ = 0;
                ReleaseAll();
                app_->world().scenes().LoadScene("mainGame");
            }
            lastState_ = state;
            return {};
        }
        const bool resolved = lastState_ && *lastState_ != GameState::None &&
                              *lastState_ != GameState::SelectionStarted &&
                              state == GameState::None;
        lastState_ = state;
        if (!resolved) return {};
        ++turnsChecked_;
        return CheckTurn(*sm);
    }

    static std::string CheckTurn(ShapesManager& sm) {
        const ShapesArray& board = sm.shapes;
        std::map<const Shape*, int> cellsOf;
        for (int r = 0; r < ShapesArray::Rows; ++r)
            for (int c = 0; c < ShapesArray::Columns; ++c) {
                const Shape* s = board(r, c);
                std::ostringstream at;
                at << "cell (row " << r << ", column " << c << ") ";
                if (!s) return at.str() + "holds no tile after the turn";
                if (c < s->Column || c >= s->Column + s->Width || r > s->Row ||
                    r <= s->Row - s->Height)
                    return at.str() + "refers to a tile that does not cover it";
                ++cellsOf[s];
            }
        for (const auto& [s, cells] : cellsOf)
            if (cells != s->Width * s->Height)
                return "a tile of " + std::to_string(s->Width) + "x" + std::to_string(s->Height) +
                       " cells is on " + std::to_string(cells) + " cells";
        if (!sm.CouldMatchAny3Tiles()) return "no chain of three is possible after the turn";
        if (const Monster* m = sm.monster) {
            auto range = [](const char* name, long v, long lo, long hi) -> std::string {
                if (v >= lo && v <= hi) return {};
                return std::string(name) + " is " + std::to_string(v) + ", out of [" +
                       std::to_string(lo) + ", " + std::to_string(hi) + "]";
            };
            for (const std::string& bad :
                 {range("Health_MAX", m->Health_MAX, 1, 1000000),
                  range("Health_ACT", m->Health_ACT, 1, m->Health_MAX),
                  range("Armor_ACT", m->Armor_ACT, 0, std::max(m->Armor_MAX, 0)),
                  range("Level", m->Level, 1, 1000), range("XP", m->XP, 0, 1L << 30),
                  range("Gold", m->Gold, 0, 1L << 30)})
                if (!bad.empty()) return "after the turn " + bad;
        }
        if (const GameManager* gm = sm.gameManager)
            if (gm->values.Turn < 0) return "the turn counter went below 0";
        return {};
    }

    uint64_t seed_, leg_, first_, end_;
    std::mt19937_64 random_;
    std::filesystem::path dataDir_;
    std::unique_ptr<eng::App> app_;
    int logId_ = 0;
    std::string errors_;
    uint64_t frame_ = 0;
    const char* scene_ = "";
    std::optional<GameState> lastState_;
    int loadedId_ = 0;
    int overFrames_ = 0;
    int pausedFrames_ = 0;
    uint64_t turnsChecked_ = 0, gameFrames_ = 0;

    Gesture gesture_ = Gesture::None;
    std::vector<std::pair<int, int>> path_;
    size_t step_ = 0;
    eng::Vec2 last_{};
    int64_t finger_ = 0;
    SDL_GameControllerButton pad_ = SDL_CONTROLLER_BUTTON_A;
    std::string key_;
    int hold_ = 0;
};

class Soak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Soak, RandomInputOnEverySceneKeepsTheBoardAndStatsWhole) {
    const uint64_t leg = GetParam();
    const uint64_t seed = EnvNumber("GRUSK_SOAK_SEED", 1);
    const uint64_t frames = EnvNumber("GRUSK_SOAK_FRAMES", 3000);
    const uint64_t first = frames * leg / kLegs, end = frames * (leg + 1) / kLegs;
    SoakLeg soak(seed, leg, first, end);
    const std::string broken = soak.Run();
    ASSERT_TRUE(broken.empty()) << broken << "\nrepeat with: GRUSK_SOAK_SEED=" << seed
                                << " scripts/soak.sh " << frames;
    std::printf(
        "soak: seed %llu, leg %llu, frames %llu to %llu (%llu on the game scene), %llu "
        "turns checked\n",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(leg),
        static_cast<unsigned long long>(first), static_cast<unsigned long long>(end),
        static_cast<unsigned long long>(soak.gameFrames()),
        static_cast<unsigned long long>(soak.turnsChecked()));
    // Random drags that follow the rules resolve turns; a leg that resolved none checked none.
    if (soak.gameFrames() >= 400) {
        EXPECT_GT(soak.turnsChecked(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Legs, Soak, ::testing::Range<uint64_t>(0, kLegs),
                         [](const auto& info) { return "leg" + std::to_string(info.param); });

}  // namespace
}  // namespace grusk
