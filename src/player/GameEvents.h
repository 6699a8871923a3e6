// What the rules report instead of calling the presentation: a rule emits small events into
// a sink it is given, and listeners in the scene (audio, combat log, camera shake,
// achievements, unlocks, the HUD) react to them; the turn flow also collects the events of
// each rule step and hands them to its presenter. A new kind of event is one more struct in
// the variant. Texts are translation fields and codes, which are literals, so events carry
// them as views.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/DamageType.h"
#include "core/EffectPrefab.h"
#include "core/EnemyType.h"
#include "core/SoundEffects.h"
#include "core/StatusEffectType.h"
#include "core/TileType.h"
#include "player/CombatLog.h"

namespace grusk {

class Enemy;
class Shape;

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
    /// The turn goes on while they fall (nothing waits for the fall).
    bool inBackground = false;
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
    /// An enemy's death or damage cry: the presenter plays it only while the player's
    /// death-and-damage sounds are on.
    bool deathOrDamage = false;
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
    // The marks of the enemies' skills.
    BanishUndead,
    Leader,
    Web,
    Disarm,
    Fear,
};

/// A floating text: the translation of `field` with "%1" replaced by `number`; without a
/// field, "+" and the number (the number alone below 1, then sinking instead of rising).
/// `plural` takes the plural text of `field` for `number`.
struct FloatingText {
    TextAnchor at = TextAnchor::HealthLabel;
    PaletteColor color = PaletteColor::PotionBonus;
    std::string_view field;
    int number = 0;
    bool plural = false;
};

/// A floating text over the board at a cell (fractional for the middle of a chain): the
/// translation of `field` with "%1" replaced by `number`; without a field, "+" and the number.
/// `straightUp` rises by exactly one unit, otherwise by 0.9 to 1.1.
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

// --- the looks of the board's tiles -------------------------------------------------------

/// The ice of the tile in the cell broke: it shakes off and breaks, with its sound.
struct TileThawed {
    int row = 0, column = 0;
};

/// Thorns grew on the tile in the cell.
struct ThornsGrew {
    int row = 0, column = 0;
};

/// The thorns of the tile in the cell withered.
struct ThornsWithered {
    int row = 0, column = 0;
};

/// A collected chest unlocked something for good: its name floats up from the chest in the
/// cell (the text "floating_chest_unlock" with the name for "%1").
struct ChestOpened {
    int row = 0, column = 0;
    std::string name;
};

/// A tile left the board and goes out of the scene: with `explosion` an enemy shakes and
/// shrinks (bleeding when gore is on) and a sword turns and shrinks; otherwise it goes at
/// once. `tile` may be used only while the event is handled.
struct TileRemoved {
    Shape* tile = nullptr;
    bool explosion = false;
};

/// Where a collected tile flies: the HUD's number `to` it adds to, the icon beside it (for
/// `HealthLabel` the health ball), the quest's icon (a quest that takes the gold or the
/// shields for itself), down off the board, the skill buttons (a mana potion) or the middle
/// of the screen (a chest that unlocked something, growing on its way).
enum class FlightGoal { Counter, BelowTheBoard, SkillButtons, ScreenCentre, Icon, QuestIcon };

/// A collected tile (already out of the grid) flies to its goal and goes back to the tile
/// pool; where there is nowhere to fly, it goes at once. A chain's tiles swerve on their way,
/// a board effect's fly `straight`. `tile` may be used only while the event is handled.
struct TileFlewOff {
    Shape* tile = nullptr;
    TextAnchor to = TextAnchor::HealthLabel;
    FlightGoal goal = FlightGoal::Counter;
    bool straight = false;
};

// --- kills, drops and new tiles -----------------------------------------------------------

/// An effect of the scene for `seconds` where the tile is drawn (the cell's centre without
/// a view); with `onTile` it moves with the tile. `tile` may be used only while the event is
/// handled, and may be null (the cell's centre).
struct EffectShown {
    EffectPrefab effect = EffectPrefab::EnemyStunned;
    const Shape* tile = nullptr;
    int row = 0, column = 0;
    float seconds = 0;
    bool onTile = false;
};

/// The puff of a tile that vanishes or appears at once, where `tile` is drawn (the cell's
/// centre without one), for `seconds`.
struct VanishShown {
    const Shape* tile = nullptr;
    int row = 0, column = 0;
    float seconds = 1.01f;
};

/// A hit shakes the tile (an enemy that lived) in scale and turn; with `tremble` it only
/// trembles in place a moment (a tile an enemy broke).
struct TileShaken {
    const Shape* tile = nullptr;
    bool tremble = false;
};

/// A kill's experience flies from the dead enemy's tile (or its cell) to the HUD.
struct ExperienceGained {
    const Shape* from = nullptr;
    int row = 0, column = 0;
    int xp = 0;
};

/// A boss paid Fez, the lasting currency.
struct FezEarned {
    int amount = 0;
};

/// A boss's death, claimed for its wave: the wave ends (the run's wave-end routine).
struct BossDefeated {
    Enemy* boss = nullptr;
};

/// A new tile entered the board in its cell without falling in: its view stands where
/// `inPlaceOf` is drawn (a risen undead over the dead), else in its cell's centre.
struct TileAppeared {
    const Shape* tile = nullptr;
    const Shape* inPlaceOf = nullptr;
};

/// A combat-log line naming two enemies, %1 and %2 in blue: the text of `field`, with
/// `plural` the plural text for `number`, the number in `color`.
struct LogPairLine {
    CombatLog::TextType type = CombatLog::TextType::EnemySkill;
    std::string_view field;
    std::string_view first, second;
    bool plural = false;
    int number = 0;
    CombatLog::Color color = CombatLog::Color::Red;
};

/// A tile an enemy took (already out of the grid) flies into the taker `by` and shrinks
/// away; where there is no view to fly, it goes at once. `tile` and `by` may be used only
/// while the event is handled.
struct TileTaken {
    Shape* tile = nullptr;
    const Shape* by = nullptr;
};

/// An eaten enemy (already out of the grid) trots into the eater and then goes as a kill
/// goes, without being one. The pointers may be used only while the event is handled.
struct TileEaten {
    Shape* tile = nullptr;
    const Shape* by = nullptr;
};

/// The blood of an enemy splashes onto the tiles around it (gore is on and it bleeds).
struct BloodSplashed {
    const Shape* tile = nullptr;
};

/// Two one-cell tiles exchanged their cells: they slide there, and a chain through either
/// is dropped.
struct TilesSwapped {
    const Shape* a = nullptr;
    const Shape* b = nullptr;
};

/// An enemy struck, right before its special skills fire, with the strike's final damage
/// (0 when blocked, deflected or too weak). `enemy` may be used only while handled.
struct StrikeDealt {
    const Enemy* enemy = nullptr;
    int damage = 0;
};

/// The chain's enemies left the board or were hit: their kill marks go. The pointers may be used
/// only while the event is handled.
struct KillMarksCleared {
    std::vector<const Shape*> tiles;
};

/// A new turn started (its music is chosen).
struct TurnStarted {
    int turn = 0;
};

/// What the chain being drawn would kill, or also gain, may have changed with the board.
struct ChainPreviewChanged {
    bool marksOnly = false;
};

// --- new tiles ------------------------------------------------------------------------------

/// A new tile was made (its kind and cell are set): its view stands in its cell, in the
/// spawn row above its column (to fall in), or nowhere yet; a tile that is no enemy leans by
/// `lean` degrees (as `leanOf` is drawn, when given and still drawn); with `growSeconds`
/// above 0 it grows in from nothing over that time.
struct TileMade {
    enum class Where { Cell, AboveColumn, Nowhere };
    Shape* tile = nullptr;
    Where where = Where::Cell;
    float lean = 0;
    float growSeconds = 0;
    const Shape* leanOf = nullptr;
};

/// An enemy took its kind, or a new one: its picture follows; `boss` adds the boss's glow.
struct EnemyKindShown {
    const Shape* tile = nullptr;
    bool boss = false;
};

/// A floating text at where the tile is drawn (see `BoardText` for the text): it rises by
/// the usual 0.9 to 1.1, or sinks with `sinking`; with `delay` it shows that many seconds
/// later, moving with the tile (nothing when the tile has gone meanwhile). `plural` takes
/// the plural text of `field` for `number`. `tile` may be used only while handled.
struct TileText {
    const Shape* tile = nullptr;
    PaletteColor color = PaletteColor::Health;
    std::string_view field;
    int number = 0;
    bool sinking = false;
    float delay = 0;
    bool plural = false;
};

/// Tiles of the chain being drawn moved to other cells by a rule: the chain is dropped.
struct TilesShuffled {
    std::vector<const Shape*> tiles;
};

/// Tiles slide to their cells, each over its own number of rows (the guarantee's refill).
struct TilesMoved {
    struct Move {
        Shape* tile = nullptr;
        int rows = 0;
    };
    std::vector<Move> moves;
};

/// Every tile leaves the board at once (a new board is built).
struct BoardCleared {};

// --- board effects (turn/effects/) --------------------------------------------------------

/// Where an effect's look stands: a point of the board in cells, or a place of the HUD.
enum class EffectPlace { Board, SkillButtons, ArmorIcon, HealthBall };

/// An effect of the scene at a point of the board (row, column in cells, fractional between
/// cells) or at a place of the HUD, turned by `rotation` degrees, gone after `seconds`.
struct EffectAtPoint {
    EffectPrefab effect = EffectPrefab::EnemyStunned;
    float row = 0, column = 0;
    float seconds = 1;
    EffectPlace place = EffectPlace::Board;
    float rotation = 0;
};

/// The tile in the cell froze over (its overlay grows in).
struct TileFrozen {
    int row = 0, column = 0;
};

/// The camera shakes with that strength (1 a full shake).
struct CameraShook {
    float strength = 1;
};

/// The tile in the cell shakes: its position by 0.15 for a second (a tile just placed), or
/// with `wiggle` a quick turn to and fro (a tile that stands in the way).
struct TileJolted {
    int row = 0, column = 0;
    bool wiggle = false;
};

/// The tile now in the cell was dealt there from elsewhere: it flies to it on a curve in
/// `seconds`.
struct TileDealt {
    int row = 0, column = 0;
    float seconds = 3;
};

/// The boss in the cell shrank to a normal enemy of its kind.
struct EnemyShrunk {
    int row = 0, column = 0;
};

/// What a skill throws at the board.
enum class Missile { Arrow, Axe, MagicMissile, Dynamite };

/// A thrown missile flies from the skill buttons (offset by `fromColumn`, `fromRow` cells)
/// to (row, column) of the board, leaving `delay` seconds after the throw began and taking
/// `seconds`; the rules resolve its hit when it lands.
struct MissileThrown {
    Missile missile = Missile::Arrow;
    float fromRow = 0, fromColumn = 0;
    float row = 0, column = 0;
    float delay = 0, seconds = 1;
};

}  // namespace ev

using GameEvent =
    std::variant<ev::TileCollected, ev::TilesFell, ev::GruskHit, ev::Sound, ev::LogLine,
                 ev::FloatingText, ev::AchievementEarned, ev::WaveAdvanced, ev::TurnAdvanced,
                 ev::LogText, ev::TurnLine, ev::BoardText, ev::StatusEffectActed, ev::EnemiesStruck,
                 ev::EnemyLogLine, ev::EnemyStrike, ev::ArmorLost, ev::TileThawed,
                 ev::ThornsWithered, ev::TileRemoved, ev::TileFlewOff, ev::ChestOpened,
                 ev::ThornsGrew, ev::EffectShown, ev::VanishShown, ev::TileShaken,
                 ev::ExperienceGained, ev::FezEarned, ev::BossDefeated, ev::TileAppeared,
                 ev::LogPairLine, ev::TileTaken, ev::TileEaten, ev::BloodSplashed, ev::TilesSwapped,
                 ev::StrikeDealt, ev::ChainPreviewChanged, ev::KillMarksCleared, ev::TurnStarted,
                 ev::TileMade, ev::EnemyKindShown, ev::TileText, ev::TilesShuffled, ev::TilesMoved,
                 ev::BoardCleared, ev::EffectAtPoint, ev::TileFrozen, ev::CameraShook,
                 ev::TileJolted, ev::TileDealt, ev::EnemyShrunk, ev::MissileThrown>;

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
