#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/FileSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Window.h"

namespace eng {

RenderSystem::RenderSystem(World& world, Window& window)
    : world_(world),
      window_(window),
      textures_(std::make_shared<TextureCache>()),
      fonts_(std::make_shared<FontLibrary>()) {}

RenderSystem::~RenderSystem() {
    if (systemId_) world_.RemoveSystem(systemId_);
    if (screenSystemId_) world_.RemoveSystem(screenSystemId_);
}

RenderSystem& RenderSystem::Install(World& world, Window& window) {
    auto self = std::make_shared<RenderSystem>(world, window);
    RenderSystem& rs = world.Provide<RenderSystem>(self);
    world.Provide<TextureCache>(rs.textures_);
    // Pictures resolve through the engine's resources once that service exists.
    rs.textures_->SetFinder([&world](std::string_view path) -> std::optional<std::string> {
        if (const Resources* r = world.TryGet<Resources>())
            if (auto f = r->FindFile(path, ResourceKind::Image)) return f->string();
        return std::nullopt;
    });
    // Rasterised SVGs are kept in the temporary cache folder when the game has one.
    if (world.TryGet<FileSystem>())
        rs.textures_->SetRasterFolder([&world] {
            const FileSystem* files = world.TryGet<FileSystem>();
            return files ? files->cacheRoot() / "Rasters" : std::filesystem::path();
        });
    // And the linked programs, as the driver's binaries.
    if (world.TryGet<FileSystem>())
        rs.shaders_.SetCacheFolder([&world] {
            const FileSystem* files = world.TryGet<FileSystem>();
            return files ? files->cacheRoot() / "Programs" : std::filesystem::path();
        });
    world.Provide<FontLibrary>(rs.fonts_);
    // So are the glyphs a start drew, written when the program ends.
    if (world.TryGet<FileSystem>()) {
        rs.fonts_->SetCacheFolder([&world] {
            const FileSystem* files = world.TryGet<FileSystem>();
            return files ? files->cacheRoot() / "Glyphs" : std::filesystem::path();
        });
        world.AddQuitListener([fonts = std::weak_ptr<FontLibrary>(rs.fonts_)] {
            if (auto f = fonts.lock()) f->SaveCache();
        });
    }
    world.Emplace<Screen>();
    rs.UpdateScreen();
    rs.systemId_ = world.AddSystem(Phase::Render, [&rs](World&) { rs.RenderFrame(); });
    // The screen's size is known from the start of each frame, so whatever fits itself to
    // the window does so in the frame the window changed, not one frame late.
    rs.screenSystemId_ = world.AddSystem(
        Phase::PreUpdate, [&rs](World&) { rs.UpdateScreen(); }, -2000);
    return rs;
}

const std::shared_ptr<GpuContext>& RenderSystem::context() const {
    return window_.context();
}

float RenderSystem::Now() const {
    return static_cast<float>(world_.clock().unscaledTime());
}

Mat4 RenderSystem::PixelProjection(int width, int height) {
    return Mat4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height));
}

void RenderSystem::UpdateScreen() {
    if (Screen* s = world_.TryGet<Screen>()) {
        s->width = std::max(1, window_.drawableWidth());
        s->height = std::max(1, window_.drawableHeight());
        s->safeArea = {0, 0, static_cast<float>(s->width), static_cast<float>(s->height)};
    }
}

int RenderSystem::AddOverlay(Pass pass, int order) {
    overlays_.push_back({nextPassId_, order, std::move(pass)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return nextPassId_++;
}

int RenderSystem::AddCameraPass(Pass pass, int order) {
    cameraPasses_.push_back({nextPassId_, order, std::move(pass)});
    std::stable_sort(cameraPasses_.begin(), cameraPasses_.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return nextPassId_++;
}

void RenderSystem::RemovePass(int id) {
    auto drop = [id](std::vector<PassEntry>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [id](const PassEntry& p) { return p.id == id; }),
                v.end());
    };
    drop(overlays_);
    drop(cameraPasses_);
}

void RenderSystem::DrawScene(Camera& camera, int width, int height) {
    const PixelRect vp = camera.pixelRect();
    const bool clear = camera.clearFlags == CameraClear::SolidColor;
    const Color c = camera.backgroundColor;
    // Only sprite masks use the stencil (and nothing the depth): a camera without them clears
    // the colour alone, a whole pass less of the software rasteriser's filling.
    auto masks = world_.FindObjectsOfType<SpriteMask>();
    const bool stencil = !masks.empty();
    if (recording_) {
        record_.Note(uint8_t{'C'});
        record_.Note(vp.x);
        record_.Note(vp.y);
        record_.Note(vp.w);
        record_.Note(vp.h);
        record_.Note(clear);
        record_.Note(stencil);
        for (float f : {c.r, c.g, c.b, c.a}) record_.Note(f);
    }
    Gl([this, vp, clear, stencil, c, width, height] {
        glViewport(0, 0, width, height);
        if (!clear) return;
        const PixelRect r = damage_ ? Intersect(vp, *damage_) : vp;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.w, r.h);
        glClearColor(c.r, c.g, c.b, c.a);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
    });
    batch_.Begin(camera.ViewProjection(), width, height, context(), shaders_, Now());
    Gl([vp] { glViewport(vp.x, vp.y, vp.w, vp.h); });
    RenderContext ctx(batch_, *this, &camera, camera.worldBounds());

    // Masks first: they only write the stencil.
    if (!masks.empty()) {
        if (camera.clearFlags != CameraClear::SolidColor) batch_.ClearStencil();
        batch_.SetStencil(StencilMode::WriteMask);
        for (SpriteMask* m : masks)
            if (m->renderLayers & camera.cullingMask) m->DrawMask(ctx);
        batch_.SetStencil(StencilMode::None);
    }

    struct Item {
        int layer, order;
        float z;
        size_t seq;
        Renderer* r;
    };
    std::vector<Item> items;
    auto renderers = world_.FindObjectsOfType<Renderer>();
    items.reserve(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!(r->renderLayers() & camera.cullingMask)) continue;
        items.push_back({layers_.IndexOf(r->sortingLayerName()), r->sortingOrder(),
                         r->transform().position().z, i, r});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
    for (const Item& it : items) {
        StencilMode mode = StencilMode::None;
        if (!masks.empty() && it.r->maskInteraction() == MaskInteraction::VisibleInsideMask)
            mode = StencilMode::InsideMask;
        if (!masks.empty() && it.r->maskInteraction() == MaskInteraction::VisibleOutsideMask)
            mode = StencilMode::OutsideMask;
        batch_.SetStencil(mode);
        World::SafeCall("Renderer::Draw", [&] { it.r->Draw(ctx); });
    }
    batch_.SetStencil(StencilMode::None);
    stats_.renderers += static_cast<int>(items.size());

    for (const PassEntry& p : cameraPasses_) World::SafeCall("camera pass", [&] { p.fn(ctx); });

    if (camera.postEffect && camera.postProcessing) {
        const Rect b = camera.worldBounds();
        const Color w = Color::White();
        batch_.DrawQuad(nullptr, camera.postEffect.get(),
                        {SpriteBatch::MakeVertex({b.x, b.y}, {0, 1}, {0, 0}, w),
                         SpriteBatch::MakeVertex({b.xMax(), b.y}, {1, 1}, {1, 0}, w),
                         SpriteBatch::MakeVertex({b.xMax(), b.yMax()}, {1, 0}, {1, 1}, w),
                         SpriteBatch::MakeVertex({b.x, b.yMax()}, {0, 0}, {0, 1}, w)});
    }
    batch_.End();
    stats_.drawCalls += batch_.drawCalls();
    stats_.coveredPixels += batch_.coveredPixels();
    ++stats_.cameras;
    camera.NoteRendered();
}

void RenderSystem::Gl(FrameRecord::Step step) {
    if (recording_)
        record_.Add(std::move(step));
    else
        step();
}

void RenderSystem::BindTarget(RenderTexture* target) {
    const GLuint fbo = target ? target->framebuffer() : 0;
    if (recording_) {
        record_.Note(uint8_t{'T'});
        record_.Note(target ? target->texture()->serial() : uint64_t{0});
    }
    Gl([fbo] { glBindFramebuffer(GL_FRAMEBUFFER, fbo); });
}

void RenderSystem::RenderCamera(Camera& camera, RenderTexture* target) {
    if (!context()) return;
    // Drawn outside a frame, the camera's target may hold a picture the next frame shows.
    if (!recording_) redrawNext_ = true;
    RenderTexture* rt = target ? target : camera.targetTexture().get();
    std::shared_ptr<RenderTexture> previous;
    if (target) {
        // Let the camera measure itself against this target while it draws.
        previous = camera.targetTexture();
        camera.SetTargetTexture(std::shared_ptr<RenderTexture>(target, [](RenderTexture*) {}));
    }
    const PostProcessVolume* volume =
        camera.postProcessing ? PostProcessVolume::For(world_, camera) : nullptr;
    if (rt || volume) plainFrame_ = false;
    if (rt) {
        if (rt->Bind(context())) {
            BindTarget(rt);
            if (volume)
                DrawPostProcessed(camera, rt, rt->width(), rt->height(), *volume);
            else
                DrawScene(camera, rt->width(), rt->height());
        }
        BindTarget(nullptr);
    } else {
        BindTarget(nullptr);
        const int w = std::max(1, window_.drawableWidth()),
                  h = std::max(1, window_.drawableHeight());
        if (volume)
            DrawPostProcessed(camera, nullptr, w, h, *volume);
        else
            DrawScene(camera, w, h);
    }
    if (target) camera.SetTargetTexture(previous);
}

void RenderSystem::DrawPostProcessed(Camera& camera, RenderTexture* target, int width, int height,
                                     const PostProcessVolume& volume) {
    if (!postTarget_ || postTarget_->width() != width || postTarget_->height() != height) {
        // Steps recorded earlier in this frame may still draw into the old one.
        if (recording_ && postTarget_) retiredTargets_.push_back(std::move(postTarget_));
        postTarget_ = std::make_unique<RenderTexture>(width, height);
    }
    if (!postTarget_->Bind(context())) {
        // No offscreen target on this driver: the picture is drawn ungraded rather than lost.
        BindTarget(target);
        DrawScene(camera, width, height);
        return;
    }
    const PixelRect vp = camera.pixelRect();
    if (camera.clearFlags != CameraClear::SolidColor) {
        // A camera that draws over the cameras before it grades their picture with its own,
        // as one picture: it starts from what the target holds.
        const GLuint from = target ? target->framebuffer() : 0;
        const GLuint to = postTarget_->framebuffer();
        if (recording_) {
            record_.Note(uint8_t{'P'});
            record_.Note(postTarget_->texture()->serial());
        }
        Gl([from, to, vp] {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
            glBlitFramebuffer(vp.x, vp.y, vp.x + vp.w, vp.y + vp.h, vp.x, vp.y, vp.x + vp.w,
                              vp.y + vp.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        });
    }
    BindTarget(postTarget_.get());
    DrawScene(camera, width, height);

    BindTarget(target);
    Gl([width, height] { glViewport(0, 0, width, height); });
    postMaterial_.SetFloat("_Exposure", volume.exposure);
    postMaterial_.SetFloat("_Contrast", volume.contrast);
    postMaterial_.SetFloat("_Saturation", volume.saturation);
    postMaterial_.SetFloat("_VignetteIntensity", volume.vignetteIntensity);
    postMaterial_.SetFloat("_VignetteSmoothness", volume.vignetteSmoothness);
    postMaterial_.SetColor("_VignetteColor", volume.vignetteColor);
    postMaterial_.SetBlend(BlendMode::Opaque);
    batch_.Begin(PixelProjection(width, height), width, height, context(), shaders_, Now());
    const float x0 = static_cast<float>(vp.x), y0 = static_cast<float>(vp.y);
    const float x1 = x0 + static_cast<float>(vp.w), y1 = y0 + static_cast<float>(vp.h);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    const Color white = Color::White();
    // The offscreen picture's first row is its bottom, as the pixel projection's is.
    batch_.DrawQuad(postTarget_->texture().get(), &postMaterial_,
                    {SpriteBatch::MakeVertex({x0, y0}, {x0 / fw, y0 / fh}, {0, 0}, white),
                     SpriteBatch::MakeVertex({x1, y0}, {x1 / fw, y0 / fh}, {1, 0}, white),
                     SpriteBatch::MakeVertex({x1, y1}, {x1 / fw, y1 / fh}, {1, 1}, white),
                     SpriteBatch::MakeVertex({x0, y1}, {x0 / fw, y1 / fh}, {0, 1}, white)});
    batch_.End();
    stats_.drawCalls += batch_.drawCalls();
    stats_.coveredPixels += batch_.coveredPixels();
}

Image RenderSystem::RenderCameraToImage(Camera& camera, int width, int height) {
    if (!context()) return {};
    RenderTexture rt(width, height);
    RenderCamera(camera, &rt);
    return rt.ReadPixels(context());
}

void RenderSystem::RenderFrame() {
    if (!context()) return;
    stats_ = {};
    UpdateScreen();
    // The frame is recorded first and drawn only when it differs from the picture shown.
    record_.Clear();
    drawLog_.Clear();
    retiredTargets_.clear();
    recording_ = true;
    plainFrame_ = true;
    batch_.SetRecord(&record_);
    batch_.SetDrawLog(&drawLog_);
    const int w = std::max(1, window_.drawableWidth()), h = std::max(1, window_.drawableHeight());
    auto cameras = world_.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The window is cleared unless the first camera to draw into it clears all of it anyway
    // (the stencil is cleared by whoever draws masks).
    const auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(),
                                            [](const Camera* c) { return !c->targetTexture(); });
    const bool covered = firstOnScreen != cameras.end() &&
                         (*firstOnScreen)->clearFlags == CameraClear::SolidColor &&
                         (*firstOnScreen)->pixelRect() == PixelRect{0, 0, w, h};
    BindTarget(nullptr);
    record_.Note(w);
    record_.Note(h);
    record_.Note(covered);
    Gl([this, w, h, covered] {
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        if (covered) return;
        if (damage_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(damage_->x, damage_->y, damage_->w, damage_->h);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });

    // Cameras that draw into textures first, so the screen's cameras can show their pictures.
    for (Camera* c : cameras)
        if (c->targetTexture()) RenderCamera(*c);
    for (Camera* c : cameras)
        if (!c->targetTexture()) RenderCamera(*c);

    BindTarget(nullptr);
    batch_.Begin(PixelProjection(w, h), w, h, context(), shaders_, Now());
    RenderContext ctx(batch_, *this, nullptr, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    for (const PassEntry& p : overlays_) World::SafeCall("overlay", [&] { p.fn(ctx); });
    batch_.End();
    stats_.drawCalls += batch_.drawCalls();
    stats_.coveredPixels += batch_.coveredPixels();
    textLayouts_.EndFrame();

    batch_.SetRecord(nullptr);
    batch_.SetDrawLog(nullptr);
    recording_ = false;
    const bool still = keepStillFrames_ && !redrawNext_ && record_.signature() == shown_;
    frameDrawn_ = false;
    // A still frame's structure is the shown one's: its whole signature is.
    frameStructure_ = still ? shownStructure_ : StructureHash();
    if (!still) {
        const std::optional<DamageRegion> damage = FindDamage(w, h);
        if (damage && damage->empty()) {
            // Drawn another way (batched otherwise, say), the picture is the one shown.
            shown_ = record_.signature();
            shownLog_.pieces = drawLog_.pieces;
        } else {
            DrawRecordedFrame(damage);
        }
    }
    redrawNext_ = false;
}

uint64_t RenderSystem::StructureHash() const {
    // The signature less what the draws noted: targets, sizes, clears and passes.
    const std::vector<uint8_t>& sig = record_.signature();
    uint64_t h = FrameRecord::Hash(nullptr, 0);
    size_t at = 0;
    auto add = [&](size_t end) {
        if (end <= at) return;
        h = FrameRecord::Hash(sig.data() + at, end - at, h);
        at = end;
    };
    for (const auto& [begin, end] : drawLog_.drawNotes) {
        add(begin);
        at = std::max(at, end);
    }
    add(sig.size());
    return h;
}

std::optional<DamageRegion> RenderSystem::FindDamage(int width, int height) const {
    if (!keepStillFrames_ || redrawNext_ || !plainFrame_ || !shownWhole_ ||
        !window_.KeepsPicture() || width != shownWidth_ || height != shownHeight_ ||
        frameStructure_ != shownStructure_)
        return std::nullopt;
    const std::vector<DrawnPiece>& now = drawLog_.pieces;
    const std::vector<DrawnPiece>& before = shownLog_.pieces;
    // Pieces drawn in both frames are paired in order; what is left of either changed. The
    // shown pieces sorted by hash (then order) make each hash a run that is taken from its
    // front: no map, no allocation once the scratch vectors have grown.
    std::vector<std::pair<uint64_t, size_t>>& earlier = pairScratch_;
    earlier.clear();
    earlier.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) earlier.emplace_back(before[i].hash, i);
    std::sort(earlier.begin(), earlier.end());
    std::vector<size_t>& taken = takenScratch_;  // pieces taken from the run starting here
    taken.assign(earlier.size(), 0);
    DamageRegion damage;
    damage.SetBatches(&drawLog_.batches);
    std::vector<size_t> pairedWith(now.size(), SIZE_MAX);
    std::vector<char> paired(before.size(), 0);
    for (size_t j = 0; j < now.size(); ++j) {
        const uint64_t h = now[j].hash;
        const auto run = static_cast<size_t>(
            std::lower_bound(earlier.begin(), earlier.end(), std::pair<uint64_t, size_t>{h, 0}) -
            earlier.begin());
        const size_t at = run + (run < taken.size() ? taken[run] : 0);
        if (at >= earlier.size() || earlier[at].first != h) {
            damage.Add(now[j].box);
            continue;
        }
        ++taken[run];
        pairedWith[j] = earlier[at].second;
        paired[pairedWith[j]] = 1;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) damage.Add(before[i].box);
    // Paired pieces drawn in another order change the picture only where they overlap. The
    // longest run of pairs in their old order stays; a piece out of it is damage where it
    // overlaps a piece whose order against it changed.
    std::vector<size_t> order;  // indices into `now` of the paired pieces
    for (size_t j = 0; j < now.size(); ++j)
        if (pairedWith[j] != SIZE_MAX) order.push_back(j);
    std::vector<size_t> tails, tailAt, previous(order.size(), SIZE_MAX);
    for (size_t n = 0; n < order.size(); ++n) {
        const size_t v = pairedWith[order[n]];
        const auto pos =
            static_cast<size_t>(std::lower_bound(tails.begin(), tails.end(), v) - tails.begin());
        if (pos == tails.size()) {
            tails.push_back(v);
            tailAt.push_back(n);
        } else {
            tails[pos] = v;
            tailAt[pos] = n;
        }
        if (pos > 0) previous[n] = tailAt[pos - 1];
    }
    std::vector<char> inOrder(order.size(), 0);
    for (size_t n = tailAt.empty() ? SIZE_MAX : tailAt.back(); n != SIZE_MAX; n = previous[n])
        inOrder[n] = 1;
    constexpr size_t kMostCompared = 512;
    const size_t moved =
        order.size() - static_cast<size_t>(std::count(inOrder.begin(), inOrder.end(), 1));
    for (size_t n = 0; n < order.size(); ++n) {
        if (inOrder[n]) continue;
        const size_t j = order[n];
        if (moved > kMostCompared) {
            damage.Add(now[j].box);
            continue;
        }
        for (size_t m = 0; m < order.size(); ++m) {
            const size_t k = order[m];
            if (k == j || Intersect(now[k].box, now[j].box).empty()) continue;
            if ((k < j) != (pairedWith[k] < pairedWith[j])) {
                damage.Add(now[j].box);
                break;
            }
        }
    }
    damage.Settle();
    damage.SetBatches(nullptr);
    damage.ClipTo(PixelRect{0, 0, width, height});
    return damage;
}

void RenderSystem::DrawRecordedFrame(const std::optional<DamageRegion>& damage) {
    if (frameDrawn_) return;
    if (damage) {
        // The frame once for each rectangle, clipped to it: they never overlap, so each
        // changed pixel is drawn once, in the frame's order.
        batch_.SetDamage(&damage_);
        for (const PixelRect& r : damage->rects()) {
            damage_ = r;
            record_.Run();
        }
        batch_.SetDamage(nullptr);
        damage_.reset();
        record_.DropSteps();
        stats_.redrawnRects = static_cast<int>(damage->rects().size());
    } else {
        record_.Replay();
    }
    shown_ = record_.signature();
    shownLog_.pieces = drawLog_.pieces;
    shownStructure_ = frameStructure_;
    shownWidth_ = std::max(1, window_.drawableWidth());
    shownHeight_ = std::max(1, window_.drawableHeight());
    shownWhole_ = plainFrame_;
    frameDrawn_ = true;
}

Image RenderSystem::CaptureScreen() {
    if (!context()) return {};
    DrawRecordedFrame();  // a still frame was left undrawn: the back buffer needs its picture
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadFramebuffer(std::max(1, window_.drawableWidth()),
                           std::max(1, window_.drawableHeight()));
}

}  // namespace eng
