// The combat log of the game scene: the newest 30 lines of what happened in the turn.
// A line keeps its translation field and its number rather than finished text, so the
// display can write it in whatever language is selected when it is shown.
#pragma once

#include <deque>
#include <string>

namespace grusk {

class CombatLog final {
  public:
    enum class TextType { Normal, Damage, EnemySkill, PlayerSkill, Event };
    enum class Color { Green, Yellow, Blue, Red, Orange, Brown, Gray, Purple };

    struct Entry {
        TextType type = TextType::Normal;
        /// The translation field of the text (a plural text when `plural`).
        std::string field;
        int number = 0;
        bool plural = false;
        Color color = Color::Gray;
    };

    static constexpr size_t kMaxEntries = 30;

    /// Appends a plural text for `number`, the number shown in `color`.
    void AddPlural(TextType type, std::string field, int number, Color color);
    const std::deque<Entry>& entries() const { return entries_; }

  private:
    std::deque<Entry> entries_;
};

}  // namespace grusk
