// The front door's rules as plain functions, so that each can be checked without a scene:
// where Play leads, what the continue dialog reads from a saved Vigrun, how a sign-in
// failure is explained, when a new confirmation mail may be offered, and where a dragged
// tutorial page comes to rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/MonsterClass.h"

namespace grusk {

/// The scenes by name; scenes are loaded by these names only.
namespace SceneConfig {
inline constexpr const char* loading = "loading";
inline constexpr const char* menu = "mainMenu";
inline constexpr const char* game = "mainGame";
inline constexpr const char* credits = "credits";
inline constexpr const char* about = "about";
inline constexpr const char* equipment = "equipment";
inline constexpr const char* cave = "showcave";
inline constexpr const char* tutorial = "tutorial";
inline constexpr const char* tutorialAdvanced = "tutorial_advanced";
}  // namespace SceneConfig

/// What the menu reads before it decides where Play leads.
struct PlayContext {
    bool hasSave = false;
    bool alwaysContinue = false;     ///< "AlwaysContinue" 1
    bool tutorialCompleted = false;  ///< "TUTORIAL_COMPLETED" not 0
    bool startedTutorial = false;    ///< "StartedTutorial" 1
    /// Anything the equipment screen offers: equipment or a class unlocked, or Fez held.
    bool equipmentOffered = false;
};

enum class PlayOutcome {
    ContinueDialog,  ///< ask whether to continue the saved Vigrun
    TutorialHint,    ///< suggest the tutorial first
    LoadGame,        ///< "mainGame" (with the scene-change sound)
    LoadEquipment,   ///< "equipment" (no sound)
};

/// Where Play leads, first match wins: a saved Vigrun is offered unless the player always
/// continues; a player who never met the tutorial is pointed to it; a saved Vigrun, or a
/// player with nothing to choose, goes straight to the board.
PlayOutcome DecidePlay(const PlayContext& c);

/// What the continue dialog shows of a saved Vigrun.
struct SaveFilePeek {
    int Turn = 0;
    int CurrentWave = 1;
    int Health_ACT = 0;
    int Health_MAX = 0;
    int Level = 1;
    MonsterClass MonsterClassID = MonsterClass::Newbie;
    /// The save holds no name; the menu takes the "NAME" preference.
    std::string Name;
};

/// Reads the peek from the run save's bytes; none for a file that is not a save (too short,
/// unreadable JSON on line 1 or 38, a class outside the known ones).
std::optional<SaveFilePeek> PeekSaveFile(std::string_view bytes, std::string name);

/// One message box that explains a failed sign-in.
struct LoginErrorMessage {
    std::string titleField;  ///< a translation field
    std::string textField;   ///< a translation field, or empty when `text` is all
    /// What follows the field's text (" " + the service's words, "\n" + ...), or the whole
    /// text when `textField` is empty.
    std::string suffix;
    /// The number put in place of the text's placeholder, when it has one.
    std::optional<int64_t> placeholder;
    bool offerResend = false;     ///< the extra button that asks for a new confirmation
    bool showLoginPanel = false;  ///< wrong address or password: let the player retype
};

/// The explanation of sign-in failure `httpCode` (the client's negative codes, the
/// service's negative results, HTTP status codes). `mayResend`: a confirmation mail may be
/// offered now.
LoginErrorMessage ExplainLoginError(int64_t httpCode, std::string_view message, bool mayResend);

/// A new confirmation mail may be asked for once every 300 seconds; an unreadable stored
/// time counts as long ago.
bool MayResendConfirmation(int64_t nowSeconds, std::string_view lastResend);

/// The tutorial page a released drag comes to rest on: the page the camera is past 45 per
/// cent of the way to, kept within 0 .. lastPage.
int SnapPage(float cameraX, float pageDistance, int lastPage);

}  // namespace grusk

namespace grusk {

/// A plausible e-mail address: one "@" between a non-empty name and a domain with a dot,
/// no blanks or control characters. (The service checks it again.)
bool IsValidEmail(std::string_view address);

}  // namespace grusk
