// The input of the targets that read the service's replies: the first byte picks the
// reader, the rest is the body; whether the body carries a readable result code is asked
// once, since every reply record but one must agree with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "online/ServiceReplies.h"

namespace fuzz {

struct ReplyInput {
    uint8_t kind = 0;
    std::string_view body;
    bool hasResult = false;
};

inline std::optional<ReplyInput> ReadReplyInput(const uint8_t* data, size_t size) {
    static bool quiet = (QuietLog(), true);
    (void)quiet;
    const auto selected = Select(data, size);
    if (!selected) return std::nullopt;
    return ReplyInput{selected->kind, selected->input,
                      grusk::online::ReadResult(selected->input).has_value()};
}

}  // namespace fuzz
