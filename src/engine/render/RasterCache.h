// SVG pictures rasterised once and kept on disk, so a later start reads the pixels back
// instead of rasterising again (the board's background alone takes longer to rasterise
// than the rest of its first frame). An entry is named by a hash of the document's bytes
// and the asked size, so an edited picture never comes back stale. Files are plain RGBA
// with a small header (unpacking compressed ones took longer than reading them); a file that is
// short, damaged or of another size is ignored and written again. Losing the folder costs only
// time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class RasterCache final {
  public:
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The picture of `svg` at `width` x `height` (0 keeps the document's own size or
    /// aspect): from the folder when it holds it, otherwise rasterised and stored.
    Image Rasterise(const std::vector<uint8_t>& svg, int width, int height,
                    std::string* error = nullptr);

    /// An entry the folder holds, found by its header alone.
    struct Entry {
        std::filesystem::path file;
        int width = 0, height = 0;
    };
    /// The entry of `svg` at `width` x `height` (0 as for Rasterise) when the folder holds a
    /// sound one; its pixels are read only by ReadEntry, when they are needed.
    std::optional<Entry> Find(const std::vector<uint8_t>& svg, int width, int height) const;
    /// The pixels of an entry Find gave; empty when it has gone or been damaged since.
    static Image ReadEntry(const Entry& entry) {
        return Read(entry.file, entry.width, entry.height);
    }

    /// The file an entry of `svg` at that size lives in.
    std::filesystem::path EntryFile(const std::vector<uint8_t>& svg, int width, int height) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    static Image Read(const std::filesystem::path& file, int width, int height);
    void Write(const std::filesystem::path& file, const Image& img);

    std::filesystem::path folder_;
    bool folderMade_ = false;
};

}  // namespace eng
