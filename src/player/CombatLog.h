// The combat log of the game scene: the newest lines of what happened in the turn, and the
// header that opens a scene's log with the turn number. A translated line keeps its
// translation field and its number rather than finished text, so the panel can write it in
// whatever language is selected when it is shown; a line appended as finished text
// (`Append`) stays as it is. A log may forward every line to a second log (another view of
// the same lines); a ring of logs forwarding to each other adds each line once to each.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace grusk {

class CombatLog final {
  public:
    enum class TextType { Normal, Damage, EnemySkill, PlayerSkill, Event };
    enum class Color { Green, Yellow, Blue, Red, Orange, Brown, Gray, Purple };

    struct Entry {
        TextType type = TextType::Normal;
        /// The translation field of the text (a plural text when `plural`); empty for a
        /// finished `text`.
        std::string field;
        int number = 0;
        bool plural = false;
        Color color = Color::Gray;
        /// The translation field of the name that takes the place of "%1" (an enemy's),
        /// shown in `nameColor`; empty when the line names no one.
        std::string nameField;
        Color nameColor = Color::Red;
        /// The translation field of a second name that takes the place of "%2", in the same
        /// colour (an enemy acting on another); empty when the line names one or none.
        std::string otherNameField;
        /// A finished line (no field).
        std::string text;
        /// The scene's first line: the turn `number` and whether the Vigrun begins.
        bool header = false;
        /// The turn line that opens a turn (the turn `number`).
        bool turnLine = false;
    };

    static constexpr size_t kMaxEntries = 30;
    /// How many of the newest entries the panel shows, and how many the log keeps.
    size_t NumberOfEntriesToShow = kMaxEntries;
    size_t NumberOfEntriesToStore = kMaxEntries;
    /// A second log that receives every appended line first; may be null.
    CombatLog* combatLogToCopyTo = nullptr;
    /// The run's turn number, read for the header; null reads as turn 0.
    const int* turn = nullptr;

    /// Appends a finished rich-text line.
    void Append(TextType type, std::string text);
    /// Appends a plural text for `number`, the number shown in `color`.
    void AddPlural(TextType type, std::string field, int number, Color color);
    /// The same with the name of `nameField` in place of "%1".
    void AddPlural(TextType type, std::string field, int number, Color color, std::string nameField,
                   Color nameColor);
    /// Appends a text with the name of `nameField` in place of "%1".
    void AddNamed(TextType type, std::string field, std::string nameField, Color nameColor);
    /// Appends a text that names two: `nameField` in place of "%1", `otherNameField` of
    /// "%2", both in `nameColor`.
    void AddNamedPair(TextType type, std::string field, std::string nameField,
                      std::string otherNameField, Color nameColor);
    /// The same as a plural text for `number`, the number shown in `color`.
    void AddPluralPair(TextType type, std::string field, int number, Color color,
                       std::string nameField, std::string otherNameField, Color nameColor);
    /// Appends a text without a number or a name.
    void AddText(TextType type, std::string field);
    /// Appends the line that opens a turn.
    void AddTurnLine(int turnNumber);
    /// Adds the header entry (done by the first append of a scene).
    void AddFirstText();
    const std::deque<Entry>& entries() const { return entries_; }
    /// Changes with every append, so a panel knows when to redraw.
    std::uint64_t revision() const { return revision_; }

    /// The label's text: the newest `NumberOfEntriesToShow` entries, each followed by a
    /// line break, in the selected language.
    std::string RebuildLog() const;

    /// The rich-text colour code of a colour ("white" for a value outside the table).
    static std::string ColorString(Color color);
    /// `text` with every `placeholder` wrapped in the colour and in bold.
    static std::string ColorPlaceholder(Color color, const std::string& placeholder,
                                        std::string text);
    /// The plural text of `field` for `amount`, the number in the colour and in bold.
    static std::string ColorPlural(Color color, const std::string& field, int amount);
    static std::string Format(TextType, std::string text) { return text; }
    /// The line as shown, in the selected language.
    static std::string Text(const Entry& entry);

  private:
    void Push(Entry e);

    std::deque<Entry> entries_;
    std::uint64_t revision_ = 0;
    bool appending_ = false;
};

}  // namespace grusk
