#include "enemies/DifficultyAI.h"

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

}  // namespace grusk
