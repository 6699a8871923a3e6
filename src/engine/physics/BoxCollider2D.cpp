/*
 * Supplies the base collider with its box, rebuilt from the transform on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"

namespace eng {

WorldShape2D BoxCollider2D::worldShape() const {
    return BoxShape(transform(), offset, size);
}

}  // namespace eng
