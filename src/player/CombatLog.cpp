/*
 * Collects combat messages as a bounded list of entries and turns them into rich text on request.
 * Most Add methods store property names, numbers and colours instead of finished text; the lookup
 * in the translations happens in Text, when RebuildLog runs. New messages go through Push, which
 * also forwards them to a linked log, starts an empty log with a header and drops the oldest
 * entries beyond the limit.
 */
#include "player/CombatLog.h"

#include <utility>
#include <vector>

#include "shell/i18n/i18n.h"

namespace grusk {

void CombatLog::Push(Entry e) {
    // A line that comes back round a ring of forwarding logs is in this log already.
    if (appending_) return;
    // Set before forwarding: if log A copies to B and B copies back to A, the returning entry
    // meets this flag and stops, so A stores it once.
    appending_ = true;
    // Forwards a copy, so this has to come before the entry is moved into the list below. The
    // linked log applies its own header and limit.
    if (combatLogToCopyTo) combatLogToCopyTo->Push(e);
    if (entries_.empty() && !e.header) AddFirstText();
    entries_.push_back(std::move(e));
    while (entries_.size() > NumberOfEntriesToStore && !entries_.empty()) entries_.pop_front();
    // Counts stored entries and never falls with trimming, so it still shows a change when a full
    // log keeps the same size. The first message in an empty log raises it by two, once for the
    // header and once for itself.
    ++revision_;
    appending_ = false;
}

namespace {
CombatLog::Entry Line(CombatLog::TextType type, std::string field, int number, bool plural,
                      CombatLog::Color color, std::string nameField, CombatLog::Color nameColor) {
    CombatLog::Entry e;
    e.type = type;
    e.field = std::move(field);
    e.number = number;
    e.plural = plural;
    e.color = color;
    e.nameField = std::move(nameField);
    e.nameColor = nameColor;
    return e;
}
}  // namespace

// Leaves the field name empty, which is what makes Text return this string unchanged.
void CombatLog::Append(TextType type, std::string text) {
    Entry e;
    e.type = type;
    e.text = std::move(text);
    Push(std::move(e));
}

void CombatLog::AddPlural(TextType type, std::string field, int number, Color color) {
    // Red is only a filler here: without a name field Text returns before it reads the name
    // colour.
    Push(Line(type, std::move(field), number, true, color, {}, Color::Red));
}

void CombatLog::AddPlural(TextType type, std::string field, int number, Color color,
                          std::string nameField, Color nameColor) {
    Push(Line(type, std::move(field), number, true, color, std::move(nameField), nameColor));
}

void CombatLog::AddNamed(TextType type, std::string field, std::string nameField, Color nameColor) {
    Push(Line(type, std::move(field), 0, false, Color::Gray, std::move(nameField), nameColor));
}

// Both names get the same colour; the first belongs to %1 and the second to %2.
void CombatLog::AddNamedPair(TextType type, std::string field, std::string nameField,
                             std::string otherNameField, Color nameColor) {
    Entry e = Line(type, std::move(field), 0, false, Color::Gray, std::move(nameField), nameColor);
    e.otherNameField = std::move(otherNameField);
    Push(std::move(e));
}

void CombatLog::AddPluralPair(TextType type, std::string field, int number, Color color,
                              std::string nameField, std::string otherNameField, Color nameColor) {
    Entry e = Line(type, std::move(field), number, true, color, std::move(nameField), nameColor);
    e.otherNameField = std::move(otherNameField);
    Push(std::move(e));
}

void CombatLog::AddText(TextType type, std::string field) {
    Push(Line(type, std::move(field), 0, false, Color::Gray, {}, Color::Red));
}

// In an empty log this line is still preceded by the header, since it is not marked as one itself.
void CombatLog::AddTurnLine(int turnNumber) {
    Entry e;
    e.turnLine = true;
    e.number = turnNumber;
    Push(std::move(e));
}

// Writes to the list directly because it runs inside Push, where the appending flag would make a
// nested Push return at once. The header is therefore not forwarded.
void CombatLog::AddFirstText() {
    Entry e;
    e.header = true;
    e.number = turn ? *turn : 0;
    entries_.push_back(std::move(e));
    while (entries_.size() > NumberOfEntriesToStore && !entries_.empty()) entries_.pop_front();
    ++revision_;
}

std::string CombatLog::RebuildLog() const {
    const size_t n = entries_.size();
    // The comparison keeps the unsigned subtraction from wrapping when few entries exist. With 60
    // entries and a limit of 50, output would start at index 10.
    const size_t from = n > NumberOfEntriesToShow ? n - NumberOfEntriesToShow : 0;
    std::string out;
    for (size_t i = from; i < n; ++i) {
        out += Text(entries_[i]);
        out += '\n';
    }
    return out;
}

std::string CombatLog::ColorString(Color color) {
    switch (color) {
        case Color::Green:
            return "#22af4b";
        case Color::Yellow:
            return "#fee851";
        case Color::Blue:
            return "#0f89ca";
        case Color::Red:
            return "#ee2524";
        case Color::Orange:
            return "#ee573d";
        case Color::Brown:
            return "#bd7e3f";
        case Color::Gray:
            return "#eeeefe";
        case Color::Purple:
            return "#E884DC";
    }
    return "white";
}

std::string CombatLog::ColorPlaceholder(Color color, const std::string& placeholder,
                                        std::string text) {
    // An empty placeholder matches at every position, and as the text grows by as much as the
    // search advances, the loop would never end.
    if (placeholder.empty()) return text;
    const std::string open = "<color=" + ColorString(color) + "><b>", close = "</b></color>";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + open.size() + placeholder.size() + close.size())) {
        // The closing part goes in first, because inserting at the front would shift the
        // placeholder. The search then resumes behind the whole wrapped piece: for %1 in red at
        // position 0 that is 18 + 2 + 12 = 32, so the same placeholder is not found again.
        text.insert(at + placeholder.size(), close);
        text.insert(at, open);
    }
    return text;
}

std::string CombatLog::ColorPlural(Color color, const std::string& field, int amount) {
    return i18n::GetPlurals(field).Get(amount, "G", "<color=" + ColorString(color) + "><b>",
                                       "</b></color>");
}

std::string CombatLog::Text(const Entry& e) {
    if (e.header || e.turnLine) {
        std::string line = "\n<align=center><b><size=+4>" +
                           ColorPlural(Color::Purple, "combat_log_new_turn", e.number) +
                           "</size></b></align>";
        if (e.turnLine) return line;
        // Only the header gets this second line: turn 0 or 1 announces a beginning, turn 7 a
        // continuation.
        return line + "\n" +
               (e.number < 2 ? i18n::GetByProperty("combat_log_vigrun_begins")
                             : i18n::GetByProperty("combat_log_vigrun_continues"));
    }
    if (e.field.empty()) return e.text;
    std::string text =
        e.plural ? ColorPlural(e.color, e.field, e.number) : i18n::GetByProperty(e.field);
    if (e.nameField.empty()) return text;
    // Colouring looks for the placeholders themselves, so it must run before Replace puts the
    // names in.
    text = ColorPlaceholder(e.nameColor, "%1", std::move(text));
    if (e.otherNameField.empty())
        return i18n::Replace(std::move(text), i18n::GetByProperty(e.nameField));
    return i18n::Replace(ColorPlaceholder(e.nameColor, "%2", std::move(text)),
                         std::vector<std::string>{i18n::GetByProperty(e.nameField),
                                                  i18n::GetByProperty(e.otherNameField)});
}

}  // namespace grusk
