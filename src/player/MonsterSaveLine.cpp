// The Grusk's line of the run save: five sections separated by "#", the entries of sections 2
// to 5 each ended by "*" with their parts separated by "~". The reader checks the whole line
// into fresh objects first and only then changes the Grusk, so a damaged line leaves it as it
// was.
#include <array>
#include <charconv>

#include "core/EnumRange.h"
#include "core/SavedFields.h"
#include "engine/core/Json.h"
#include "player/Monster.h"
#include "player/TypeKeys.h"

namespace grusk {

namespace {

// The format has the two references to scene objects here; nothing of a run-time identity
// is written (it would mean nothing to a later run), and the reader keeps its own.
struct SceneReference {
    eng::json::OrderedJson Write(const int&) const { return {{"instanceID", 0}}; }
    void Read(const eng::json::OrderedJson&, std::string_view, const int&) const {}
};

bool IsKnownClassId(MonsterClass mc) {
    return MonsterClassFromInt(static_cast<int>(mc)).has_value();
}

constexpr int kNoReference = 0;

constexpr auto kGruskFields = [](auto& m, auto&& field) {
    field("Health_ACT", m.Health_ACT);
    field("Health_BASE_MAX", m.Health_BASE_MAX);
    field("Health_MAX", m.Health_MAX);
    field("XP", m.XP);
    field("Damage_BASE", m.Damage_BASE);
    field("Damage_ACT", m.Damage_ACT);
    field("Armor_BASE", m.Armor_BASE);
    field("Armor_MAX", m.Armor_MAX);
    field("Armor_ACT", m.Armor_ACT);
    field("Level", m.Level, [](int l) { return l >= 1; });
    field("Gold", m.Gold);
    field("NumberOfConsumableHealthPotions", m.NumberOfConsumableHealthPotions);
    field("NumberOfConsumableExplosives", m.NumberOfConsumableExplosives);
    field("ArmorDurability", m.ArmorDurability);
    field("ArmorEfficiency", m.ArmorEfficiency);
    field("PotionEfficiency", m.PotionEfficiency);
    field("PotionBonusChance", m.PotionBonusChance);
    field("GoldBonusChance", m.GoldBonusChance);
    field("ArmorBonusChance", m.ArmorBonusChance);
    field("CaveWeaponDamageBonus", m.CaveWeaponDamageBonus);
    field("EventWeaponDamageBonus", m.EventWeaponDamageBonus);
    field("TotalGold", m.TotalGold);
    field("TotalLoot", m.TotalLoot);
    field("Kills", m.Kills);
    field("LootValue", m.LootValue);
    field("ExtraGoldPercentage", m.ExtraGoldPercentage);
    field("ExtraXPPercentage", m.ExtraXPPercentage);
    field("ExtraLootPercentage", m.ExtraLootPercentage);
    field("ExtraEmergencyPotionPotency", m.ExtraEmergencyPotionPotency);
    field("ExtraCaveSpellDamagePercent", m.ExtraCaveSpellDamagePercent);
    field("AdditionalMagicMissiles", m.AdditionalMagicMissiles);
    field("ArrowsArePoisonous", m.ArrowsArePoisonous);
    field("GoldMultiplier", m.GoldMultiplier);
    field("LootMultiplier", m.LootMultiplier);
    field("MonsterClassID", m.MonsterClassID, IsKnownClassId);
    field("DeathWalkerActivatedInTurn", m.DeathWalkerActivatedInTurn);
    field("Respeccing", m.Respeccing, [](int r) { return r >= 0; });
    field("unlockables", kNoReference, SceneReference{});
    field("shapesManager", kNoReference, SceneReference{});
    field("MinimumNumberOfPotionsCollectedForEmergencyPotion",
          m.MinimumNumberOfPotionsCollectedForEmergencyPotion);
};

constexpr std::array<std::string_view, 6> kItemTypeNames = {"Weapon", "Helmet", "Armor",
                                                            "Shield", "Shoes",  "Pet"};

std::vector<std::string_view> SplitFields(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// The entries of a section: split at "*", the empty piece after the last one dropped.
std::vector<std::string_view> Entries(std::string_view section) {
    auto entries = SplitFields(section, '*');
    std::erase_if(entries, [](std::string_view e) { return e.empty(); });
    return entries;
}

std::optional<ItemType> ItemTypeOfName(std::string_view name) {
    auto i = IndexOfName(kItemTypeNames, name);
    return i ? ItemTypeFromInt(*i) : std::nullopt;
}

/// A new item of that type read from its JSON; null (with `error`) for a text that no
/// item can take whole.
/// The JSON text parses and holds no number beyond what a Vigrun reaches.
bool SaneJson(std::string_view json) {
    auto j = eng::json::Parse(json);
    return j && saved::NumbersWithin(*j);
}

std::unique_ptr<Item> ReadItem(ItemType type, std::string_view json, std::string& error) {
    if (!SaneJson(json)) {
        error = "an item's JSON cannot be read";
        return nullptr;
    }
    auto item = std::make_unique<Item>(type);
    const auto skipped = eng::json::SkippedValueCount();
    if (!item->FromSaveString(std::string(json)) || eng::json::SkippedValueCount() != skipped) {
        error = "an item's JSON cannot be read";
        return nullptr;
    }
    item->itemType = type;
    return item;
}

}  // namespace

std::string Monster::ToSaveString() const {
    std::string out;
    out.reserve(25000);
    out += eng::json::Dump(saved::WriteFields(*this, kGruskFields));
    out += '#';
    for (const auto& s : skills)
        if (s) out += s->GetNameForSavefile() + "~" + s->ToSaveString() + "*";
    out += '#';
    for (size_t slot = 0; slot < items.size(); ++slot)
        if (const Item* it = items[slot].get())
            out += std::to_string(slot) + "~" +
                   std::string(kItemTypeNames[static_cast<size_t>(it->itemType)]) + "~" +
                   it->ToSaveString() + "*";
    out += '#';
    for (const auto& it : possibleItems_)
        if (it)
            out += std::string(kItemTypeNames[static_cast<size_t>(it->itemType)]) + "~" +
                   it->ToSaveString() + "*";
    out += '#';
    for (const auto& e : statusEffects_)
        if (e && e->IsAlive()) out += e->TypeKey() + "~" + e->ToSaveString() + "*";
    return out;
}

bool Monster::ReadSaveString(std::string_view line, std::string& error) {
    const auto sections = SplitFields(line, '#');
    if (sections.size() < 5) {
        error = "the Grusk's line has fewer than five sections";
        return false;
    }
    const auto skippedBefore = eng::json::SkippedValueCount();

    // 1. The record, tried on a scratch Grusk first.
    auto record = eng::json::Parse<eng::json::OrderedJson>(sections[0]);
    if (!record || !record->is_object()) {
        error = "the Grusk's record is no JSON object";
        return false;
    }
    if (!saved::NumbersWithin(*record)) {
        error = "the Grusk's record holds a number no Vigrun reaches";
        return false;
    }
    {
        Monster scratch;
        saved::ReadFields(*record, scratch, kGruskFields);
        if (eng::json::SkippedValueCount() != skippedBefore) {
            error = "the Grusk's record holds a value that cannot be taken";
            return false;
        }
    }

    // 2. Skills: each entry read into a fresh object of its key's class.
    struct SkillEntry {
        std::string key, json;
        std::unique_ptr<Skill::iSkill> fresh;
    };
    std::vector<SkillEntry> skillEntries;
    for (auto entry : Entries(sections[1])) {
        auto parts = SplitFields(entry, '~');
        if (parts.size() != 2) {
            error = "a skill entry is not a key and a JSON text";
            return false;
        }
        auto fresh = TypeKeys::MakeSkill(parts[0]);
        if (!fresh) {
            error = "unknown skill type key '" + std::string(parts[0]) + "'";
            return false;
        }
        const auto skipped = eng::json::SkippedValueCount();
        if (!SaneJson(parts[1]) || !fresh->FromSaveString(std::string(parts[1])) ||
            eng::json::SkippedValueCount() != skipped) {
            error = "a skill's JSON cannot be read";
            return false;
        }
        skillEntries.push_back({std::string(parts[0]), std::string(parts[1]), std::move(fresh)});
    }

    // 3. Equipped items.
    std::array<std::unique_ptr<Item>, kSlotCount> newItems;
    for (auto entry : Entries(sections[2])) {
        auto parts = SplitFields(entry, '~');
        if (parts.size() != 3) continue;
        int slot = -1;
        auto [p, ec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), slot);
        if (ec != std::errc() || p != parts[0].data() + parts[0].size() || slot < 0 ||
            slot >= kSlotCount) {
            error = "an equipped item has no slot number from 0 to 5";
            return false;
        }
        auto type = ItemTypeOfName(parts[1]);
        if (!type) {
            error = "unknown item type '" + std::string(parts[1]) + "'";
            return false;
        }
        // Each slot holds its own type; anything else would hide the item from its slot.
        if (SlotOf(*type) != slot) {
            error = "an equipped item lies in another type's slot";
            return false;
        }
        if (parts[2].size() <= 4) continue;
        auto item = ReadItem(*type, parts[2], error);
        if (!item) return false;
        newItems[static_cast<size_t>(slot)] = std::move(item);
    }

    // 4. Possible items.
    std::vector<std::unique_ptr<Item>> newPossible;
    for (auto entry : Entries(sections[3])) {
        auto parts = SplitFields(entry, '~');
        if (parts.size() != 2) continue;
        auto type = ItemTypeOfName(parts[0]);
        if (!type) {
            error = "unknown item type '" + std::string(parts[0]) + "'";
            return false;
        }
        auto item = ReadItem(*type, parts[1], error);
        if (!item) return false;
        newPossible.push_back(std::move(item));
    }

    // 5. Status effects.
    std::vector<std::unique_ptr<StatusEffect>> newEffects;
    for (auto entry : Entries(sections[4])) {
        auto parts = SplitFields(entry, '~');
        if (parts.size() != 2) continue;
        auto effect = TypeKeys::MakeStatusEffect(parts[0]);
        if (!effect) {
            error = "unknown status effect type key '" + std::string(parts[0]) + "'";
            return false;
        }
        const auto skipped = eng::json::SkippedValueCount();
        if (!SaneJson(parts[1]) || !effect->FromSaveString(std::string(parts[1]), this) ||
            eng::json::SkippedValueCount() != skipped) {
            error = "a status effect's JSON cannot be read";
            return false;
        }
        newEffects.push_back(std::move(effect));
    }

    // Everything was readable: now the Grusk changes.
    saved::ReadFields(*record, *this, kGruskFields);
    for (auto& e : skillEntries) {
        Skill::iSkill* own = nullptr;
        for (auto& s : skills)
            if (s && s->GetNameForSavefile() == e.key) {
                own = s.get();
                break;
            }
        if (own)
            own->FromSaveString(e.json);
        else
            skills.push_back(std::move(e.fresh));
    }
    items = std::move(newItems);
    possibleItems_ = std::move(newPossible);
    statusEffects_ = std::move(newEffects);
    // The save keeps the looks' text ids only; their names come from the language shown.
    RetranslateItems();
    RecalculateItemEffects();
    CalculateMaxmiumArmorAndDamage();
    CalculateResistances();
    // The class of the "CLASS" preference, made at set-up, wins over the saved id.
    MonsterClassID = monsterClass_->GetId();
    UpdateCachedSkills();
    return true;
}

}  // namespace grusk
