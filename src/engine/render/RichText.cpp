/*
 * Turns marked-up UTF-8 into a list of characters, each with an index into a table of distinct
 * styles. Parse decodes the bytes, then walks the code points with a current style and a stack of
 * open tags: a tag that tryTag accepts changes these two, and what it refuses is emitted as
 * ordinary characters. ApplyTag holds the rules for each tag's value. Sizes are kept as a chain of
 * changes and worked out only in SizeFor, once the base size is known.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng {
namespace {

// Lowers byte by byte; the cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 0x7F may be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and quotes from both ends without pairing them, so "red" in quotes and red with a
// single stray quote both come out as red.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

// The number must fill the whole string, so "12abc" fails, and isfinite turns away "inf" and
// "nan". `out` may have been written even when the answer is false.
bool ParseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// The percent sign is looked for before the leading sign, so "+50%" is Percent 50, not an offset.
// "+4px" becomes Relative 4, "-4" Relative -4 and "30" Absolute 30. `out` is written only on
// success.
bool ParseSize(std::string_view v, SizeSpec& out) {
    v = Trim(v);
    if (v.empty()) return false;
    SizeSpec s;
    if (v.back() == '%') {
        s.kind = SizeSpec::Percent;
        v.remove_suffix(1);
    } else if (v.front() == '+' || v.front() == '-') {
        s.kind = SizeSpec::Relative;
    } else {
        s.kind = SizeSpec::Absolute;
    }
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    // from_chars accepts a leading minus but not a plus.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (!ParseNumber(v, s.value)) return false;
    // Only an offset may be negative; "-50%" is refused.
    if (s.kind != SizeSpec::Relative && s.value < 0) return false;
    out = s;
    return true;
}

// Applies an opening tag to `style`; false when the value is not one we understand.
bool ApplyTag(const std::string& name, std::string_view value, bool hasValue, RichStyle& style) {
    // These two take no value: <b=1> is refused and stays in the text.
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        (name == "b" ? style.bold : style.italic) = true;
    } else if (name == "color") {
        Color c;
        const std::string_view v = Trim(value);
        if (!(!v.empty() && v[0] == '#' ? Color::TryParseHex(v, c) : NamedColor(v, c)))
            return false;
        style.color = c;
    } else if (name == "size") {
        SizeSpec sz;
        if (!ParseSize(value, sz)) return false;
        // Added to the chain rather than replacing it, so a nested offset or percentage works on
        // the size around it.
        style.sizes.push_back(sz);
    } else if (name == "align") {
        const std::string v = Lower(Trim(value));
        if (v == "left")
            style.align = TextAlign::Left;
        else if (v == "center")
            style.align = TextAlign::Center;
        else if (v == "right")
            style.align = TextAlign::Right;
        else
            return false;
    } else if (name == "margin") {
        std::string_view v = Trim(value);
        if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
        float m = 0;
        if (!ParseNumber(v, m) || m < 0) return false;
        style.margin = m;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// With 24 around it, Relative -4 gives 20 and Percent 50 gives 12; Absolute ignores the enclosing
// size.
float SizeSpec::Apply(float enclosing) const {
    switch (kind) {
        case Absolute:
            return value;
        case Relative:
            return enclosing + value;
        case Percent:
            return enclosing * value / 100.0f;
    }
    return enclosing;
}

// Runs the chain from the outermost tag inwards: base 20 with +4 and then 50% gives 24, then 12.
// The floor of 1 applies only to the end result, so a step in between may go below it.
float RichStyle::SizeFor(float base) const {
    float s = base;
    for (const SizeSpec& spec : sizes) s = spec.Apply(s);
    return std::max(1.0f, s);
}

// Sizes are compared step by step, not by their result: +2 followed by +2 differs from a single
// +4, though both end at the same size.
bool RichStyle::operator==(const RichStyle& o) const {
    auto sameSizes = [&] {
        if (sizes.size() != o.sizes.size()) return false;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i].kind != o.sizes[i].kind || sizes[i].value != o.sizes[i].value)
                return false;
        return true;
    };
    return bold == o.bold && italic == o.italic && color == o.color && align == o.align &&
           margin == o.margin && sameSizes();
}

// Case, outer spaces and quotes do not matter. An unknown name leaves `out` as it was.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named table[] = {
        {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.5f, 0}},
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"purple", {0.63f, 0.13f, 0.94f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
        {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f}},
        {"brown", {0.65f, 0.16f, 0.16f}},
    };
    const std::string n = Lower(Trim(name));
    for (const Named& e : table)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. A
        // stray continuation byte or 0xF8 and above gives 0, which is broken.
        const size_t len = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        // Continuation bytes that follow the lead byte, up to the sequence's length.
        size_t cont = 0;
        while (len > 1 && cont + 1 < len && i + 1 + cont < s.size() &&
               (static_cast<unsigned char>(s[i + 1 + cont]) & 0xC0) == 0x80)
            ++cont;
        if (len == 0 || cont + 1 != len) {
            out.push_back(0xFFFD);  // one replacement per broken sequence
            // Skips only the bytes that belonged to the broken sequence, so E2 82 41 gives one
            // U+FFFD and then "A".
            i += 1 + cont;
            continue;
        }
        // The mask keeps the lead byte's payload, and each further byte adds six bits: E2 82 AC
        // goes 0x2, 0x82, 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // The smallest value that needs this length. Overlong forms such as C0 80 fall below it
        // and are replaced, as are surrogates and values past U+10FFFF.
        const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
        out.push_back(cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < minimum ? 0xFFFD
                                                                                      : cp);
        i += len;
    }
    return out;
}

// Does not check `cp`: a surrogate would be written as three bytes. What DecodeUtf8 returns is
// already in range.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

RichText RichText::Parse(std::string_view utf8, bool markup) {
    RichText out;
    const std::u32string text = DecodeUtf8(utf8);
    // Keeps the tag's value as written, so that the tag can be applied again when another one
    // closes.
    struct Open {
        std::string name, value;
        bool hasValue;
    };
    std::vector<Open> opened;
    RichStyle current;
    // Finds an equal style or adds it. As this runs per emitted character, a style that no
    // character uses gets no entry.
    auto styleIndex = [&](const RichStyle& st) -> uint16_t {
        for (size_t i = 0; i < out.styles.size(); ++i)
            if (out.styles[i] == st) return static_cast<uint16_t>(i);
        out.styles.push_back(st);
        return static_cast<uint16_t>(out.styles.size() - 1);
    };
    auto emit = [&](char32_t cp) { out.chars.push_back({cp, styleIndex(current)}); };

    // False means the bracket is not a tag; the caller then emits it and goes on with the next
    // character.
    auto tryTag = [&](const std::string& body) -> bool {
        // "a < b" is a comparison, not a tag: tags start right after the bracket.
        if (body.empty() || body[0] == ' ') return false;
        const bool closing = body[0] == '/';
        std::string_view b(body);
        if (closing) b.remove_prefix(1);
        const size_t eq = b.find('=');
        const bool hasValue = eq != std::string_view::npos;
        const std::string name = Lower(Trim(b.substr(0, eq)));
        const std::string_view value = hasValue ? b.substr(eq + 1) : std::string_view();
        if (name == "br") {
            if (closing || hasValue) return false;
            // The break takes the current style and opens nothing.
            emit(U'\n');
            return true;
        }
        if (closing) {
            static const char* known[] = {"b", "i", "color", "size", "align", "margin"};
            if (hasValue || std::find_if(std::begin(known), std::end(known), [&](const char* k) {
                                return name == k;
                            }) == std::end(known))
                return false;
            // Closes the innermost tag of that kind; the style is rebuilt from what stays
            // open, so crossed tags such as <b><i></b></i> still end right.
            for (size_t k = opened.size(); k-- > 0;)
                if (opened[k].name == name) {
                    opened.erase(opened.begin() + static_cast<long>(k));
                    current = RichStyle{};
                    // An undo would not do, since an inner tag overwrites the outer value: after
                    // <color=red><color=blue></color> the replay brings red back. Each of these
                    // tags was accepted before, so the result needs no check.
                    for (const Open& o : opened) ApplyTag(o.name, o.value, o.hasValue, current);
                    break;
                }
            return true;  // with nothing open it is simply dropped
        }
        RichStyle next = current;
        if (!ApplyTag(name, value, hasValue, next)) return false;
        current = next;
        opened.push_back({name, std::string(value), hasValue});
        return true;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Makes CR LF a single line break; a lone CR disappears.
        if (c == U'\r') continue;
        if (markup && c == U'<') {
            const size_t close = text.find(U'>', i + 1);
            const size_t reopen = text.find(U'<', i + 1);
            // Another '<' before the '>' makes this one plain text, so in "<<b>" only the second
            // opens a tag. The body may be at most 63 characters long.
            if (close != std::u32string::npos &&
                (reopen == std::u32string::npos || reopen > close) && close - i <= 64) {
                std::string body;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] > 0x7F) ascii = false;
                    AppendUtf8(body, text[k]);
                }
                if (ascii && tryTag(body)) {
                    // The loop's own step then moves past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        emit(c);
    }
    // Text with no characters still gets a style 0.
    if (out.styles.empty()) out.styles.push_back(RichStyle{});
    return out;
}

// Tags that Parse refused are part of the text here.
std::string RichText::PlainText() const {
    std::string s;
    for (const RichChar& c : chars) AppendUtf8(s, c.cp);
    return s;
}

}  // namespace eng
