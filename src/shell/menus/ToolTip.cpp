/*
 * A fixed text wins when not empty; otherwise each call looks up the translation.
 */
#include "shell/menus/ToolTip.h"

#include "shell/i18n/i18n.h"

namespace grusk {

std::string ToolTip::GetText() const {
    return fixedText.empty() ? i18n::GetByProperty(textKey) : fixedText;
}

}  // namespace grusk
