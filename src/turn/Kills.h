// The dead of the turn: the bookkeeping of one kill, which every rule that kills reports
// (a chain, a board effect, a skill), and what the dead of a chain leave behind: the undead
// that rise, the armour a scavenger takes, the stolen gold paid back and the drops. Plain
// functions over the turn context; the looks go out as events.
#pragma once

#include <vector>

#include "turn/TurnContext.h"

namespace grusk {

class Enemy;

namespace turn {

/// Claims a boss's death for its wave: true the first time, false for a boss already
/// counted (hit again while dead, met in two cells of one blast) or no boss.
bool ClaimBossDefeat(Enemy& boss);
/// The bookkeeping of one kill: for a boss once, Fez, the unlock of its kind and the end of
/// its wave (`turn::EndWave`, then `ev::BossDefeated` for the wave break); the lifetime and quest
/// counts, the experience flying to the HUD and the Grusk's kills. The experience is added to
/// `xpGain` for the caller to give.
void KillEnemy(TurnContext& turn, Enemy& enemy, int& xpGain);
/// `KillEnemy`, its experience given at once (a kill outside a chain).
void KillSingleEnemy(TurnContext& turn, Enemy& enemy);

/// What the Grusk brings to the dead of one attack.
struct KillRewards {
    /// The high-risk share of gold and loot (0 without the high-risk wave).
    float highRiskReward = 0;
    /// In per cent, on top of an enemy's own diamond chance.
    float extraDiamondChance = 0;
    int scavengerLevel = 0;
};
/// The enemies killed (already out of the grid), in kill order: a humanoid rises as an
/// undead beside a necromancer or in an unholy ritual, a scavenger takes armour, stolen gold
/// comes back, the drop falls, and each leaves the board.
void ResolveKills(TurnContext& turn, const std::vector<Enemy*>& killed, const KillRewards& rewards);
/// A Skeleton rises in the dead enemy's cell; null off the board or without a filler.
Enemy* RaiseUndead(TurnContext& turn, const Enemy& dead);
/// The drop of one killed enemy (a chest, else a tentacle, else a diamond) in its cell; an
/// `undead` that rose from it carries the drop to its second death instead. True when
/// something dropped.
bool DropLoot(TurnContext& turn, Enemy& dead, float highRiskBonus, bool cursed,
              float extraDiamondChance, Enemy* undead);
/// Every dead enemy on the board (killed outside a chain: a skill, spikes, a status effect)
/// is counted as a kill and leaves the board; their experience is given at once. Returns
/// the distinct freed columns in the order found.
std::vector<int> RemoveTheDead(TurnContext& turn);
/// With the cave's upgrade, every living enemy that can be stunned is, after a boss kill.
void StunAfterBossDefeat(TurnContext& turn);

}  // namespace turn
}  // namespace grusk
