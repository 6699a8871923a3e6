// How a text element is set: size, alignment, wrapping and whether rich-text tags apply.
// Measuring goes through a TextMeasurer so layout works the same with real fonts and in
// tests without any.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    std::string font;  // empty: the default font
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // wrap at the rectangle's width, else overflow sideways
    // A text too long for its rectangle is drawn smaller, down to half its size, rather
    // than past its edges (a longer language in a box sized for English).
    bool shrinkToFit = false;
    bool bold = false;
    float lineSpacing = 1;
};

/// Size of `text` set in `style`, wrapped at `maxWidth` when the style wraps (a
/// non-positive width never wraps). In layout units.
using TextMeasurer =
    std::function<Vec2(const std::string& text, const TextStyle& style, float maxWidth)>;

/// A stand-in measure: every character half the font size wide, lines 1.2 sizes high,
/// tags removed when rich. Good enough for headless layout.
Vec2 ApproximateTextSize(const std::string& text, const TextStyle& style, float maxWidth);

}  // namespace eng
