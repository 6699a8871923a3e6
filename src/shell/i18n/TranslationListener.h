// Anything that shows translated text and must redraw it after a language switch. Listeners
// register with the i18n object (most when they start) and deregister when they go away.
#pragma once

namespace grusk {

class TranslationListener {
  public:
    virtual ~TranslationListener() = default;
    /// Redraw your texts from the selected translation.
    virtual void Retranslate() = 0;
};

}  // namespace grusk
