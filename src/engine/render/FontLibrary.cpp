/*
 * Finds font files through fontconfig, opens each one once and groups the faces into sets by
 * script style or family name. Public lookups first wait for the worker of OpenDefaultSoon, then
 * go down through StyleSet or FamilySet to Match for each family and cut, and from there to
 * OpenFile. Faces, style and name sets, fallbacks and fontconfig's answers are kept, so asking
 * again is cheap. The maps have no lock: waiting in Settle is what keeps the worker and the caller
 * apart.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <algorithm>
#include <cctype>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/Log.h"

namespace eng {

// Faces are asked in order, so an earlier family wins. When the set has bold cuts, a bold request
// looks only at those and then goes to the library's fallback.
FontFace* Font::FaceFor(char32_t cp, bool wantBold) const {
    const auto& faces = wantBold && !bold.empty() ? bold : regular;
    for (const auto& f : faces)
        if (f && f->HasCodepoint(cp)) return f.get();
    return library ? library->Fallback(cp, wantBold) : nullptr;
}

FontLibrary::FontLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("FreeType does not start; texts stay empty");
        // ft_ stays null, and OpenFile then gives null for every file.
        return;
    }
    FT_Int spread = FontFace::kSpread;
    FT_Property_Set(lib, "sdf", "spread", &spread);
    ft_ = lib;
}

// The order matters: the worker must have finished before the maps are emptied, and the faces must
// close before FreeType, which they need for closing. Fonts handed out have to be let go of before
// the library, since each points back to it.
FontLibrary::~FontLibrary() {
    Settle();
    fallback_.clear();
    sets_.clear();
    faces_.clear();
    if (ft_) FT_Done_FreeType(static_cast<FT_Library>(ft_));
}

std::shared_ptr<FontFace> FontLibrary::OpenFile(const std::string& file, int index) {
    // One file can hold several faces, so the index is part of the key, as in "/fonts/a.ttc#2".
    const std::string key = file + "#" + std::to_string(index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    auto face =
        ft_ ? FontFace::Open(static_cast<FT_Library>(ft_), file, index, atlas_, CacheFolder())
            : nullptr;
    // A null face is stored too, so a file that does not open is tried and logged once.
    faces_.emplace(key, face);
    return face;
}

const std::filesystem::path& FontLibrary::CacheFolder() {
    if (!cacheFolderAsked_) {
        // Marked before the call, so the folder is asked for once even if the answer is an empty
        // path. The remembered matches load here as well, which is why Match calls this before it
        // searches them.
        cacheFolderAsked_ = true;
        if (cacheFolder_) cacheFolderPath_ = cacheFolder_();
        if (!cacheFolderPath_.empty()) matches_.Load(cacheFolderPath_ / "font-matches.txt");
    }
    return cacheFolderPath_;
}

void FontLibrary::OpenDefaultSoon() {
    Settle();
    if (sets_.count("western")) return;
    CacheFolder();
    // Until the next call of a public function nothing else touches the library: those wait
    // for the worker first (Settle).
    opening_ = std::async(std::launch::async, [this] { StyleSet("western"); });
}

void FontLibrary::SaveCache() {
    Settle();
    for (auto& [key, face] : faces_)
        if (face) face->SaveCache();
    matches_.Save();
}

std::shared_ptr<FontFace> FontLibrary::Match(const std::string& family, std::string_view lang,
                                             bool bold) {
    // fontconfig's answer of an earlier start, while its state is the same, spares starting
    // fontconfig at all.
    CacheFolder();
    const std::string key = FontMatchCache::Key(family, lang, bold);
    if (const FontMatchCache::Answer* known = matches_.Find(key)) {
        std::error_code ec;
        // The remembered file may be gone or may no longer open; fontconfig is then asked afresh.
        if (std::filesystem::is_regular_file(known->file, ec))
            if (auto face = OpenFile(known->file, known->index)) return face;
    }
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    // The pattern takes its own copy of the string, so the temporary only has to last for the
    // call.
    if (!lang.empty())
        FcPatternAddString(pat, FC_LANG,
                           reinterpret_cast<const FcChar8*>(std::string(lang).c_str()));
    // FcFontMatch expects both substitutions to have been made on the pattern, the configuration's
    // before the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // This gives the nearest installed font, which may belong to another family, so the warning
    // below is not a test that the family itself is installed.
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    std::shared_ptr<FontFace> face;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = OpenFile(reinterpret_cast<const char*>(file), index);
            // The file name belongs to match, so it is copied before match is destroyed.
            if (face) matches_.Remember(key, {reinterpret_cast<const char*>(file), index});
        }
        FcPatternDestroy(match);
    }
    if (!face)
        Log::Once("font:" + family, LogLevel::Warning, "No font found for \"" + family + "\"");
    return face;
}

std::string FontLibrary::StyleForLanguage(std::string_view code) {
    std::string c(code);
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Both spellings come out alike: "zh_TW" becomes "zh-tw" and gives "chinese_traditional".
    std::replace(c.begin(), c.end(), '_', '-');
    if (c == "ja" || c.rfind("ja-", 0) == 0) return "japanese";
    if (c == "ko" || c.rfind("ko-", 0) == 0) return "korean";
    // Tested before the general "zh-" prefix below, which would take these codes as simplified.
    if (c == "zh-tw" || c == "zh-hk" || c == "zh-hant" || c.rfind("zh-hant", 0) == 0)
        return "chinese_traditional";
    if (c == "zh" || c.rfind("zh-", 0) == 0) return "chinese_simplified";
    if (c == "vi" || c.rfind("vi-", 0) == 0) return "vietnamese";
    if (c == "pl" || c == "tr" || c.rfind("pl-", 0) == 0 || c.rfind("tr-", 0) == 0) return "polish";
    return "western";
}

std::shared_ptr<Font> FontLibrary::ForLanguage(std::string_view code) {
    Settle();
    return StyleSet(StyleForLanguage(code));
}

// Runs on the worker too, so neither this nor anything it calls may call Settle: the worker would
// wait for itself.
std::shared_ptr<Font> FontLibrary::StyleSet(std::string_view style) {
    struct Row {
        const char* style;
        std::vector<std::string> families;
        const char* lang;
    };
    static const Row rows[] = {
        {"western", {"DejaVu Sans", "Noto Sans"}, "en"},
        {"polish", {"DejaVu Sans", "Noto Sans"}, "pl"},
        {"vietnamese", {"DejaVu Sans", "Noto Sans"}, "vi"},
        {"japanese", {"Noto Sans CJK JP", "DejaVu Sans"}, "ja"},
        {"korean", {"Noto Sans CJK KR", "DejaVu Sans"}, "ko"},
        {"chinese_simplified", {"Noto Sans CJK SC", "DejaVu Sans"}, "zh-cn"},
        {"chinese_traditional", {"Noto Sans CJK TC", "DejaVu Sans"}, "zh-tw"},
    };
    // An unknown style keeps this row, and its set is stored under the row's name, so it shares
    // the western set.
    const Row* row = &rows[0];
    for (const Row& r : rows)
        if (style == r.style) row = &r;
    if (auto it = sets_.find(row->style); it != sets_.end()) return it->second;
    auto font = FamilySet(row->families, row->lang);
    font->name = row->style;
    sets_.emplace(row->style, font);
    return font;
}

// A family without a regular face is left out, and a missing bold face is replaced by the regular
// one, so both lists stay equally long and in the same order. The set is not stored here; that is
// up to the caller.
std::shared_ptr<Font> FontLibrary::FamilySet(const std::vector<std::string>& families,
                                             std::string_view lang) {
    auto font = std::make_shared<Font>();
    font->library = this;
    for (const std::string& fam : families) {
        auto r = Match(fam, lang, false);
        if (!r) continue;
        auto b = Match(fam, lang, true);
        font->regular.push_back(r);
        font->bold.push_back(b ? b : r);
        if (font->name.empty()) font->name = fam;
    }
    return font;
}

std::shared_ptr<Font> FontLibrary::ByName(std::string_view name) {
    static constexpr std::string_view kStyles[] = {"western",
                                                   "polish",
                                                   "vietnamese",
                                                   "japanese",
                                                   "korean",
                                                   "chinese_simplified",
                                                   "chinese_traditional"};
    Settle();
    if (name.empty()) return StyleSet("western");
    for (std::string_view s : kStyles)
        if (s == name) return StyleSet(name);
    // The prefix keeps family names apart from the style names in the same map.
    const std::string key = "family:" + std::string(name);
    if (auto it = sets_.find(key); it != sets_.end()) return it->second;
    auto font = FamilySet({std::string(name), "DejaVu Sans"}, {});
    // The western set is then stored under this name as well, so the failed search is not
    // repeated.
    if (font->regular.empty()) font = StyleSet("western");
    sets_.emplace(key, font);
    return font;
}

FontFace* FontLibrary::Fallback(char32_t cp, bool bold) {
    Settle();
    // The lowest bit holds the cut: 'A' (0x41) gives 0x82 for regular and 0x83 for bold.
    const uint64_t key = (static_cast<uint64_t>(cp) << 1) | (bold ? 1u : 0u);
    if (auto it = fallback_.find(key); it != fallback_.end()) return it->second.get();
    std::shared_ptr<FontFace> face;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, static_cast<FcChar32>(cp));
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            auto f = OpenFile(reinterpret_cast<const char*>(file), index);
            // The nearest font may still lack the character, so the face itself is asked.
            if (f && f->HasCodepoint(cp)) face = f;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    // Null is kept too, so a character that no font has costs one search. The map shares ownership
    // of the face, which keeps the returned pointer good.
    fallback_.emplace(key, face);
    return face.get();
}

}  // namespace eng
