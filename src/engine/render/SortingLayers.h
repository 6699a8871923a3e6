// Named sorting layers, drawn back to front in registration order. Renderers name their
// layer; within a layer the sorting order decides, then depth (farther first). An unknown
// name sorts as "Default" (logged once per name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers final {
  public:
    /// Starts with "Background", "Default", "Board", "Tiles", "Effects", "UI", "Dialogs",
    /// "Overlay", back to front.
    SortingLayers();

    /// Adds a layer in front of all others, or in front of `after` when given. Returns its
    /// position; an existing name keeps its place.
    int Register(std::string name, std::string_view after = {});
    /// Position from the back (0 draws first); "Default"'s for unknown names.
    int IndexOf(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

}  // namespace eng
