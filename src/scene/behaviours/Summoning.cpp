// Summoning on the board: a new enemy of the asked kind replaces a random tile in the 8
// cells around the summoner (the board's summoning picks the tile and greets the newcomer).
// The sound of a summon plays whether or not there was room; the log names the summoner and
// the newcomer, and a summoner of its own kind is named twice even when nothing came.
#include "enemies/Enemy.h"
#include "scene/SceneBehaviourBoard.h"

namespace grusk {

using behaviourlook::NameField;
using behaviourlook::TwoNameLine;

namespace {

void SummonedLine(ShapesManager& sm, const Enemy& summoner, const Enemy* summoned) {
    TwoNameLine(sm, CombatLog::TextType::EnemySkill, "combat_log_summoned_enemy",
                i18n::GetByProperty(NameField(summoner)),
                i18n::GetByProperty(NameField(summoned ? *summoned : summoner)));
}

void PlaySummonSound(ShapesManager& sm, SoundEffects sound) {
    if (sound != SoundEffects::None) sm.events.Emit(ev::Sound{sound, ev::SoundChannel::Combat});
}

}  // namespace

bool SceneBehaviourBoard::SummonNextTo(Enemy& summoner, EnemyType kind, SoundEffects sound,
                                       bool logAlways) {
    Enemy* made = sm_.SummonRandomOfTypeNextTo(summoner.Column, summoner.Row, kind, 1);
    PlaySummonSound(sm_, sound);
    if (made || logAlways) SummonedLine(sm_, summoner, made);
    return made != nullptr;
}

bool SceneBehaviourBoard::SummonReplacingNextTo(Enemy& summoner, EnemyType kind, TileType replacing,
                                                SoundEffects sound) {
    Enemy* made =
        sm_.SummonRandomOfTypeReplacingNextTo(summoner.Column, summoner.Row, kind, replacing, 1);
    if (!made) return false;
    SummonedLine(sm_, summoner, made);
    PlaySummonSound(sm_, sound);
    return true;
}

bool SceneBehaviourBoard::SummonElementalNextTo(Enemy& summoner) {
    Enemy* made = sm_.SummonRandomElementalNextTo(summoner.Column, summoner.Row, 1);
    if (!made) return false;
    if (made->TypeOfEnemy == EnemyType::FireElemental)
        PlaySummonSound(sm_, SoundEffects::SummonElementalFire);
    SummonedLine(sm_, summoner, made);
    return true;
}

}  // namespace grusk
