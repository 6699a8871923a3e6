// The account code: the published Hashids algorithm, which writes a list of numbers as a
// short text of an alphabet, scrambled by a salt. The support side decodes account codes
// with the same salt and alphabet, so every step follows the published one exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grusk {

class Hashids {
  public:
    /// The account code's alphabet: the capital letters but I and O, then the digits.
    static constexpr std::string_view DEFAULT_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789";
    static constexpr std::string_view DEFAULT_SEPS = "GRUSKgruskGRUSK";
    static constexpr std::size_t MIN_ALPHABET_LENGTH = 16;
    static constexpr double SEP_DIV = 3.5;
    static constexpr double GUARD_DIV = 12.0;

    /// Repeated alphabet characters are dropped; an alphabet of fewer than
    /// MIN_ALPHABET_LENGTH characters (or a blank one) throws std::invalid_argument.
    explicit Hashids(std::string salt = {}, std::size_t minHashLength = 0,
                     std::string_view alphabet = DEFAULT_ALPHABET,
                     std::string_view seps = DEFAULT_SEPS);

    /// The code of `numbers`; empty for an empty list or a negative number.
    std::string Encode(const std::vector<std::int64_t>& numbers) const;
    /// The numbers of a code made with the same settings; empty for a code it did not make.
    std::vector<std::int64_t> Decode(std::string_view hash) const;

  private:
    static void ConsistentShuffle(std::string& alphabet, std::string_view salt);
    static std::string Hash(std::int64_t input, std::string_view alphabet);
    static std::optional<std::int64_t> Unhash(std::string_view input, std::string_view alphabet);

    std::string alphabet_, salt_, seps_, guards_;
    std::size_t minHashLength_ = 0;
};

}  // namespace grusk
