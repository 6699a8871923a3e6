/*
 * Keeps the layer names in one list, where a name's place in the list is its drawing order.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

SortingLayers::SortingLayers()
    : names_{"Background", "Default", "Board", "Tiles", "Effects", "UI", "Dialogs", "Overlay"} {}

int SortingLayers::Register(std::string name, std::string_view after) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    auto pos = names_.end();
    if (!after.empty()) {
        auto a = std::find(names_.begin(), names_.end(), after);
        if (a != names_.end()) pos = a + 1;
    }
    // Layers behind the new one keep their position and the rest move up by one: in the starting
    // list, a layer put after "Board" gets 3 and "Tiles" goes from 3 to 4.
    pos = names_.insert(pos, std::move(name));
    return static_cast<int>(pos - names_.begin());
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (name.empty()) name = "Default";
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    Log::Once("sorting-layer:" + std::string(name), LogLevel::Warning,
              "Unknown sorting layer \"" + std::string(name) + "\"; drawing it as Default");
    // The recursion ends on the next call, since the constructor adds "Default" and no method
    // removes a name.
    return IndexOf("Default");
}

bool SortingLayers::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace eng
