// Hooks for a console port. Nothing in this game fills them: the button flags stay false
// and count, where input code reads them, as one more source of the same press; the console
// sign-in ends at once without calling back.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace grusk {

class SwitchHacks final : public eng::Component {
  public:
    static inline bool FIRE1_DOWN = false, FIRE2_DOWN = false, FIRE3_DOWN = false;
    static inline bool FIRE1_PRESSED = false, FIRE2_PRESSED = false, FIRE3_PRESSED = false;
    static inline bool FIRE1_UP = false, FIRE2_UP = false, FIRE3_UP = false;

    static std::string GetPrefsFile() { return "/prefs.bin"; }
    static void FlushDrive() {}
};

class NintendoManager final : public eng::Component {
  public:
    using SuccessLoginCallback = std::function<void()>;
    using LoginError = std::function<void(std::int64_t code, const std::string& message)>;

    static inline NintendoManager* Instance = nullptr;
    bool StartedLogin = false;

    /// A second manager removes its own object; the first survives scene changes.
    void Awake() override;
    void OnDestroy() override;
    eng::Routine StartNintendoLogin(SuccessLoginCallback successCB, LoginError errorCB);
};

class SwitchOpenURL {};

}  // namespace grusk
