// The one place that talks to GL for 2D drawing. Quads and triangles are gathered into
// batches of one texture, material, clip rect and stencil mode, each drawn in one call. A
// draw joins an earlier batch of its kind when nothing drawn since then touches its pixels,
// so the picture is the one submission order gives, in fewer calls: on a software rasteriser
// every change of state between calls costs more than the pixels of a small sprite. The
// world renderer and the UI layer both draw through it.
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
    bool empty() const { return w <= 0 || h <= 0; }
};
/// The pixels both hold (empty when none).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);
/// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b);

/// One draw as the screen shows it: a hash of everything its pixels depend on (the state it
/// is drawn with and its vertices) and the pixels it may touch. Two frames that draw the same
/// pieces in the same order differ nowhere; where they differ, only those pixels changed.
struct DrawnPiece {
    uint64_t hash = 0;
    PixelRect box;
};

/// What a recorded frame drew, piece by piece, and which bytes of its signature the draws
/// noted (the rest is its structure: targets, clears, passes).
struct DrawLog {
    std::vector<DrawnPiece> pieces;
    std::vector<std::pair<size_t, size_t>> drawNotes;  // [begin, end) in the signature
    std::vector<PixelRect> batches;                    // each draw call's bounds, in target pixels
    void Clear() {
        pieces.clear();
        drawNotes.clear();
        batches.clear();
    }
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
    /// Quads of one texture, four corners each in DrawQuad's order, drawn as one draw (a
    /// text's glyphs on one page): the batch is chosen and its bounds grown once for them all.
    void DrawQuads(const Texture* texture, const Material* material, const Vertex* corners,
                   size_t quadCount);
    /// Triangles as a list of vertices and indices into it.
    void DrawTriangles(const Texture* texture, const Material* material, const Vertex* vertices,
                       size_t vertexCount, const uint32_t* indices, size_t indexCount);
    /// Draws every batch gathered so far; a later draw joins none of them.
    void Flush();

    /// While a record is set, what would go to GL is kept in it instead (with the signature
    /// of it), to be replayed later; null draws at once.
    void SetRecord(FrameRecord* record) { record_ = record; }
    /// While a log is set, recorded draws are listed in it piece by piece.
    void SetDrawLog(DrawLog* log) { log_ = log; }
    /// While the rectangle pointed to holds one, draws (made or replayed) touch only the
    /// pixels in it, and draws wholly outside it are left out: the rest of the target
    /// already shows them.
    void SetDamage(const std::optional<PixelRect>* damage) { damage_ = damage; }

    int drawCalls() const { return drawCalls_; }
    /// Pixels the draws since Begin cover, each as often as it is drawn over (overdraw).
    double coveredPixels() const { return coveredPixels_; }
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }

    static Vertex MakeVertex(Vec2 p, Vec2 uv, Vec2 local, Color c);

  private:
    struct DrawCall;
    /// A draw's bounds in target pixels.
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    /// The whole pixels a box touches.
    static PixelRect PixelsOf(const Box& box);
    /// One draw in a batch: its bounds and its vertices and indices there.
    struct Piece {
        Box box;
        uint32_t vertexStart = 0, indexStart = 0;
    };
    /// The damage rectangle the draws are limited to, if any.
    const PixelRect* Damage() const { return damage_ && *damage_ ? &**damage_ : nullptr; }
    /// The batch a draw with these bounds joins (a new one when none can take it).
    DrawCall& Prepare(const Texture* texture, const Material* material, const Box& box);
    Box BoundsOf(const Vertex* vertices, size_t count) const;
    void FlushCall(std::shared_ptr<DrawCall> call);
    void LogPieces(const DrawCall& call, size_t stateNoted);
    void EnsureGpu();
    void ApplyMaterial(Shader& shader, const Material* material,
                       const std::shared_ptr<GpuContext>& context);
    void Submit(const DrawCall& call, const Material* material);
    /// Runs a GL step now, or keeps it in the record.
    void Gl(FrameRecord::Step step);
    void NoteTexture(const Texture* texture);
    double CoveredPixels(const DrawCall& call) const;
    void NoteMaterial(const Material& material);

    std::shared_ptr<GpuContext> context_;
    ShaderLibrary* shaders_ = nullptr;
    Mat4 viewProj_;
    float time_ = 0;
    int targetW_ = 0, targetH_ = 0;
    std::vector<std::shared_ptr<DrawCall>> pending_;  // in drawing order
    std::vector<std::shared_ptr<DrawCall>> spare_;    // drawn batches whose stores are reused
    std::vector<Vertex> keptVertices_;                // a batch's draws inside the damage rectangle
    std::vector<uint32_t> keptIndices_;
    std::optional<PixelRect> clip_;
    StencilMode stencil_ = StencilMode::None;
    int drawCalls_ = 0;
    double coveredPixels_ = 0;
    FrameRecord* record_ = nullptr;
    DrawLog* log_ = nullptr;
    const std::optional<PixelRect>* damage_ = nullptr;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    GpuContextRef vaoContext_;
    std::unique_ptr<Texture> white_;
};

}  // namespace eng
