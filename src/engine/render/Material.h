// What a renderer draws with: a shader chosen by name plus named parameters (floats,
// colours, vectors and textures, e.g. "_EffectAmount", "_Alpha", "_Progress", "_MainTex").
// A material holds no GL state, so game code and tests set parameters without a window;
// the renderer looks the shader up and uploads the values when it draws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;
};

class Material final {
  public:
    using Value = std::variant<float, Color, Vec4, std::shared_ptr<Texture>>;

    explicit Material(std::string shader = "default") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string name) { shader_ = std::move(name); }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode mode) { blend_ = mode; }

    void SetFloat(std::string_view name, float v) { Set(name, v); }
    void SetInt(std::string_view name, int v) { Set(name, static_cast<float>(v)); }
    void SetColor(std::string_view name, Color c) { Set(name, c); }
    void SetVector(std::string_view name, Vec4 v) { Set(name, v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }

    /// The value set, or `fallback` when the parameter is unset or of another kind.
    float GetFloat(std::string_view name, float fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    /// Bumped on every change; the renderer batches draws of one material and revision.
    uint64_t revision() const { return revision_; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    /// Same shader, blend and values: draws of the two can share one batch.
    bool DrawsLike(const Material& o) const {
        return shader_ == o.shader_ && blend_ == o.blend_ && values_ == o.values_;
    }

  private:
    void Set(std::string_view name, Value v);

    std::string shader_;
    BlendMode blend_ = BlendMode::Alpha;
    std::map<std::string, Value, std::less<>> values_;
    uint64_t revision_ = 0;
};

}  // namespace eng
