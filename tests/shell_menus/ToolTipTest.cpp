// Tooltips: shown after the pointer rests for the delay, the small and big layouts, the box
// kept inside the canvas, providers with nothing to say, elements that turn off; toasts
// draw in the order they were made.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "shell/menus/DynamicToolTip.h"
#include "shell/menus/Notification.h"
#include "shell/menus/ToolTip.h"
#include "shell/menus/ToolTipManager.h"

namespace grusk::testing {
namespace {

// Sets up a manager with its box and text on a canvas, and a pointer the tests move by hand. Tests
// add a tip to a button with Element, call its pointer events themselves, and let frames pass for
// the delay.
class ToolTips : public I18nTestBed {
  protected:
    void SetUp() override {
        Make();
        world.clock().SetFixedStep(1.0 / 60);
        canvas = &eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
        canvas->FitToScreen({1280, 720});
        auto& tagged = eng::ui::CreateRect(canvas->gameObject(), "ToolTips");
        // Tips find the manager by this tag; the test that removes it shows a tip switching itself
        // off.
        tagged.SetTag("TOOLTIP");
        manager = &tagged.AddComponent<ToolTipManager>();
        auto& box =
            eng::ui::CreatePanel(canvas->gameObject(), "Box", eng::UiStyle(), eng::Color::White());
        auto& text = eng::ui::CreateText(box.gameObject(), "Text", "", eng::UiStyle());
        box.gameObject().SetActive(false);
        manager->ToolTip = box.gameObject().ref();
        manager->ToolTipText = text.gameObject().GetRef<eng::Text>();
        manager->canvas = canvas->gameObject().GetRef<eng::Canvas>();
        // Reads the member each time it is asked, so a test moves the pointer just by assigning to
        // it.
        manager->pointerPosition = [this] { return pointer; };
    }
    // Puts the tip on a new button and remembers that button, so a test can switch off the element
    // it created last.
    template <class T>
    T& Element(const std::string& name) {
        button = &eng::ui::CreateButton(canvas->gameObject(), name, "", eng::UiStyle());
        return button->gameObject().AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    bool BoxShown() const { return manager->isShowing(); }
    const std::string& BoxText() const { return manager->ToolTipText->text; }

    eng::Canvas* canvas = nullptr;
    ToolTipManager* manager = nullptr;
    eng::Button* button = nullptr;
    eng::Vec2 pointer{640, 360};
    eng::PointerEventData event;
};

// The box is absent after 55 frames (0.92 s) and present after 65 (1.08 s), so the delay must lie
// between the two. Leaving hides it at once, without waiting for a frame.
TEST_F(ToolTips, ATranslatedTipShowsOnceThePointerRestsLongerThanTheDelay) {
    auto& tip = Element<ToolTip>("Shop");
    tip.textKey = "shop_title";
    // Lets the tip start and find its manager before the pointer arrives.
    Frames(1);
    tip.OnPointerEnter(event);
    Frames(55);
    EXPECT_FALSE(BoxShown());
    Frames(10);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "Shop");
    tip.OnPointerExit(event);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(tip.showing);
}

// A key without a translation is shown as an error instead of an empty box. The fixed text then
// wins although the bad key is still set.
TEST_F(ToolTips, AFixedTextWinsAndAMissingFieldShowsItsError) {
    auto& tip = Element<ToolTip>("Armour");
    tip.textKey = "no_such_tip";
    Frames(1);
    tip.OnPointerEnter(event);
    Frames(70);
    EXPECT_EQ(BoxText(), "ERROR: no_such_tip");
    tip.OnPointerExit(event);
    tip.fixedText = "12% lost";
    tip.OnPointerEnter(event);
    Frames(70);
    EXPECT_EQ(BoxText(), "12% lost");
}

// The length picks the whole layout: offset, margin and width change together. The limit is
// inclusive, so 20 characters are still small.
TEST_F(ToolTips, TwentyCharactersAreSmallAndTwentyOneBig) {
    manager->ShowToolTip(std::string(20, 'a'));
    EXPECT_EQ(manager->Offset, manager->SmallOffset);
    EXPECT_EQ(manager->DiffX, manager->SmallDiffX);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(*manager->ToolTip.get())->size().x, manager->SmallSize);
    manager->ShowToolTip(std::string(21, 'a'));
    EXPECT_EQ(manager->Offset, manager->BigOffset);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(*manager->ToolTip.get())->size().x, manager->BigSize);
    // Characters, not bytes: twenty umlauts are still small.
    std::string umlauts;
    for (int i = 0; i < 20; ++i) umlauts += "ä";
    // Each umlaut takes two bytes in UTF-8, so this text has 40 bytes but 20 characters; counting
    // bytes would make it big.
    manager->ShowToolTip(umlauts);
    EXPECT_EQ(manager->Offset, manager->SmallOffset);
}

TEST_F(ToolTips, TheBoxStaysInsideTheCanvasMargins) {
    const float s = canvas->scaleFactor();
    // The box is positioned from the canvas centre, so the edges lie half a canvas away on either
    // side.
    const eng::Vec2 half = canvas->rectTransform().size() * 0.5f;
    pointer = {1279, 0};  // bottom right corner
    manager->ShowToolTip("short");
    const eng::Vec3 at = manager->ToolTip->transform().localPosition();
    // The pointer sits in the corner, where the offset alone would push the box out, so it is held
    // DiffX from the right edge and DiffY from the bottom.
    EXPECT_NEAR(at.x, half.x - manager->DiffX, 1e-3);
    EXPECT_NEAR(at.y, manager->DiffY - half.y, 1e-3);
    // Following the pointer each frame while shown.
    pointer = {640, 360};
    // The box moves in the frame update, so the new pointer position shows only after a step. At
    // the centre the pointer adds nothing and the box sits exactly at its small offset.
    Frames(1);
    EXPECT_NEAR(manager->ToolTip->transform().localPosition().x, manager->SmallOffset.x, 1e-3);
    const eng::Vec3 mid = manager->ToolTip->transform().localPosition();
    EXPECT_NEAR(mid.x, manager->SmallOffset.x, 1e-3);
    EXPECT_NEAR(mid.y, manager->SmallOffset.y, 1e-3);
    EXPECT_GT(s, 0);
}

// Starts with an empty text, the sign for having nothing to say.
class Provider final : public DynamicToolTip::TextProvider {
  public:
    std::string GetTooltipText() override { return text; }
    std::string text;
};

TEST_F(ToolTips, AProviderWithNothingToSayNeverShowsABox) {
    Provider provider;
    auto& tip = Element<DynamicToolTip>("Slot");
    tip.textProvider = &provider;
    Frames(1);
    tip.OnPointerEnter(event);
    // Ten seconds, far beyond the delay, so a box that was merely late would be caught.
    Frames(600);
    EXPECT_FALSE(BoxShown());
    // The pointer leaves and enters again, which starts a new wait and a fresh question to the
    // provider.
    tip.OnPointerExit(event);
    provider.text = "Sword of the Grusk";
    tip.OnPointerEnter(event);
    Frames(70);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "Sword of the Grusk");
}

// No exit event arrives when a button is switched off under a resting pointer, so the tip has to
// notice it by itself in the next frame. It must also forget the hover, or the box could return.
TEST_F(ToolTips, AnElementThatTurnsOffHidesItsTip) {
    auto& tip = Element<ToolTip>("Buy");
    tip.fixedText = "Buy it";
    Frames(1);
    tip.OnPointerEnter(event);
    Frames(70);
    ASSERT_TRUE(BoxShown());
    button->SetInteractable(false);
    Frames(1);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(tip.hovered);
    // Entering a switched-off element starts nothing.
    tip.OnPointerEnter(event);
    EXPECT_FALSE(tip.hovered);
}

// The tag is removed before the tip starts, so its search for a manager fails in the first frame
// and it disables itself.
TEST_F(ToolTips, WithoutATooltipBoxInTheSceneATipSwitchesItselfOff) {
    manager->gameObject().SetTag("Untagged");
    auto& tip = Element<ToolTip>("Lonely");
    Frames(1);
    EXPECT_FALSE(tip.enabled());
}

TEST_F(ToolTips, LaterToastsDrawAboveEarlierOnes) {
    // The counter is static and shared by all toasts, so it is set here to keep toasts of earlier
    // tests from shifting the numbers. Each toast takes the current value and raises it: 200, 201,
    // then 202 is left for the next.
    Notification::SortingOrder = 200;
    auto toast = [&] {
        auto& c = eng::ui::CreateCanvas(world, "Toast", {1280, 720});
        return &c.gameObject().AddComponent<Notification>();
    };
    Notification* first = toast();
    Notification* second = toast();
    Frames(1);
    EXPECT_EQ(first->gameObject().GetComponent<eng::Canvas>()->sortingOrder, 200);
    EXPECT_EQ(second->gameObject().GetComponent<eng::Canvas>()->sortingOrder, 201);
    EXPECT_EQ(Notification::SortingOrder, 202);
}

// Follows one toast through its life in frames of 1/60 s: 30 frames are 0.5 s, 122 are 2.03 s and
// 212 are 3.53 s, each just beyond or well before the moment being checked.
TEST_F(ToolTips, AToastRevealsItsImageAndClosesItself) {
    auto& c = eng::ui::CreateCanvas(world, "Toast", {1280, 720});
    auto& n = c.gameObject().AddComponent<Notification>();
    auto& panel = eng::ui::CreateRect(c.gameObject(), "Panel");
    panel.SetActive(false);
    // The panel starts switched off, so finding it active later proves that showing the
    // achievement turned it on.
    n.ToMove = panel.ref();
    Frames(1);
    n.ShowAchievement("First steps", "Chose a quest", nullptr);
    Frames(30);  // 0.5 s: not yet revealing
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(n.effectAmount(), 0);
    Frames(92);  // just past 2.0 s: fully revealed
    EXPECT_FLOAT_EQ(n.effectAmount(), 1);
    // Once the reveal is complete the toast stops updating the material.
    EXPECT_FALSE(n.UpdateMaterial);
    // Taken while the toast still exists; the plain references are dead after the next frames,
    // while this one turns false.
    auto ref = c.gameObject().ref();
    Frames(90);  // 3.5 s: closed at 3 s, gone 0.5 s later
    EXPECT_FALSE(ref);
}

// The sparkle is made from a template looked up by name and placed under the revealed image. Its
// start delay must equal the reveal delay, or it would play over a picture that isn't showing yet.
TEST_F(ToolTips, TheRevealSparkleWaitsForTheReveal) {
    world.RegisterTemplate("Sparkle", [](eng::World& w) -> eng::GameObject& {
        auto& o = w.CreateObject("Sparkle");
        o.AddComponent<eng::ParticleEmitter>();
        return o;
    });
    auto& c = eng::ui::CreateCanvas(world, "Toast", {1280, 720});
    auto& n = c.gameObject().AddComponent<Notification>();
    auto& image =
        eng::ui::CreatePanel(c.gameObject(), "Image", eng::UiStyle::Default(), eng::Color::White());
    n.VariantImage = image.gameObject().GetRef<eng::UiImage>();
    n.imageRevealTemplate = "Sparkle";
    Frames(1);
    n.ShowAchievement("First steps", "Chose a quest", nullptr);
    auto* sparkle = image.gameObject().GetComponentInChildren<eng::ParticleEmitter>(true);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->startDelay, n.RevealDelay);
}

}  // namespace
}  // namespace grusk::testing

#include "items/Item.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/ItemSlot.h"
#include "scene/SkillSlot.h"

namespace grusk::testing {
namespace {

// The slots act as text providers for the tip on the same object, and the text is built when asked
// for, so it follows changes to the Grusk without new hover events.
TEST_F(ToolTips, EquipmentAndSkillSlotsDescribeWhatTheyHold) {
    Monster grusk;
    auto& tip = Element<DynamicToolTip>("Weapon slot");
    auto& slot = tip.gameObject().AddComponent<ItemSlot>();
    slot.monster = &grusk;
    slot.itemType = ItemType::Weapon;
    Frames(1);
    // The slot registers itself with the tip when it starts, which is why a frame has to run
    // first.
    EXPECT_EQ(tip.textProvider, &slot);
    EXPECT_EQ(tip.GetText(), "");  // an empty slot has no tooltip
    auto club = std::make_unique<Item>(ItemType::Weapon);
    club->AddLevel(0, "Club", "+2 damage", "Items/Weapons/item_weapon_wooden_sword");
    // Moving the pointer hands over ownership but not the object itself, so this reference stays
    // valid while the Grusk holds the club.
    Item& held = *club;
    grusk.AddItem(std::move(club));
    // Name and level text come first, then a line with a single space as a gap, then the item's
    // own description.
    EXPECT_EQ(tip.GetText(),
              "<size=+12><b><color=yellow>Club</color></b></size>\n"
              "<margin=16px><color=#777777>+2 damage</color></margin>\n \n" +
                  held.GetDescription());
    held.level = 0;  // an item at level 0 is shown as none
    EXPECT_EQ(tip.GetText(), "");

    auto& skillTip = Element<DynamicToolTip>("Skill slot");
    auto& skill = skillTip.gameObject().AddComponent<SkillSlot>();
    skill.monster = &grusk;
    Frames(1);
    EXPECT_EQ(skillTip.GetText(), "");
    Skill::InitSkills(grusk.skills, false);
    // Takes the first active skill that isn't limited to once per wave and gives it level 1. The
    // cast relies on IsActive having been checked before it.
    for (auto& s : grusk.skills)
        if (s && s->IsActive() &&
            !static_cast<Skill::ActiveSkill&>(*s).CanOnlyBeActivatedOncePerWave) {
            s->level = 1;
            break;
        }
    // The level was changed directly, so the cached list must be rebuilt before the slot can pick
    // up the skill in the next frame.
    grusk.UpdateCachedSkills();
    Frames(1);
    ASSERT_NE(skill.skill, nullptr);
    const std::string text = skillTip.GetText();
    // A search from the end limited to position 0 tests whether the text begins with this markup.
    EXPECT_EQ(text.rfind("<size=+12><b><color=yellow>", 0), 0u) << text;
    // Unlike an item, a skill has no indented level line: the gap follows the title directly.
    EXPECT_NE(text.find("</color></b></size>\n \n"), std::string::npos) << text;
}

}  // namespace
}  // namespace grusk::testing
