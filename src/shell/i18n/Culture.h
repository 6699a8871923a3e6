// The number formatting of one culture, as texts show numbers: "G" (plain, shortest form),
// "n0" and "n1" (digit groups with no or one decimal). The game uses only two cultures:
// "en-US" for every language, and "tr-TR" for Turkish, which swaps the decimal and group
// separators. Formatting never reads the C locale, so the host's settings cannot leak in.
#pragma once

#include <string>
#include <string_view>

namespace grusk {

class Culture final {
  public:
    /// The culture of that name; anything but "tr-TR" formats as "en-US".
    static Culture ByName(std::string_view name);
    static Culture EnUS() { return ByName("en-US"); }

    const std::string& name() const { return name_; }
    char decimalSeparator() const { return decimal_; }
    char groupSeparator() const { return group_; }

    /// `format` is "G" (or empty), "n" followed by the number of decimals ("n0", "n1"), or
    /// "N..." likewise; an unknown format falls back to "G".
    std::string Format(long long value, std::string_view format) const;
    std::string Format(double value, std::string_view format) const;

    bool operator==(const Culture& other) const { return name_ == other.name_; }

  private:
    Culture(std::string name, char decimal, char group)
        : name_(std::move(name)), decimal_(decimal), group_(group) {}
    std::string Grouped(std::string digits) const;

    std::string name_;
    char decimal_;
    char group_;
};

}  // namespace grusk
