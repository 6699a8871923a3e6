// What every fuzz target shares: a check that stops the run with the broken property (a
// crash libFuzzer keeps as a finding), a quiet log, and a scratch folder for readers that
// read files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

#define FUZZ_CHECK(cond)                                                                         \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// For a target that reads several kinds of input: the first byte picks the kind, the rest
/// is the input. None for an empty input.
struct Selected {
    uint8_t kind = 0;
    std::string_view input;
};
inline std::optional<Selected> Select(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    return Selected{data[0], Bytes(data + 1, size - 1)};
}

/// Log lines about damaged input are expected by the thousand; they would only slow the run.
inline void QuietLog() {
    eng::Log::SetEcho(false);
}

/// A folder of this process for the readers that read files, on a memory file system when
/// there is one: the atomic writes flush to disk, which would make each input cost
/// milliseconds.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so the clean-up at exit still finds it.
    static const std::filesystem::path& folder = *[] {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path f = base / ("grusk-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        auto* kept = new std::filesystem::path(std::move(f));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return kept;
    }();
    return folder;
}

}  // namespace fuzz
