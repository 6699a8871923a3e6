/*
 * Turns the Grusk's current danger into an advice and a slowly moving factor, and turns those into
 * spawn weights and enemy strength. UpdateMetric is the step that moves both, by way of Rate and
 * the recorded history; the spawn methods then read the advice and GetEnemyDifficultyFactor reads
 * the factor. All of these are const and take the random draw or the board's facts as arguments,
 * so equal input and equal data give equal results. Saving and loading go through the data member
 * alone.
 */
#include "enemies/DifficultyAI.h"

#include <algorithm>

#include "core/SavedFields.h"
#include "enemies/Enemy.h"
#include "engine/core/Json.h"

namespace grusk {

// Danger is tested first, so even full health can be ENDANGERED. With 10 health and 3 armour the
// limit is 12: a possible damage of 6 reaches it when doubled, 5 does not, and then 10 health out
// of 12 is SAFE because 75 % is 9.
DifficultyAI::State DifficultyAI::Rate(const Rating& r) const {
    if (2 * r.possibleDamage >= r.health + r.armor - 1) return State::ENDANGERED;
    if (healthPercentageSafe * static_cast<float>(r.maxHealth) <= static_cast<float>(r.health))
        return State::SAFE;
    return State::NORMAL;
}

void DifficultyAI::UpdateMetric(bool addState, const Rating& r) {
    const State state = Rate(r);
    auto& history = data.lastStates;
    if (addState) {
        history.push_back(state);
        // A loop and not a single removal, so that a history longer than the count, for instance
        // after the count was lowered, is cut to size at once.
        while (static_cast<int>(history.size()) > numberOfStatesToConsider)
            history.erase(history.begin());
    }
    // Until the history is full the factor does not move either, so the first turns of a run leave
    // it where it was.
    if (static_cast<int>(history.size()) != numberOfStatesToConsider) {
        data.currentAdvice = Advice::BUSINESS_AS_USUAL;
        return;
    }
    float& f = data.extraDifficultyFactor;
    // The rating just made picks the branch; the history matters only for NORMAL. Without addState
    // the advice is refreshed but the factor stays, so extra calls within a turn do not push it.
    switch (state) {
        case State::ENDANGERED:
            data.currentAdvice = Advice::LET_HIM_REST;
            if (addState) f = std::max(kMinExtraFactor, f - 0.1f);
            break;
        case State::SAFE:
            data.currentAdvice = Advice::BRING_IN_THE_MONSTERS;
            if (addState) f = std::min(kMaxExtraFactor, f + 0.1f);
            break;
        case State::NORMAL:
            // The history is full here, so a single ENDANGERED among the recorded ratings is
            // enough to deny the harder advice until it has dropped out.
            if (HasBeenQuiet()) {
                data.currentAdvice = Advice::A_BIT_HARDER;
                if (addState) f = std::min(kMaxExtraFactor, f + 0.01f);
            } else {
                data.currentAdvice = Advice::BUSINESS_AS_USUAL;
                // Back toward 0: a factor of 0.05 or more drops to 0, a small one just below
                // it, a negative one rises by 0.05.
                if (addState) f -= std::max(f, 0.05f) * (f >= 0 ? 1.0f : -1.0f);
            }
            break;
    }
}

bool DifficultyAI::HasBeenQuiet() const {
    if (data.lastStates.size() <= 3) return true;
    return std::none_of(data.lastStates.begin(), data.lastStates.end(),
                        [](State s) { return s == State::ENDANGERED; });
}

float DifficultyAI::GetChanceForBoss(int turnsInWave, int waveLength, bool bossOnBoard) const {
    if (turnsInWave < waveLength) return 0.0f;
    return bossOnBoard ? 0.0f : 1.0f;
}

float DifficultyAI::GetChanceForSpecialEnemy(bool noPeasantsQuest) const {
    if (noPeasantsQuest) return 1.0f;
    switch (data.currentAdvice) {
        case Advice::LET_HIM_REST:
            return 0.05f;
        case Advice::BUSINESS_AS_USUAL:
            return 0.1f;
        case Advice::A_BIT_HARDER:
            return 0.2f;
        case Advice::BRING_IN_THE_MONSTERS:
            return 0.3f;
    }
    return 0.1f;
}

float DifficultyAI::GetChanceFor(TileType type, bool bossOnBoard) const {
    if (type == TileType::Enemy) {
        switch (data.currentAdvice) {
            case Advice::LET_HIM_REST:
                return 0.5f;
            case Advice::BUSINESS_AS_USUAL:
                return 1.0f;
            case Advice::A_BIT_HARDER:
                return 1.1f;
            case Advice::BRING_IN_THE_MONSTERS:
                return 1.2f;
        }
        return 1.0f;
    }
    if (type == TileType::Sword && bossOnBoard) return 2.5f;
    return 1.0f;
}

std::array<float, 5> DifficultyAI::GetSpawnWeights(int turnsInWave) const {
    float enemy = GetChanceFor(TileType::Enemy, false);
    // The opening turns of a wave bring half as many enemies by weight, for example 0.5 instead of
    // 1 under BUSINESS_AS_USUAL.
    if (turnsInWave <= 1) enemy *= 0.5f;
    return {1.0f, 1.0f, 1.0f, 1.0f, enemy};
}

std::array<float, 5> DifficultyAI::GetSpawnWeights(const SpawnContext& c) const {
    std::array<float, 5> w = GetSpawnWeights(c.turnsInWave);
    // The weights by turn know nothing of a boss and hold 1 for swords, so index 0 is set again
    // here.
    w[0] = GetChanceFor(TileType::Sword, c.bossOnBoard);
    if (c.awakeTaunt) w[1] = 0.0f;
    if (c.bossOnBoard) {
        // A new boss gets a few quiet turns before more enemies join it.
        float k = c.bossAge < 2    ? 0.0f
                  : c.bossAge <= 4 ? 0.2f
                  : c.bossAge <= 6 ? 0.5f
                  : c.bossAge <= 8 ? 0.8f
                                   : 1.0f;
        // This multiplies what the advice and the early turns gave: a boss of age 3 under
        // A_BIT_HARDER leaves 1.1 x 0.2 = 0.22.
        w[4] *= k;
    }
    return w;
}

TileType DifficultyAI::GetPrefabToSpawn(const SpawnContext& c, float draw) const {
    // A due boss overrides the weights and the draw. It stays due until the caller reports a boss
    // on the board.
    if (!c.bossOnBoard && GetChanceForBoss(c.turnsInWave, c.waveLength, false) >= 1.0f)
        return TileType::Enemy;
    auto w = GetSpawnWeights(c);
    float sum = 0;
    for (float x : w) sum += x;
    // The walk compares the draw with the running sum, added in the same order as `sum`:
    // taking each weight off what is left instead rounds, and a draw of exactly 1 then
    // landed on the last kind instead of running past it.
    const float r = draw * sum;
    // With five weights of 1 a draw of 0.5 gives r = 2.5, and the third kind, Potion, is the first
    // whose running sum exceeds it. A weight of 0 adds nothing to the sum and so is never picked.
    float below = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        if (below + w[i] > r) return kSpawnKinds[i];
        below += w[i];
    }
    // Reached when the draw is 1, since no running sum exceeds the full one.
    return TileType::Sword;
}

int DifficultyAI::GetPotentialDealedDamage(const std::vector<Enemy*>& enemies) const {
    int sum = 0;
    for (const Enemy* e : enemies)
        if (e && e->WillAttack())
            sum += e->GetEffectiveDamage() + e->GetAdditionalBehaviourDamage();
    return sum;
}

float DifficultyAI::GetEnemyDifficultyFactor(const FactorInputs& in) const {
    // A strong enemy is rated as if the run were 50 turns further on.
    const float t = static_cast<float>(in.turn) + (in.strong ? 50.0f : 0.0f);
    const int w = in.wave;
    const float d = w < 20    ? 120.0f
                    : w < 40  ? 140.0f
                    : w < 60  ? 150.0f
                    : w < 80  ? 160.0f
                    : w < 100 ? 170.0f
                              : 180.0f;
    // The squared part overtakes the linear one late in a run. Turn 120 in wave 10 gives (1 + 2.4)
    // / 2 = 1.7, as does turn 70 for a strong enemy.
    float factor = ((t / d) * (t / d) + t / difficultyIncreaseEveryTurns) * 0.5f;
    if (in.highRisk) factor += HighRiskExtraDifficulty;
    factor += in.accumulatedExtraDifficulty;
    factor += GetExtraDifficultyFactor();
    return factor;
}

std::string DifficultyAI::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(data));
}

bool DifficultyAI::FromSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    // Reading goes into a copy that replaces data only at the end, so a rejected text changes
    // nothing and missing keys keep their present values.
    InternalData read = data;
    saved::ReadFields(*j, read);
    // A state or advice that names none makes the line unreadable, as a kind does in a cell.
    auto inRange = [](auto v, int last) {
        return static_cast<int>(v) >= 0 && static_cast<int>(v) <= last;
    };
    for (State s : read.lastStates)
        if (!inRange(s, 2)) return false;
    if (!inRange(read.currentAdvice, 3)) return false;
    // A negative count would turn into a huge size_t, so it is raised to 0 first.
    const auto keep = static_cast<size_t>(std::max(0, numberOfStatesToConsider));
    if (read.lastStates.size() > keep)
        read.lastStates.erase(read.lastStates.begin(),
                              read.lastStates.end() - static_cast<std::ptrdiff_t>(keep));
    read.extraDifficultyFactor =
        std::clamp(read.extraDifficultyFactor, kMinExtraFactor, kMaxExtraFactor);
    data = std::move(read);
    return true;
}

}  // namespace grusk
