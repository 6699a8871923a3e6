/*
 * Turns resource paths into shared textures and sprites. A request is clamped and made into a key
 * of path and size; on a miss the file is found, read or looked up in the raster folder, and
 * stored under that key. Pictures asked for as packed go to the atlas when they fit a page, and
 * otherwise into the same map as the rest. Failures are stored too, as the placeholder, so a lost
 * file is not searched for again until its entry is removed.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The length test comes first, since the subtraction would wrap for a shorter string. Case counts:
// a name ending in ".SVG" is not taken for an SVG.
bool HasSuffix(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string DefaultResolve(std::string_view path) {
#ifdef GRUSK_RESOURCE_DIR
    // Joining with an absolute path yields that path alone, so absolute paths bypass the resource
    // folder.
    return (std::filesystem::path(GRUSK_RESOURCE_DIR) / std::string(path)).string();
#else
    return std::string(path);
#endif
}

// Reads a picture's pixels again: the raster entry first, else the document rasterised anew
// (and its entry written again when there is a folder for it).
PixelSource PicturePixels(std::string file, bool isSvg, int width, int height,
                          std::optional<RasterCache::Entry> entry,
                          std::filesystem::path rasterFolder) {
    // Captures copies and nothing of the cache, so a texture can still get its pixels after the
    // cache is destroyed.
    return [file = std::move(file), isSvg, width, height, entry = std::move(entry),
            rasterFolder = std::move(rasterFolder)] {
        // An entry that can no longer be read is not an error: the original document is tried
        // next.
        if (entry)
            if (Image img = RasterCache::ReadEntry(*entry); !img.empty()) return img;
        std::string error;
        Image img;
        if (!isSvg) {
            img = Image::Load(file, &error);
        } else if (rasterFolder.empty()) {
            img = Image::LoadSvg(file, width, height, &error);
        } else if (auto bytes = FileSystem::ReadBinary(file)) {
            img = RasterCache(rasterFolder).Rasterise(*bytes, width, height, &error);
        } else {
            error = "cannot read the file";
        }
        if (img.empty())
            Log::Error("Cannot read the picture \"" + file + "\" again: " + error +
                       "; drawing it empty");
        // An empty image is passed on after the log line, and Texture::Bind then uploads clear
        // pixels of the expected size.
        return img;
    };
}

}  // namespace

TextureCache::TextureCache(Resolver resolver)
    : resolver_(resolver ? std::move(resolver) : Resolver(DefaultResolve)) {}

std::shared_ptr<Texture> TextureCache::placeholder() {
    if (!placeholder_) {
        placeholder_ = std::make_shared<Texture>(Image::Placeholder(16), "placeholder",
                                                 TextureFilter::Nearest);
        placeholder_->MarkPlaceholder();
    }
    return placeholder_;
}

// Returns an empty string when no file is found, and `isSvg` may then be left as it was, so
// callers should start it at false. The finder's answer is taken without checking that the file
// exists.
std::string TextureCache::ResolveFile(std::string_view resourcePath, bool& isSvg) const {
    std::error_code ec;
    if (finder_)
        if (std::optional<std::string> f = finder_(resourcePath)) {
            isSvg = HasSuffix(*f, ".svg");
            return *f;
        }
    // Whatever follows the last dot of the file name counts as an extension: "Slime.v2" is looked
    // up as it stands and no endings are tried.
    const bool hasExt = !std::filesystem::path(std::string(resourcePath)).extension().empty();
    if (hasExt) {
        std::string f = resolver_(resourcePath);
        isSvg = HasSuffix(f, ".svg");
        return std::filesystem::is_regular_file(f, ec) ? f : std::string();
    }
    // The order decides when several files share a name: with both "Slime.png" and "Slime.svg"
    // present, the PNG wins.
    for (const char* ext : {".png", ".svg", ".jpg"}) {
        std::string f = resolver_(std::string(resourcePath) + ext);
        if (std::filesystem::is_regular_file(f, ec)) {
            isSvg = std::string_view(ext) == ".svg";
            return f;
        }
    }
    return {};
}

std::shared_ptr<Texture> TextureCache::Load(std::string_view resourcePath) {
    return LoadSvg(resourcePath, 0, 0);
}

// Ends in one of three states: pixels in `image`, only a raster entry with its size, or `found`
// false after logging. Callers must check `found` before using the size.
TextureCache::Picture TextureCache::FindPicture(std::string_view resourcePath, int width,
                                                int height) {
    Picture out;
    out.file = ResolveFile(resourcePath, out.isSvg);
    std::string error = "file not found";
    // The folder is asked for once. An empty answer clears the source too, so later SVGs skip the
    // question and are rasterised directly.
    if (out.isSvg && rasterFolder_ && !rasters_) {
        std::filesystem::path folder = rasterFolder_();
        if (folder.empty())
            rasterFolder_ = nullptr;
        else
            rasters_.emplace(std::move(folder));
    }
    std::optional<RasterCache::Entry> entry;
    if (!out.file.empty() && out.isSvg && rasters_) {
        if (auto bytes = FileSystem::ReadBinary(out.file)) {
            // Entries are looked up by the document's bytes and the size, so the SVG is read even
            // on a hit; what a hit saves is the rasterising. `image` then stays empty.
            entry = rasters_->Find(*bytes, width, height);
            if (!entry) {
                out.image = rasters_->Rasterise(*bytes, width, height, &error);
                if (!out.image.empty())
                    entry = RasterCache::Entry{rasters_->EntryFile(*bytes, width, height),
                                               out.image.width(), out.image.height()};
            }
        } else {
            error = "cannot read the file";
        }
    } else if (!out.file.empty()) {
        out.image = out.isSvg ? Image::LoadSvg(out.file, width, height, &error)
                              : Image::Load(out.file, &error);
    }
    if (out.image.empty() && !entry) {
        Log::Error("Missing image \"" + std::string(resourcePath) + "\": " + error +
                   "; drawing a placeholder");
        return out;
    }
    out.found = true;
    // Past the check above, an empty image implies an entry, so `entry` can be dereferenced. The
    // real size is taken because the one asked for may be 0.
    out.width = out.image.empty() ? entry->width : out.image.width();
    out.height = out.image.empty() ? entry->height : out.image.height();
    out.again = PicturePixels(out.file, out.isSvg, width, height, entry,
                              rasters_ ? rasters_->folder() : std::filesystem::path());
    return out;
}

// ("Slime", 64, 0) gives "Slime@64x0", while ("Slime", 0, 0) gives plain "Slime", the key that
// Load and IsLoaded use.
std::string TextureCache::SizedKey(std::string_view resourcePath, int width, int height) {
    std::string key(resourcePath);
    if (width > 0 || height > 0) key += "@" + std::to_string(width) + "x" + std::to_string(height);
    return key;
}

std::shared_ptr<Texture> TextureCache::TextureOf(std::string_view resourcePath, Picture picture) {
    // The pixels are let go once uploaded and read again if ever needed; a picture found in
    // the raster folder is read only when first drawn, so one never drawn costs its size.
    if (!picture.found) return placeholder();
    if (picture.image.empty())
        return std::make_shared<Texture>(picture.width, picture.height, std::move(picture.again),
                                         std::string(resourcePath));
    return std::make_shared<Texture>(std::move(picture.image), std::string(resourcePath),
                                     TextureFilter::Linear, std::move(picture.again));
}

std::shared_ptr<Texture> TextureCache::LoadSvg(std::string_view resourcePath, int width,
                                               int height) {
    // A picture is never rasterised larger than a texture can be.
    width = std::clamp(width, 0, 4096);
    // Clamping before the key is made lets equal results share an entry: heights 5000 and 4096
    // both become 4096, and a negative one becomes 0.
    height = std::clamp(height, 0, 4096);
    std::string key = SizedKey(resourcePath, width, height);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    auto tex = TextureOf(resourcePath, FindPicture(resourcePath, width, height));
    // The placeholder is stored like a real texture, so a missing picture logs once for as long as
    // its entry stays.
    entries_.emplace(std::move(key), tex);
    return tex;
}

// Looks in the atlas, then among the textures, and only then on disk. A picture that LoadSvg
// already loaded at this size therefore keeps its own texture and is not packed.
std::shared_ptr<Sprite> TextureCache::LoadPacked(std::string_view resourcePath, int width,
                                                 int height) {
    width = std::clamp(width, 0, 4096);
    height = std::clamp(height, 0, 4096);
    std::string key = SizedKey(resourcePath, width, height);
    std::shared_ptr<Sprite> sprite = atlas_.Find(key);
    if (!sprite) {
        // One too large for a page, or missing, was given a texture of its own (or the
        // placeholder) the first time: it is found with the other textures.
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            sprite = Sprite::FromTexture(it->second);
        } else {
            Picture picture = FindPicture(resourcePath, width, height);
            if (picture.found && atlas_.Fits(picture.width, picture.height)) {
                // The atlas gets the size and the pixel source only. Pixels already read into
                // `picture.image` are dropped here.
                sprite = atlas_.Add(key, picture.width, picture.height, std::move(picture.again));
            } else {
                auto tex = TextureOf(resourcePath, std::move(picture));
                entries_.emplace(std::move(key), tex);
                sprite = Sprite::FromTexture(std::move(tex));
            }
        }
    }
    sprite->name = std::string(resourcePath);
    return sprite;
}

// Makes a new sprite on each call, though the texture below it is shared through the cache.
std::shared_ptr<Sprite> TextureCache::LoadSprite(std::string_view resourcePath,
                                                 float pixelsPerUnit) {
    auto s = Sprite::FromTexture(Load(resourcePath), pixelsPerUnit);
    s->name = std::string(resourcePath);
    return s;
}

// Knows only the key without a size: a picture loaded solely at 64 x 64, or packed, reports false,
// while a missing one that left a placeholder entry reports true.
bool TextureCache::IsLoaded(std::string_view resourcePath) const {
    return entries_.find(resourcePath) != entries_.end();
}

void TextureCache::Unload(std::string_view resourcePath) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::string_view k = it->first;
        // Takes the plain key and its sized variants: "Slime" removes "Slime" and "Slime@64x64"
        // but leaves "SlimeBig", whose next character is not '@'.
        const bool match = k == resourcePath || (k.size() > resourcePath.size() &&
                                                 k.substr(0, resourcePath.size()) == resourcePath &&
                                                 k[resourcePath.size()] == '@');
        // `k` views the key inside the entry, so it must not be used once the entry is erased.
        it = match ? entries_.erase(it) : std::next(it);
    }
}

size_t TextureCache::UnloadUnused() {
    size_t n = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries of missing pictures share the placeholder and cost nothing to redo.
        if (it->second == placeholder_ || it->second.use_count() <= 1) {
            it = entries_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

}  // namespace eng
