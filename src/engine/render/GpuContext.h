// A token that lives exactly as long as the GL context. GPU objects (textures, shaders,
// buffers) remember it weakly and free their GL names only while it is alive, so a texture
// that outlives the window is released without touching a dead context.
#pragma once

#include <memory>

namespace eng {

struct GpuContext final {
    /// Bumped on every frame presented; lets caches tell frames apart.
    unsigned long long frame = 0;
};

using GpuContextRef = std::weak_ptr<GpuContext>;

}  // namespace eng
