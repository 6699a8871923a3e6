// Base64 of RFC 4648 (standard alphabet, "=" padding): the run save inside report mails and
// the cloud-save payload of the game service. Bytes travel in std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Base64 final {
  public:
    static std::string Encode(std::string_view bytes);
    /// The decoded bytes; none when `text` is not canonical Base64 (a character outside the
    /// alphabet, white space, a length that is no multiple of 4, misplaced padding, or
    /// non-zero bits in the padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace eng
