#include "engine/render/SpriteBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace eng {

// One batch as it goes to GL: gathered first, then drawn at once or kept whole in the frame's
// record. The material is copied as it was when the batch began, so later changes to it, or
// its end, don't reach draws made before.
struct SpriteBatch::DrawCall {
    Shader* shader = nullptr;
    std::shared_ptr<GpuContext> context;
    const Texture* texture = nullptr;
    std::shared_ptr<const Texture> keep;  // a shared texture lives until the draw is made
    std::optional<Material> material;
    const Material* source = nullptr;  // the material copied, and its revision then
    uint64_t revision = 0;
    Mat4 viewProj;
    float time = 0;
    std::optional<PixelRect> clip;
    StencilMode stencil = StencilMode::None;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles into vertices: a quad shares its corners
    std::vector<Piece> pieces;      // each draw, to tell what a later draw may pass
    Box bounds{0, 0, 0, 0};

    /// Where piece `i`'s vertices and indices end: where the next piece's start.
    size_t VertexEnd(size_t i) const {
        return i + 1 < pieces.size() ? pieces[i + 1].vertexStart : vertices.size();
    }
    size_t IndexEnd(size_t i) const {
        return i + 1 < pieces.size() ? pieces[i + 1].indexStart : indices.size();
    }

    bool Overlaps(const Box& box) const {
        if (!bounds.Overlaps(box)) return false;
        for (const Piece& p : pieces)
            if (p.box.Overlaps(box)) return true;
        return false;
    }
    bool DrawsLike(const Texture* t, const Material* m, const std::optional<PixelRect>& c,
                   StencilMode st) const {
        if (t != texture || c != clip || st != stencil) return false;
        if (!m || !material) return !m && !material;
        // Copies of one material (each text's own, say) with the same values draw as one.
        return (m == source && m->revision() == revision) || m->DrawsLike(*material);
    }
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Mat4 Mat4::Ortho(float l, float r, float b, float t) {
    Mat4 o;
    o.m = {2 / (r - l),        0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, -(r + l) / (r - l),
           -(t + b) / (t - b), 0, 1};
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = s;
        }
    return out;
}

Mat4 Mat4::FromAffine(const Affine2& a) {
    Mat4 o;
    o.m = {a.a, a.b, 0, 0, a.c, a.d, 0, 0, 0, 0, 1, 0, a.tx, a.ty, 0, 1};
    return o;
}

Vertex SpriteBatch::MakeVertex(Vec2 p, Vec2 uv, Vec2 local, Color c) {
    // Rounds half away from zero as std::lround does, without its call: a text makes four
    // vertices a glyph every frame it is drawn.
    auto b = [](float v) {
        const float x = Clamp01(v) * 255.0f;
        if (!(x > 0.0f)) return uint8_t{0};  // a NaN too
        const int whole = static_cast<int>(x);
        return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    return {p.x, p.y, uv.x, uv.y, local.x, local.y, b(c.r), b(c.g), b(c.b), b(c.a)};
}

SpriteBatch::~SpriteBatch() {
    if (!vaoContext_.expired()) {
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
}

void SpriteBatch::EnsureGpu() {
    if (vao_ && vaoContext_.lock() == context_) return;
    vao_ = vbo_ = ibo_ = 0;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // part of the vertex array's state
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    vaoContext_ = context_;
    white_ = std::make_unique<Texture>(Image(1, 1, Color::White()), "white");
}

void SpriteBatch::Begin(const Mat4& viewProj, int targetW, int targetH,
                        const std::shared_ptr<GpuContext>& context, ShaderLibrary& shaders,
                        float time) {
    context_ = context;
    shaders_ = &shaders;
    viewProj_ = viewProj;
    targetW_ = targetW;
    targetH_ = targetH;
    time_ = time;
    drawCalls_ = 0;
    coveredPixels_ = 0;
    pending_.clear();
    clip_.reset();
    stencil_ = StencilMode::None;
    EnsureGpu();
    if (record_) {
        record_->Note(uint8_t{'B'});
        record_->Note(targetW);
        record_->Note(targetH);
    }
    Gl([targetW, targetH] {
        glViewport(0, 0, targetW, targetH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    });
}

void SpriteBatch::Gl(FrameRecord::Step step) {
    if (record_)
        record_->Add(std::move(step));
    else
        step();
}

void SpriteBatch::SetProjection(const Mat4& viewProj) {
    Flush();
    viewProj_ = viewProj;
}

void SpriteBatch::End() {
    Flush();
    Gl([] {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    });
    context_.reset();  // only the window keeps the context token alive
}

// The clip and the stencil mode are part of a batch: a change of either starts a new batch
// unless an earlier one of the same kind can take the draw.
void SpriteBatch::SetClip(std::optional<PixelRect> clip) {
    clip_ = clip;
}

void SpriteBatch::SetStencil(StencilMode mode) {
    stencil_ = mode;
}

void SpriteBatch::ClearStencil() {
    Flush();
    if (record_) record_->Note(uint8_t{'S'});
    Gl([this] {
        if (const PixelRect* d = Damage()) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(d->x, d->y, d->w, d->h);
        }
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    });
}

SpriteBatch::Box SpriteBatch::BoundsOf(const Vertex* vertices, size_t count) const {
    // In target pixels (the projection is affine in 2D), a pixel wider all round for the
    // filtering at the edges.
    const auto& m = viewProj_.m;
    const float sx = 0.5f * static_cast<float>(targetW_), sy = 0.5f * static_cast<float>(targetH_);
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const float x = (m[0] * v.x + m[4] * v.y + m[12] + 1) * sx;
        const float y = (m[1] * v.x + m[5] * v.y + m[13] + 1) * sy;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    if (count == 0) return {0, 0, 0, 0};
    return {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
}

SpriteBatch::DrawCall& SpriteBatch::Prepare(const Texture* texture, const Material* material,
                                            const Box& box) {
    // The latest batch of this kind that nothing drawn after it overlaps the draw in.
    constexpr size_t kLookBack = 64;
    for (size_t i = pending_.size(), seen = 0; i > 0 && seen < kLookBack; --i, ++seen) {
        DrawCall& call = *pending_[i - 1];
        if (call.DrawsLike(texture, material, clip_, stencil_)) {
            call.pieces.push_back({box, static_cast<uint32_t>(call.vertices.size()),
                                   static_cast<uint32_t>(call.indices.size())});
            call.bounds = {std::min(call.bounds.x0, box.x0), std::min(call.bounds.y0, box.y0),
                           std::max(call.bounds.x1, box.x1), std::max(call.bounds.y1, box.y1)};
            return call;
        }
        if (call.Overlaps(box)) break;
    }
    std::shared_ptr<DrawCall> call;
    if (!spare_.empty()) {
        call = std::move(spare_.back());
        spare_.pop_back();
    } else {
        call = std::make_shared<DrawCall>();
    }
    call->texture = texture;
    call->keep = texture ? texture->weak_from_this().lock() : nullptr;
    call->source = material;
    call->revision = material ? material->revision() : 0;
    if (material)
        call->material = *material;
    else
        call->material.reset();
    call->clip = clip_;
    call->stencil = stencil_;
    call->pieces.assign(1, Piece{box, 0, 0});
    call->bounds = box;
    pending_.push_back(std::move(call));
    return *pending_.back();
}

void SpriteBatch::DrawQuad(const Texture* texture, const Material* material,
                           const std::array<Vertex, 4>& v) {
    DrawQuads(texture, material, v.data(), 1);
}

void SpriteBatch::DrawQuads(const Texture* texture, const Material* material, const Vertex* corners,
                            size_t quadCount) {
    if (quadCount == 0) return;
    DrawCall& call = Prepare(texture, material, BoundsOf(corners, 4 * quadCount));
    auto base = static_cast<uint32_t>(call.vertices.size());
    call.vertices.insert(call.vertices.end(), corners, corners + 4 * quadCount);
    // Four corners and two triangles over them each: the driver shades each corner once.
    call.indices.reserve(call.indices.size() + 6 * quadCount);
    for (size_t q = 0; q < quadCount; ++q, base += 4)
        call.indices.insert(call.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteBatch::DrawTriangles(const Texture* texture, const Material* material,
                                const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                                size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    DrawCall& call = Prepare(texture, material, BoundsOf(vertices, vertexCount));
    const auto base = static_cast<uint32_t>(call.vertices.size());
    call.vertices.insert(call.vertices.end(), vertices, vertices + vertexCount);
    // Whole triangles with every corner in range only, so a bad index list can neither
    // reach other geometry nor shift the triangles after it.
    for (size_t i = 0; i + 3 <= indexCount; i += 3)
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount &&
            indices[i + 2] < vertexCount)
            call.indices.insert(call.indices.end(),
                                {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
}

void SpriteBatch::ApplyMaterial(Shader& shader, const Material* material,
                                const std::shared_ptr<GpuContext>& context) {
    const ShaderSource* src =
        shaders_->Source(material ? std::string_view(material->shader()) : "default");
    int unit = 1;
    auto apply = [&](const std::string& name, const Material::Value& value) {
        const int loc = shader.Location(name);
        if (loc < 0) return;
        if (const float* f = std::get_if<float>(&value)) {
            if (shader.Changes(loc, f, 1)) glUniform1f(loc, *f);
        } else if (const Color* c = std::get_if<Color>(&value)) {
            const float v[4] = {c->r, c->g, c->b, c->a};
            if (shader.Changes(loc, v, 4)) glUniform4fv(loc, 1, v);
        } else if (const Vec4* q = std::get_if<Vec4>(&value)) {
            const float v[4] = {q->x, q->y, q->z, q->w};
            if (shader.Changes(loc, v, 4)) glUniform4fv(loc, 1, v);
        } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            if (name == "_MainTex") return;  // bound to unit 0 below
            glActiveTexture(GL_TEXTURE0 + unit);
            if (*t)
                (*t)->Bind(context);
            else
                white_->Bind(context);
            const auto u = static_cast<float>(unit);
            if (shader.Changes(loc, &u, 1)) glUniform1i(loc, unit);
            ++unit;
            glActiveTexture(GL_TEXTURE0);
        }
    };
    if (src)
        for (const auto& [name, value] : src->defaults)
            if (!material || !material->HasProperty(name)) apply(name, value);
    if (material)
        for (const auto& [name, value] : material->values()) apply(name, value);
}

double SpriteBatch::CoveredPixels(const DrawCall& call) const {
    // Each triangle's area in target pixels (the projection is affine in 2D).
    const auto& m = viewProj_.m;
    const double sx = 0.5 * targetW_, sy = 0.5 * targetH_;
    auto px = [&](uint32_t i) {
        const Vertex& v = call.vertices[i];
        return Vec2{static_cast<float>((m[0] * v.x + m[4] * v.y + m[12]) * sx),
                    static_cast<float>((m[1] * v.x + m[5] * v.y + m[13]) * sy)};
    };
    double area = 0;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        const Vec2 a = px(call.indices[i]), b = px(call.indices[i + 1]),
                   c = px(call.indices[i + 2]);
        area +=
            std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    return area * 0.5;
}

void SpriteBatch::NoteTexture(const Texture* texture) {
    // A picture the game made (owned) is its serial and revision; a render target's colour
    // is drawn earlier in the same frame, so its serial says enough.
    record_->Note(texture ? texture->serial() : uint64_t{0});
    record_->Note(texture ? texture->revision() : uint64_t{0});
}

void SpriteBatch::NoteMaterial(const Material& material) {
    record_->Note(material.shader());
    record_->Note(material.blend());
    for (const auto& [name, value] : material.values()) {
        record_->Note(std::string_view(name));
        record_->Note(value.index());
        if (const float* f = std::get_if<float>(&value)) {
            record_->Note(*f);
        } else if (const Color* c = std::get_if<Color>(&value)) {
            record_->Note(c->r);
            record_->Note(c->g);
            record_->Note(c->b);
            record_->Note(c->a);
        } else if (const Vec4* v = std::get_if<Vec4>(&value)) {
            record_->Note(v->x);
            record_->Note(v->y);
            record_->Note(v->z);
            record_->Note(v->w);
        } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            NoteTexture(t->get());
        }
    }
}

void SpriteBatch::Flush() {
    std::vector<std::shared_ptr<DrawCall>> calls;
    calls.swap(pending_);
    for (std::shared_ptr<DrawCall>& call : calls) FlushCall(std::move(call));
    calls.clear();
    pending_.swap(calls);  // keeps the list's store
}

void SpriteBatch::FlushCall(std::shared_ptr<DrawCall> call) {
    auto reuse = [this](std::shared_ptr<DrawCall> c) {
        c->vertices.clear();
        c->indices.clear();
        c->keep.reset();
        c->material.reset();
        c->context.reset();
        spare_.push_back(std::move(c));
    };
    // Outside Begin/End there is nothing to draw into.
    if (!context_ || call->indices.empty()) {
        reuse(std::move(call));
        return;
    }
    ++drawCalls_;
    coveredPixels_ += CoveredPixels(*call);
    const Material* material = call->material ? &*call->material : nullptr;
    const std::string_view program = shaders_->ProgramFor(material, call->texture != nullptr);
    Shader& shader = shaders_->Get(program, context_);
    call->shader = &shader;
    call->context = context_;
    call->viewProj = viewProj_;
    call->time = time_;
    if (!record_) {
        Submit(*call, material);
        reuse(std::move(call));
        return;
    }

    const size_t noted = record_->signature().size();
    record_->Note(uint8_t{'D'});
    record_->Note(program);
    NoteTexture(call->texture);
    if (material) NoteMaterial(*material);
    record_->Note(call->viewProj.m.data(), sizeof(float) * call->viewProj.m.size());
    if (shader.Location("_Time") >= 0 && shaders_->MovesWithTime(material)) record_->Note(time_);
    record_->Note(call->clip.has_value());
    if (call->clip) {
        record_->Note(call->clip->x);
        record_->Note(call->clip->y);
        record_->Note(call->clip->w);
        record_->Note(call->clip->h);
    }
    record_->Note(call->stencil);
    if (log_) {
        LogPieces(*call, noted);
        log_->batches.push_back(PixelsOf(call->bounds));
    }
    static_assert(sizeof(Vertex) == 28, "a vertex is noted byte for byte: no padding");
    record_->Note(call->vertices.data(), call->vertices.size() * sizeof(Vertex));
    record_->Note(call->indices.data(), call->indices.size() * sizeof(uint32_t));
    if (log_) log_->drawNotes.push_back({noted, record_->signature().size()});
    record_->Add([this, call] {
        const Material* m = call->material ? &*call->material : nullptr;
        Submit(*call, m);
    });
}

PixelRect SpriteBatch::PixelsOf(const Box& b) {
    // Whole pixels round the box.
    const int x0 = static_cast<int>(std::floor(b.x0)), y0 = static_cast<int>(std::floor(b.y0));
    return {x0, y0, static_cast<int>(std::ceil(b.x1)) - x0, static_cast<int>(std::ceil(b.y1)) - y0};
}

void SpriteBatch::LogPieces(const DrawCall& call, size_t stateNoted) {
    // Every piece hashes the batch's state (noted from `stateNoted` on) with its own
    // vertices, and its indices counted from its first vertex, so the same draw hashes the
    // same in whichever batch it lands.
    const std::vector<uint8_t>& sig = record_->signature();
    const uint64_t state = FrameRecord::Hash(sig.data() + stateNoted, sig.size() - stateNoted);
    for (size_t i = 0; i < call.pieces.size(); ++i) {
        const Piece& p = call.pieces[i];
        uint64_t h = FrameRecord::Hash(call.vertices.data() + p.vertexStart,
                                       (call.VertexEnd(i) - p.vertexStart) * sizeof(Vertex), state);
        h = FrameRecord::HashIndices(call.indices.data() + p.indexStart,
                                     call.IndexEnd(i) - p.indexStart, p.vertexStart, h);
        log_->pieces.push_back({h, PixelsOf(p.box)});
    }
}

void SpriteBatch::Submit(const DrawCall& call, const Material* material) {
    const PixelRect* damage = Damage();
    const Vertex* vertices = call.vertices.data();
    const uint32_t* indices = call.indices.data();
    size_t vertexCount = call.vertices.size(), indexCount = call.indices.size();
    if (damage) {
        const Box changed{static_cast<float>(damage->x), static_cast<float>(damage->y),
                          static_cast<float>(damage->x + damage->w),
                          static_cast<float>(damage->y + damage->h)};
        if (!call.bounds.Overlaps(changed)) return;  // wholly outside what changed
        // Most of a batch usually lies outside the rectangle: only its draws that reach into
        // it are sent, as the driver shades and sets up every triangle it is given, even
        // those the scissor then throws away.
        const bool whole = std::all_of(call.pieces.begin(), call.pieces.end(),
                                       [&](const Piece& p) { return p.box.Overlaps(changed); });
        if (!whole) {
            keptVertices_.clear();
            keptIndices_.clear();
            for (size_t i = 0; i < call.pieces.size(); ++i) {
                const Piece& p = call.pieces[i];
                if (!p.box.Overlaps(changed)) continue;
                const auto base = static_cast<uint32_t>(keptVertices_.size());
                keptVertices_.insert(keptVertices_.end(), vertices + p.vertexStart,
                                     vertices + call.VertexEnd(i));
                for (size_t k = p.indexStart, end = call.IndexEnd(i); k < end; ++k)
                    keptIndices_.push_back(indices[k] - p.vertexStart + base);
            }
            if (keptIndices_.empty()) return;
            vertices = keptVertices_.data();
            indices = keptIndices_.data();
            vertexCount = keptVertices_.size();
            indexCount = keptIndices_.size();
        }
    }
    Shader& shader = *call.shader;
    glUseProgram(shader.program());

    // The material's own "_MainTex" stands in when the draw has no texture of its own.
    const Texture* main = call.texture;
    std::shared_ptr<Texture> fromMaterial;
    if (!main && material) {
        fromMaterial = material->GetTexture("_MainTex");
        main = fromMaterial.get();
    }
    glActiveTexture(GL_TEXTURE0);
    if (main)
        const_cast<Texture*>(main)->Bind(call.context);
    else
        white_->Bind(call.context);
    const float tw = main ? static_cast<float>(std::max(1, main->width())) : 1.0f;
    const float th = main ? static_cast<float>(std::max(1, main->height())) : 1.0f;
    // Only what the program does not hold already is set (see Shader::Changes).
    const float unit0 = 0, texel[4] = {1.0f / tw, 1.0f / th, tw, th};
    if (const int loc = shader.Location("_MainTex"); shader.Changes(loc, &unit0, 1))
        glUniform1i(loc, 0);
    if (const int loc = shader.Location("_MainTex_TexelSize"); shader.Changes(loc, texel, 4))
        glUniform4fv(loc, 1, texel);
    if (const int loc = shader.Location("_Time"); shader.Changes(loc, &call.time, 1))
        glUniform1f(loc, call.time);
    if (const int loc = shader.Location("uViewProj");
        shader.Changes(loc, call.viewProj.m.data(), 16))
        glUniformMatrix4fv(loc, 1, GL_FALSE, call.viewProj.m.data());
    ApplyMaterial(shader, material, call.context);

    switch (material ? material->blend() : BlendMode::Alpha) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }

    if (call.clip || damage) {
        const PixelRect r = call.clip && damage ? Intersect(*call.clip, *damage)
                            : call.clip         ? *call.clip
                                                : *damage;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, std::max(0, r.w), std::max(0, r.h));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    switch (call.stencil) {
        case StencilMode::None:
            glDisable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case StencilMode::WriteMask:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            break;
        case StencilMode::InsideMask:
        case StencilMode::OutsideMask:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x00);
            glStencilFunc(call.stencil == StencilMode::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1,
                          0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
    }

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertexCount * sizeof(Vertex);
    const size_t indexBytes = indexCount * sizeof(uint32_t);
    // A fresh store each time lets the driver keep the previous draw's data in flight. It is
    // the size of this draw's data: a store as large as the largest batch ever drawn, made
    // for every small batch, was allocated and cleared by the software rasteriser and kept
    // for each frame in flight, which was most of the game's memory.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

}  // namespace eng
