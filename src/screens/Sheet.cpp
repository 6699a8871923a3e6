/*
 * Turns a Monster and the state of its run into a SheetModel of ready-to-show strings, and shows
 * that model in a modal panel. BuildSheet creates the panel once, with empty value labels, and
 * leaves it inactive. Each time the panel is enabled, Sheet::OnEnable computes a new model, writes
 * it into the labels and rebuilds the scrolling rows, so nothing is updated while the sheet stays
 * open. The monster has to be set before enabling, or the labels are left as they were and no rows
 * appear. The layout numbers in BuildSheet depend on one another and on the fixed window size.
 */
#include "screens/Sheet.h"

#include <cctype>

#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "progression/Quest.h"
#include "scene/GameManager.h"
#include "scene/SkillTexts.h"
#include "screens/InfoPanels.h"
#include "screens/OfferPanel.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/ToolTip.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// --- the model ------------------------------------------------------------------------------

namespace {
std::string N0(long long v) {
    return i18n::CurrentCulture().Format(v, "n0");
}

// The count goes to the plural lookup itself, so it can decide the form of the text as well as the
// number shown.
std::string Plural(const std::string& field, int n) {
    return i18n::GetPlurals(field).Get(n, "G");
}

// Cuts towards zero and doesn't round: 0.125 gives 12, and a positive fraction below 0.01 gives 0.
// For a stat in kStatRows that 0 means no row at all.
int Percent(float f) {
    return static_cast<int>(f * 100);
}

// One special stat: its key, its value and its picture (a loot-bonus picture when the path
// has no folder).
struct StatRow {
    // The middle part of the text names: "rage" leads to "character_sheet_rage_title" and
    // "character_sheet_rage_description", so both texts must exist for a new entry.
    const char* key;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    int (*value)(const Monster&);
    const char* sprite;
};

// Drops the fraction of the sum. A stat kept as a fraction of one would end up as 0 here, which is
// why the deflect chance goes through Percent instead.
int Items(const Monster& m, ItemStat s) {
    return static_cast<int>(m.SumOfItems(s));
}

// clang-format off
const StatRow kStatRows[] = {
    {"maximum_number_of_collectibles", [](const Monster& m) { return m.GetMaximumNumberOfConsumables(); }, "PowerUps/fannypack"},
    {"cooldown_reduction", [](const Monster& m) { return Items(m, ItemStat::CooldownReduction); }, "PowerUps/item_loot_cooldown_reduction"},
    {"life_leech", [](const Monster& m) { return Items(m, ItemStat::LifeLeech); }, "PowerUps/item_loot_leech"},
    {"stun_chance", [](const Monster& m) { return Items(m, ItemStat::StunChance); }, "PowerUps/item_loot_stun"},
    {"cripple", [](const Monster& m) { return Items(m, ItemStat::CrippleAmount); }, "PowerUps/item_loot_cripple"},
    {"spikes", [](const Monster& m) { return Items(m, ItemStat::SpikeDamage); }, "PowerUps/item_loot_spikes"},
    {"splash_damage", [](const Monster& m) { return Items(m, ItemStat::SplashDamage); }, "PowerUps/item_loot_splash_damage"},
    {"hacking_damage", [](const Monster& m) { return m.GetHackingBonus(); }, "PowerUps/hacking_damage"},
    {"slashing_damage", [](const Monster& m) { return m.GetSlashingBonus(); }, "PowerUps/slashing_damage"},
    {"extra_spell_damage", [](const Monster& m) { return static_cast<int>(m.GetExtraSpellDamage()); }, "PowerUps/item_loot_power_crystal"},
    {"disrupt", [](const Monster& m) { return m.GetDisruptChance(); }, "PowerUps/item_loot_disrupt"},
    {"speed_bonus", [](const Monster& m) { return m.GetSpeedBonus(); }, "PowerUps/item_loot_speed"},
    {"xp_bonus", [](const Monster& m) { return static_cast<int>(m.GetXPBonus()); }, "Skills/levelup_bonus_wisdom"},
    {"carnivore", [](const Monster& m) { return static_cast<int>(m.GetCarnivoreLevel()); }, "Skills/levelup_bonus_carnivore"},
    {"critical_hit", [](const Monster& m) { return Percent(m.GetCriticalHitChance()); }, "Skills/levelup_bonus_critical_hit_chance"},
    {"bleeding_wound", [](const Monster& m) { return Items(m, ItemStat::BleedingWoundAmount); }, "PowerUps/item_loot_serrated_edge"},
    {"poison", [](const Monster& m) { return static_cast<int>(m.GetPoisonDamage()); }, "Skills/poison_weapon"},
    {"regeneration", [](const Monster& m) { return static_cast<int>(m.GetRegenerationValue()); }, "PowerUps/item_loot_heart"},
    {"damage_armor", [](const Monster& m) { return Items(m, ItemStat::DamageArmorValue); }, "PowerUps/item_loot_shield_bash"},
    {"scavenger", [](const Monster& m) { return static_cast<int>(m.GetScavengerLevel()); }, "Skills/levelup_bonus_scavenger"},
    {"deflect_chance", [](const Monster& m) { return Percent(m.SumOfItems(ItemStat::DeflectChance)); }, "PowerUps/item_loot_deflect"},
    {"block_projectiles_chance", [](const Monster& m) { return m.GetBlockProjectilesChance(); }, "PowerUps/item_loot_block_projectiles"},
    {"armor_piercing", [](const Monster& m) { return static_cast<int>(m.GetArmorPiercing()); }, "PowerUps/item_loot_armor_piercing"},
    {"rage", [](const Monster& m) { return static_cast<int>(m.GetRageBonus()); }, "Skills/levelup_bonus_rage"},
    {"sneak_attack", [](const Monster& m) { return static_cast<int>(m.GetSneakAttackDamageBonus()); }, "Skills/levelup_bonus_sneakattack"},
};
// clang-format on

std::string Picture(const char* sprite) {
    const std::string s(sprite);
    // "fannypack" becomes "PowerUps/fannypack", while "Skills/poison_weapon" is returned
    // unchanged.
    return s.find('/') == std::string::npos ? "PowerUps/" + s : s;
}

// The fate of a finished Vigrun: what killed the Grusk, by an enemy kind's name or by a
// text's field name.
std::string CauseOfDeath(const std::string& cause) {
    if (cause.empty()) return "???";
    if (cause.rfind("Enemy", 0) == 0) {
        const size_t colon = cause.find(':');
        const auto type = colon == std::string::npos
                              ? std::nullopt
                              : ParseEnemyTypeIgnoreCase(cause.substr(colon + 1));
        if (type) return GetEnemyName(*type);
        return "???";
    }
    // Any cause without the "Enemy" prefix is taken as the name of a text field.
    return i18n::GetByProperty(cause);
}
}  // namespace

// Only reads from its arguments and touches no UI object. Both run and quest may be null: without
// a run the three "next" figures and the fate keep their defaults, and without a quest the goal
// says that there is none.
SheetModel SheetModel::Of(const Monster& m, const GameManager* run, GameState state,
                          const Quests::Quest* quest) {
    SheetModel s;
    s.name = i18n::GetByProperty("character_sheet_default_name");
    s.className = std::string(m.GetClass().GetEnglishName());
    s.race = i18n::GetByProperty("character_sheet_race_grusk");
    s.level = std::to_string(m.Level);
    s.xp = N0(m.XP);
    // Adding a half before the cast rounds a positive requirement to the nearest whole number:
    // 120.6 becomes 121.1 and is cut to 121.
    if (run) s.nextLevel = N0(static_cast<long long>(run->XPRequiredForLevelUp() + 0.5f));
    s.health = std::to_string(m.Health_ACT) + "/" + std::to_string(m.Health_MAX);
    s.armor = std::to_string(m.Armor_ACT) + "/" + std::to_string(m.Armor_MAX);
    s.baseDamage = std::to_string(m.Damage_ACT);
    const int durability = Percent(m.GetArmorDurability());
    s.armorDurability = std::to_string(durability) + "%";
    // The tooltip gets the missing part, not the remaining one: at a durability of 0.75 the label
    // shows "75%" and the tooltip text is given 25.
    s.armorDurabilityTooltip = Plural("character_sheet_armor_durability_tooltip", 100 - durability);
    s.gold = N0(m.Gold);
    if (run) s.nextPurchase = N0(run->GoldRequiredForUpdate());
    s.loot = N0(m.LootValue);
    if (run) s.nextLoot = N0(run->LootRequiredForUpdate());
    s.goal = quest ? i18n::GetByProperty(quest->Name_Key)
                   : i18n::GetByProperty("character_sheet_no_quest");
    // Only these two end states fill in the fate; in any other state its fields keep their
    // defaults.
    if (run && state == GameState::Retired) {
        s.fateShown = true;
        s.fateLabel = i18n::GetByProperty("character_sheet_fate_label_retired_with");
        s.fateText =
            Plural("character_sheet_fate_label_retired_tentacles", run->values.SavedTentacles);
    } else if (run && state == GameState::GameOver) {
        s.fateShown = true;
        s.fateLabel = i18n::GetByProperty("character_sheet_fate_label_killed_by");
        s.fateText = CauseOfDeath(run->values.causeOfDeath);
    }
    const std::string bonus = "character_sheet_bonus_chance";
    // The fields of a row are title, description, picture and multiplier. The sword has no bonus
    // chance, so its description stays empty.
    s.tiles[0] = {Plural("character_sheet_tile_sword_damage", m.GetWeaponTileDamage()), "",
                  "Tiles/Legacy/sword", ""};
    s.tiles[1] = {Plural("character_sheet_tile_armor_value", m.GetArmorTileEfficiency()),
                  Plural(bonus, Percent(m.ArmorBonusChance)), "Tiles/Legacy/shield", ""};
    s.tiles[2] = {Plural("character_sheet_tile_potion", m.GetPotionTileEfficiency()),
                  Plural(bonus, Percent(m.PotionBonusChance)), "Tiles/Legacy/potion", ""};
    s.tiles[3] = {Plural("character_sheet_tile_coin", m.GetGoldTileEfficiency()),
                  Plural(bonus, Percent(m.GoldBonusChance)), "Tiles/Legacy/coin", ""};

    for (const StatRow& r : kStatRows) {
        const int v = r.value(m);
        // A stat that is zero or negative gets no row, so the list shows only what the monster
        // has. This tests the whole number, after any fraction was cut off.
        if (v <= 0) continue;
        const std::string key = std::string("character_sheet_") + r.key;
        std::string description = Plural(key + "_description", v);
        // This description carries two numbers, so the one built above is replaced. The damage
        // factor plus one goes into the plural lookup with one decimal, and the chance is filled
        // in afterwards. With a factor of 1.5 and a chance of 0.125 the numbers are 2.5 and 12.
        if (std::string(r.key) == "critical_hit")
            description = i18n::Replace(i18n::GetPlurals(key + "_description")
                                            .Get(m.GetCriticalHitDamageFactor() + 1, "n1"),
                                        v);
        s.stats.push_back({Plural(key + "_title", v), description, Picture(r.sprite), ""});
    }
    // A yes-or-no trait with no number to show, so it can't be an entry of the table.
    if (m.IsProtectedFromThorns())
        s.stats.push_back({i18n::GetByProperty("character_sheet_protected_from_thorns_title"),
                           i18n::GetByProperty("character_sheet_protected_from_thorns_description"),
                           "PowerUps/padded_gloves", ""});
    // Each name is used twice: "bleed" gives the texts under "character_sheet_resistance_bleed"
    // and the picture "PowerUps/item_loot_bleed_resistance".
    const std::pair<Resistance, const char*> resistances[] = {
        {Resistance::Bleed, "bleed"}, {Resistance::Fear, "fear"}, {Resistance::Poison, "poison"}};
    for (auto [type, name] : resistances) {
        const float r = m.GetResistance(type);
        // Tests the fraction itself, before it is turned into a percentage.
        if (r <= 0) continue;
        const std::string key = std::string("character_sheet_resistance_") + name;
        s.stats.push_back({i18n::GetByProperty(key + "_title"),
                           Plural(key + "_description", Percent(r)),
                           std::string("PowerUps/item_loot_") + name + "_resistance", ""});
    }

    for (const auto& skill : m.skills) {
        // Empty slots, skills below level 1 and skills that opt out of the sheet are passed over.
        if (!skill || skill->level < 1 || !skill->ListInCharacterSheet()) continue;
        std::string description = SkillTexts::Description(*skill);
        // Line breaks become spaces, because the description has only the lower half of a row of
        // fixed height. Each pass replaces the break it found, so searching again from the start
        // comes to an end.
        for (size_t at = description.find('\n'); at != std::string::npos;
             at = description.find('\n'))
            description[at] = ' ';
        // A skill at level 3 is marked "x3"; at level 1 the multiplier is empty and the row shows
        // the name alone.
        s.skills.push_back({SkillTexts::Name(*skill), description, SkillTexts::PicturePath(*skill),
                            skill->level > 1 ? "x" + std::to_string(skill->level) : ""});
    }
    return s;
}

// --- the panel ------------------------------------------------------------------------------

namespace {
// A label that is unset or gone is skipped, so callers needn't check.
void Set(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->text = text;
}

// Creates the label empty; the caller fills in the text and places it. Size and alignment are
// changed on the new label, not on the style passed in.
eng::Text& SheetText(eng::GameObject& parent, const char* name, const eng::UiStyle& style,
                     float size, eng::TextAnchor align = eng::TextAnchor::MiddleLeft) {
    auto& t = eng::ui::CreateText(parent, name, "", style);
    t.style.fontSize = size;
    t.style.alignment = align;
    t.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    return t;
}
}  // namespace

// The entries are references and not pointers, so a row that no longer exists is skipped. Clearing
// the list keeps it to the rows of the current opening.
void Sheet::RemoveOldEntries() {
    for (const eng::ObjectRef& ref : entries)
        if (eng::GameObject* go = ref.get()) world().Destroy(go);
    entries.clear();
}

// Old rows go before the monster is checked, so an enable without a monster leaves no rows of an
// earlier one behind.
void Sheet::OnEnable() {
    RemoveOldEntries();
    if (!monster) return;
    // Both callbacks are optional. Without them the state is None and the quest null, which means
    // no fate panel and the "no quest" text.
    const SheetModel s = SheetModel::Of(*monster, gameManager, state ? state() : GameState::None,
                                        quest ? quest() : nullptr);
    Set(NameText, s.name);
    Set(RaceText, s.race);
    Set(ClassText, s.className);
    Set(LevelText, s.level);
    Set(XPText, s.xp);
    Set(NextLevelText, s.nextLevel);
    Set(HealthText, s.health);
    Set(ArmorText, s.armor);
    Set(BaseDamageText, s.baseDamage);
    Set(ArmorDurabilityText, s.armorDurability);
    // The tooltip is a component that BuildSheet added to the value label itself, so it is looked
    // up from there.
    if (eng::Text* t = ArmorDurabilityText.get())
        if (auto* tip = t->gameObject().GetComponent<ToolTip>())
            tip->fixedText = s.armorDurabilityTooltip;
    Set(GoldText, s.gold);
    Set(NextPurchaseText, s.nextPurchase);
    Set(LootText, s.loot);
    Set(NextLootText, s.nextLoot);
    Set(GoalText, s.goal);
    // Set on every opening, so a fate shown earlier disappears again when the model has none.
    if (eng::GameObject* fate = FatePanel.get()) fate->SetActive(s.fateShown);
    Set(FateLabel, s.fateLabel);
    Set(FateText, s.fateText);

    eng::GameObject* content = CharStatsPanel.get();
    // Without the content object the labels above are still filled in; only the rows are left out.
    if (!content) return;
    auto row = [&](const SheetModel::Row& r) {
        auto& panel = eng::ui::CreatePanel(*content, "Row", style, style.track);
        // At a height of 84 the centred 68-unit icon has 8 units above and below, matching its
        // left margin of 8.
        panel.gameObject().AddComponent<eng::LayoutElement>().preferredHeight = 84;
        auto& icon = eng::ui::CreatePanel(panel.gameObject(), "Icon", style, eng::Color::White());
        auto* ir = eng::RectTransform::Of(icon.gameObject());
        ir->SetAnchors({0, 0.5f}, {0, 0.5f});
        ir->SetPivot({0, 0.5f});
        ir->SetSizeDelta({68, 68});
        ir->SetAnchoredPosition({8, 0});
        icon.sprite = LoadPicture(world(), r.sprite);
        // If the picture can't be loaded, the image is switched off and the row keeps its texts.
        icon.SetEnabled(icon.sprite != nullptr);
        icon.raycastTarget = false;
        eng::Text& title = SheetText(panel.gameObject(), "Value", style, style.fontSize * 0.85f);
        title.text = r.multiplier.empty()
                         ? r.title
                         : r.title + "  <color=#ffd54a>" + r.multiplier + "</color>";
        title.style.bold = true;
        auto* tr = eng::RectTransform::Of(title.gameObject());
        // The title takes the upper half of the row and the description the lower half. Both begin
        // at 88, which is the icon's margin of 8, its width of 68 and a gap of 12.
        tr->SetAnchors({0, 0.5f}, {1, 1});
        tr->SetOffsetMin({88, 0});
        tr->SetOffsetMax({-8, -4});
        eng::Text& text = SheetText(panel.gameObject(), "Bonus", style, style.fontSize * 0.7f);
        text.text = r.description;
        auto* dr = eng::RectTransform::Of(text.gameObject());
        dr->SetAnchors({0, 0}, {1, 0.5f});
        dr->SetOffsetMin({88, 4});
        dr->SetOffsetMax({-8, 0});
        // Recorded so that RemoveOldEntries can destroy the row on the next opening.
        entries.push_back(panel.gameObject().ref());
    };
    for (const auto& r : s.tiles) row(r);
    for (const auto& r : s.stats) row(r);
    for (const auto& r : s.skills) row(r);
}

// The sheet lives on a new layer object under the canvas, and the returned reference is to that
// component. The caller still has to supply the monster, and optionally the run and the callbacks,
// before activating it.
Sheet& BuildSheet(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    auto& layer =
        eng::ui::CreatePanel(canvasObject, "Character sheet", style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    auto& sheet = root.AddComponent<Sheet>();
    // OnEnable creates its rows with this style long after this function has returned, so it must
    // be set here.
    sheet.style = style;
    root.AddComponent<CloseOnAnyPress>().onlyEscapeAndB = true;

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::GameObject& w = window.gameObject();
    // The offsets below are worked out for this size.
    eng::RectTransform::Of(w)->SetSizeDelta({1240, 860});
    w.AddComponent<FitInsideParent>();
    eng::Text& heading =
        SheetText(w, "Title", style, style.fontSize * 1.5f, eng::TextAnchor::MiddleCenter);
    heading.text = i18n::GetByProperty("character_sheet_title");
    heading.style.bold = true;
    heading.color = style.accent;
    auto* hr = eng::RectTransform::Of(heading.gameObject());
    hr->SetAnchors({0, 1}, {1, 1});
    // A strip 72 high, from 12 to 84 below the top edge; the first line of figures starts at 100.
    hr->SetOffsetMin({24, -84});
    hr->SetOffsetMax({-24, -12});

    // The figures: a label and its value per line, in the left column.
    const std::pair<const char*, eng::Ref<eng::Text>*> lines[] = {
        {"character_sheet_name_label", &sheet.NameText},
        {"character_sheet_class_label", &sheet.ClassText},
        {"character_sheet_race_label", &sheet.RaceText},
        {"character_sheet_level_label", &sheet.LevelText},
        {"character_sheet_xp_label", &sheet.XPText},
        {"character_sheet_next_level_label", &sheet.NextLevelText},
        {"character_sheet_health_label", &sheet.HealthText},
        {"character_sheet_armor_label", &sheet.ArmorText},
        {"character_sheet_base_damage_label", &sheet.BaseDamageText},
        {"character_sheet_armor_durability_label", &sheet.ArmorDurabilityText},
        {"character_sheet_gold_label", &sheet.GoldText},
        {"character_sheet_next_purchase_label", &sheet.NextPurchaseText},
        {"character_sheet_loot_label", &sheet.LootText},
        {"character_sheet_next_loot_label", &sheet.NextLootText},
        {"character_sheet_goal_label", &sheet.GoalText},
    };
    // Offsets from the top are negative. Lines are 44 high and 46 apart, so the second starts at
    // -146, with a gap of 2 between them.
    float y = -100;
    // The ref points at a field of the sheet, so storing the value label through it is what lets
    // OnEnable find the label later. A new figure needs an entry in the list and a Set call there.
    for (const auto& [field, ref] : lines) {
        eng::Text& label = SheetText(w, "Label", style, style.fontSize * 0.8f);
        // Looked up once, while building; only the values are written again on each opening.
        label.text = i18n::GetByProperty(field);
        label.color = eng::Color{0.75f, 0.72f, 0.8f, 1};
        auto* lr = eng::RectTransform::Of(label.gameObject());
        lr->SetAnchors({0, 1}, {0, 1});
        lr->SetPivot({0, 1});
        lr->SetSizeDelta({250, 44});
        lr->SetAnchoredPosition({32, y});
        // Labels span 32 to 282 and values 290 to 550, which leaves the right column free from
        // 590.
        eng::Text& value = SheetText(w, "Value", style, style.fontSize * 0.85f);
        value.style.bold = true;
        auto* vr = eng::RectTransform::Of(value.gameObject());
        vr->SetAnchors({0, 1}, {0, 1});
        vr->SetPivot({0, 1});
        vr->SetSizeDelta({260, 44});
        vr->SetAnchoredPosition({290, y});
        *ref = value.gameObject().GetRef<eng::Text>();
        y -= 46;
    }
    // Must come after the loop, which sets this reference. The label has to take pointer hits for
    // its tooltip to react; the tooltip's text comes from OnEnable.
    if (eng::Text* d = sheet.ArmorDurabilityText.get()) {
        d->raycastTarget = true;
        d->gameObject().AddComponent<ToolTip>();
    }
    auto& fate = eng::ui::CreatePanel(w, "Fate", style, style.track);
    auto* fr = eng::RectTransform::Of(fate.gameObject());
    fr->SetAnchors({0, 0}, {0, 0});
    fr->SetPivot({0, 0});
    fr->SetSizeDelta({540, 70});
    fr->SetAnchoredPosition({24, 24});
    eng::Text& fateLabel = SheetText(fate.gameObject(), "Label", style, style.fontSize * 0.8f);
    // In the panel's width of 540, the right inset of 300 ends the label at 240, exactly where the
    // text after it begins.
    eng::RectTransform::Of(fateLabel.gameObject())->Stretch({14, 0}, {300, 0});
    eng::Text& fateText = SheetText(fate.gameObject(), "Text", style, style.fontSize * 0.85f);
    fateText.style.bold = true;
    eng::RectTransform::Of(fateText.gameObject())->Stretch({240, 0}, {14, 0});
    sheet.FatePanel = fate.gameObject().ref();
    sheet.FateLabel = fateLabel.gameObject().GetRef<eng::Text>();
    sheet.FateText = fateText.gameObject().GetRef<eng::Text>();
    // Hidden until OnEnable finds a fate to show.
    fate.gameObject().SetActive(false);

    // The rows: tiles, special stats and skills, scrolling in the right column.
    eng::ScrollRect& scroll = eng::ui::CreateScrollView(w, "Rows", style);
    auto* sr = eng::RectTransform::Of(scroll.gameObject());
    sr->SetAnchors({0, 0}, {1, 1});
    // The left edge at 590 stays clear of the values, which end at 550, and the top edge at 96
    // lies below the heading.
    sr->SetOffsetMin({590, 24});
    sr->SetOffsetMax({-24, -96});
    // Keeps the content object and not the scroll view, because rows must be children of the
    // content to scroll.
    sheet.CharStatsPanel = eng::ui::ContentOf(scroll).ref();
    // Done last, once all the references are in place; activating the root later is what triggers
    // OnEnable and fills the sheet.
    root.SetActive(false);
    return sheet;
}

}  // namespace grusk
