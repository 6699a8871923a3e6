// Linked GL programs kept between starts in the cache folder, as the driver's own binaries
// (program binaries, core since GL 4.1). Mesa makes its whole library of built-in functions,
// megabytes and milliseconds, at the first compile of a process, even when its own shader
// cache knows the program; a start that finds its programs here compiles none. A file that is
// damaged, or that the driver no longer takes (another version of it), is compiled anew and
// replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ProgramCache final {
  public:
    /// `folder` names the folder (empty: nothing is kept); asked when first needed.
    explicit ProgramCache(std::function<std::filesystem::path()> folder)
        : folderOf_(std::move(folder)) {}

    /// The file that keeps the program of these sources as the current context's driver
    /// links it; empty when programs are not kept (no folder, or a driver that gives no
    /// binaries). Needs a current context.
    std::filesystem::path FileFor(std::string_view vertex, std::string_view fragment);
    /// Gives `program` (made, nothing attached) the binary kept in `file`; true when the
    /// program is linked after it.
    bool Load(uint32_t program, const std::filesystem::path& file) const;
    /// Keeps the binary of the linked `program` in `file` (written on the file worker).
    void Store(uint32_t program, const std::filesystem::path& file);

    /// A driver's binary of one program and the format it named.
    struct Binary {
        uint32_t format = 0;
        std::vector<uint8_t> bytes;
    };
    /// The binary a file holds; none unless the file is whole and sound.
    static std::optional<Binary> Parse(const std::vector<uint8_t>& file);
    /// The file's bytes for a binary.
    static std::string Serialize(const Binary& binary);

  private:
    std::function<std::filesystem::path()> folderOf_;
    std::filesystem::path folder_;
    std::string driver_;             // what names the driver: vendor, renderer, version
    std::vector<uint32_t> formats_;  // the binary formats it takes
    bool asked_ = false, folderMade_ = false;
};

}  // namespace eng
