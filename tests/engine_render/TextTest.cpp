/*
 * Checks text on its way from markup to pixels. RichText::Parse turns a markup string into
 * characters that each point into a table of styles, TextLayout::Build places them as coloured
 * glyph quads under a TextSettings, and TextRenderer draws such a layout into a frame. The parse
 * and layout tests compare those data structures directly, with a small pixel slack because a quad
 * is wider than its visible glyph. The picture tests set camera, text and material first, then
 * take a frame and count pixels by colour.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "RenderFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"

namespace eng::test {
namespace {

TEST(RichTextParse, UnknownOrBrokenTagsStayAsText) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A tag that cannot be read keeps its literal text, while a recognised one vanishes. In
    // "<<b>>" only the inner <b> is a tag, so the outer brackets remain as "<>". In the last case
    // the lone byte and the cut-off sequence each give one U+FFFD, with the tag between them
    // removed.
    const Case cases[] = {
        {"<foo>bar</foo>", "<foo>bar</foo>"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x"},  // the stray close is dropped
        {"<size=abc>x", "<size=abc>x"},
        {"<align=middle>x", "<align=middle>x"},
        {"<b", "<b"},
        {"a < b > c", "a < b > c"},
        {"<b=1>x", "<b=1>x"},
        {"<color=nosuchcolour>x", "<color=nosuchcolour>x"},
        {"<margin=-5px>x", "<margin=-5px>x"},
        {"<b>bold</b> <i>it</i>", "bold it"},
        {"one<br>two\nthree", "one\ntwo\nthree"},
        {"</b>x", "x"},
        {"<<b>>", "<>"},
        {"\xff<b>\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd"},  // bad UTF-8 becomes U+FFFD
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.markup).PlainText(), c.plain) << c.markup;
}

// The markup yields one letter per tag under test, so the index passed to style() is the letter's
// place in "BRLPHAMXYZ": B is 0, R is 1, and so on to Z at 9.
TEST(RichTextParse, TagsSetTheStyleOfTheirCharacters) {
    const RichText rt = RichText::Parse(
        "<b>B</b><color=#FF000080>R</color><color=blue>L</color><size=+4>P</size><size=50%>H</size>"
        "<size=20>A</size><size=-2>M</size><align=right><margin=12px>X</margin></align><i><b>Y</"
        "i>Z</b>");
    ASSERT_EQ(rt.PlainText(), "BRLPHAMXYZ");
    // Characters hold only an index into the shared style table, so a style is found in two steps.
    // The plain text must be checked first, because a shorter result would make these indexes run
    // past the end.
    auto style = [&](size_t i) { return rt.styles[rt.chars[i].style]; };
    EXPECT_TRUE(style(0).bold);
    EXPECT_FALSE(style(1).bold);
    // The fourth hex pair is alpha: 80 is 128 of 255.
    EXPECT_EQ(style(1).color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(style(2).color, Color(0, 0, 1));
    // SizeFor resolves a size tag against the base size. With a base of 30, +4 gives 34, 50% gives
    // 15, a bare 20 replaces the base, and -2 gives 28.
    EXPECT_FLOAT_EQ(style(3).SizeFor(30), 34);
    EXPECT_FLOAT_EQ(style(4).SizeFor(30), 15);
    EXPECT_FLOAT_EQ(style(5).SizeFor(30), 20);
    EXPECT_FLOAT_EQ(style(6).SizeFor(30), 28);
    EXPECT_EQ(style(7).align, TextAlign::Right);
    EXPECT_FLOAT_EQ(style(7).margin, 12);
    EXPECT_TRUE(style(8).bold && style(8).italic);
    EXPECT_TRUE(style(9).bold && !style(9).italic);  // crossed tags still close right
}

class TextLayoutTest : public ::testing::Test {
  protected:
    FontLibrary fonts;
    // Gives settings with only font and size filled in, so each test states just the fields it is
    // about and leaves the others at their defaults.
    TextSettings Settings(float size = 30) {
        TextSettings s;
        s.font = fonts.Default();
        s.fontSize = size;
        return s;
    }
};

TEST_F(TextLayoutTest, TwoColourTagsGiveGlyphsOfBothColours) {
    TextSettings s = Settings();
    // The half alpha belongs to the whole text, so the opaque tag colours must come out with alpha
    // 0.5 as well. White text outside the tags keeps the settings' colour unchanged.
    s.color = Color(1, 1, 1, 0.5f);
    const TextLayout l =
        TextLayout::Build("<color=red>Hot</color> and <color=#00FF00>cold</color>", s);
    int red = 0, green = 0, plain = 0;
    for (const TextGlyph& g : l.glyphs) {
        if (g.color == Color(1, 0, 0, 0.5f))
            ++red;
        else if (g.color == Color(0, 1, 0, 0.5f))
            ++green;
        else if (g.color == s.color)
            ++plain;
    }
    // Three glyphs for "Hot" and four for "cold".
    EXPECT_EQ(red, 3);
    EXPECT_EQ(green, 4);
    EXPECT_EQ(plain, 3);  // "and"; spaces have no glyph picture
}

TEST_F(TextLayoutTest, ARecolouredLayoutHasTheColoursOfOneBuiltInTheNewColour) {
    // A fading text keeps its layout: its own colours keep their hue, the rest follow.
    const std::string text = "<color=red>Hot</color> and <color=#00FF0080>cold</color>";
    TextSettings s = Settings();
    s.color = Color(1, 1, 1, 1);
    TextLayout faded = TextLayout::Build(text, s);
    // All four channels change here, so the untagged word must take a new hue while the tagged
    // words may only follow in alpha. The second tag has an alpha of its own, which has to be
    // combined with the new one rather than replaced by it.
    s.color = Color(0.2f, 0.4f, 0.6f, 0.25f);
    Recolour(faded, s.color);
    const TextLayout built = TextLayout::Build(text, s);
    // The loop below indexes both lists by the same position, so unequal lengths must end the test
    // here.
    ASSERT_EQ(faded.glyphs.size(), built.glyphs.size());
    for (size_t i = 0; i < built.glyphs.size(); ++i)
        EXPECT_EQ(faded.glyphs[i].color, built.glyphs[i].color) << i;
}

TEST_F(TextLayoutTest, WrapsWithinTheWidthAndAligns) {
    TextSettings s = Settings();
    s.width = 200;
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    // The text must wrap inside the same bounds under all three alignments; only the right-aligned
    // run also has to reach close to the right edge.
    for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        s.align = a;
        const TextLayout l = TextLayout::Build(text, s);
        EXPECT_GT(l.lineCount, 2);
        // The limits start inverted so that the first glyph replaces both.
        float minX = 1e9f, maxX = -1e9f;
        for (const TextGlyph& g : l.glyphs)
            minX = std::min(minX, g.min.x), maxX = std::max(maxX, g.max.x);
        // Glyph quads carry the distance field's padding: 8 px at 48 px, 5 px here.
        EXPECT_GE(minX, -6);
        // The box is 200 wide, and 8 * 30 / 48 gives 5 px of padding, leaving one pixel of slack.
        EXPECT_LE(maxX, 206);
        if (a == TextAlign::Right) {
            EXPECT_GT(maxX, 190);
        }
    }
    s.width = 0;  // unbounded: one line
    EXPECT_EQ(TextLayout::Build(text, s).lineCount, 1);
    // With no width to wrap at, explicit breaks still count: one newline and one <br> make three
    // lines.
    EXPECT_EQ(TextLayout::Build("a\nb<br>c", s).lineCount, 3);
}

TEST_F(TextLayoutTest, AlignAndMarginTagsPlaceTheirLines) {
    TextSettings s = Settings(20);
    s.width = 300;
    // One line per case; x extent of its glyphs.
    auto extent = [&](const std::string& text) {
        const TextLayout l = TextLayout::Build(text, s);
        float lo = 1e9f, hi = -1e9f;
        for (const TextGlyph& g : l.glyphs) lo = std::min(lo, g.min.x), hi = std::max(hi, g.max.x);
        return std::pair{lo, hi};
    };
    // The untagged line is the baseline that the margin case is measured against.
    const auto [leftLo, leftHi] = extent("Gold");
    const auto [rightLo, rightHi] = extent("<align=right>Gold</align>");
    const auto [midLo, midHi] = extent("<align=center>Gold</align>");
    const auto [marginLo, marginHi] = extent("<margin=16px>Gold</margin>");
    // At size 20 the padding is 8 * 20 / 48, about 3.3 px, which is why the edge checks allow a
    // few pixels.
    EXPECT_LT(leftLo, 4);
    EXPECT_NEAR(rightHi, 300, 6);
    EXPECT_NEAR((midLo + midHi) / 2, 150, 3);
    // Both extents contain the same padding, so it cancels out and the difference can be held to
    // half a pixel.
    EXPECT_NEAR(marginLo - leftLo, 16, 0.5f);
    // A margin narrows the wrapping width on both sides.
    const std::string words = "the quick brown fox jumps over the lazy dog again and again";
    // The same words in the same box of 300: margins of 60 on both sides leave 180 px for
    // wrapping, so more lines are needed.
    const TextLayout plain = TextLayout::Build(words, s);
    const TextLayout narrowed = TextLayout::Build("<margin=60px>" + words + "</margin>", s);
    EXPECT_GT(narrowed.lineCount, plain.lineCount);
    for (const TextGlyph& g : narrowed.glyphs) {
        // The glyphs must stay between 60 and 300 - 60 = 240, plus the padding.
        EXPECT_GE(g.min.x, 60 - 4);
        EXPECT_LE(g.max.x, 240 + 4);
    }
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharacters) {
    TextSettings s = Settings();
    s.font = fonts.ForLanguage("ja");
    s.width = 100;
    // The sentence has no spaces, so a wrapper that breaks only at spaces would leave it on one
    // line. Its 14 characters are about 30 px wide each, so roughly three fit into 100 px and at
    // least four lines must result.
    const TextLayout l = TextLayout::Build("日本語のテキストを表示します", s);
    EXPECT_GE(l.lineCount, 4);
    EXPECT_LE(l.size.x, 101);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFitTheBox) {
    TextSettings s = Settings();
    s.width = 300;
    s.height = 80;
    s.autoSize = true;
    s.minSize = 8;
    s.maxSize = 60;
    const std::string longText =
        "A fairly long sentence that cannot fit the box at the largest size";
    const TextLayout shrunk = TextLayout::Build(longText, s);
    // Below the maximum shows that the search shrank the text; not below the minimum shows that it
    // kept to its range.
    EXPECT_LT(shrunk.fontSize, 60);
    EXPECT_GE(shrunk.fontSize, 8);
    EXPECT_FALSE(shrunk.overflow);
    EXPECT_LE(shrunk.size.y, 80.01f);
    EXPECT_FLOAT_EQ(TextLayout::Build("Hi", s).fontSize, 60);  // short text keeps the max
    // With both limits at 9 there is nothing left to shrink, so twelve copies of the sentence
    // cannot fit into 300 by 80 and the layout has to report it.
    s.maxSize = 9;
    s.minSize = 9;
    std::string huge;
    for (int i = 0; i < 12; ++i) huge += longText + " ";
    EXPECT_TRUE(TextLayout::Build(huge, s).overflow);
}

TEST_F(TextLayoutTest, PreferredSizeGrowsWithTextAndSize) {
    const Vec2 small = TextLayout::PreferredSize("Hello", Settings(20));
    const Vec2 big = TextLayout::PreferredSize("Hello", Settings(40));
    const Vec2 longer = TextLayout::PreferredSize("Hello there", Settings(20));
    EXPECT_GT(small.x, 0);
    // Doubling the font size from 20 to 40 must double both extents, give or take a pixel for
    // rounding.
    EXPECT_NEAR(big.x, small.x * 2, 1);
    EXPECT_NEAR(big.y, small.y * 2, 1);
    EXPECT_GT(longer.x, small.x);
}

TEST_F(TextLayoutTest, EachScriptGetsAFontThatHasIt) {
    struct Case {
        const char* lang;
        const char* text;
        const char* familyPart;
    };
    // An empty familyPart is found in every name, so the Russian and Vietnamese rows check only
    // that the chosen face has the characters, not which family it is.
    const Case cases[] = {
        {"ja", "日本語", "CJK"},  {"ko", "한국어", "CJK"}, {"zh-CN", "简体", "CJK"},
        {"zh-TW", "繁體", "CJK"}, {"ru", "Привет", ""},    {"vi", "Tiếng Việt", ""},
        {"en", "名前", "CJK"},  // a Japanese name in a western text falls back
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.font = fonts.ForLanguage(c.lang);
        const TextLayout l = TextLayout::Build(c.text, s);
        // Without glyphs the loop would check nothing and the case would pass.
        ASSERT_FALSE(l.glyphs.empty()) << c.lang;
        for (const TextGlyph& g : l.glyphs) {
            ASSERT_NE(g.face, nullptr);
            // charIndex leads from a glyph back to its source character in the parsed text, which
            // gives the codepoint the face must cover.
            const uint32_t cp = l.text.chars[g.charIndex].cp;
            EXPECT_TRUE(g.face->HasCodepoint(cp)) << c.lang << " U+" << std::hex << cp;
            EXPECT_NE(g.face->familyName().find(c.familyPart), std::string::npos)
                << c.lang << ": " << g.face->familyName();
        }
    }
    EXPECT_EQ(FontLibrary::StyleForLanguage("pt-BR"), "western");
    // The region decides between the two Chinese styles, so the language part alone is not enough
    // for a lookup.
    EXPECT_EQ(FontLibrary::StyleForLanguage("zh-TW"), "chinese_traditional");
    EXPECT_EQ(FontLibrary::StyleForLanguage("zh-CN"), "chinese_simplified");
    EXPECT_EQ(FontLibrary::StyleForLanguage("tr"), "polish");
}

using TextRenderTest = RenderFixture;

// Counts pixels close to `c`.
int CountNear(const Image& img, Color c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Color p = img.GetPixel(x, y);
            // Each channel is compared on its own and alpha is ignored. For pure red a pixel needs
            // more than 0.85 red and less than 0.15 green and blue, so strongly blended glyph
            // edges are not counted.
            if (std::abs(p.r - c.r) < 0.15f && std::abs(p.g - c.g) < 0.15f &&
                std::abs(p.b - c.b) < 0.15f)
                ++n;
        }
    return n;
}

TEST_F(TextRenderTest, ColourTagsShowInThePicture) {
    camera->backgroundColor = Color::Black();
    auto& t = world.CreateObject("text").AddComponent<TextRenderer>();
    t.SetText("<color=red>RRRR</color><color=#00FF00>GGGG</color>");
    t.SetFontSize(20);
    const Image img = Frame();
    EXPECT_GT(CountNear(img, Color(1, 0, 0)), 30);
    EXPECT_GT(CountNear(img, Color(0, 1, 0)), 30);
}

TEST_F(TextRenderTest, PlainTextsDrawLeanerWithTheSamePicture) {
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    auto& t = world.CreateObject("text").AddComponent<TextRenderer>();
    t.SetText("Outlined?");
    t.SetFontSize(30);
    // Draws the same text with a fresh material on each call, so no property set for one picture
    // carries over to the next.
    auto withMaterial = [&](std::function<void(Material&)> set) {
        auto m = std::make_shared<Material>("text");
        set(*m);
        t.SetSharedMaterial(m);
        return Frame();
    };
    EXPECT_EQ(render->shaders().ProgramFor(&render->defaultTextMaterial()), "text_plain");
    const Image lean = withMaterial([](Material&) {});
    // A trace of underlay takes the full program, which must draw the same face.
    const Image full =
        withMaterial([](Material& m) { m.SetColor("_UnderlayColor", Color(0, 0, 0, 1e-4f)); });
    ASSERT_EQ(lean.pixels().size(), full.pixels().size());
    // Compares byte by byte and allows a difference of 2. An underlay alpha of 1e-4 shifts a
    // channel by at most about 0.03 of 255, so a larger gap means the two programs draw the face
    // differently.
    int differing = 0;
    for (size_t i = 0; i < lean.pixels().size(); ++i)
        if (std::abs(int(lean.pixels()[i]) - int(full.pixels()[i])) > 2) ++differing;
    EXPECT_EQ(differing, 0);
    // Two empty pictures would also be equal, so this makes sure that the text was drawn at all.
    EXPECT_GT(CountNear(lean, Color::White()), 40);
    // An outline is drawn by the full program.
    const Image outlined = withMaterial([](Material& m) {
        m.SetFloat("_OutlineWidth", 0.4f);
        m.SetColor("_OutlineColor", Color(1, 0, 0));
    });
    EXPECT_GT(CountNear(outlined, Color(1, 0, 0)), 40);
    // The plain picture has no red, so the red counted above can only come from the outline.
    EXPECT_EQ(CountNear(lean, Color(1, 0, 0)), 0);
}

TEST_F(TextRenderTest, JapaneseLineRendersWithACjkFont) {
    camera->backgroundColor = Color::Black();
    auto& t = world.CreateObject("text").AddComponent<TextRenderer>();
    t.SetFont(render->fonts().ForLanguage("ja"));
    t.SetText("日本語");
    t.SetFontSize(30);
    const Image img = Frame();
    EXPECT_GT(CountNear(img, Color::White()), 40);
    for (const TextGlyph& g : t.layout().glyphs)
        EXPECT_NE(g.face->familyName().find("CJK"), std::string::npos);
    // One glyph per character; the count also shows that the loop above had something to check.
    EXPECT_EQ(t.layout().glyphs.size(), 3u);
}

}  // namespace
}  // namespace eng::test
