// gzip compression (RFC 1952) of byte strings, for the cloud-save payload. Decompression
// stops at a size cap, so a small hostile reply cannot inflate into gigabytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Gzip final {
  public:
    static constexpr std::size_t kDefaultMaxOutput = 64u << 20;

    /// One gzip member holding `bytes`; none only when zlib fails (out of memory).
    static std::optional<std::string> Compress(std::string_view bytes);
    /// The bytes of every gzip member in `data`, one after the other. None when the data is
    /// not gzip, is cut short or corrupt, or would grow beyond `maxOutput` bytes.
    static std::optional<std::string> Decompress(std::string_view data,
                                                 std::size_t maxOutput = kDefaultMaxOutput);
};

}  // namespace eng
