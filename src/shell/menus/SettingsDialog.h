// The settings panel. Each control shows one entry of the preference store; a change writes
// the entry, saves the store at once and applies what can be applied while the game runs:
// the graphics quality, the frame-rate cap, post-processing, the enemies' number font, full
// screen, the running game's configuration and the listeners (handedness, gyroscope,
// language). Starting the panel only reads: an empty store stays empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/i18n/TranslationListener.h"

namespace eng {
class Button;
class Dropdown;
class GameObject;
class Prefs;
class Slider;
class Toggle;
struct UiStyle;
class World;
}  // namespace eng

namespace grusk {

class SettingsChangedListener;

/// What the panel changes outside the preference store; each is skipped when unset.
struct SettingsHooks {
    std::function<int()> qualityLevel;
    std::function<void(int)> setQualityLevel;
    std::function<void(int)> setFrameRateCap;
    std::function<void(bool)> setPostProcessing;
    /// Redraws every enemy tile's numbers in the chosen font.
    std::function<void()> refreshEnemyNumbers;
    /// The running game scene re-reads its settings (unset outside a game scene).
    std::function<void()> applyGameConfig;
    std::function<void(bool)> setDeathAndDamageSounds;
    std::function<bool()> fullscreen;
    std::function<void(bool)> setFullscreen;
    /// The device's orientation now (0 undetermined, 1..6), and an orientation request.
    std::function<int()> deviceOrientation;
    std::function<void(int)> requestOrientation;
    std::function<void(bool)> setGyroscope;
    std::function<void()> clickSound;
};

class QualitySettingsDialog final : public eng::Component, public TranslationListener {
  public:
    static constexpr const char* KEY_GYROSCOPE = "UseGyroscope";
    static constexpr const char* KEY_ALWAYS_CONTINUE = "AlwaysContinue";
    static constexpr const char* KEY_GAME_SPEED = "GameSpeed";
    static constexpr const char* KEY_USE_EVENTS = "UseEvents";
    static constexpr const char* KEY_BOARD_SCALE = "BoardScale";
    static constexpr const char* DEATH_AND_DAMAGE_SFX = "DeathAndDamageSounds";
    static constexpr const char* RESPECT_NOTCH = "RespectNotch";
    static constexpr const char* USE_FAIRY = "UseFairy";
    static constexpr const char* USE_BIG_NUMBERS = "UseBigNumbers";

    eng::Ref<eng::Dropdown> dropdown;
    eng::Ref<eng::Toggle> highFrameRateToggle, postProcessingToggle, particlesToggle,
        bloodAndGoreToggle, leftHandedToggle, lockScreenRotation, selectByDraggingToggle,
        gyroscopeToggle, alwaysContinueToggle, deathAndDamageSoundsToggle, useEventsToggle,
        notchToggle, fairyToggle, bigNumbersToggle, zoomPlayfieldToggle, fullscreenToggle;
    eng::Ref<eng::Slider> gameSpeedSlider, boardScaleSlider;
    /// Opens the volume panel (the scene that builds one hands it the button's press).
    eng::Ref<eng::Button> volumeButton;

    eng::Prefs* prefs = nullptr;
    SettingsHooks hooks;

    void AddListener(SettingsChangedListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(SettingsChangedListener* listener);

    /// Device orientation (0..6) to the screen orientation to request (1..5).
    static int deviceOrientationToScreenOrientation(int orientation);

    void Start() override;
    void OnDestroy() override;
    void Retranslate() override;

  private:
    void FillQualityList();
    void Changed(const char* key, int value, bool click = true);
    std::vector<SettingsChangedListener*> listeners_;
    bool registered_ = false;
};

/// Sets the engine's graphics quality to the stored choice ("QualitySettings"), when one
/// is stored (0 or more); an empty store keeps the engine's level.
void ApplyStoredGraphicsQuality(eng::World& world, const eng::Prefs* prefs);

/// Connects the panel to the engine's settings in force: the graphics quality, full screen,
/// the frame-rate cap and the desktop's resolutions. Every panel does this, so the one of
/// the menu shows what the game's shows.
void ConnectEngineSettings(eng::World& world, QualitySettingsDialog& dialog);

/// Builds the panel under `canvasObject`, hidden: a dimmed modal layer with the window, one
/// row per setting and a close button. Returns the dialog; its object is the layer to show.
QualitySettingsDialog& BuildSettingsDialog(eng::GameObject& canvasObject,
                                           const eng::UiStyle& style);

}  // namespace grusk
