// The headless game scene with enemies set up by hand for the enemy phase: a kind, a damage
// and awake; the Grusk's defence from worn items; and what the attack step reports.
#pragma once

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "../board_population/PopulationFixture.h"
#include "items/Item.h"

namespace grusk::test {

class EnemyAttackFixture : public PopulationFixture {
  protected:
    EnemyAttackFixture() {
        grusk.Health_MAX = grusk.Health_ACT = 100;
        grusk.Armor_MAX = 20;
        grusk.Armor_ACT = 0;
        sm->onEnemyStrikes = [this](const Enemy& e, int damage) {
            strikes.push_back({&e, damage});
        };
    }

    /// The enemy in the cell becomes an awake enemy of that kind with that damage and a lot
    /// of health; its skills are the kind's.
    Enemy& Awake(int row, int column, EnemyType kind, int damage, bool boss = false) {
        Enemy* e = EnemyAt(row, column);
        EXPECT_TRUE(e) << "no enemy at " << row << ", " << column;
        e->SetTypeTo(kind, 1.0f, 1.0f, boss, false, false, false, &world.random());
        e->Damage = damage;
        e->Health = e->MaxHealth = e->HealthMaxForWakeup = 1000;
        e->Armor = 0;
        e->HasBeenAwaken = true;
        return *e;
    }

    /// An item in that slot with one loot bonus (the slot's previous item goes).
    void Wear(ItemType slot, LootBonusType type, int value) {
        auto item = std::make_unique<Item>(slot);
        LootBonus b;
        b.type = type;
        b.value = value;
        item->AddLootBonus(b);
        grusk.AddItem(std::move(item));
    }

    /// The step, with what it reported.
    int Attack() {
        EventRecorder recorder(sm->events);
        const int dealt = sm->EnemiesDealDamage();
        reported = recorder.Take();
        return dealt;
    }

    template <class E>
    std::vector<E> Reported() const {
        std::vector<E> out;
        for (const GameEvent& e : reported)
            if (const auto* x = std::get_if<E>(&e)) out.push_back(*x);
        return out;
    }
    /// The enemy lines of the step, by field.
    std::vector<std::string_view> EnemyLines() const {
        std::vector<std::string_view> out;
        for (const auto& l : Reported<ev::EnemyLogLine>()) out.push_back(l.field);
        return out;
    }
    bool Said(std::string_view field) const {
        for (auto f : EnemyLines())
            if (f == field) return true;
        for (const auto& l : Reported<ev::LogLine>())
            if (l.field == field) return true;
        for (const auto& l : Reported<ev::LogText>())
            if (l.field == field) return true;
        return false;
    }
    bool Earned(std::string_view code) const {
        for (const auto& a : Reported<ev::AchievementEarned>())
            if (a.code == code) return true;
        return false;
    }
    bool Heard(SoundEffects effect) const {
        for (const auto& s : Reported<ev::Sound>())
            if (s.effect == effect) return true;
        return false;
    }

    struct Struck {
        const Enemy* enemy;
        int damage;
    };
    std::vector<Struck> strikes;
    std::vector<GameEvent> reported;
};

}  // namespace grusk::test
