#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace eng::test {
namespace {

// The first page is short; a glyph that does not fit there goes on a full page, and each
// slot's coordinates find its picture on its own page's size.
TEST(GlyphAtlas, ShortFirstPageThenFullPagesEachSlotFindingItsPicture) {
    GlyphAtlas atlas(64);
    struct Case {
        int w, h;
        uint8_t value;
        int page, pageHeight;
    };
    const Case cases[] = {
        {10, 10, 50, 0, 16},   // fits the short first page
        {12, 16, 90, 1, 64},   // taller than the first page has room for: a full page
        {20, 30, 130, 1, 64},  // beside it on the full page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<uint8_t> pixels(static_cast<size_t>(c.w * c.h), c.value);
        const AtlasSlot slot = atlas.Add(c.w, c.h, pixels.data(), c.w);
        ASSERT_EQ(slot.page, c.page);
        const Image& page = atlas.page(slot.page)->image();
        ASSERT_EQ(page.width(), 64);
        ASSERT_EQ(page.height(), c.pageHeight);
        EXPECT_FLOAT_EQ(slot.uv.h * static_cast<float>(page.height()), float(c.h));
        EXPECT_FLOAT_EQ(slot.uv.w * static_cast<float>(page.width()), float(c.w));
        // The slot's last pixel holds the glyph's value.
        const int x = static_cast<int>(slot.uv.x * page.width()) + c.w - 1;
        const int y = static_cast<int>(slot.uv.y * page.height()) + c.h - 1;
        EXPECT_EQ(page.pixels()[(static_cast<size_t>(y) * page.width() + x) * 4 + 3], c.value);
    }
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.Add(64, 8, std::vector<uint8_t>(64 * 8).data(), 64).page, -1);  // too wide
}

}  // namespace
}  // namespace eng::test
