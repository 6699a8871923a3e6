// The behaviours' board operations as model operations. Each family's rules:
// - summoning: a new enemy of the asked kind replaces a random tile in the 8 cells around
//   the summoner; the sound plays whether or not there was room, and a summoner of its own
//   kind is named twice in the log even when nothing came;
// - fleeing: the enemy vanishes with what it stole, and its columns refill at once;
// - transforming: the enemy's own tile is set up again as the new kind with its strength,
//   boss, risk and strength flags, so the cell keeps its one tile; killing it still unlocks
//   the old kind;
// - spells: the Grusk's items may disrupt a spell (a draw in [0, 100) below the disrupt
//   chance), otherwise one of five is cast (whirlwind, ice storm, earthquake, cone of ice,
//   acid arrow: the Grusk's armour dissolves, or without armour it takes 5 acid damage);
// - shuffling: a swap at a distance goes the other way when it would leave the board; the
//   jester's random swaps draw the same cell twice again without counting, and an attempt on
//   an empty cell or a tile that cannot move counts and does nothing;
// - acid: without armour the Grusk loses ten loot a point first (never below none), then the
//   damage goes through armour;
// - self-destruct: every distinct tile within width / 2 columns and height / 2 rows leaves
//   the board without rewards; a boss there takes the damage and stays while it lives, one
//   that dies ends its wave; then the Grusk takes the damage through any armour. The enemy
//   phase's refill fills the hole.
#include "turn/enemyphase/ContextBehaviourBoard.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardFiller.h"
#include "turn/BoardRules.h"
#include "turn/ChainAttack.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/Kills.h"
#include "turn/Population.h"
#include "turn/TileChanges.h"
#include "turn/TurnFlow.h"
#include "turn/Waves.h"
#include "turn/effects/EffectBoard.h"
#include "turn/effects/EffectSupport.h"
#include "turn/effects/EnemySpells.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

namespace {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

void PlayBehaviourSound(TurnContext& turn, SoundEffects sound) {
    if (sound != SoundEffects::None) Emit(turn.events, ev::Sound{sound, ev::SoundChannel::Combat});
}

// A line naming the enemy in bold blue.
void NamedLine(TurnContext& turn, TextType type, std::string_view field, const Enemy& e) {
    Emit(turn.events, ev::LogText{type, field, LogNameField(e), Color::Blue});
}

// What a spell asks of the board beyond the turn: only the earthquake's refill.
class SpellBoard final : public EffectBoard {
  public:
    explicit SpellBoard(TurnContext& turn) : turn_(turn) {}
    int Refill(const std::vector<int>& columns, RefillTiles, bool) override {
        return RefillColumns(turn_, columns, false);
    }
    void CalculateScore() override {}
    void UpdatePossibleReceivingDamage() override {}
    void BeginTargetSelection(TileType, bool) override {}
    bool TargetSelectionFinished() const override { return true; }
    Shape* EndTargetSelection() override { return nullptr; }
    eng::Routine CheckQuest() override { co_return; }
    eng::Routine ShowUnlockedEnemies() override { co_return; }
    eng::Routine MarkBossAsDefeated() override { co_return; }

  private:
    TurnContext& turn_;
};

bool SummonCandidate(const Shape& s) {
    return s.Type != TileType::Enemy && s.Type != TileType::Chest && s.Type != TileType::Tentacle;
}

// A new enemy of the kind in place of a random one-cell tile around the summoner that
// `candidate` accepts; null without one.
template <class Candidate>
Enemy* SummonAround(TurnContext& turn, const Enemy& summoner, EnemyType kind, Candidate candidate) {
    ShapesArray& shapes = turn.board->shapes;
    std::vector<Shape*> found;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0) continue;
            Shape* s = shapes.At(summoner.Row + dr, summoner.Column + dc);
            if (!s || EnemySkills::IsBig(*s) || !candidate(*s)) continue;
            if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        }
    if (found.empty() || !turn.filler) return nullptr;
    Shape* old = found[static_cast<size_t>(turn.random->Range(0, static_cast<int>(found.size())))];
    const int row = old->Row, column = old->Column;
    Emit(turn.events, ev::VanishShown{old, row, column});
    Enemy* e = turn.filler->NewEnemy(kind);
    if (!e) return nullptr;
    TileChanges::Remove(turn, *old, false);
    e->Assign(TileType::Enemy, row, column);
    shapes(row, column) = e;
    e->MarkedForDeletion = false;
    Emit(turn.events, ev::TileAppeared{e, nullptr});
    turn.filler->StartEffects(*e, false);
    return e;
}

void SummonedLine(TurnContext& turn, const Enemy& summoner, const Enemy* summoned) {
    Emit(turn.events,
         ev::LogPairLine{TextType::EnemySkill, "combat_log_summoned_enemy", LogNameField(summoner),
                         LogNameField(summoned ? *summoned : summoner)});
}

bool Movable(const Shape* s) {
    return s && s->CanBeMoved && !s->Fixed && !s->MarkedForDeletion && s->Width == 1 &&
           s->Height == 1;
}

void Swap(TurnContext& turn, Shape& a, Shape& b) {
    if (EnemySkills::SwapCells(turn, a, b)) PlayBehaviourSound(turn, SoundEffects::ShapeShuffle);
}

void AcidArrow(TurnContext& turn, const Enemy& source) {
    PlayBehaviourSound(turn, SoundEffects::AcidSpell);
    Emit(turn.events,
         ev::EffectShown{EffectPrefab::AcidArrow, &source, source.Row, source.Column, 3.0f, false});
    Emit(turn.events,
         ev::EffectAtPoint{EffectPrefab::AcidSplash, 0, 0, 5.0f, ev::EffectPlace::HealthBall});
    if (!turn.grusk) return;
    if (turn.grusk->Armor_ACT > 0) {
        turn.grusk->Armor_ACT = 0;
    } else if (GruskRules::DealDamage(turn, 5, true, DamageType::Acid, 5, false) && turn.values) {
        turn.values->causeOfDeath = "cause_of_death_acid_arrow";
    }
}

}  // namespace

eng::Random& ContextBehaviourBoard::random() {
    return *context_().random;
}

bool ContextBehaviourBoard::StillOnBoard(const Enemy& enemy) const {
    const TurnContext turn = context_();
    return !enemy.MarkedForDeletion && turn.board->Owns(&enemy) &&
           turn.board->shapes.At(enemy.Row, enemy.Column) == &enemy;
}

// --- summoning ------------------------------------------------------------------------------

bool ContextBehaviourBoard::SummonNextTo(Enemy& summoner, EnemyType kind, SoundEffects sound,
                                         bool logAlways) {
    TurnContext turn = context_();
    Enemy* made = SummonAround(turn, summoner, kind, SummonCandidate);
    PlayBehaviourSound(turn, sound);
    if (made || logAlways) SummonedLine(turn, summoner, made);
    return made != nullptr;
}

bool ContextBehaviourBoard::SummonReplacingNextTo(Enemy& summoner, EnemyType kind,
                                                  TileType replacing, SoundEffects sound) {
    TurnContext turn = context_();
    Enemy* made = SummonAround(turn, summoner, kind,
                               [replacing](const Shape& s) { return s.Type == replacing; });
    if (!made) return false;
    SummonedLine(turn, summoner, made);
    PlayBehaviourSound(turn, sound);
    return true;
}

bool ContextBehaviourBoard::SummonElementalNextTo(Enemy& summoner) {
    TurnContext turn = context_();
    const EnemyType kind =
        turn.random->Range(0, 2) == 0 ? EnemyType::FireElemental : EnemyType::EarthElemental;
    Enemy* made = SummonAround(turn, summoner, kind, SummonCandidate);
    if (!made) return false;
    if (made->TypeOfEnemy == EnemyType::FireElemental)
        PlayBehaviourSound(turn, SoundEffects::SummonElementalFire);
    SummonedLine(turn, summoner, made);
    return true;
}

// --- fleeing, transforming, growing ---------------------------------------------------------

void ContextBehaviourBoard::Flee(Enemy& enemy) {
    TurnContext turn = context_();
    NamedLine(turn, TextType::EnemySkill, "combat_log_enemy_flees", enemy);
    Emit(turn.events, ev::VanishShown{&enemy, enemy.Row, enemy.Column});
    enemy.MarkedForDeletion = true;
    if (turn.board->shapes.At(enemy.Row, enemy.Column) != &enemy) return;
    const std::vector<int> columns = enemy.GetColumns();
    TileChanges::Remove(turn, enemy, false);
    RefillColumns(turn, columns, false);
}

void ContextBehaviourBoard::Transform(Enemy& enemy, EnemyType into) {
    TurnContext turn = context_();
    const EnemyType before = enemy.TypeOfEnemy;
    const std::string_view oldName = LogNameField(enemy);
    eng::Random& rng = *turn.random;
    enemy.SetTypeTo(into, Population::EnemyDifficultyFactor(turn, enemy.strong),
                    rng.Range(0.9f, 1.1f), enemy.IsBoss(), enemy.highRisk, enemy.strong,
                    turn.turn && turn.turn->increaseAgeOfNewEnemies, &rng);
    enemy.TypeOfEnemyToUnlock = before;
    // The boss keeps the glow it has: only the picture follows.
    Emit(turn.events, ev::EnemyKindShown{&enemy, false});
    Emit(turn.events, ev::VanishShown{&enemy, enemy.Row, enemy.Column, 2.01f});
    PlayBehaviourSound(turn, SoundEffects::MagicTransformation);
    Emit(turn.events, ev::LogPairLine{TextType::PlayerSkill, "combat_log_enemy_transform", oldName,
                                      LogNameField(enemy)});
}

void ContextBehaviourBoard::WentBerserk(Enemy& enemy) {
    TurnContext turn = context_();
    Emit(turn.events, ev::TileJolted{enemy.Row, enemy.Column, false});
    Emit(turn.events,
         ev::EffectShown{EffectPrefab::BoostBurst, &enemy, enemy.Row, enemy.Column, 2.01f, true});
    PlayBehaviourSound(turn, SoundEffects::MagicTransformation);
    NamedLine(turn, TextType::EnemySkill,
              BoardEffects::Gendered(enemy, "combat_log_enemy_berserk_male",
                                     "combat_log_enemy_berserk_female",
                                     "combat_log_enemy_berserk_neutral"),
              enemy);
}

void ContextBehaviourBoard::DamageIncreased(Enemy& enemy) {
    TurnContext turn = context_();
    NamedLine(turn, TextType::EnemySkill, "combat_log_enemy_increases_damage", enemy);
}

// --- spells ---------------------------------------------------------------------------------

float ContextBehaviourBoard::CastRandomSpell(Enemy& caster) {
    static constexpr std::string_view kSpells[] = {
        "enemy_spell_whirlwind",   "enemy_spell_ice_storm",  "enemy_spell_earthquake",
        "enemy_spell_cone_of_ice", "enemy_spell_acid_arrow",
    };
    TurnContext turn = context_();
    eng::Random& rng = *turn.random;
    const int disrupt = turn.grusk ? turn.grusk->GetDisruptChance() : 0;
    if (rng.Range(0, 100) < disrupt) {
        // The line names the caster whose spell the Grusk's gear broke.
        NamedLine(turn, TextType::Damage, "combat_log_enemy_spell_disrupted", caster);
        Emit(turn.events, ev::VanishShown{&caster, caster.Row, caster.Column, 1.0f});
        PlayBehaviourSound(turn, SoundEffects::UIBump);
        Emit(turn.events,
             ev::TileText{&caster, ev::PaletteColor::BanishUndead, "floating_disrupted", 0});
        return 1.0f;
    }
    const int spell = rng.Range(0, 5);
    Emit(turn.events, ev::LogPairLine{TextType::Damage, "combat_log_enemy_cast_spell",
                                      LogNameField(caster), kSpells[spell]});
    SpellBoard board(turn);
    const BoardEffects::EffectRun run{turn, &board, nullptr};
    switch (spell) {
        case 0:
            PlayBehaviourSound(turn, SoundEffects::MagicWhirlwind);
            Emit(turn.events, ev::EffectAtPoint{EffectPrefab::Whirlwind, 3, 3, 6.0f});
            BoardEffects::Spell_ShuffleAllTiles(run);
            break;
        case 1:
            BoardEffects::Spell_IceStorm(run, caster);
            break;
        case 2:
            BoardEffects::Spell_Earthquake(run);
            break;
        case 3:
            BoardEffects::Spell_ConeOfIce(run, caster);
            break;
        default:
            AcidArrow(turn, caster);
            break;
    }
    return 1.0f;
}

// --- shuffling ------------------------------------------------------------------------------

bool ContextBehaviourBoard::SwapAtDistance(Enemy& enemy, int distance, bool vertical) {
    if (!Movable(&enemy) || !StillOnBoard(enemy)) return false;
    TurnContext turn = context_();
    const int size = vertical ? ShapesArray::Rows : ShapesArray::Columns;
    const int from = vertical ? enemy.Row : enemy.Column;
    int to = from + distance;
    if (to < 0 || to >= size) to = from - distance;
    if (to < 0 || to >= size) return false;
    ShapesArray& shapes = turn.board->shapes;
    Shape* other = vertical ? shapes.At(to, enemy.Column) : shapes.At(enemy.Row, to);
    if (!Movable(other)) return false;
    Swap(turn, enemy, *other);
    return true;
}

void ContextBehaviourBoard::SwapRandomTiles(Enemy& enemy, int amount, SoundEffects sound,
                                            bool laughs) {
    TurnContext turn = context_();
    PlayBehaviourSound(turn, sound);
    if (laughs)
        Emit(turn.events, ev::EffectShown{EffectPrefab::JesterLaugh, &enemy, enemy.Row,
                                          enemy.Column, 2.0f, true});
    eng::Random& rng = *turn.random;
    ShapesArray& shapes = turn.board->shapes;
    for (int attempt = 0; attempt < amount;) {
        const int c1 = rng.Range(0, ShapesArray::Columns), r1 = rng.Range(0, ShapesArray::Rows);
        const int c2 = rng.Range(0, ShapesArray::Columns), r2 = rng.Range(0, ShapesArray::Rows);
        if (c1 == c2 && r1 == r2) continue;
        ++attempt;
        Shape* a = shapes.At(r1, c1);
        Shape* b = shapes.At(r2, c2);
        if (Movable(a) && Movable(b)) Swap(turn, *a, *b);
    }
}

// --- acid -----------------------------------------------------------------------------------

float ContextBehaviourBoard::SpitAcid(Enemy& enemy, int damage) {
    TurnContext turn = context_();
    PlayBehaviourSound(turn, SoundEffects::AcidSpit);
    Emit(turn.events,
         ev::EffectShown{EffectPrefab::AcidSpit, &enemy, enemy.Row, enemy.Column, 4.0f, true});
    NamedLine(turn, TextType::EnemySkill, "combat_log_spits_acid", enemy);
    damage = std::max(0, damage);
    if (turn.grusk && turn.grusk->Armor_ACT == 0 && turn.values) {
        // Ten loot a point, in a wider type: a saved damage may be large.
        const long long loss = std::min<long long>(10LL * damage, 10'000'000);
        const int change = GruskRules::AddLoot(turn, -static_cast<int>(loss));
        Emit(turn.events, ev::FloatingText{ev::TextAnchor::LootLabel, ev::PaletteColor::Poison,
                                           "floating_dissolved_loot", change, true});
        Emit(turn.events,
             ev::LogLine{TextType::EnemySkill, "combat_log_dissolve_loot", -change, Color::Red});
    }
    Emit(turn.events,
         ev::LogLine{TextType::EnemySkill, "combat_log_enemy_skill_damage", damage, Color::Red});
    if (GruskRules::DealDamage(turn, damage, false, DamageType::Acid, damage, false) && turn.values)
        turn.values->causeOfDeath = "cause_of_death_acid_spit";
    return 0.55f;
}

// --- self-destruct --------------------------------------------------------------------------

void ContextBehaviourBoard::FuseBurns(Enemy& enemy, int countdown) {
    TurnContext turn = context_();
    Emit(turn.events,
         ev::TileText{&enemy, ev::PaletteColor::PotionBonus, "floating_fuse_count", countdown});
    PlayBehaviourSound(turn, SoundEffects::EnemyDeathFireElemental);
}

void ContextBehaviourBoard::BlowUp(Enemy& enemy, int damage, int width, int height) {
    TurnContext turn = context_();
    ShapesArray& shapes = turn.board->shapes;
    if (!shapes.At(enemy.Row, enemy.Column)) return;
    PlayBehaviourSound(turn, SoundEffects::Bomb);
    const std::vector<Shape*> area = BoardRules::GetAllShapesSurrounding(
        shapes, enemy.Column, enemy.Row, std::max(0, width) / 2, std::max(0, height) / 2);
    Emit(turn.events,
         ev::EffectShown{EffectPrefab::Nuke, &enemy, enemy.Row, enemy.Column, 5.0f, false});
    for (Shape* s : area) {
        auto* e = dynamic_cast<Enemy*>(s);
        if (e && e->IsBoss()) {
            const bool killed = e->DealDamage(damage, INT_MAX);
            if (!killed && e != &enemy) continue;
            if (turn::ClaimBossDefeat(*e)) {
                turn::EndWave(turn);
                Emit(turn.events, ev::BossDefeated{e});
            }
        }
        if (e && e->Config)
            Emit(turn.events,
                 ev::Sound{e->Config->GetDeathSound(), ev::SoundChannel::Combat, true});
        // Marked first: the rest of the behaviour pass skips what the blast took.
        s->MarkedForDeletion = true;
        TileChanges::Remove(turn, *s, false);
    }
    if (GruskRules::DealDamage(turn, std::max(0, damage), true, DamageType::Physical, 0, false) &&
        turn.values)
        turn.values->causeOfDeath = "cause_of_death_suicide_gnome";
}

}  // namespace grusk
