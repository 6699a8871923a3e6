// The one place that talks to GL for 2D drawing. Quads and triangles are gathered into a
// vertex array and drawn in as few calls as the changes of texture, material, clip rect
// and stencil mode allow; drawing order is submission order. The world renderer and the
// UI layer both draw through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace eng {

struct Vertex {
    float x, y;    // position in the projection's space
    float u, v;    // texture coordinates
    float lx, ly;  // 0..1 across the drawn shape (shaders use it for fills and reveals)
    uint8_t r, g, b, a;
};

/// Column-major 4x4 matrix for the 2D projection.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Ortho(float left, float right, float bottom, float top);
    Mat4 operator*(const Mat4& o) const;
    static Mat4 FromAffine(const Affine2& a);
};

enum class StencilMode { None, WriteMask, InsideMask, OutsideMask };

/// Integer pixel rectangle in the render target, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class SpriteBatch final {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts drawing into the bound framebuffer of `targetW` x `targetH` pixels.
    void Begin(const Mat4& viewProj, int targetW, int targetH,
               const std::shared_ptr<GpuContext>& context, ShaderLibrary& shaders, float time);
    /// Changes the projection mid-pass (flushes first).
    void SetProjection(const Mat4& viewProj);
    const Mat4& projection() const { return viewProj_; }
    void End();

    /// Clip to a pixel rectangle of the target (scissor); nullopt draws everywhere.
    void SetClip(std::optional<PixelRect> clip);
    std::optional<PixelRect> clip() const { return clip_; }
    void SetStencil(StencilMode mode);
    StencilMode stencil() const { return stencil_; }
    void ClearStencil();

    /// A quad: corners in order bottom-left, bottom-right, top-right, top-left.
    /// `texture` null draws flat colour; `material` null uses the default shader.
    void DrawQuad(const Texture* texture, const Material* material, const std::array<Vertex, 4>& v);
    /// Triangles as a list of vertices and indices into it.
    void DrawTriangles(const Texture* texture, const Material* material, const Vertex* vertices,
                       size_t vertexCount, const uint32_t* indices, size_t indexCount);
    void Flush();

    /// While a record is set, what would go to GL is kept in it instead (with the signature
    /// of it), to be replayed later; null draws at once.
    void SetRecord(FrameRecord* record) { record_ = record; }

    int drawCalls() const { return drawCalls_; }
    /// Pixels the draws since Begin cover, each as often as it is drawn over (overdraw).
    double coveredPixels() const { return coveredPixels_; }
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }

    static Vertex MakeVertex(Vec2 p, Vec2 uv, Vec2 local, Color c);

  private:
    struct DrawCall;
    void Prepare(const Texture* texture, const Material* material);
    void EnsureGpu();
    void ApplyMaterial(Shader& shader, const Material* material,
                       const std::shared_ptr<GpuContext>& context);
    void Submit(const DrawCall& call, const Material* material);
    /// Runs a GL step now, or keeps it in the record.
    void Gl(FrameRecord::Step step);
    void NoteTexture(const Texture* texture);
    double CoveredPixels() const;
    void NoteMaterial(const Material& material);

    std::shared_ptr<GpuContext> context_;
    ShaderLibrary* shaders_ = nullptr;
    Mat4 viewProj_;
    float time_ = 0;
    int targetW_ = 0, targetH_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;  // triangles into vertices_: a quad shares its corners
    const Texture* texture_ = nullptr;
    const Material* material_ = nullptr;
    uint64_t materialRevision_ = 0;
    std::optional<PixelRect> clip_;
    StencilMode stencil_ = StencilMode::None;
    int drawCalls_ = 0;
    double coveredPixels_ = 0;
    FrameRecord* record_ = nullptr;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    GpuContextRef vaoContext_;
    std::unique_ptr<Texture> white_;
};

}  // namespace eng
