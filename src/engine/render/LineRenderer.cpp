/*
 * Turns the stored points into a band of triangles and hands it to the sprite batch. Draw rebuilds
 * the band on each call through BuildGeometry, so a changed point, width or colour needs no
 * further step to show. Fewer than two points give no indices, and Draw then stops before it
 * touches the batch.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    const Vec3 fill = points_.empty() ? Vec3{} : points_.back();
    points_.resize(static_cast<size_t>(count), fill);
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<size_t>(index)] = p;
}

void LineRenderer::BuildGeometry(std::vector<Vertex>& vertices,
                                 std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    const size_t n = points_.size();
    if (n < 2) return;
    // Points are transformed before the offsets are worked out, so the object's scale moves the
    // points but does not change the line's width.
    const Affine2 m = useWorldSpace ? Affine2{} : transform().LocalToWorld();
    std::vector<Vec2> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = m.Apply(points_[i].xy());
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = Lerp(startWidth, endWidth, t) * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, t);
        Vec2 dirIn = i > 0 ? (p[i] - p[i - 1]).Normalized() : Vec2{};
        Vec2 dirOut = i + 1 < n ? (p[i + 1] - p[i]).Normalized() : Vec2{};
        // An end point, or one that repeats its neighbour, has a zero direction on that side and
        // borrows the other one. If both are zero, the offset is zero too and the pair collapses
        // onto the point.
        if (dirIn == Vec2{}) dirIn = dirOut;
        if (dirOut == Vec2{}) dirOut = dirIn;
        const Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
        Vec2 miter = (nIn + nOut).Normalized();
        // A full reversal makes the two normals cancel out, which leaves no mitre direction.
        if (miter == Vec2{}) miter = nIn;
        // A right-angle corner has a cosine of about 0.71 and an offset of 1.41 half widths; the
        // floor of 0.35 caps the offset at about 2.86.
        const float cosHalf = std::max(miter.Dot(nIn), 0.35f);  // limit the spike
        const Vec2 off = miter * (half / cosHalf);
        vertices.push_back(SpriteBatch::MakeVertex(p[i] - off, {t, 1}, {t, 0}, c));
        vertices.push_back(SpriteBatch::MakeVertex(p[i] + off, {t, 0}, {t, 1}, c));
        if (i + 1 < n) {
            const auto b = static_cast<uint32_t>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so the first segment uses triangles 0, 2, 3 and
            // 0, 3, 1.
            indices.insert(indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
}

void LineRenderer::Draw(RenderContext& context) {
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<uint32_t> indices;
    BuildGeometry(vertices, indices);
    if (indices.empty()) return;
    const Material* mat = sharedMaterial().get();
    context.batch().DrawTriangles(mat ? mat->GetTexture("_MainTex").get() : nullptr, mat,
                                  vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace eng
