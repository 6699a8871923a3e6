/*
 * Turns a plural record and a number into the finished text. Each `Get` formats the number in the
 * current culture, lets the subclass's `Choose` pick a form from the raw value, fetches that form
 * with `FormText` and fills in the number. The factory at the end makes the rule object whose
 * `Choose` is used.
 */
#include "shell/i18n/PluralRules.h"

#include "shell/i18n/Culture.h"
#include "shell/i18n/PluralLanguages.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

// Works on its own copy, so the record's text stays as it was. The search resumes behind the
// inserted text, so a "%n" inside `with` is not replaced again. `what` must not be empty, as an
// empty text is found at every position.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// Returns a reference into `p`, so the record must outlive its use.
const std::string& PluralRules::FormText(const Plurals& p, Form form) {
    switch (form) {
        case Form::Zero:
            return p.zero;
        case Form::One:
            return p.one;
        case Form::Two:
            return p.two;
        case Form::Few:
            return p.few;
        case Form::Many:
            return p.many;
        case Form::Other:
            break;
    }
    return p.other;
}

std::string PluralRules::Get(const Plurals& p, int value, const std::string& format) const {
    return Get(p, value, format, "", "");
}

std::string PluralRules::Get(const Plurals& p, long long value, const std::string& format) const {
    const std::string number = i18n::CurrentCulture().Format(value, format);
    return ReplaceAll(FormText(p, Choose(p, value)), "%n", number);
}

std::string PluralRules::Get(const Plurals& p, int value, const std::string& format,
                             const std::string& prefix, const std::string& suffix) const {
    const std::string number = i18n::CurrentCulture().Format(static_cast<long long>(value), format);
    // The cast is needed: an int converts equally well to long long and to float, so the call to
    // `Choose` would be ambiguous without it.
    return ReplaceAll(FormText(p, Choose(p, static_cast<long long>(value))), "%n",
                      prefix + number + suffix);
}

std::string PluralRules::Get(const Plurals& p, float value, const std::string& format) const {
    const std::string number = i18n::CurrentCulture().Format(static_cast<double>(value), format);
    // The form follows the unrounded value: 1.04f takes the general form under every rule here,
    // however few decimals `format` shows.
    return ReplaceAll(FormText(p, Choose(p, value)), "%n", number);
}

// The match is exact, so a new subclass needs its own line here, and callers must handle null.
std::unique_ptr<PluralRules> MakePluralRules(const std::string& className) {
    if (className == "PluralDefault") return std::make_unique<PluralDefault>();
    if (className == "PluralChinese") return std::make_unique<PluralChinese>();
    if (className == "PluralJapanese") return std::make_unique<PluralJapanese>();
    if (className == "PluralFrench") return std::make_unique<PluralFrench>();
    if (className == "PluralHungarian") return std::make_unique<PluralHungarian>();
    if (className == "PluralCzech") return std::make_unique<PluralCzech>();
    if (className == "PluralPolish") return std::make_unique<PluralPolish>();
    if (className == "PluralRussian") return std::make_unique<PluralRussian>();
    if (className == "PluralCardinalArabic") return std::make_unique<PluralCardinalArabic>();
    return nullptr;
}

}  // namespace grusk
