/*
 * Gathers a frame of interface input from two sources. Pointer, touches, axes and buttons are
 * polled from Input when BuildFrame runs, while typed text and editing keys arrive between calls
 * through an SDL event watch and pile up in text_ and keys_. BuildFrame hands these over and
 * empties them, so a second call in the same frame would see the pointer state again but no text.
 */
#include "engine/ui/UiInputModule.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace eng {

UiInputModule::UiInputModule(World& world) : world_(world) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        // SDL keeps this pointer until the destructor removes the watch, so the object must stay
        // at one address. watching_ records that there is a watch to remove.
        SDL_AddEventWatch(&UiInputModule::Watch, this);
        watching_ = true;
    }
    if (Input* in = world.TryGet<Input>(); in && !in->HasVirtual("Submit")) {
        in->SetBindings("Submit",
                        {InputBinding::KeyNamed("return"), InputBinding::KeyNamed("enter"),
                         InputBinding::Button(SDL_CONTROLLER_BUTTON_A)});
    }
}

UiInputModule::~UiInputModule() {
    if (watching_) SDL_DelEventWatch(&UiInputModule::Watch, this);
}

int UiInputModule::Watch(void* self, SDL_Event* e) {
    static_cast<UiInputModule*>(self)->HandleEvent(*e);
    // SDL ignores the result of an added watch, so 0 does not drop the event.
    return 0;
}

void UiInputModule::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        text_ += e.text.text;
        return;
    }
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    // Read on releases too, so that letting go of Shift clears the flag; only key-downs go on to
    // fill keys_.
    shift_ = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    if (e.type != SDL_KEYDOWN) return;
    switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
            keys_.push_back(UiKey::Backspace);
            break;
        case SDL_SCANCODE_DELETE:
            keys_.push_back(UiKey::Delete);
            break;
        case SDL_SCANCODE_LEFT:
            keys_.push_back(UiKey::Left);
            break;
        case SDL_SCANCODE_RIGHT:
            keys_.push_back(UiKey::Right);
            break;
        case SDL_SCANCODE_UP:
            keys_.push_back(UiKey::Up);
            break;
        case SDL_SCANCODE_DOWN:
            keys_.push_back(UiKey::Down);
            break;
        case SDL_SCANCODE_HOME:
            keys_.push_back(UiKey::Home);
            break;
        case SDL_SCANCODE_END:
            keys_.push_back(UiKey::End);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            keys_.push_back(UiKey::Return);
            break;
        case SDL_SCANCODE_ESCAPE:
            keys_.push_back(UiKey::Escape);
            break;
        case SDL_SCANCODE_TAB:
            keys_.push_back(UiKey::Tab);
            break;
        default:
            break;
    }
}

UiInputFrame UiInputModule::BuildFrame() {
    UiInputFrame f;
    if (const Screen* s = world_.TryGet<Screen>())
        f.screenSize = {static_cast<float>(s->width), static_cast<float>(s->height)};
    if (const Input* in = world_.TryGet<Input>()) {
        f.mousePosition = in->mousePosition();
        for (int b = 0; b < 3; ++b) {
            f.mouseDown[b] = in->GetMouseButtonDown(b);
            f.mouseUp[b] = in->GetMouseButtonUp(b);
        }
        f.scrollDelta = in->mouseScroll();
        for (int i = 0; i < in->touchCount(); ++i) {
            const Touch& t = in->GetTouch(i);
            // The cast needs the engine's touch phases to have the same numeric order as
            // UiTouch::Phase.
            f.touches.push_back({t.fingerId, t.position, static_cast<UiTouch::Phase>(t.phase)});
        }
        f.move = {in->GetAxis("Horizontal"), in->GetAxis("Vertical")};
        f.submitDown = in->GetButtonDown("Submit");
        f.cancelDown = in->GetButtonDown("Cancel");
    }
    f.text = std::move(text_);
    f.keys = std::move(keys_);
    f.shift = shift_;
    // A moved-from string or vector has an unspecified content, so both are emptied before new
    // events are added. shift_ stays, being a held state.
    text_.clear();
    keys_.clear();
    return f;
}

}  // namespace eng
