// The shaders materials name, with the default value of each parameter. Built-in shaders
// are registered at construction; the game may register its own. Programs compile on first
// use; a shader that fails to compile, or an unknown name, draws with "default" (logged once).
//
// Every shader sees: vUV (texture coordinates), vLocal (0..1 across the drawn quad, y up),
// vColor (tint), _MainTex with _MainTex_TexelSize (1/w, 1/h, w, h), _Time (seconds).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Shader.h"

namespace eng {

struct ShaderSource {
    std::string fragment;  // body after the common header
    std::string vertex;    // empty: the common vertex shader
    std::map<std::string, Material::Value, std::less<>> defaults;
    /// The picture changes with _Time only while one of these values is non-zero; empty:
    /// whenever the program reads _Time. A still frame is then known to be still.
    std::vector<std::string> timeGates = {};
};

class ShaderLibrary final {
  public:
    ShaderLibrary();

    void Register(std::string name, ShaderSource source);
    bool Has(std::string_view name) const { return sources_.count(std::string(name)) != 0; }
    const ShaderSource* Source(std::string_view name) const;
    /// Every registered shader name.
    std::vector<std::string> names() const;
    /// The program that draws `material` (null: "default"): its shader, or a leaner
    /// variant of it that gives the same picture for the material's values (and for a draw
    /// without a texture of its own when `textured` is false).
    std::string_view ProgramFor(const Material* material, bool textured = true) const;
    /// Whether `material`'s picture changes with _Time (its shader's time gates).
    bool MovesWithTime(const Material* material) const;
    /// The compiled program for `name` (or for "default"); needs a current context.
    Shader& Get(std::string_view name, const std::shared_ptr<GpuContext>& context);
    /// The end of a frame (needs the context current): compiles the full programs of the
    /// lean variants compiled in it (a text with an outline soon follows the plain ones; later
    /// they would compile with all of a scene's pictures in memory), then, if anything
    /// compiled, lets the driver free its compiler's memory. The compiles of one frame so
    /// share one compiler, and none waits for it to be made again.
    void FinishFrame(const std::shared_ptr<GpuContext>& context);
    /// Linked programs are kept between starts in the folder `folder` names (see
    /// ProgramCache), taken from there when it holds them.
    void SetCacheFolder(std::function<std::filesystem::path()> folder) {
        programs_ = std::make_unique<ProgramCache>(std::move(folder));
    }
    /// Whether `name` has been compiled (or tried) for the current context.
    bool compiled(std::string_view name) const { return compiled_.find(name) != compiled_.end(); }

    static const char* CommonVertex();
    static std::string FragmentHeader();

  private:
    std::map<std::string, ShaderSource, std::less<>> sources_;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> compiled_;
    GpuContextRef compiledFor_;
    std::vector<std::string> followers_;
    bool compiledSinceRelease_ = false;
    std::unique_ptr<ProgramCache> programs_;
};

}  // namespace eng
