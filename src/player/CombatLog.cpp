#include "player/CombatLog.h"

#include <utility>

#include "shell/i18n/i18n.h"

namespace grusk {

void CombatLog::Push(Entry e) {
    entries_.push_back(std::move(e));
    while (entries_.size() > kMaxEntries) entries_.pop_front();
}

void CombatLog::AddPlural(TextType type, std::string field, int number, Color color) {
    Push({type, std::move(field), number, true, color, {}, Color::Red});
}

void CombatLog::AddPlural(TextType type, std::string field, int number, Color color,
                          std::string nameField, Color nameColor) {
    Push({type, std::move(field), number, true, color, std::move(nameField), nameColor});
}

void CombatLog::AddNamed(TextType type, std::string field, std::string nameField, Color nameColor) {
    Push({type, std::move(field), 0, false, Color::Gray, std::move(nameField), nameColor});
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
    if (placeholder.empty()) return text;
    const std::string open = "<color=" + ColorString(color) + "><b>", close = "</b></color>";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + open.size() + placeholder.size() + close.size())) {
        text.insert(at + placeholder.size(), close);
        text.insert(at, open);
    }
    return text;
}

std::string CombatLog::Text(const Entry& e) {
    std::string text =
        e.plural ? i18n::GetPlurals(e.field).Get(
                       e.number, "G", "<color=" + ColorString(e.color) + "><b>", "</b></color>")
                 : i18n::GetByProperty(e.field);
    if (e.nameField.empty()) return text;
    return i18n::Replace(ColorPlaceholder(e.nameColor, "%1", std::move(text)),
                         i18n::GetByProperty(e.nameField));
}

}  // namespace grusk
