/*
 * Follows pictures from encoding and files through the texture cache to the screen. The codec
 * tests compare pixels after a round trip. The cache tests work on temporary folders and make a
 * new TextureCache for each simulated run, so only files carry over; the files are then edited,
 * cut or marked to tell a picture read back from one rasterised anew. The last test renders a
 * missing picture to see its placeholder.
 */
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own and deletes it with its contents at the end of the scope. The
// counter matters where one test holds two at once, as the raster tests do.
class TempDir {
  public:
    TempDir()
        : path_(fs::temp_directory_path() /
                ("render_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

TEST(ImageCodec, PngRoundTripsAndJpegIsClose) {
    Image img(8, 6);
    // Red follows x and green follows y, so all 48 pixels differ and swapped axes or rows would
    // show.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) img.SetPixel(x, y, Color(x / 7.0f, y / 5.0f, 0.5f, 1));
    const Image back = Image::DecodePng(img.EncodePng());
    ASSERT_EQ(back.width(), 8);
    ASSERT_EQ(back.height(), 6);
    EXPECT_EQ(back.pixels(), img.pixels());

    const std::vector<uint8_t> jpg = img.EncodeJpeg(75);
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);  // JPEG start of image
    // Bytes of another format, no bytes and a few stray bytes must all give an empty image instead
    // of a crash.
    EXPECT_TRUE(Image::DecodePng({jpg.begin(), jpg.end()}).empty());
    EXPECT_TRUE(Image::DecodePng({}).empty());
    EXPECT_TRUE(Image::DecodePng({1, 2, 3}).empty());
}

TEST(ImageFill, EveryPixelOfAnySizeTakesTheFill) {
    const Color fill(1, 0.5f, 0, 0.25f);
    // From a single pixel to 2112, with odd widths and heights, so a fill that works in blocks
    // also meets uneven remainders.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {5, 7}, {64, 33}};
    for (auto [w, h] : sizes) {
        const Image img(w, h, fill);
        const Color first = img.GetPixel(0, 0);
        // The pixels are compared with the first one exactly, and only that one with the fill
        // loosely, because 0.5 and 0.25 have no exact 8-bit value (0.5 * 255 = 127.5).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(img.GetPixel(x, y), first) << w << "x" << h;
        ExpectColorNear(first, fill, 0.01f);
    }
    EXPECT_TRUE(Image(0, 4, fill).pixels().empty());
}

TEST(ImageCodec, WritesFilesAndLoadsThemBack) {
    TempDir dir;
    Image img(3, 2, Color(0, 1, 0, 1));
    ASSERT_TRUE(img.WritePng((dir.path() / "a.png").string()));
    ASSERT_TRUE(img.WriteJpeg((dir.path() / "a.jpg").string(), 75));
    const Image png = Image::Load((dir.path() / "a.png").string());
    EXPECT_EQ(png.pixels(), img.pixels());
    const Image jpg = Image::Load((dir.path() / "a.jpg").string());
    ASSERT_EQ(jpg.width(), 3);
    // JPEG loses detail, so its colour gets a wider margin where the PNG above had to match byte
    // for byte.
    ExpectColorNear(jpg.GetPixel(1, 1), Color(0, 1, 0), 0.05f);
    // The folder does not exist, and the write has to report that through its result.
    EXPECT_FALSE(img.WritePng((dir.path() / "missing" / "b.png").string()));
    // No half-written helper file may remain beside a finished picture.
    EXPECT_FALSE(fs::exists(dir.path() / "a.png.tmp"));
}

TEST(ImageCodec, SvgRasterisesAtTheAskedSize) {
    TempDir dir;
    const fs::path svg = dir.path() / "box.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    // Four times the document's own 10 by 10, so the size must come from the caller.
    const Image img = Image::LoadSvg(svg.string(), 40, 40);
    ASSERT_EQ(img.width(), 40);
    ASSERT_EQ(img.height(), 40);
    ExpectColorNear(img.GetPixel(20, 20), Color(1, 0, 0));
}

TEST(TextureCacheTest, SharesEntriesAndUnloadsWhatNobodyHolds) {
    TempDir dir;
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(Image(2, 2, Color::White()).WritePng((dir.path() / name).string()));
    // The path is returned without an extension when none was asked for, so the cache itself has
    // to find a.png for "a".
    TextureCache cache([&](std::string_view p) { return (dir.path() / std::string(p)).string(); });
    auto a = cache.Load("a");
    EXPECT_EQ(cache.Load("a"), a);
    EXPECT_EQ(cache.Load("a.png"), cache.Load("a.png"));
    { auto b = cache.Load("b"); }
    // Entries go by the name as asked: "a", "a.png" and "b" make three, though two of them name
    // one file.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.UnloadUnused(), 2u);  // "b" and "a.png"; "a" is still held
    EXPECT_TRUE(cache.IsLoaded("a"));
    EXPECT_FALSE(cache.IsLoaded("b"));
    // Unlike UnloadUnused, this drops the entry even though it is still held.
    cache.Unload("a");
    EXPECT_FALSE(cache.IsLoaded("a"));
    EXPECT_EQ(a->width(), 2);  // the holder keeps its copy
}

std::string SquareSvg(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") +
           R"(<rect x="0" y="0" width="10" height="10" fill=")" + fill + R"("/></svg>)";
}

TEST(TextureCacheTest, RasterisedSvgsAreKeptOnDiskAndNeverServedStale) {
    TempDir res, rasters;
    const fs::path svg = res.path() / "box.svg";
    std::ofstream(svg) << SquareSvg("#ff0000");
    // Each call stands for a new run with nothing in memory. The raster folder is named but not
    // created here, so the cache has to make it.
    auto newCache = [&] {
        auto cache = std::make_unique<TextureCache>(
            [&](std::string_view p) { return (res.path() / std::string(p)).string(); });
        cache->SetRasterFolder([&] { return rasters.path() / "Rasters"; });
        return cache;
    };
    auto pixelAt = [](const std::shared_ptr<Texture>& t) {
        EXPECT_FALSE(t->isPlaceholder());
        return t->image().GetPixel(t->width() / 2, t->height() / 2);
    };
    // Iterating a folder that does not exist throws, so this may be called only after something
    // has been rasterised.
    auto entries = [&] {
        return std::distance(fs::directory_iterator(rasters.path() / "Rasters"),
                             fs::directory_iterator());
    };

    // The cache is a temporary that is gone after this line; the texture lives on through its
    // shared pointer.
    const auto first = newCache()->LoadSvg("box", 40, 40);
    ExpectColorNear(pixelAt(first), Color(1, 0, 0));
    ASSERT_EQ(entries(), 1);

    // A later run reads the same picture back, when it is first needed.
    const auto again = newCache()->LoadSvg("box", 40, 40);
    ASSERT_EQ(again->width(), 40);
    // Must come before image() is called, since that is what brings the pixels in. The width is
    // known without them.
    EXPECT_FALSE(again->holdsPixels());
    EXPECT_EQ(again->image().pixels(), first->image().pixels());
    EXPECT_EQ(entries(), 1);

    // Another size and an edited document are entries of their own.
    EXPECT_EQ(newCache()->LoadSvg("box", 20, 20)->width(), 20);
    // Both colours are written with equally many characters, so the edited document has the same
    // length as before and size alone cannot reveal the change.
    std::ofstream(svg) << SquareSvg("#00ff00");
    ExpectColorNear(pixelAt(newCache()->LoadSvg("box", 40, 40)), Color(0, 1, 0));
    // Red at 40, red at 20 and green at 40; the entry of the old document is still there.
    EXPECT_EQ(entries(), 3);

    // A damaged entry is rasterised again rather than trusted.
    for (const auto& e : fs::directory_iterator(rasters.path() / "Rasters"))
        fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    ExpectColorNear(pixelAt(newCache()->LoadSvg("box", 40, 40)), Color(0, 1, 0));
}

TEST(TextureCacheTest, APictureNotOfTheBoxesShapeIsReadBackToo) {
    TempDir res, rasters;
    // Asked for a square, the rasteriser keeps each document's own shape inside it.
    std::ofstream(res.path() / "wide.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
           R"(<rect x="0" y="0" width="20" height="10" fill="#ff0000"/></svg>)";
    std::ofstream(res.path() / "tall.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)"
           R"(<rect x="0" y="0" width="10" height="20" fill="#ff0000"/></svg>)";
    // The cache dies on return, so a second call with the same name can only be served from the
    // folder.
    auto load = [&](const char* name) {
        TextureCache cache(
            [&](std::string_view p) { return (res.path() / std::string(p)).string(); });
        cache.SetRasterFolder([&] { return rasters.path() / "Rasters"; });
        return cache.LoadSvg(name, 40, 40);
    };
    for (const char* name : {"wide", "tall"}) {
        const auto first = load(name);
        // The 20 by 10 document becomes 40 by 20 and the 10 by 20 one becomes 20 by 40, both 800
        // pixels, where a stretched picture would have 1600.
        ASSERT_EQ(first->width() * first->height(), 40 * 20) << name;
        // Marks the kept pixels, so a picture read back tells itself from one rasterised anew.
        for (const auto& e : fs::directory_iterator(rasters.path() / "Rasters")) {
            // Opening for both reading and writing keeps the contents, so only the last four bytes
            // change and the file keeps its length.
            std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(fs::file_size(e.path()) - 4));
            f.write("\x01\x02\x03\x04", 4);
        }
        const auto again = load(name);
        ASSERT_EQ(again->width(), first->width()) << name;
        // Here a difference is the good result: the mark came through, so the picture was read
        // from the folder.
        EXPECT_NE(again->image().pixels(), first->image().pixels()) << name << " rasterised again";
        // Leaves the next name an empty folder, so its loop marks only its own entry.
        fs::remove_all(rasters.path() / "Rasters");
    }
}

using MissingImageTest = RenderFixture;

TEST_F(MissingImageTest, LogsOnceAndDrawsThePlaceholder) {
    std::vector<std::string> lines;
    const int id = Log::AddListener([&](LogLevel, const std::string& m) { lines.push_back(m); });
    Log::SetEcho(false);
    auto sprite = render->textures().LoadSprite("EnemiesBig/NoSuchEnemy", 8.0f);
    // The second request for the same name must add no further line.
    render->textures().LoadSprite("EnemiesBig/NoSuchEnemy", 8.0f);
    Log::SetEcho(true);
    // The listener writes into a local vector, so it must not outlive this test.
    Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("EnemiesBig/NoSuchEnemy"), std::string::npos);
    ASSERT_TRUE(sprite->texture);
    EXPECT_TRUE(sprite->texture->isPlaceholder());

    // A picture asked for packed with others is missing the same way, and takes no cell.
    std::shared_ptr<Sprite> packed;
    {
        testing_log::LogCapture log;
        packed = render->textures().LoadPacked("Tiles/NoSuchTile", 16, 16);
        render->textures().LoadPacked("Tiles/NoSuchTile", 16, 16);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Tiles/NoSuchTile"));
    }
    ASSERT_TRUE(packed->texture);
    EXPECT_TRUE(packed->texture->isPlaceholder());
    EXPECT_EQ(render->textures().atlas().size(), 0u);

    auto& sr = world.CreateObject("missing").AddComponent<SpriteRenderer>();
    sr.SetSprite(sprite);  // 16 px at 8 px per unit: 2 units, a 4x4 checker
    const Image img = Frame();
    // The checker's 4 cells over 2 units are 0.5 wide, so -0.75 and -0.25 are the middles of the
    // first two cells in the top row, which must differ in colour.
    ExpectColorNear(At(img, *camera, {-0.75f, 0.75f, 0}), Color(1, 0, 1));
    ExpectColorNear(At(img, *camera, {-0.25f, 0.75f, 0}), Color(0, 0, 0));
}

}  // namespace
}  // namespace eng::test
