// The game scene's answers to the rules' events: sounds through the audio manager, lines in
// the combat log, the camera's shake on a hit that hurts, achievements and the lifetime
// statistics of the unlocks. Each listener follows the controller's pointer to what it
// writes to, so a log or an achievement store set on the controller later is the one used.
#pragma once

#include "engine/core/Component.h"
#include "player/GameEvents.h"

namespace eng {
class World;
}

namespace grusk {

class Achievements;
class CombatLog;
class ShapesManager;
class Unlockables;
struct GameSpeedConfig;

/// Plays each sound on the world's audio manager; none plays nothing.
class AudioListener final : public EventSink {
  public:
    explicit AudioListener(eng::World& world) : world_(world) {}
    void Emit(const GameEvent& event) override;

  private:
    eng::World& world_;
};

class CombatLogListener final : public EventSink {
  public:
    explicit CombatLogListener(CombatLog* const& log) : log_(log) {}
    void Emit(const GameEvent& event) override;

  private:
    CombatLog* const& log_;
};

/// Shakes the main camera's `CameraShaker` in proportion to the health a hit took.
class CameraShakeListener final : public EventSink {
  public:
    CameraShakeListener(eng::World& world, const GameSpeedConfig& timings)
        : world_(world), timings_(timings) {}
    void Emit(const GameEvent& event) override;

  private:
    eng::World& world_;
    const GameSpeedConfig& timings_;
};

class AchievementListener final : public EventSink {
  public:
    explicit AchievementListener(Achievements* const& achievements) : achievements_(achievements) {}
    void Emit(const GameEvent& event) override;

  private:
    Achievements* const& achievements_;
};

/// The lifetime statistics and class unlocks that waves and turns count towards.
class UnlocksListener final : public EventSink {
  public:
    explicit UnlocksListener(Unlockables* const& unlockables) : unlockables_(unlockables) {}
    void Emit(const GameEvent& event) override;

  private:
    Unlockables* const& unlockables_;
};

/// All of the above on the controller's `events`, for as long as this component lives. Add
/// it to the controller's object once the controller is there.
class GameEventListeners final : public eng::Component {
  public:
    explicit GameEventListeners(ShapesManager& controller);
    void OnDestroy() override;

  private:
    ShapesManager& sm_;
    AchievementListener achievements_;
    CombatLogListener log_;
    AudioListener audio_;
    CameraShakeListener camera_;
    UnlocksListener unlocks_;
    bool connected_ = false;
};

}  // namespace grusk
