/*
 * Opens and closes the screen with the component's enabling and disabling, provided the world has
 * an event system.
 */
#include "engine/ui/UiScreen.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void UiScreen::OnEnable() {
    if (EventSystem* es = world().TryGet<EventSystem>()) es->OpenScreen(*this);
}

void UiScreen::OnDisable() {
    if (EventSystem* es = world().TryGet<EventSystem>()) es->CloseScreen(*this);
}

}  // namespace eng
