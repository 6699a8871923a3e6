// Pictures loaded by resource path ("EnemiesBig/Slime"), shared between users. A path
// without an extension tries ".png" then ".svg". A missing or broken picture logs one
// line and yields the magenta/black placeholder, so a screen with a lost file still shows
// where the picture belongs. Entries are released one by one or all those no longer used
// by anyone (the large enemy portraits are dropped that way).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RasterCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache final {
  public:
    /// Maps a resource path to a file path; the default looks under the resource folder.
    using Resolver = std::function<std::string(std::string_view resourcePath)>;

    explicit TextureCache(Resolver resolver = {});

    /// Finds the file of a resource path itself (extension included); asked first, and the
    /// resolver is used when it finds nothing. The render system hangs the engine's
    /// Resources here.
    using Finder = std::function<std::optional<std::string>(std::string_view resourcePath)>;
    void SetFinder(Finder finder) { finder_ = std::move(finder); }

    /// Keeps rasterised SVGs between runs in the folder this gives, asked on the first
    /// SVG (the render system points it into the temporary cache folder). Unset: every
    /// SVG is rasterised anew.
    using FolderSource = std::function<std::filesystem::path()>;
    void SetRasterFolder(FolderSource source) {
        rasterFolder_ = std::move(source);
        rasters_.reset();
    }

    /// The texture for `resourcePath`; never null (a placeholder when it cannot load).
    std::shared_ptr<Texture> Load(std::string_view resourcePath);
    /// An SVG rasterised at the given size; cached per path and size.
    std::shared_ptr<Texture> LoadSvg(std::string_view resourcePath, int width, int height);
    /// The SVG rasterised at the given size as a sprite packed with other small pictures
    /// into a shared page (see SpriteAtlas), so sprites drawn together batch together. A
    /// picture too large for a page, or missing, gets a texture of its own as LoadSvg gives.
    /// Packed pictures stay for the cache's life: Unload does not reach them.
    std::shared_ptr<Sprite> LoadPacked(std::string_view resourcePath, int width, int height);
    const SpriteAtlas& atlas() const { return atlas_; }
    /// A sprite over the whole texture of `resourcePath`.
    std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath, float pixelsPerUnit = 100.0f);

    bool IsLoaded(std::string_view resourcePath) const;
    /// Forgets one entry; users holding it keep their copy.
    void Unload(std::string_view resourcePath);
    /// Forgets every entry that nobody but the cache holds. Returns how many went.
    size_t UnloadUnused();
    size_t size() const { return entries_.size(); }

    /// The shared placeholder texture.
    std::shared_ptr<Texture> placeholder();

  private:
    /// A picture found and read (or only found in the raster folder), and how to read it
    /// again.
    struct Picture {
        bool found = false;
        std::string file;
        bool isSvg = false;
        Image image;  // empty when only its raster entry was found
        int width = 0, height = 0;
        PixelSource again;
    };
    Picture FindPicture(std::string_view resourcePath, int width, int height);
    /// A texture of the picture's own (the placeholder when it was not found).
    std::shared_ptr<Texture> TextureOf(std::string_view resourcePath, Picture picture);
    /// An entry's key: the path, and the size asked for when there is one.
    static std::string SizedKey(std::string_view resourcePath, int width, int height);
    std::string ResolveFile(std::string_view resourcePath, bool& isSvg) const;

    Resolver resolver_;
    Finder finder_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> entries_;
    std::shared_ptr<Texture> placeholder_;
    FolderSource rasterFolder_;
    std::optional<RasterCache> rasters_;
    SpriteAtlas atlas_;
};

}  // namespace eng
