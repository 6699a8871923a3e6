// A tooltip whose text is asked of a provider each time it shows (the item and skill slots
// of the game screen describe what they hold now). An empty text shows nothing.
#pragma once

#include <string>

#include "shell/menus/ToolTipHover.h"

namespace grusk {

class DynamicToolTip final : public ToolTipHover {
  public:
    class TextProvider {
      public:
        virtual ~TextProvider() = default;
        virtual std::string GetTooltipText() = 0;
    };

    /// Must outlive the tooltip or be cleared (the slots provide for themselves).
    TextProvider* textProvider = nullptr;

    /// The provider's text; empty without a provider.
    std::string GetText() { return textProvider ? textProvider->GetTooltipText() : std::string(); }

  protected:
    std::string TipText() override { return GetText(); }
    bool ShowsEmptyText() const override { return false; }
};

}  // namespace grusk
