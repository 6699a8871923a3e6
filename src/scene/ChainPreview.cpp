// What a chain being drawn would bring: its damage against each enemy (also the damage of
// the real attack), the kill marks of the enemies it would kill, its armour, loot, gold,
// health and experience, and the preview text beside the board.
#include <algorithm>
#include <cstdio>

#include "core/WaveBonus.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "tile/Shape.h"
#include "turn/BoardRules.h"

namespace grusk {

namespace {
// Cuts towards zero, so 7.9 shows as 7.
int PreviewTrunc(float v) {
    return static_cast<int>(v);
}
}  // namespace

bool ShapesManager::IsSlashing(const std::vector<Shape*>& chain) {
    return IsSlashingChain(chain);
}

bool ShapesManager::IsHacking(const std::vector<Shape*>& chain) {
    return IsHackingChain(chain);
}

bool ShapesManager::IsThereATank() const {
    return BoardRules::IsThereATank(shapes);
}

ShapesManager::DamageInputs ShapesManager::GetDamageInputs() const {
    // Either source may be null here: the reader is handed whatever the scene has.
    return ReadDamageInputs(
        {.grusk = monster, .values = gameManager ? &gameManager->values : nullptr});
}

ShapesManager::DamageSummary ShapesManager::GetDamage(const std::vector<Shape*>& objects,
                                                      bool includeSpeedBonus) const {
    if (!monster) return {};
    return ComputeDamage(objects, includeSpeedBonus, GetDamageInputs());
}

ShapesManager::DamageSummary ShapesManager::ComputeDamage(const std::vector<Shape*>& objects,
                                                          bool includeSpeedBonus,
                                                          const DamageInputs& in) {
    // The namespace has to be spelled out; a bare ComputeDamage would find this member and call
    // itself for ever.
    return grusk::ComputeDamage(objects, includeSpeedBonus, in);
}

// --- kill marks -----------------------------------------------------------------------------

bool ShapesManager::IsKillIndicatorVisible(const Shape* enemy) const {
    // Marks are plain addresses, compared here and not followed. They own nothing, so a mark has
    // to be cleared before its enemy goes.
    return enemy && std::find(killMarks_.begin(), killMarks_.end(), enemy) != killMarks_.end();
}

void ShapesManager::SetKillIndicatorVisible(const Shape* enemy, bool visible) {
    if (!enemy) return;
    // An enemy is listed at most once, which is why a single erase is enough to hide its mark.
    auto it = std::find(killMarks_.begin(), killMarks_.end(), enemy);
    if (visible && it == killMarks_.end()) killMarks_.push_back(enemy);
    if (!visible && it != killMarks_.end()) killMarks_.erase(it);
}

bool ShapesManager::CanBeDamagedBySneakAttack(const Enemy& e) {
    return e.Age <= 1 && !e.WillAttack() && !e.IsImmune(Immunity::SneakAttack);
}

// Sets or clears the mark of each enemy in the chain, but doesn't touch enemies outside it; those
// leaving the chain need ResetKillsEnemyIndicator. The sneak bonus is added per enemy: with damage
// 6 and a bonus of 3, one open to a sneak attack faces 9, the others 6. While a tank stands on the
// board, only tanks can be marked.
void ShapesManager::UpdateDamageKillsEnemyIndicator() {
    const bool tank = IsThereATank();
    const int d = GetDamage(selectedPieces, true).Damage;
    const int ap = monster ? monster->GetArmorPiercing() : 0;
    const int sneak = monster ? monster->GetSneakAttackDamageBonus() : 0;
    for (const Shape* s : selectedPieces) {
        const auto* e = dynamic_cast<const Enemy*>(s);
        if (!e) continue;
        const bool kills =
            e->WouldBeKilledByDamage(d + (CanBeDamagedBySneakAttack(*e) ? sneak : 0), ap);
        SetKillIndicatorVisible(e, kills && (!tank || e->HasSkill(SpecialEnemySkills::Tank)));
    }
}

void ShapesManager::ResetKillsEnemyIndicator(const std::vector<Shape*>& chain) {
    for (const Shape* s : chain)
        if (s && s->Type == TileType::Enemy) SetKillIndicatorVisible(s, false);
}

void ShapesManager::ResetKillsEnemyIndicator() {
    ResetKillsEnemyIndicator(selectedPieces);
}

// --- gains ----------------------------------------------------------------------------------

void ShapesManager::GetSelectedArmorAndLoot(int& armorGain, int& lootGain) const {
    // Both results are zeroed first, so without a Grusk the caller reads 0. Armour beyond what is
    // missing turns into loot at ten each: 4 shields worth 2 make 8, and with 5 missing that is 5
    // armour and 30 loot.
    armorGain = lootGain = 0;
    if (!monster) return;
    int shields = 0;
    for (const Shape* s : selectedPieces) shields += s && s->Type == TileType::Shield;
    const int total = shields * monster->GetArmorTileEfficiency();
    armorGain = std::min(total, monster->GetMissingArmor());
    lootGain = (total - armorGain) * 10;
}

int ShapesManager::GetSelectedGold() const {
    if (!monster) return 0;
    float v = static_cast<float>(monster->GetGoldTileEfficiency());
    if (monster->HasStatusEffect(StatusEffectType::HighRisk))
        v *= 1.0f + GameManager::HighRiskExtraReward;
    // Summed as a float and cut once at the end. If a coin is worth 1.5, three make 4.5 and show
    // 4, where cutting each coin would give 3.
    float sum = 0;
    for (const Shape* s : selectedPieces) {
        if (!s) continue;
        if (s->Type == TileType::Gold) sum += v;
        if (s->Type == TileType::Diamond) sum += 5.0f * v;
    }
    return PreviewTrunc(sum);
}

// A zero from here also keeps the speed bonus out of the healing, because GainsOfChain adds it
// only to a positive potential.
int ShapesManager::GetPotentialHealthGain() const {
    if (!monster || !gameManager || monster->HasStatusEffect(StatusEffectType::WisdomPotions))
        return 0;
    int potions = 0;
    for (const Shape* s : selectedPieces) potions += s && s->Type == TileType::Potion;
    return potions * monster->GetPotionTileEfficiency();
}

// Counts only enemies that carry a kill mark, so the marks must be up to date first. Two marked
// enemies of 3 with a bonus of 1 give 8; ExtraXPPercentage is a fraction, so 0.25 adds 2 more.
int ShapesManager::GetPotentialXPGain() const {
    if (!monster) return 0;
    const int b = monster->GetXPBonus();
    int x = 0;
    for (const Shape* s : selectedPieces)
        if (const auto* e = dynamic_cast<const Enemy*>(s); e && IsKillIndicatorVisible(e))
            x += e->GetXPGain() + b;
    return x + PreviewTrunc(monster->ExtraXPPercentage * static_cast<float>(x));
}

// --- the preview text -----------------------------------------------------------------------

namespace {
std::string HexOf(eng::Color c) {
    auto byte = [](float v) {
        // Clamping keeps each channel to two hex digits, and the added half rounds: 0.5 becomes
        // 128, or 80. Six digits and the terminator fit the buffer.
        return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}
std::string PreviewLine(eng::Color color, const std::string& text, int number) {
    return "<color=#" + HexOf(color) + ">" + i18n::Replace(text, number) + "</color>";
}

// What the turn adds on top of the tiles' own gains and the preview must show too: the
// Grusk's speed bonus on five shields, coins or potions or more, the high risk's share of
// the loot, and no more healing than the health the Grusk can take.
struct PreviewGains {
    int armor = 0, loot = 0, goldBonus = 0, health = 0;
};
PreviewGains GainsOfChain(const std::vector<Shape*>& chain, const Monster& m, int potential) {
    int shields = 0, coins = 0, potions = 0;
    for (const Shape* s : chain) {
        if (!s) continue;
        shields += s->Type == TileType::Shield;
        coins += s->Type == TileType::Gold;
        potions += s->Type == TileType::Potion;
    }
    // The bonus counts once per kind of tile, not per tile, and a negative one is ignored. Five
    // shields worth 1 with a bonus of 2 make 7; with 4 armour missing, 3 are left over for 30 loot
    // before the high risk's share.
    const int speed = std::max(0, m.GetSpeedBonus());
    PreviewGains g;
    const int total = shields * m.GetArmorTileEfficiency() + (shields > 4 ? speed : 0);
    g.armor = std::min(total, m.GetMissingArmor());
    const float risk =
        m.HasStatusEffect(StatusEffectType::HighRisk) ? GameManager::HighRiskExtraReward : 0.0f;
    g.loot = PreviewTrunc(static_cast<float>((total - g.armor) * 10) * (1.0f + risk));
    g.goldBonus = coins > 4 ? speed : 0;
    if (potential > 0) {
        // The inner max matters: health already above the limit would make the upper bound
        // negative, and std::clamp requires the lower bound not to exceed the upper.
        const int most = m.HasSuperchargedHealth() ? 2 * m.Health_MAX : m.Health_MAX;
        g.health =
            std::clamp(potential + (potions > 4 ? speed : 0), 0, std::max(0, most - m.Health_ACT));
    }
    return g;
}
}  // namespace

void ShapesManager::UpdateDamageDragText() {
    eng::GameObject* label = DamageDragText.get();
    // Outside a selection the label is hidden and the remembered values go back to zero, so the
    // next chain starts fresh.
    if (state_ != GameState::SelectionStarted) {
        if (label) label->SetActive(false);
        oldXPDragTextValue = oldLootDragTextValue = oldGoldDragTextValue = 0;
        return;
    }
    std::string text;
    auto add = [&text](const std::string& line) {
        if (!text.empty()) text += "\n";
        text += line;
    };
    int armor = 0, loot = 0;
    GetSelectedArmorAndLoot(armor, loot);
    PreviewGains gains;
    if (monster) {
        gains = GainsOfChain(selectedPieces, *monster, GetPotentialHealthGain());
        armor = gains.armor;
        loot = gains.loot +
               PreviewTrunc(monster->ExtraLootPercentage * static_cast<float>(gains.loot));
    }
    if (armor > 0 || loot > 0) {
        // The value is remembered only while no loot quest runs; the line shown below is the same
        // either way.
        if (!gameManager || !gameManager->HasLootCollectionQuest()) oldLootDragTextValue = loot;
        if (armor > 0)
            add(PreviewLine(DragColor_Armor, i18n::GetByProperty("floating_armor"), armor));
        if (loot > 0) add(PreviewLine(DragColor_Loot, i18n::GetByProperty("floating_loot"), loot));
    }
    const int coins = GetSelectedGold();
    // The speed bonus shows only on top of a positive amount of gold, and the extra percentage is
    // then taken from the sum of both.
    if (const int g = coins > 0 ? coins + gains.goldBonus : 0; g > 0) {
        const int shown =
            g + (monster ? PreviewTrunc(monster->ExtraGoldPercentage * static_cast<float>(g)) : 0);
        if (!gameManager || !gameManager->HasGoldCollectionQuest()) oldGoldDragTextValue = shown;
        add(PreviewLine(DragColor_Gold, i18n::GetByProperty("floating_gold_gain"), shown));
    }
    if (const int d = GetDamage(selectedPieces, true).Damage; d > 0)
        add(PreviewLine(DragColor_Damage, i18n::GetByProperty("floating_dmg"), d));
    if (const int h = monster ? gains.health : 0; h > 0)
        add(PreviewLine(DragColor_Heal, i18n::GetByProperty("floating_heal"), h));
    // Stored before the label check, so the value is kept even in a scene without a label. It gets
    // no line in the text.
    oldXPDragTextValue = GetPotentialXPGain();
    if (!label) return;
    label->SetActive(!text.empty());
    if (text.empty()) return;
    if (auto* t = label->GetComponent<eng::Text>()) t->text = text;
    if (auto* t = label->GetComponent<eng::TextRenderer>()) t->SetText(text);
}

void ShapesManager::RefreshPreview() {
    // The marks have to come first, because the experience stored by the text update is counted
    // from them.
    UpdateDamageKillsEnemyIndicator();
    UpdateDamageDragText();
}

}  // namespace grusk
