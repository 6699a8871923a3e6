// The turn state of the game scene. GameOver and Retired are terminal: nothing leaves them.
#pragma once

namespace grusk {

enum class GameState {
    None = 0,
    SelectionStarted = 1,
    Animating = 2,
    CollectAnimation = 3,
    DamageAnimation = 4,
    LevelUp = 5,
    Loot = 6,
    GameOver = 7,
    Shopping = 8,
    Retired = 9,
    SelectTarget = 10,
};

/// GameOver and Retired are never left.
constexpr bool IsTerminal(GameState s) {
    return s == GameState::GameOver || s == GameState::Retired;
}

}  // namespace grusk
