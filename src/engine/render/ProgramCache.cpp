/*
 * Saves linked GL programs as driver binaries and loads them back. FileFor comes first: its first
 * call asks for the folder and reads the driver's formats and name, and the path it gives is what
 * Load and Store work on. Load accepts a file only if Parse finds it whole and its format is among
 * those FileFor collected, so without that call it refuses each file. Store goes the other way,
 * from the driver through Serialize to disk.
 */
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/core/FileSystem.h"
#include "engine/render/FrameRecord.h"

namespace eng {
namespace {

// A file: magic, version, the binary's format, its size, a hash of it, then the binary. The
// numbers are the machine's own: the folder holds one machine's driver binaries only.
constexpr std::array<char, 4> kProgramMagic = {'G', 'R', 'P', 'B'};
constexpr uint32_t kProgramVersion = 1;
// Copied to and from the file as raw memory, 24 bytes with the hash at offset 16. A change to the
// fields or their order needs a new kProgramVersion, or old files would be misread.
struct ProgramHeader {
    char magic[4];
    uint32_t version, format, size;
    uint64_t hash;
};
// The driver's own binary of one program is kilobytes; anything near this is not one.
constexpr uint32_t kMostProgramBytes = 16u << 20;

std::string DriverString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

}  // namespace

std::optional<ProgramCache::Binary> ProgramCache::Parse(const std::vector<uint8_t>& file) {
    ProgramHeader h{};
    // Must precede the size comparison below, where the unsigned subtraction would wrap for a file
    // shorter than the header.
    if (file.size() < sizeof h) return std::nullopt;
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.magic, kProgramMagic.data(), kProgramMagic.size()) != 0 ||
        h.version != kProgramVersion || h.size == 0 || h.size > kMostProgramBytes ||
        file.size() - sizeof h != h.size)
        return std::nullopt;
    Binary b;
    b.format = h.format;
    b.bytes.assign(file.begin() + sizeof h, file.end());
    // The size check catches a cut file; the hash catches bytes changed in place.
    if (FrameRecord::Hash(b.bytes.data(), b.bytes.size()) != h.hash) return std::nullopt;
    return b;
}

std::string ProgramCache::Serialize(const Binary& binary) {
    ProgramHeader h{};
    std::memcpy(h.magic, kProgramMagic.data(), kProgramMagic.size());
    h.version = kProgramVersion;
    h.format = binary.format;
    // Store caps the length at 16 MiB before it gets here, so the cast loses nothing. An empty
    // binary yields a bare header, which Parse rejects.
    h.size = static_cast<uint32_t>(binary.bytes.size());
    h.hash = FrameRecord::Hash(binary.bytes.data(), binary.bytes.size());
    std::string out(sizeof h + binary.bytes.size(), '\0');
    std::memcpy(out.data(), &h, sizeof h);
    if (!binary.bytes.empty())
        std::memcpy(out.data() + sizeof h, binary.bytes.data(), binary.bytes.size());
    return out;
}

std::filesystem::path ProgramCache::FileFor(std::string_view vertex, std::string_view fragment) {
    // The folder and driver are asked once, whatever the answer. If no formats are found, formats_
    // stays empty and later calls return an empty path as well.
    if (!asked_) {
        asked_ = true;
        if (folderOf_) folder_ = folderOf_();
        GLint count = 0;
        // Without GL 4.1 or the extension this query would raise a GL error, so count stays 0
        // instead.
        if (!folder_.empty() &&
            (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")))
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
        if (count > 0) {
            std::vector<GLint> formats(static_cast<size_t>(count));
            glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
            formats_.assign(formats.begin(), formats.end());
            driver_ = DriverString(GL_VENDOR) + '\n' + DriverString(GL_RENDERER) + '\n' +
                      DriverString(GL_VERSION) + '\n' + DriverString(GL_SHADING_LANGUAGE_VERSION);
        }
    }
    if (formats_.empty()) return {};
    // The driver's strings go into the file name, so a driver update looks for new files rather
    // than the old driver's.
    uint64_t h = FrameRecord::Hash(driver_.data(), driver_.size());
    h = FrameRecord::Hash(vertex.data(), vertex.size(), h);
    // Separates the sources, so "ab" with "c" does not feed in the same bytes as "a" with "bc".
    h = FrameRecord::Hash("\n", 1, h);
    h = FrameRecord::Hash(fragment.data(), fragment.size(), h);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return folder_ / name;
}

bool ProgramCache::Load(uint32_t program, const std::filesystem::path& file) const {
    const auto bytes = FileSystem::ReadBinary(file);  // none, silently, while it is missing
    const auto binary = bytes ? Parse(*bytes) : std::nullopt;
    // A format the driver does not name would only raise a GL error.
    if (!binary || std::find(formats_.begin(), formats_.end(), binary->format) == formats_.end())
        return false;
    glProgramBinary(program, binary->format, binary->bytes.data(),
                    static_cast<GLsizei>(binary->bytes.size()));
    GLint linked = 0;
    // The driver may turn down a binary even in a format it lists; the link status is what tells.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

void ProgramCache::Store(uint32_t program, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The same limit as in Parse, so no file is written that would be refused for its size.
    if (length <= 0 || static_cast<uint32_t>(length) > kMostProgramBytes) return;
    Binary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // Drops the unused tail when the driver writes less than it announced, so size and hash cover
    // real bytes alone.
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    // A failure leaves the flag false, so the next Store tries again.
    if (!folderMade_) folderMade_ = FileSystem::MakeDirectories(file.parent_path());
    if (folderMade_) FileSystem::WriteAtomicSoon(file, Serialize(binary));
}

}  // namespace eng
