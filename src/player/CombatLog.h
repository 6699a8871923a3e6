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
        /// The translation field of the name that takes the place of "%1" (an enemy's),
        /// shown in `nameColor`; empty when the line names no one.
        std::string nameField;
        Color nameColor = Color::Red;
    };

    static constexpr size_t kMaxEntries = 30;

    /// Appends a plural text for `number`, the number shown in `color`.
    void AddPlural(TextType type, std::string field, int number, Color color);
    /// The same with the name of `nameField` in place of "%1".
    void AddPlural(TextType type, std::string field, int number, Color color, std::string nameField,
                   Color nameColor);
    /// Appends a text with the name of `nameField` in place of "%1".
    void AddNamed(TextType type, std::string field, std::string nameField, Color nameColor);
    const std::deque<Entry>& entries() const { return entries_; }

    /// The rich-text colour code of a colour ("white" for a value outside the table).
    static std::string ColorString(Color color);
    /// `text` with every `placeholder` wrapped in the colour and in bold.
    static std::string ColorPlaceholder(Color color, const std::string& placeholder,
                                        std::string text);
    /// The line as shown, in the selected language.
    static std::string Text(const Entry& entry);

  private:
    void Push(Entry e);

    std::deque<Entry> entries_;
};

}  // namespace grusk
