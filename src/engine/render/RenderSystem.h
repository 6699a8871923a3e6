// Draws the world each frame: every enabled camera in order of depth, each showing the
// active renderers its culling mask admits, sorted by sorting layer, sorting order, then
// depth (larger z farther, drawn first), then creation. Sprite masks of a camera are drawn
// into the stencil first. After each camera's scene come its camera passes (the UI draws
// canvases that render through a camera there), and after all cameras the screen
// overlays (screen-space UI) in their order.
//
// A camera that post-processing applies to (engine/render/PostProcessing.h) draws its scene
// into an offscreen target, then one full-screen pass grades it into the real target.
//
// It is a world service: Install() provides it, the Screen and the texture cache, and
// adds the Render phase system. Presenting the frame is the caller's (App) job, so a
// screenshot can be read back first.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayoutCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

class World;
class Window;
class Camera;
class FontLibrary;
class PostProcessVolume;

struct RenderStats {
    int cameras = 0;
    int renderers = 0;
    int drawCalls = 0;
    /// Pixels drawn, each as often as it is drawn over; clears not counted.
    double coveredPixels = 0;
    /// The rectangles a frame drew alone, where the window kept the rest of its picture
    /// (0: the whole frame was drawn, or none of it).
    int redrawnRects = 0;
};

class RenderSystem final {
  public:
    using Pass = std::function<void(RenderContext&)>;

    /// `window` gives the context and the screen size; it must outlive this object.
    RenderSystem(World& world, Window& window);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Provides this system (owned by the world), Screen, TextureCache and FontLibrary as
    /// services and adds the Render phase system.
    static RenderSystem& Install(World& world, Window& window);
    /// The window drawn into (its size, full screen and resolutions).
    Window& window() const { return window_; }

    /// Renders every camera and the overlays into the window's back buffer. A frame that
    /// would draw exactly what the last drawn frame drew is not drawn (frameDrawn() is then
    /// false and the window keeps showing that picture); CaptureScreen draws it on demand.
    void RenderFrame();
    /// False after a RenderFrame that left a still frame undrawn.
    bool frameDrawn() const { return frameDrawn_; }
    /// The next frame is drawn even if it is still (the window was exposed or resized).
    void RedrawNextFrame() { redrawNext_ = true; }
    /// Off draws every frame (to compare the cost of a still frame).
    void SetKeepStillFrames(bool on) { keepStillFrames_ = on; }
    /// Renders one camera into its target (or `target` when given).
    void RenderCamera(Camera& camera, RenderTexture* target = nullptr);
    /// Renders `camera` alone into a fresh width x height picture and reads it back.
    Image RenderCameraToImage(Camera& camera, int width, int height);
    /// The back buffer as drawn by the last RenderFrame (call before presenting).
    Image CaptureScreen();

    /// Screen-space drawing after all cameras; lower order first. Returns an id.
    int AddOverlay(Pass pass, int order = 0);
    /// Called after each camera's scene with that camera in the context.
    int AddCameraPass(Pass pass, int order = 0);
    void RemovePass(int id);

    SortingLayers& sortingLayers() { return layers_; }
    ShaderLibrary& shaders() { return shaders_; }
    TextureCache& textures() { return *textures_; }
    FontLibrary& fonts() { return *fonts_; }
    SpriteBatch& batch() { return batch_; }
    /// What texts without a material of their own draw with (shared, so they batch).
    Material& defaultTextMaterial() { return textMaterial_; }
    /// Layouts of texts drawn through Draw2D, kept while they are drawn every frame.
    TextLayoutCache& textLayouts() { return textLayouts_; }
    const std::shared_ptr<GpuContext>& context() const;
    Window& window() { return window_; }
    const RenderStats& stats() const { return stats_; }

    /// Pixel projection of a target: origin bottom-left, y up.
    static Mat4 PixelProjection(int width, int height);

  private:
    struct PassEntry {
        int id, order;
        Pass fn;
    };
    void UpdateScreen();
    /// Runs a GL step now, or keeps it in the frame's record while a frame is recorded.
    void Gl(FrameRecord::Step step);
    /// Draws into `target` (null: the window) from here on.
    void BindTarget(RenderTexture* target);
    /// Draws the recorded frame: where `damage` holds rectangles, only the pixels in them
    /// (the window already shows the rest); else all of it.
    void DrawRecordedFrame(const std::optional<DamageRegion>& damage = std::nullopt);
    /// What of the window the recorded frame changes against the picture it shows (empty:
    /// nothing), or none when the whole frame must be drawn.
    std::optional<DamageRegion> FindDamage(int width, int height) const;
    uint64_t StructureHash() const;
    void DrawScene(Camera& camera, int width, int height);
    /// Draws `camera` into the offscreen target and grades it into `target` (null: screen).
    void DrawPostProcessed(Camera& camera, RenderTexture* target, int width, int height,
                           const PostProcessVolume& volume);
    float Now() const;

    World& world_;
    Window& window_;
    SortingLayers layers_;
    ShaderLibrary shaders_;
    std::shared_ptr<TextureCache> textures_;
    std::shared_ptr<FontLibrary> fonts_;
    SpriteBatch batch_;
    Material textMaterial_{"text"};
    TextLayoutCache textLayouts_;
    std::vector<PassEntry> overlays_, cameraPasses_;
    std::unique_ptr<RenderTexture> postTarget_;
    std::vector<std::unique_ptr<RenderTexture>> retiredTargets_;  // replaced while recording
    Material postMaterial_{"post_process"};
    int nextPassId_ = 1;
    int systemId_ = 0;
    int screenSystemId_ = 0;
    RenderStats stats_;
    FrameRecord record_;
    std::vector<uint8_t> shown_;  // the signature of the picture last drawn into the window
    // What the window shows, draw by draw, for the next frame to repaint only what changed:
    // kept where the window's picture lasts from one frame to the next.
    DrawLog drawLog_, shownLog_;
    // FindDamage's scratch, kept so a frame allocates nothing to pair its pieces.
    mutable std::vector<std::pair<uint64_t, size_t>> pairScratch_;
    mutable std::vector<size_t> takenScratch_;
    uint64_t shownStructure_ = 0, frameStructure_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool shownWhole_ = false;  // the picture shown was drawn as recorded
    bool plainFrame_ = true;   // the frame draws only into the window (no targets, no grading)
    std::optional<PixelRect> damage_;  // while a recorded frame is drawn
    bool recording_ = false;
    bool redrawNext_ = true;
    bool frameDrawn_ = false;
    bool keepStillFrames_ = true;
};

}  // namespace eng
