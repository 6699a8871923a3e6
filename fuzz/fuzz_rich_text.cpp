// The rich-text tag parser that every shown text goes through (translations, names typed by
// players, server texts): never a style index outside the style list, and without markup
// the text comes back as it was decoded.
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/render/RichText.h"

namespace {
void CheckStyles(const eng::RichText& t) {
    FUZZ_CHECK(!t.styles.empty());
    for (const eng::RichChar& c : t.chars) {
        FUZZ_CHECK(c.style < t.styles.size());
        FUZZ_CHECK(c.cp <= 0x10FFFF && !(c.cp >= 0xD800 && c.cp <= 0xDFFF));
    }
    for (const eng::RichStyle& s : t.styles) (void)s.SizeFor(24.0f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    eng::RichText marked = eng::RichText::Parse(text, true);
    CheckStyles(marked);
    eng::RichText plain = eng::RichText::Parse(text, false);
    CheckStyles(plain);
    FUZZ_CHECK(marked.chars.size() <= plain.chars.size());  // a tag never shows more than itself
    std::u32string decoded = eng::DecodeUtf8(text);
    std::erase(decoded, U'\r');
    FUZZ_CHECK(plain.chars.size() == decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) FUZZ_CHECK(plain.chars[i].cp == decoded[i]);
    // The visible text is valid UTF-8 and reads back to itself.
    std::string visible = marked.PlainText();
    FUZZ_CHECK(eng::RichText::Parse(visible, false).PlainText() == visible);
    return 0;
}
