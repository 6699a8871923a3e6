/*
 * Clones the shared material once, or makes a new one when none is set.
 */
#include "engine/render/Renderer.h"

namespace eng {

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace eng
