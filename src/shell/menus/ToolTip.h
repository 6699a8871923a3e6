// A tooltip with a fixed text, or else the translation field named `textKey`.
#pragma once

#include <string>

#include "shell/menus/ToolTipHover.h"

namespace grusk {

class ToolTip final : public ToolTipHover {
  public:
    /// Name of a translation field.
    std::string textKey;
    /// Shown instead of the translated text when not empty; other screens set it directly.
    std::string fixedText;

    void SetFixedText(std::string t) { fixedText = std::move(t); }
    std::string GetText() const;

  protected:
    std::string TipText() override { return GetText(); }
    bool ShowsEmptyText() const override { return true; }
};

}  // namespace grusk
