/*
 * Draws the mask's sprite as one unsliced, unflipped white quad with a cutoff material built on
 * the stack, and flushes the batch before that material is destroyed.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SpriteMask::DrawMask(RenderContext& context) {
    if (!sprite) return;
    Material cutoff("sprite_mask");
    cutoff.SetFloat("_Cutoff", alphaCutoff);
    EmitSprite(context.batch(), *sprite, &cutoff, transform().LocalToWorld(), sprite->worldSize(),
               false, Color::White(), false, false);
    context.batch().Flush();  // `cutoff` lives only here
}

}  // namespace eng
