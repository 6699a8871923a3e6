// A text that depends on a number: up to six grammatical forms, as a translation file gives
// them. The selected language's plural rules pick the form; every "%n" in it becomes the
// number, formatted in the current culture.
#pragma once

#include <string>

namespace grusk {

class Plurals final {
  public:
    std::string zero, one, two, few, many, other;

    /// The form for `value` under the selected language's rules, "%n" replaced by the value
    /// formatted with `format` ("G", "n0", "n1").
    std::string Get(int value, const std::string& format = "G") const;
    /// As above, with "%n" replaced by prefix + number + suffix (for colour or bold tags).
    std::string Get(int value, const std::string& format, const std::string& prefix,
                    const std::string& suffix) const;
    std::string Get(float value, const std::string& format = "G") const;
    /// For counts that may exceed an int.
    std::string Get(long long value, const std::string& format = "G") const;
    /// True when the general form is filled.
    bool IsValid() const { return !other.empty(); }

    bool operator==(const Plurals&) const = default;
};

}  // namespace grusk
