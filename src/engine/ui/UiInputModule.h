// Reads the engine's Input each frame into the UiInputFrame the event system takes:
// pointer and touches, the "Horizontal"/"Vertical" axes, "Submit" and "Cancel", and the
// typed text and editing keys, which it hears from SDL's event queue (SDL_TEXTINPUT and
// key-downs with their repeats). Adds a "Submit" binding (Enter, the pad's A) when the
// input has none.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/ui/UiInputFrame.h"

namespace eng {

class World;

class UiInputModule final {
  public:
    explicit UiInputModule(World& world);
    ~UiInputModule();
    UiInputModule(const UiInputModule&) = delete;
    UiInputModule& operator=(const UiInputModule&) = delete;

    /// This frame's input; the text and keys gathered since the last call are taken.
    UiInputFrame BuildFrame();
    /// Takes text and editing keys from one SDL event (the event watch calls it).
    void HandleEvent(const SDL_Event& e);

  private:
    static int Watch(void* self, SDL_Event* e);

    World& world_;
    std::string text_;
    std::vector<UiKey> keys_;
    bool shift_ = false;
    bool watching_ = false;
};

}  // namespace eng
