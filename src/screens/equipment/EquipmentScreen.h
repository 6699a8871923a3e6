// The screen before a new Vigrun (scene "equipment"): the class, the weapon family, the
// armour and the off-hand, each a row of buttons with lock marks, a random name for the
// Grusk, Randomize, the slot machine while Fez are held, the scavengers' chest and the
// fortune cookie, the power-ups the choices make possible, and Start. Everything chosen is
// in the preference store at once; the screen keeps nothing between visits.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "player/EquipmentChoices.h"

namespace eng {
class Button;
class GameObject;
class Prefs;
struct Sprite;
class Text;
class UiImage;
class World;
}  // namespace eng

namespace grusk {

class DollMaker;
class Monster;
class Unlockables;

/// What the screens before a Vigrun play; the scene builder connects them to the game's
/// audio (none in a test).
struct MenuSounds {
    std::function<void()> click;
    std::function<void(SoundEffects)> ui;
    std::function<void()> startMusic;
    void Click() const {
        if (click) click();
    }
    void Play(SoundEffects e) const {
        if (ui) ui(e);
    }
};

class EquipmentSelection final : public eng::Component {
  public:
    EquipmentSelection();
    ~EquipmentSelection() override;
    MenuSounds sounds;
    eng::Prefs* prefs = nullptr;
    Unlockables* unlockables = nullptr;
    std::shared_ptr<Unlockables> ownedUnlockables;
    /// Whether a quest is chosen for the Vigrun; unset, no quest choice holds the start back.
    std::function<bool()> questSelected;
    /// Shows a message (title, text, picture); the scene gives the message box.
    std::function<void(const std::string&, const std::string&, std::shared_ptr<eng::Sprite>)>
        showMessage;
    std::shared_ptr<eng::Sprite> lockedSprite, incompatibleSprite;

    Equipment::Choices choices;
    Equipment::NameParts name;

    /// One button of a group with its lock mark and the overlay that explains a disabled one.
    struct ChoiceButton {
        eng::Ref<eng::Button> button;
        eng::ObjectRef lockMark, overlay;
        eng::Ref<eng::UiImage> icon;
    };
    std::array<std::vector<ChoiceButton>, 4> groups;
    eng::Color selectedColor{0.91f, 0.63f, 0.22f, 1};
    static constexpr eng::Color startButtonActive{125 / 255.0f, 1, 0, 1};
    static constexpr eng::Color startButtonInactive{200 / 255.0f, 200 / 255.0f, 200 / 255.0f,
                                                    128 / 255.0f};

    eng::Ref<eng::Text> classTitle, classDescription, weaponTitle, weaponDescription, armorTitle,
        armorDescription, offhandTitle, offhandDescription, nameText, fezText;
    eng::Ref<eng::Button> startButton, slotMachineButton, questButton;
    eng::ObjectRef slotMachineDialog, powerupsPanel;
    /// The Grusk as the choices would send it out: its doll and the class's picture.
    eng::Ref<DollMaker> portrait;
    eng::Ref<eng::UiImage> portraitClass;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetClassTo(const std::string& key);
    void SetWeaponTo(int value);
    void SetArmorTo(int value);
    void SetOffhandTo(int value);
    void Randomize();
    void NewName();
    /// Loads the game scene with a chosen quest; refuses with a bump and a shake otherwise.
    bool StartGame();
    void Back();
    void ShowBuffMachine();
    void HideBuffMachine();
    void ShowPossiblePowerups();

    void UpdateButtons();
    void UpdateDescriptions();
    /// Dresses the portrait in the starting equipment of the current choices.
    void UpdatePortrait();
    /// The Grusk the portrait shows (none before the first drawing).
    const Monster* portraitGrusk() const { return portraitGrusk_.get(); }
    /// A disabled button's press: why it cannot be chosen.
    void ExplainDisabled(Equipment::Group group, size_t index);

  private:
    void SetTo(Equipment::Group group, std::string_view value);
    void ShowPictures();
    bool started_ = false;
    std::unique_ptr<Monster> portraitGrusk_;
};

/// The name and description fields of a class key ("class_<key>_name" ...).
std::string ClassName(std::string_view key);
std::string ClassDescription(std::string_view key);
/// The class's to-unlock text and, in yellow after a blank line, its progress when it has one.
std::string ClassLockedText(std::string_view key, const Unlockables& unlocks, bool colour);

/// The menus' sounds on the world's audio manager.
MenuSounds GameMenuSounds(eng::World& world);
/// What a menu scene of these screens stands on: the lasting managers, the camera, the
/// interface and a canvas with the focus ring; returns the canvas.
eng::GameObject& BuildMenuSceneBase(eng::World& world, const char* canvasName);
/// The message box's canvas on top, and the pad's first focus.
void BuildMenuSceneTop(eng::World& world, eng::ObjectRef firstFocus);

/// Registers the scene "equipment".
void RegisterEquipmentScene(eng::World& world);
/// Builds the equipment screen into the world (the scene's builder).
void BuildEquipmentScene(eng::World& world, MenuSounds sounds = {});

}  // namespace grusk
