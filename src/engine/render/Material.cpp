/*
 * Keeps a material's parameters in one map from name to a tagged value, which the typed setters
 * fill through Set and the getters read back without conversion.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::Set(std::string_view name, Value v) {
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), std::move(v));
    else
        it->second = std::move(v);
    // Goes up even when the new value equals the old one, so setting a parameter each frame gives
    // a new revision each frame.
    ++revision_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    // An int set through SetInt is stored as a float and is found here; a colour under the same
    // name gives the fallback, although HasProperty reports true.
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const Color* c = std::get_if<Color>(&it->second);
    return c ? *c : fallback;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const Vec4* v = std::get_if<Vec4>(&it->second);
    return v ? *v : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second);
    return t ? *t : nullptr;
}

}  // namespace eng
