/*
 * Polls the monster's stock on each Update and pushes it to the button, picture and label, so
 * nothing here has to be told when a consumable is gained or spent. A press goes through Use,
 * which tests its hooks before calling them, so a scene may leave some unset.
 */
#include "scene/ConsumableButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "player/Monster.h"
#include "shell/i18n/i18n.h"

namespace grusk {

int ConsumableButton::Count() const {
    // Without a monster the count is 0, which turns the button and picture off and hides the
    // label.
    if (!monster) return 0;
    return kind == Kind::Potion ? monster->NumberOfConsumableHealthPotions
                                : monster->NumberOfConsumableExplosives;
}

std::string ConsumableButton::AmountText(int count) {
    return count > 1 ? "x" + std::to_string(count) : std::string();
}

void ConsumableButton::Update() {
    const int n = Count();
    eng::Button* b = button.get();
    eng::UiImage* i = image.get();
    eng::Text* label = amount.get();
    const bool none = kind == Kind::Potion ? n == 0 : n <= 0;
    if (b) b->SetInteractable(!none);
    if (i) i->SetEnabled(!none);
    if (label) label->gameObject().SetActive(!none && n > 1);
    // shown_ starts at -1, so the first count normally gets written; after that the string is
    // rebuilt only on a change. Going from 2 to 1 writes an empty text.
    if (label && n != shown_) label->text = AmountText(n);
    shown_ = n;
}

void ConsumableButton::Use() {
    const std::string key = kind == Kind::Potion ? "consumable_potion" : "consumable_explosive";
    if (helpMode && helpMode()) {
        std::string text = i18n::GetByProperty(key + "_description");
        if (kind == Kind::Potion && monster)
            text = i18n::Replace(text, monster->GetConsumablePotionHealthValue());
        if (showInfo)
            showInfo(image.get() ? image.get()->sprite : nullptr,
                     i18n::GetByProperty(key + "_title"), text,
                     i18n::GetByProperty(key + "_quote"));
        return;
    }
    // The explosive branch ends before the monster checks, so throwing needs neither a monster nor
    // missing health.
    if (kind == Kind::Explosive) {
        if (throwExplosive)
            throwExplosive();
        else if (playSound)
            playSound(SoundEffects::UIBump);
        return;
    }
    if (!monster) return;
    if (monster->HasFullHealth()) {
        if (playSound) playSound(SoundEffects::UIBump);
        return;
    }
    // Without a random source the potion gets 0.5, the middle of the hook's range.
    monster->DrinkConsumablePotion(random01 ? random01() : 0.5f);
    if (afterDrinking) afterDrinking();
}

}  // namespace grusk
