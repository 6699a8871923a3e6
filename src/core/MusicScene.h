// The music scenes: each screen asks for one, and the manager shuffles that scene's tracks.
#pragma once

namespace grusk {

enum class MusicScene {
    None = 0,
    Menu = 1,
    Game = 2,
    GameTense = 3,
    Credits = 4,
    Equipment = 5,
    Tutorial = 6,
    Cave = 7,
};

}  // namespace grusk
