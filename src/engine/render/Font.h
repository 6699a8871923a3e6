// A font as texts use it: an ordered set of faces, each in a regular and a bold cut. A
// character takes the first face that has it; the library finds a face for characters
// none of them has (so a Japanese name in a western text still shows).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"

namespace eng {

class FontLibrary;

struct Font final {
    std::string name;
    std::vector<std::shared_ptr<FontFace>> regular;
    std::vector<std::shared_ptr<FontFace>> bold;  // same length as regular
    FontLibrary* library = nullptr;

    /// The face of this set for `cp`; the library's fallback when none has it; null if
    /// nothing installed has it.
    FontFace* FaceFor(char32_t cp, bool wantBold) const;
    /// The first regular face: the set's line metrics come from it.
    FontFace* primary() const { return regular.empty() ? nullptr : regular.front().get(); }
};

}  // namespace eng
