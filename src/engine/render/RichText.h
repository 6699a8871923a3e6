// Parses the markup texts carry: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <size=+N>, <size=-N>, <size=N%>, <size=N>, <align=left|center|right>,
// <margin=Npx>, <br>, their closing tags, and "\n". A tag that is unknown, malformed or
// never closed with '>' is kept as plain text; a closing tag with nothing open is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

/// A size change: absolute pixels, a pixel offset from the enclosing size, or a percentage.
struct SizeSpec {
    enum Kind { Absolute, Relative, Percent } kind = Relative;
    float value = 0;
    float Apply(float enclosing) const;
};

struct RichStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;   // none: the text's own colour
    std::vector<SizeSpec> sizes;  // applied in order to the base size
    std::optional<TextAlign> align;
    float margin = 0;  // pixels on both sides
    bool operator==(const RichStyle& o) const;
    float SizeFor(float base) const;
};

struct RichChar {
    char32_t cp;
    uint16_t style;  // index into RichText::styles
};

struct RichText {
    std::vector<RichChar> chars;  // '\n' for every line break
    std::vector<RichStyle> styles;

    /// `markup` false keeps every tag as text.
    static RichText Parse(std::string_view utf8, bool markup = true);
    /// The visible text, UTF-8, tags removed.
    std::string PlainText() const;
};

/// Named colours of the markup ("red", "green", "blue", "yellow", "orange", "white",
/// "black", "purple", "grey"/"gray", ...); false for an unknown name.
bool NamedColor(std::string_view name, Color& out);
/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
