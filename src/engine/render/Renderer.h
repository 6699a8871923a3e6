// Base of everything the world renderer draws: sprite, line, mesh and text renderers.
// It carries the sorting layer and order, how sprite masks affect it, which cameras see
// it and its material. A renderer's material is shared until `material()` asks for a copy
// of its own (so one tile's flash does not flash every tile).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class RenderContext;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Component {
  public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    MaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(MaskInteraction m) { mask_ = m; }
    /// Bit set matched against Camera::cullingMask.
    uint32_t renderLayers() const { return renderLayers_; }
    void SetRenderLayers(uint32_t bits) { renderLayers_ = bits; }

    /// Null draws with the default shader.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsMaterial_ = false;
    }
    /// This renderer's own material, copied from the shared one on first use.
    Material& material();

    /// Emits this renderer's geometry. Called only while active and enabled.
    virtual void Draw(RenderContext& context) = 0;

  protected:
    Renderer() = default;

  private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    MaskInteraction mask_ = MaskInteraction::None;
    uint32_t renderLayers_ = 1;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace eng
