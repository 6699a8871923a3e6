/*
 * Checks the two things a font library keeps on disk between starts, drawn glyphs and fontconfig's
 * answers. The glyph format is first tested alone, by a round trip and by damaging its bytes one
 * way at a time. The other tests then run whole FontLibrary lifetimes on a temporary folder: use
 * the library, save, let it die, edit the file, and start again. The edits are chosen so that the
 * next start's result shows whether it came from the file or was worked out anew.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontMatchCache.h"
#include "engine/render/GlyphCache.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// A temporary folder that lives as long as the object. The process id keeps parallel test
// processes apart, the counter keeps folders of one process apart.
class GlyphFolder {
  public:
    GlyphFolder()
        : path_(fs::temp_directory_path() /
                ("glyph_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~GlyphFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Looks at the folder's own entries only and goes by extension, so the font-match text file
    // kept beside the glyphs is not counted.
    std::vector<fs::path> GlyphFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(path_))
            if (e.path().extension() == ".glyphs") out.push_back(e.path());
        return out;
    }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

GlyphCache::Glyphs TwoGlyphs() {
    GlyphCache::Glyphs g;
    // Six bytes for a picture of 2 by 3; the negative first number makes the round trip cover
    // signed values too.
    g[3] = {-2, 30, 2, 3, {1, 2, 3, 4, 5, 6}};
    g[40] = {0, 0, 0, 0, {}};  // a space: nothing to draw, but known
    return g;
}

TEST(GlyphCacheFile, WhatIsWrittenReadsBackTheSame) {
    const auto bytes = GlyphCache::Serialise(TwoGlyphs());
    const auto back = GlyphCache::Parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, TwoGlyphs());
    // No glyphs at all is still a valid file: it parses to an empty map, not to the missing value
    // that means refused.
    EXPECT_EQ(GlyphCache::Parse(GlyphCache::Serialise({})), GlyphCache::Glyphs{});
}

TEST(GlyphCacheFile, DamagedFilesAreRefusedWhole) {
    const auto good = GlyphCache::Serialise(TwoGlyphs());
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The magic starts at byte 0, the version at 4, the glyph count at 8 and the raw size at 12.
    // Bytes 8 and 11 are the low and high ends of the same count, so 0x7f in byte 11 claims over
    // two billion glyphs.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header only", [](auto& b) { b.resize(20); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 3); }},
        {"a byte more", [](auto& b) { b.push_back(0); }},
        {"other magic", [](auto& b) { b[0] = 'X'; }},
        {"other version", [](auto& b) { b[4] = 99; }},
        {"one glyph more than held", [](auto& b) { b[8] += 1; }},
        {"raw size off", [](auto& b) { b[12] += 1; }},
        {"packed bytes flipped", [](auto& b) { b[b.size() / 2 + 10] ^= 0x5a; }},
        {"count past the limit", [](auto& b) { b[11] = 0x7f; }},
    };
    for (const Case& c : cases) {
        // Each damage works on a fresh copy, so a refusal is due to that one change alone.
        auto bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(GlyphCache::Parse(bytes)) << c.what;
    }
}

// The texts a start shows come back from the cache folder at the next start; a damaged file
// is drawn again and written anew rather than trusted or fatal.
TEST(GlyphCacheFile, AStartReadsTheGlyphsOfTheLastAndRebuildsADamagedFile) {
    GlyphFolder folder;
    // Plays one start: asks for glyphs 10 to 29, notes the first one's top left alpha, and saves.
    // The library dies on return, so the next call can know of this one only through the folder.
    // Returns false if no font could be opened.
    auto draw = [&](std::vector<GlyphInfo>* infos, std::vector<uint8_t>* firstPixels,
                    bool ahead = false) {
        FontLibrary fonts;
        fonts.SetCacheFolder([&] { return folder.path(); });
        if (ahead) fonts.OpenDefaultSoon();  // as a start opens them, on a worker
        FontFace* face = fonts.Default()->primary();
        if (!face) return false;
        for (uint32_t g = 10; g < 30; ++g) infos->push_back(face->Glyph(g));
        const GlyphInfo& first = infos->front();
        const Image& page = fonts.atlas().page(first.slot.page)->image();
        // The slot's coordinates are fractions of the page, so multiplying by the page size gives
        // the texel; times 4 plus 3 then picks its alpha byte.
        const int x = static_cast<int>(first.slot.uv.x * page.width());
        const int y = static_cast<int>(first.slot.uv.y * page.height());
        firstPixels->push_back(page.pixels()[(static_cast<size_t>(y) * page.width() + x) * 4 + 3]);
        fonts.SaveCache();
        return true;
    };
    std::vector<GlyphInfo> drawn, read, redrawn;
    std::vector<uint8_t> pixels;
    if (!draw(&drawn, &pixels)) GTEST_SKIP() << "no font installed";
    ASSERT_EQ(folder.GlyphFiles().size(), 1u);
    const fs::path file = folder.GlyphFiles().front();

    // Marks the first glyph's picture in the file, to see that a start takes it from there.
    auto glyphs = GlyphCache::Load(file);
    ASSERT_EQ(glyphs.size(), drawn.size());
    CachedGlyph& first = glyphs.at(10);
    ASSERT_FALSE(first.pixels.empty());
    // Only the values change, not their number, so the picture still matches its size and the file
    // stays valid.
    first.pixels.assign(first.pixels.size(), 7);
    ASSERT_TRUE(GlyphCache::Store(file, glyphs));
    ASSERT_TRUE(draw(&read, &pixels, /*ahead=*/true));
    EXPECT_EQ(pixels.back(), 7);
    ASSERT_EQ(read.size(), drawn.size());
    // The measurements must come back with the pictures, or text laid out from the cache would
    // shift.
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(read[i].valid, drawn[i].valid) << i;
        EXPECT_EQ(read[i].width, drawn[i].width) << i;
        EXPECT_EQ(read[i].left, drawn[i].left) << i;
        EXPECT_EQ(read[i].top, drawn[i].top) << i;
    }

    fs::resize_file(file, fs::file_size(file) / 2);
    ASSERT_TRUE(draw(&redrawn, &pixels));
    EXPECT_EQ(pixels.back(), pixels.front());  // drawn again, not the marked picture
    // The save at the end of that start replaced the half file with a whole one that holds all 20
    // glyphs again.
    ASSERT_TRUE(GlyphCache::Parse(*FileSystem::ReadBinary(file)));
    EXPECT_EQ(GlyphCache::Load(file).size(), drawn.size());
}

// fontconfig's answers come from the cache folder while its stamp holds; an answer naming a
// font that is gone, or made under another stamp, is asked of fontconfig again.
TEST(FontMatchCacheTest, AnswersAreTakenOnlyWhileTheyStillHold) {
    GlyphFolder folder;
    // Plays one start that only asks for the default font, and returns the file chosen, or an
    // empty string if there is none. Saving writes the answers file that the test reads and edits
    // below.
    auto primaryFile = [&] {
        FontLibrary fonts;
        fonts.SetCacheFolder([&] { return folder.path(); });
        FontFace* face = fonts.Default()->primary();
        std::string file = face ? face->file() : "";
        fonts.SaveCache();
        return file;
    };
    const std::string chosen = primaryFile();
    if (chosen.empty()) GTEST_SKIP() << "no font installed";
    const fs::path file = folder.path() / "font-matches.txt";
    const auto stamp = FontMatchCache::CurrentStamp();
    auto answers = FontMatchCache::Parse(*FileSystem::ReadText(file), stamp);
    ASSERT_TRUE(answers);
    // This entry decides the primary font, so changing its file steers what the next start opens.
    const std::string key = FontMatchCache::Key("DejaVu Sans", "en", false);
    ASSERT_EQ(answers->at(key).file, chosen);
    std::string other;  // another installed font file, to see which answer a start takes
    for (const auto& [k, a] : *answers)
        if (a.file != chosen) other = a.file;
    if (other.empty()) GTEST_SKIP() << "one font file only";

    struct Case {
        const char* what;
        std::string file;
        uint64_t stamp;
        std::string expected;
    };
    const Case cases[] = {
        {"a kept answer is taken", other, stamp, other},
        {"a font that is gone is asked again", "/no/such/font.ttf", stamp, chosen},
        {"another stamp is asked again", other, stamp + 1, chosen},
    };
    for (const Case& c : cases) {
        // Begins from the untouched answers each time, because the start in the previous case
        // saved its own over the file.
        auto changed = *answers;
        changed[key].file = c.file;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the next start reads it.
        std::ofstream(file, std::ios::trunc) << FontMatchCache::Serialise(changed, c.stamp);
        EXPECT_EQ(primaryFile(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace eng::test
