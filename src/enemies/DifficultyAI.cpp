#include "enemies/DifficultyAI.h"

#include <algorithm>

#include "core/SavedFields.h"
#include "enemies/Enemy.h"
#include "engine/core/Json.h"

namespace grusk {

std::array<float, 5> DifficultyAI::GetSpawnWeights(int turnsInWave) const {
    float enemy = 1.0f;
    switch (advice) {
        case Advice::LET_HIM_REST:
            enemy = 0.5f;
            break;
        case Advice::BUSINESS_AS_USUAL:
            enemy = 1.0f;
            break;
        case Advice::A_BIT_HARDER:
            enemy = 1.1f;
            break;
        case Advice::BRING_IN_THE_MONSTERS:
            enemy = 1.2f;
            break;
    }
    if (turnsInWave <= 1) enemy *= 0.5f;
    return {1.0f, 1.0f, 1.0f, 1.0f, enemy};
}

float DifficultyAI::GetChanceForBoss(int turnsInWave, int waveLength, bool bossOnBoard) const {
    if (turnsInWave < waveLength) return 0.0f;
    return bossOnBoard ? 0.0f : 1.0f;
}

float DifficultyAI::GetChanceForSpecialEnemy(bool noPeasantsQuest) const {
    if (noPeasantsQuest) return 1.0f;
    switch (advice) {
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

std::array<float, 5> DifficultyAI::GetSpawnWeights(const SpawnContext& c) const {
    std::array<float, 5> w = GetSpawnWeights(c.turnsInWave);
    if (c.awakeTaunt) w[1] = 0.0f;
    if (c.bossOnBoard) {
        w[0] = 2.5f;
        // A new boss gets a few quiet turns before more enemies join it.
        float k = c.bossAge < 2    ? 0.0f
                  : c.bossAge <= 4 ? 0.2f
                  : c.bossAge <= 6 ? 0.5f
                  : c.bossAge <= 8 ? 0.8f
                                   : 1.0f;
        w[4] *= k;
    }
    return w;
}

TileType DifficultyAI::GetPrefabToSpawn(const SpawnContext& c, float draw) const {
    if (!c.bossOnBoard && GetChanceForBoss(c.turnsInWave, c.waveLength, false) >= 1.0f)
        return TileType::Enemy;
    auto w = GetSpawnWeights(c);
    float sum = 0;
    for (float x : w) sum += x;
    float left = draw * sum;
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] > left) return kSpawnKinds[i];
        left -= w[i];
    }
    return TileType::Sword;
}

int DifficultyAI::GetPotentialDealedDamage(const std::vector<Enemy*>& enemies) const {
    int sum = 0;
    for (const Enemy* e : enemies)
        if (e && e->WillAttack()) sum += e->GetEffectiveDamage();
    return sum;
}

namespace {
struct SavedData {
    float extraDifficultyFactor;
    std::vector<int> lastStates;
    DifficultyAI::Advice currentAdvice;
    int turnLastBoss;
};
constexpr auto kDirectorFields = [](auto& d, auto&& field) {
    field("extraDifficultyFactor", d.extraDifficultyFactor,
          [](float f) { return f >= -0.5f && f <= 4.0f; });
    field("lastStates", d.lastStates, [](const std::vector<int>& states) {
        return states.size() <= 10 &&
               std::all_of(states.begin(), states.end(), [](int s) { return s >= 0 && s <= 2; });
    });
    field("currentAdvice", d.currentAdvice, [](DifficultyAI::Advice a) {
        return static_cast<int>(a) >= 0 && static_cast<int>(a) <= 3;
    });
    field("turnLastBoss", d.turnLastBoss);
};
}  // namespace

std::string DifficultyAI::ToSaveString() const {
    SavedData d{extraDifficulty, lastStates, advice, lastBossTurn};
    return eng::json::Dump(saved::WriteFields(d, kDirectorFields));
}

bool DifficultyAI::FromSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    SavedData d{extraDifficulty, lastStates, advice, lastBossTurn};
    const auto skipped = eng::json::SkippedValueCount();
    saved::ReadFields(*j, d, kDirectorFields);
    if (eng::json::SkippedValueCount() != skipped) return false;
    extraDifficulty = d.extraDifficultyFactor;
    lastStates = d.lastStates;
    advice = d.currentAdvice;
    lastBossTurn = d.turnLastBoss;
    return true;
}

}  // namespace grusk
