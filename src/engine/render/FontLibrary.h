// Finds installed fonts through fontconfig and hands out font sets per script and per
// language code, all sharing one glyph atlas. Scripts: "western" (Latin with Cyrillic,
// DejaVu Sans), "vietnamese", "polish", "japanese", "korean", "chinese_simplified",
// "chinese_traditional" (Noto Sans CJK). Nothing is looked up before the first text, unless
// the default set is asked for ahead (OpenDefaultSoon).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/FontMatchCache.h"
#include "engine/render/GlyphAtlas.h"

namespace eng {

class FontLibrary final {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font set of a script style (list above); "western" for an unknown style.
    std::shared_ptr<Font> ForStyle(std::string_view style) {
        Settle();
        return StyleSet(style);
    }
    /// The font set for a language code such as "en", "ru", "ja", "zh-TW", "pt-BR".
    std::shared_ptr<Font> ForLanguage(std::string_view code);
    /// The script style a language code uses.
    static std::string StyleForLanguage(std::string_view code);
    /// A set of the given fontconfig family names, first first (e.g. {"DejaVu Sans"}).
    std::shared_ptr<Font> FromFamilies(const std::vector<std::string>& families,
                                       std::string_view lang = {}) {
        Settle();
        return FamilySet(families, lang);
    }
    /// By name: a script style from the list above, else a fontconfig family name (with
    /// the western set behind it for missing characters); empty gives the default.
    std::shared_ptr<Font> ByName(std::string_view name);
    /// The default set: western.
    std::shared_ptr<Font> Default() { return ForStyle("western"); }

    /// Any installed face that has `cp`, or null.
    FontFace* Fallback(char32_t cp, bool bold);
    GlyphAtlas& atlas() {
        Settle();
        return atlas_;
    }

    /// Where glyphs are kept between starts (asked when the first face opens, so a start
    /// that shows no text makes no folder); none keeps them only in memory.
    void SetCacheFolder(std::function<std::filesystem::path()> folder) {
        Settle();
        cacheFolder_ = std::move(folder);
    }
    /// Opens the default set on a worker thread while the caller goes on with what needs
    /// no text (the rest of a start: the first scene's objects); the library's next use
    /// waits for it. The cache folder is asked first, on the calling thread.
    void OpenDefaultSoon();
    /// Writes the glyphs drawn since the faces opened and fontconfig's new answers, for the
    /// next start.
    void SaveCache();

  private:
    /// Waits for the default set OpenDefaultSoon opens, if it was asked for.
    void Settle() {
        if (opening_.valid()) opening_.get();
    }
    std::shared_ptr<Font> StyleSet(std::string_view style);
    std::shared_ptr<Font> FamilySet(const std::vector<std::string>& families,
                                    std::string_view lang);
    std::shared_ptr<FontFace> Match(const std::string& family, std::string_view lang, bool bold);
    std::shared_ptr<FontFace> OpenFile(const std::string& file, int index);
    const std::filesystem::path& CacheFolder();

    void* ft_ = nullptr;
    std::function<std::filesystem::path()> cacheFolder_;
    bool cacheFolderAsked_ = false;
    std::filesystem::path cacheFolderPath_;
    FontMatchCache matches_;
    GlyphAtlas atlas_;
    std::map<std::string, std::shared_ptr<FontFace>> faces_;  // by file#index
    std::map<std::string, std::shared_ptr<Font>, std::less<>> sets_;
    std::unordered_map<uint64_t, std::shared_ptr<FontFace>> fallback_;
    std::future<void> opening_;  // OpenDefaultSoon's worker, until the next use
};

}  // namespace eng
