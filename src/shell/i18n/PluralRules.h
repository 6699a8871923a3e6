// How a language picks the form of a plural text for a number. One subclass per family of
// languages; they hold no data, so the language switch simply makes a new one. Each rule
// first chooses a form, then puts the formatted number wherever the form says "%n".
#pragma once

#include <memory>
#include <string>

#include "shell/i18n/Plurals.h"

namespace grusk {

class PluralRules {
  public:
    enum class Form { Zero, One, Two, Few, Many, Other };

    virtual ~PluralRules() = default;

    /// The chosen form with "%n" replaced by `value` formatted with `format`.
    std::string Get(const Plurals& plurals, int value, const std::string& format) const;
    /// The same form as the plain integer call; "%n" becomes prefix + number + suffix.
    std::string Get(const Plurals& plurals, int value, const std::string& format,
                    const std::string& prefix, const std::string& suffix) const;
    std::string Get(const Plurals& plurals, float value, const std::string& format) const;
    /// Counts that may exceed an int (elapsed times from outside clocks).
    std::string Get(const Plurals& plurals, long long value, const std::string& format) const;

    /// Which form the rule takes for an integer / a float.
    virtual Form Choose(const Plurals& plurals, long long n) const = 0;
    virtual Form Choose(const Plurals& plurals, float x) const = 0;

    /// The text of a form; an empty text when the form is missing.
    static const std::string& FormText(const Plurals& plurals, Form form);

  protected:
    PluralRules() = default;
};

/// A new rule object by class name ("PluralDefault", "PluralRussian", ...); null if unknown.
std::unique_ptr<PluralRules> MakePluralRules(const std::string& className);

}  // namespace grusk
