#include "enemies/behaviours/Transforming.h"

#include <array>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "shell/i18n/i18n.h"

namespace grusk {

float ShamanTransform::Fire(BehaviourBoard& board) {
    constexpr std::array<EnemyType, 3> kInto = {EnemyType::Bear, EnemyType::Wolf,
                                                EnemyType::Monkey};
    const EnemyType into = kInto[static_cast<size_t>(board.random().Range(0, 3))];
    // Set before the set-up replaces the list this behaviour stands in; the enemy keeps the
    // old list alive until its pass has ended.
    abortUpdates = true;
    board.Transform(*enemy, into);
    return 0.5f;
}

std::string ShamanTransform::GetDescription() const {
    return i18n::GetPlurals("enemy_skills_shaman_transform_description").Get(Countdown);
}

}  // namespace grusk
