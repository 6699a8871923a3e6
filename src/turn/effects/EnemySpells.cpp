/*
 * Enemy spells that change the board or the Grusk at once and return the seconds the caller should
 * let pass. The chances and picks come from the gameplay stream in a fixed sweep order, row by
 * row, so reordering a loop or a draw changes the result for the same stream. Of these spells only
 * the earthquake can leave cells empty, so only it asks the board for a refill.
 */
#include "turn/effects/EnemySpells.h"

#include "player/Monster.h"
#include "tile/Shape.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"

namespace grusk::BoardEffects {

namespace {

constexpr float kSpellLookSeconds = 6.0f;
constexpr float kEarthquakeSeconds = 1.0f;
constexpr float kShuffleSeconds = 3.0f;

// Big tiles are left out because the shuffle writes exactly one grid cell per tile.
bool MovableTile(const Shape* s) {
    return s && s->CanBeMoved && !s->Fixed && s->Width == 1 && s->Height == 1;
}

}  // namespace

float Spell_IceStorm(const EffectRun& run, const Enemy& caster) {
    run.Sound(SoundEffects::Blizzard);
    run.LookAt(EffectPrefab::Blizzard, caster, kSpellLookSeconds);
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            Shape* s = run.shapes()(r, c);
            if (!s || s->Type == TileType::Enemy) continue;
            // Empty cells and enemies use up no draw. A tile over several cells comes here once
            // for each of them, so it has more than one chance to freeze.
            if (run.Draw() < 0.2f) {
                FreezeTile(run, *s);
                run.Sound(SoundEffects::IceSpellFreeze);
            }
        }
    return 1.0f;
}

float Spell_ConeOfIce(const EffectRun& run, const Enemy& caster) {
    run.Sound(SoundEffects::Blizzard);
    run.Look(EffectPrefab::ConeOfIce, static_cast<float>(caster.Row),
             static_cast<float>(caster.Column), kSpellLookSeconds);
    TurnContext turn = run.turn;
    if (GruskRules::DealDamage(turn, 5, true, DamageType::Ice, 0, false) && turn.values)
        turn.values->causeOfDeath = "cause_of_death_cone_of_ice";
    if (turn.grusk) turn.grusk->AddStatusEffect(StatusEffectType::SkillsFrozen);
    return 1.0f;
}

// Deals without putting back: `cells` and `deck` start equally long and each cell takes one tile,
// so the deck cannot run out early. With three tiles the picks are from 0 to 2, then 0 to 1, then
// 0. Overwriting a cell loses no tile, since the deck still holds it or it has already been dealt.
float Spell_ShuffleAllTiles(const EffectRun& run) {
    ShapesArray& shapes = run.shapes();
    std::vector<std::pair<int, int>> cells;
    std::vector<Shape*> deck;
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (Shape* s = shapes(r, c); MovableTile(s)) {
                cells.emplace_back(r, c);
                deck.push_back(s);
            }
    std::vector<const Shape*> moved;
    for (auto [r, c] : cells) {
        const int i = run.random().Range(0, static_cast<int>(deck.size()));
        Shape* s = deck[static_cast<size_t>(i)];
        deck.erase(deck.begin() + i);
        s->Row = r;
        s->Column = c;
        shapes(r, c) = s;
        run.Emit(ev::TileDealt{r, c, kShuffleSeconds});
        moved.push_back(s);
    }
    // A chain drawn through a dealt tile is dropped.
    if (!moved.empty()) run.Emit(ev::TilesShuffled{std::move(moved)});
    return 1.0f;
}

float Spell_Earthquake(const EffectRun& run) {
    run.Emit(ev::CameraShook{1.0f});
    run.Sound(SoundEffects::Earthquake);
    // A big tile is met once a cell and draws each time; it is hit once.
    std::vector<Shape*> hit;
    // The hits are gathered before any is acted on, since replacing or removing a tile changes the
    // grid being swept. A tile over four cells is hit with chance 1 - 0.8^4, about 0.59.
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (Shape* s = run.shapes()(r, c);
                s && run.Draw() < 0.2f && std::find(hit.begin(), hit.end(), s) == hit.end())
                hit.push_back(s);
    std::vector<int> columns;
    for (Shape* s : hit) {
        run.LookAt(EffectPrefab::FallingRock, *s, kSpellLookSeconds);
        if (s->Type == TileType::Sword || s->Type == TileType::Shield) {
            run.Sound(SoundEffects::RockImpact);
            ReplaceTile(run, *s,
                        s->Type == TileType::Sword ? TileType::SwordBroken : TileType::ShieldBroken,
                        false, true);
        } else if (s->IsPotion()) {
            run.Sound(SoundEffects::RockImpact);
            run.LookAt(EffectPrefab::PotionDrunk, *s, 3.0f);
            if (run.Draw() < 0.2f) {
                ReplaceTile(run, *s, TileType::Stone, false, true);
            } else {
                // The column is read before the tile goes. A potion turned to stone leaves no gap,
                // so it adds no column.
                AddDistinct(columns, {s->Column});
                TakeOff(run, *s, false);
            }
        }
    }
    if (columns.empty() || !run.board) return kEarthquakeSeconds;
    const int fall = run.board->Refill(columns, RefillTiles::Any, true);
    return kEarthquakeSeconds + FallSeconds(fall);
}

}  // namespace grusk::BoardEffects
