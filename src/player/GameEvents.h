// What the rules report instead of calling the presentation: a rule emits small events into
// a sink it is given, and listeners in the scene (audio, combat log, camera shake,
// achievements, unlocks, the HUD) react to them; the turn flow also collects the events of
// each rule step and hands them to its presenter. A new kind of event is one more struct in
// the variant. Texts are translation fields and codes, which are literals, so events carry
// them as views.
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/DamageType.h"
#include "core/EnemyType.h"
#include "core/SoundEffects.h"
#include "core/StatusEffectType.h"
#include "core/TileType.h"
#include "player/CombatLog.h"

namespace grusk {

namespace ev {

/// A tile left the board as part of a chain.
struct TileCollected {
    TileType type = TileType::Sword;
    int row = 0, column = 0;
};

/// Tiles fell to their cells after a collapse and refill.
struct TilesFell {
    struct Cell {
        int row = 0, column = 0;
    };
    /// The cell of each tile that moved or was made (a big tile once, at its anchor).
    std::vector<Cell> cells;
    /// The longest fall, in rows.
    int rows = 0;
    /// How long the fall takes.
    float seconds = 0;
};

/// Damage reached the Grusk through its armour.
struct GruskHit {
    /// Health lost (0 when the armour took all of it).
    int health = 0;
    int maxHealth = 0;
    /// Armour points that wore away.
    int armorLost = 0;
    DamageType type = DamageType::Physical;
};

enum class SoundChannel { Combat, PlayerAction };

struct Sound {
    SoundEffects effect = SoundEffects::None;
    SoundChannel channel = SoundChannel::Combat;
};

/// A plural line of the combat log: the text of `field` for `number`, the number coloured;
/// with a `nameField`, its translation (an enemy's name) in place of "%1", in `nameColor`.
struct LogLine {
    CombatLog::TextType type = CombatLog::TextType::Normal;
    std::string_view field;
    int number = 0;
    CombatLog::Color color = CombatLog::Color::Gray;
    std::string_view nameField = {};
    CombatLog::Color nameColor = CombatLog::Color::Red;
};

/// A line of the combat log without a number: the text of `field`, with the translation of
/// `nameField` (when not empty) in place of "%1", coloured in `nameColor`.
struct LogText {
    CombatLog::TextType type = CombatLog::TextType::Normal;
    std::string_view field;
    std::string_view nameField;
    CombatLog::Color nameColor = CombatLog::Color::Red;
};

/// The line that opens a turn in the combat log.
struct TurnLine {
    int turn = 0;
};

/// Where a floating text of the HUD starts.
enum class TextAnchor { HealthLabel, ArmorLabel, GoldLabel, LootLabel, XPLabel };
/// The colour of a floating text, by its name in the scene's colour table.
enum class PaletteColor {
    PotionBonus,
    Health,
    GoldBonus,
    ArmorBonus,
    LootBonus,
    XP,
    Poison,
    Bleeding,
    Tentacle,
    // The marks of the attack on an enemy.
    SneakAttack,
    SplashDamage,
    CriticalHit,
    Stunned,
    Cripple,
    Eaten,
    Buff,
    Spikes,
};

/// A floating text: the translation of `field` with "%1" replaced by `number`; without a
/// field, "+" and the number (the number alone below 1, then sinking instead of rising).
struct FloatingText {
    TextAnchor at = TextAnchor::HealthLabel;
    PaletteColor color = PaletteColor::PotionBonus;
    std::string_view field;
    int number = 0;
};

/// A floating text over the board at a cell (fractional for the middle of a chain): the
/// translation of `field` with "%1" replaced by `number`. `straightUp` rises by exactly one
/// unit, otherwise by 0.9 to 1.1.
struct BoardText {
    float row = 0, column = 0;
    PaletteColor color = PaletteColor::Health;
    std::string_view field;
    int number = 0;
    bool straightUp = false;
};

/// A status effect acted on its own (the possessing demon drank): its icon draws attention.
struct StatusEffectActed {
    StatusEffectType type = StatusEffectType::Bleed;
};

struct AchievementEarned {
    std::string_view code;
};

/// A new wave began.
struct WaveAdvanced {
    int wave = 0;
};

/// A turn ended; `turn` is the new turn number. `maxArmor` is the Grusk's armour maximum
/// then (for the lifetime statistics), -1 without a Grusk.
struct TurnAdvanced {
    int turn = 0;
    int maxArmor = -1;
};

/// The enemies' attack step dealt `damage` to the Grusk in all; the scene floats the number
/// to the health label over `seconds`.
struct EnemiesStruck {
    int damage = 0;
    float seconds = 0;
};

// --- the enemies' attack step -------------------------------------------------------------

/// A combat-log line about one enemy: the text of `field` (with `plural`, the plural text
/// for `number`, the number in `color`) with the name of the kind in bold blue for "%1".
struct EnemyLogLine {
    CombatLog::TextType type = CombatLog::TextType::Damage;
    std::string_view field;
    EnemyType kind = EnemyType::Peasant;
    bool plural = false;
    int number = 0;
    CombatLog::Color color = CombatLog::Color::Red;
};

/// What a ranged enemy throws at the Grusk.
enum class Projectile { None, Arrow, ThrowingStar, Sling };

/// The enemy whose anchor is (row, column) struck at the Grusk: its flash and bounce, and
/// its projectile flying to the Grusk.
struct EnemyStrike {
    int row = 0, column = 0;
    Projectile projectile = Projectile::None;
};

/// The enemies' strikes wore away `lost` points of the Grusk's armour (of `maxArmor`).
struct ArmorLost {
    int lost = 0;
    int maxArmor = 0;
};

}  // namespace ev

using GameEvent =
    std::variant<ev::TileCollected, ev::TilesFell, ev::GruskHit, ev::Sound, ev::LogLine,
                 ev::FloatingText, ev::AchievementEarned, ev::WaveAdvanced, ev::TurnAdvanced,
                 ev::LogText, ev::TurnLine, ev::BoardText, ev::StatusEffectActed, ev::EnemiesStruck,
                 ev::EnemyLogLine, ev::EnemyStrike, ev::ArmorLost>;

class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void Emit(const GameEvent& event) = 0;
};

/// Emits into a sink that may be missing (a rule used without listeners).
inline void Emit(EventSink* sink, const GameEvent& event) {
    if (sink) sink->Emit(event);
}

/// Keeps every event, in order.
class CollectingSink : public EventSink {
  public:
    void Emit(const GameEvent& event) override { events_.push_back(event); }
    const std::vector<GameEvent>& events() const { return events_; }
    /// The events so far; the sink starts empty again.
    std::vector<GameEvent> Take() { return std::exchange(events_, {}); }

  private:
    std::vector<GameEvent> events_;
};

/// Hands each event to every listener, in the order they were added.
class EventFanOut final : public EventSink {
  public:
    void Add(EventSink& listener) { listeners_.push_back(&listener); }
    void Remove(EventSink& listener) { std::erase(listeners_, &listener); }
    void Emit(const GameEvent& event) override {
        // A listener may add or remove listeners while it handles the event: walk by index.
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->Emit(event);
    }

  private:
    std::vector<EventSink*> listeners_;
};

/// Collects what a fan-out carries while it lives (one rule step of the turn flow).
class EventRecorder final : public CollectingSink {
  public:
    explicit EventRecorder(EventFanOut& hub) : hub_(hub) { hub_.Add(*this); }
    ~EventRecorder() override { hub_.Remove(*this); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

  private:
    EventFanOut& hub_;
};

}  // namespace grusk
