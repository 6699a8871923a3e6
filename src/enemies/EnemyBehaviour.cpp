/*
 * Steps a behaviour's countdown and adds two ints with the result held at the type's limits.
 */
#include "enemies/EnemyBehaviour.h"

#include <limits>

namespace grusk {

float CountdownBehaviour::Update(BehaviourBoard& board) {
    if (Countdown <= 0) return 0.0f;
    --Countdown;
    if (Countdown == 0) return Fire(board);
    CountdownReduced(board);
    return 0.0f;
}

int SaturatingAdd(int a, int b) {
    // Summed in long long first, because overflow in int would be undefined.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace grusk
