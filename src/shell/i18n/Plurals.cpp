/*
 * Forwards each call to the rules of the selected language, passing this record along. The rules
 * are looked up anew on every call and nothing is cached here, so one record follows a language
 * switch without being touched.
 */
#include "shell/i18n/Plurals.h"

#include "shell/i18n/PluralRules.h"
#include "shell/i18n/i18n.h"

namespace grusk {

std::string Plurals::Get(int value, const std::string& format) const {
    return i18n::SelectedPluralRules().Get(*this, value, format);
}

std::string Plurals::Get(int value, const std::string& format, const std::string& prefix,
                         const std::string& suffix) const {
    return i18n::SelectedPluralRules().Get(*this, value, format, prefix, suffix);
}

std::string Plurals::Get(long long value, const std::string& format) const {
    return i18n::SelectedPluralRules().Get(*this, value, format);
}

std::string Plurals::Get(float value, const std::string& format) const {
    return i18n::SelectedPluralRules().Get(*this, value, format);
}

}  // namespace grusk
