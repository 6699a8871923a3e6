// Ready-made looks for text: the same signed-distance glyphs drawn plain, with a thin or
// thick outline, bevelled, with a drop shadow, or waving. The font selection of the game
// picks among these per text.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace eng {

enum class TextLook { Normal, ThinOutline, Outline, BevelOutline, Boom, Title, Wave, Shadow };

std::shared_ptr<Material> MakeTextMaterial(TextLook look);
/// By name: "Normal", "ThinOutline", "Outline", "BevelOutline", "Boom", "Title", "Wave",
/// "Shadow"; Normal for anything else.
std::shared_ptr<Material> MakeTextMaterial(std::string_view lookName);

}  // namespace eng
