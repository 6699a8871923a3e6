#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform float _Time;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vUV = aUV;
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kHeader = R"(#version 330 core
in vec2 vUV;
in vec2 vLocal;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
out vec4 fragColor;
float luminance(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float hash21(vec2 p) { p = fract(p * vec2(123.34, 456.21)); p += dot(p, p + 45.32); return fract(p.x * p.y); }
float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash21(i), hash21(i + vec2(1, 0)), u.x),
               mix(hash21(i + vec2(0, 1)), hash21(i + vec2(1, 1)), u.x), u.y);
}
)";

// Every fragment shader reads all of vUV, vLocal and vColor, whatever its body uses. The
// software rasteriser (llvmpipe) builds a triangle set-up routine for each set of inputs its
// shaders read, and those routines are compiled anew at every start (the driver's disk
// cache keeps only the shaders themselves): one set for all the game's shaders is one
// routine instead of one for each, several milliseconds each at the first frame. The body's
// main is renamed and called from a main that adds the inputs times a uniform nothing sets
// (a uniform starts at zero), so the picture is the body's own.
const char* kBodyMainRenamed = "#define main shaderBody\n";
const char* kFooter = R"(
#undef main
uniform float _KeepInputs;
void main() {
    shaderBody();
    fragColor += _KeepInputs * (vec4(vUV, vLocal) + vColor);
}
)";

std::string FragmentSource(const std::string& body) {
    std::string out = kHeader;
    out += kBodyMainRenamed;
    out += body;
    out += kFooter;
    return out;
}

// Text: the atlas holds signed distances (0.5 at the outline of the glyph, larger inside)
// so thickness, outlines and bevels are parameters rather than separate bitmaps.
const char* kTextFragment = R"(
uniform vec4 _FaceColor;
uniform float _FaceDilate;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform float _OutlineSoftness;
uniform float _Bevel;
uniform vec4 _UnderlayColor;
uniform vec4 _UnderlayOffset;
void main() {
    float d = texture(_MainTex, vUV).a;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float edge = 0.5 - _FaceDilate * 0.5;
    float face = smoothstep(edge - w, edge + w, d);
    float oEdge = edge - _OutlineWidth * 0.5;
    float outl = smoothstep(oEdge - w - _OutlineSoftness, oEdge + w, d);
    vec4 faceCol = vColor * _FaceColor;
    if (_Bevel > 0.0) {
        vec2 g = vec2(dFdx(d), dFdy(d));
        float light = clamp(dot(normalize(g + 1e-6), normalize(vec2(-0.6, 0.8))), -1.0, 1.0);
        float rim = 1.0 - smoothstep(edge, edge + 0.25, d);
        faceCol.rgb *= 1.0 + _Bevel * light * rim;
    }
    vec4 col = mix(vec4(_OutlineColor.rgb, _OutlineColor.a * vColor.a), faceCol, face);
    col.a *= (_OutlineWidth > 0.0) ? outl : face;
    if (_UnderlayColor.a > 0.0) {
        float du = texture(_MainTex, vUV - _UnderlayOffset.xy * _MainTex_TexelSize.xy).a;
        float ua = smoothstep(oEdge - w - 0.1, oEdge + w, du) * _UnderlayColor.a * vColor.a;
        col = vec4(mix(_UnderlayColor.rgb, col.rgb, col.a / max(col.a + ua * (1.0 - col.a), 1e-4)),
                   col.a + ua * (1.0 - col.a));
    }
    fragColor = col;
}
)";

// The same face as kTextFragment when outline, bevel and underlay are all off, without
// their work: most texts draw this way, and on a software rasteriser the unused parts
// cost as much as the rest. The picture is the same.
const char* kTextPlainFragment = R"(
uniform vec4 _FaceColor;
uniform float _FaceDilate;
uniform vec4 _OutlineColor;
void main() {
    float d = texture(_MainTex, vUV).a;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float edge = 0.5 - _FaceDilate * 0.5;
    float face = smoothstep(edge - w, edge + w, d);
    vec4 col = mix(vec4(_OutlineColor.rgb, _OutlineColor.a * vColor.a), vColor * _FaceColor, face);
    col.a *= face;
    fragColor = col;
}
)";

const char* kTextWaveVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform float _Time;
uniform float _WaveAmplitude;
uniform float _WaveFrequency;
uniform float _WaveSpeed;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vUV = aUV;
    vLocal = aLocal;
    vColor = aColor;
    vec2 p = aPos + vec2(0.0, _WaveAmplitude * sin(aPos.x * _WaveFrequency + _Time * _WaveSpeed));
    gl_Position = uViewProj * vec4(p, 0.0, 1.0);
}
)";

Material::Value F(float f) {
    return f;
}
Material::Value C(float r, float g, float b, float a) {
    return Color(r, g, b, a);
}
Material::Value V(float x, float y, float z, float w) {
    return Vec4{x, y, z, w};
}

}  // namespace

const char* ShaderLibrary::CommonVertex() {
    return kVertex;
}
std::string ShaderLibrary::FragmentHeader() {
    return kHeader;
}

ShaderLibrary::ShaderLibrary() {
    Register("default", {R"(
void main() { fragColor = texture(_MainTex, vUV) * vColor; }
)",
                         {},
                         {}});
    // What "default" draws without a picture (a white one): the colour alone, with no
    // texture read, which costs a software rasteriser most of a filled pixel.
    Register("flat", {R"(
void main() { fragColor = vColor; }
)",
                      {},
                      {}});

    // Sprite mask: writes the stencil where the picture is opaque enough.
    Register("sprite_mask", {R"(
uniform float _Cutoff;
void main() {
    vec4 c = texture(_MainTex, vUV);
    if (c.a < _Cutoff) discard;
    fragColor = c;
}
)",
                             {},
                             {{"_Cutoff", F(0.5f)}}});

    // An outline around the opaque part of a sprite, _OutlineSize texels wide.
    Register("outline", {R"(
uniform vec4 _OutlineColor;
uniform float _OutlineSize;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    vec2 t = _MainTex_TexelSize.xy * _OutlineSize;
    float a = 0.0;
    for (int i = 0; i < 8; ++i) {
        float ang = float(i) * 0.785398;
        a = max(a, texture(_MainTex, vUV + vec2(cos(ang), sin(ang)) * t).a);
    }
    vec4 o = vec4(_OutlineColor.rgb, _OutlineColor.a * a * vColor.a);
    fragColor = mix(o, c, c.a);
    fragColor.a = max(c.a, o.a);
}
)",
                         {},
                         {{"_OutlineColor", C(1, 1, 1, 1)}, {"_OutlineSize", F(2.0f)}}});

    // Flash towards _FlashColor (white) by _EffectAmount, keeping the shape's alpha.
    Register("blink", {R"(
uniform float _EffectAmount;
uniform vec4 _FlashColor;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    fragColor = vec4(mix(c.rgb, _FlashColor.rgb, clamp(_EffectAmount, 0.0, 1.0)), c.a);
}
)",
                       {},
                       {{"_EffectAmount", F(0)}, {"_FlashColor", C(1, 1, 1, 1)}}});

    // Shows the quad from the left up to _Progress, with a soft edge _Softness wide.
    Register("reveal", {R"(
uniform float _Progress;
uniform float _Softness;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    float s = max(_Softness, 1e-4);
    c.a *= 1.0 - smoothstep(_Progress - s, _Progress, vLocal.x);
    fragColor = c;
}
)",
                        {},
                        {{"_Progress", F(1)}, {"_Softness", F(0.02f)}}});

    // Burns the picture away in noise as _Progress goes from 0 to 1, with a glowing rim.
    Register("dissolve", {R"(
uniform float _Progress;
uniform float _NoiseScale;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    float n = valueNoise(vLocal * _NoiseScale) * 0.7 + valueNoise(vLocal * _NoiseScale * 2.7) * 0.3;
    float p = _Progress * (1.0 + _EdgeWidth);
    if (n < p - _EdgeWidth) discard;
    float rim = 1.0 - smoothstep(p - _EdgeWidth, p, n);
    fragColor = vec4(mix(c.rgb, _EdgeColor.rgb, rim * step(0.001, _Progress)), c.a);
}
)",
                          {},
                          {{"_Progress", F(0)},
                           {"_NoiseScale", F(8)},
                           {"_EdgeColor", C(1, 0.6f, 0.1f, 1)},
                           {"_EdgeWidth", F(0.08f)}}});

    // Sways the part of the picture right of _StartX sideways; _EffectAmount is the
    // signed strength, _TimeFactor the frequency and _Alpha fades it out.
    Register(
        "wobble",
        {R"(
uniform float _EffectAmount;
uniform float _TimeFactor;
uniform float _StartX;
uniform float _Alpha;
void main() {
    float reach = max(vLocal.x - _StartX, 0.0) / max(1.0 - _StartX, 1e-3);
    float shift = 0.004 * _EffectAmount * reach * sin(_Time * _TimeFactor * 0.1 + vLocal.y * 6.2831);
    vec2 perLocal = vec2(dFdx(vUV.x), dFdy(vUV.y)) / vec2(max(abs(dFdx(vLocal.x)), 1e-6), max(abs(dFdy(vLocal.y)), 1e-6));
    vec4 c = texture(_MainTex, vUV + vec2(0.0, shift * abs(perLocal.y))) * vColor;
    c.a *= _Alpha;
    fragColor = c;
}
)",
         {},
         {{"_EffectAmount", F(0)}, {"_TimeFactor", F(200)}, {"_StartX", F(0.5f)}, {"_Alpha", F(1)}},
         {"_EffectAmount"}});

    // Drains the colour; _EffectAmount 1 is fully grey.
    Register("greyout", {R"(
uniform float _EffectAmount;
uniform float _Brightness;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    vec3 g = vec3(luminance(c.rgb)) * _Brightness;
    fragColor = vec4(mix(c.rgb, g, clamp(_EffectAmount, 0.0, 1.0)), c.a);
}
)",
                         {},
                         {{"_EffectAmount", F(1)}, {"_Brightness", F(0.8f)}}});

    // A camera's post-processing pass: the offscreen picture graded (exposure in stops,
    // contrast about mid grey, saturation from its luminance) and darkened at the corners.
    Register("post_process", {R"(
uniform float _Exposure;
uniform float _Contrast;
uniform float _Saturation;
uniform float _VignetteIntensity;
uniform float _VignetteSmoothness;
uniform vec4 _VignetteColor;
void main() {
    vec3 c = texture(_MainTex, vUV).rgb * exp2(_Exposure);
    c = (c - 0.5) * _Contrast + 0.5;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = clamp(mix(vec3(l), c, _Saturation), 0.0, 1.0);
    vec2 d = (vLocal - 0.5) * 2.0;
    float v = smoothstep(1.0 - _VignetteSmoothness, 1.0 + _VignetteSmoothness,
                         length(d) * (0.5 + _VignetteIntensity));
    v *= clamp(_VignetteIntensity * 2.0, 0.0, 1.0) * _VignetteColor.a;
    fragColor = vec4(mix(c, _VignetteColor.rgb, v), 1.0);
}
)",
                              {},
                              {{"_Exposure", F(0)},
                               {"_Contrast", F(1)},
                               {"_Saturation", F(1)},
                               {"_VignetteIntensity", F(0)},
                               {"_VignetteSmoothness", F(0.4f)},
                               {"_VignetteColor", C(0, 0, 0, 1)}}});

    // Full-screen vignette: darkens towards the corners; drawn over a camera's picture.
    Register("vignette", {R"(
uniform vec4 _Color;
uniform float _Intensity;
uniform float _Smoothness;
uniform vec4 _Center;
void main() {
    vec2 d = (vLocal - _Center.xy) * 2.0;
    float v = smoothstep(1.0 - _Smoothness, 1.0 + _Smoothness, length(d) * (0.5 + _Intensity));
    fragColor = vec4(_Color.rgb, _Color.a * v * clamp(_Intensity * 2.0, 0.0, 1.0) * vColor.a);
}
)",
                          {},
                          {{"_Color", C(0, 0, 0, 1)},
                           {"_Intensity", F(0.3f)},
                           {"_Smoothness", F(0.4f)},
                           {"_Center", V(0.5f, 0.5f, 0, 0)}}});

    // The whole quad dimmed beyond _EffectAmount (filled fraction, along x) with a brighter
    // preview band up to _PreviewAmount; "bar_vertical" fills along y, "bar_inverted" along x
    // from the right.
    const char* bar = R"(
uniform float _EffectAmount;
uniform float _PreviewAmount;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
    float x = AXIS;
    float lit = step(x, _EffectAmount);
    float prev = step(x, _PreviewAmount) * (1.0 - lit);
    fragColor = vec4(c.rgb * (lit + prev * 0.6), c.a * max(max(lit, prev * 0.8), 0.0));
}
)";
    std::string horizontal = bar, vertical = bar, inverted = bar;
    horizontal.replace(horizontal.find("AXIS"), 4, "vLocal.x");
    vertical.replace(vertical.find("AXIS"), 4, "vLocal.y");
    inverted.replace(inverted.find("AXIS"), 4, "1.0 - vLocal.x");
    Register("bar",
             {horizontal,
              {},
              {{"_EffectAmount", F(1)}, {"_PreviewAmount", F(0)}, {"_Color", C(1, 1, 1, 1)}}});
    Register("bar_vertical",
             {vertical,
              {},
              {{"_EffectAmount", F(1)}, {"_PreviewAmount", F(0)}, {"_Color", C(1, 1, 1, 1)}}});
    Register("bar_inverted",
             {inverted,
              {},
              {{"_EffectAmount", F(1)}, {"_PreviewAmount", F(0)}, {"_Color", C(1, 1, 1, 1)}}});

    // A round flask: _MainTex empty, _SecondTex full, filled to _EffectAmount with a
    // liquid surface tilted by _Angle and swaying by _SwashAmount; _PreviewAmount shows
    // what a move would cost; _NextAttackDeadly pulses it red.
    Register("health_ball", {R"(
uniform sampler2D _SecondTex;
uniform float _EffectAmount;
uniform float _PreviewAmount;
uniform float _SwashAmount;
uniform float _Angle;
uniform float _NextAttackDeadly;
void main() {
    vec4 empty = texture(_MainTex, vUV);
    vec4 full = texture(_SecondTex, vUV);
    vec2 p = vLocal - 0.5;
    float level = _EffectAmount - 0.5 + tan(clamp(_Angle, -1.2, 1.2)) * p.x
                + 0.02 * _SwashAmount * sin(_Time * 3.0 + p.x * 9.0);
    float filled = step(p.y, level);
    float preview = step(p.y, level) * step(_PreviewAmount - 0.5, p.y) * step(0.001, _PreviewAmount);
    vec4 c = mix(empty, full, filled);
    c.rgb = mix(c.rgb, c.rgb * 0.55, preview);
    float pulse = _NextAttackDeadly * (0.5 + 0.5 * sin(_Time * 6.0));
    c.rgb = mix(c.rgb, vec3(1.0, 0.1, 0.1), pulse * 0.35 * filled);
    fragColor = c * vColor;
}
)",
                             {},
                             {{"_EffectAmount", F(1)},
                              {"_PreviewAmount", F(0)},
                              {"_SwashAmount", F(0)},
                              {"_Angle", F(0)},
                              {"_NextAttackDeadly", F(0)}},
                             {"_SwashAmount", "_NextAttackDeadly"}});

    // Screen transition: the captured picture dissolves as _Progress rises.
    Register("screen_transition", {R"(
uniform float _Progress;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    float n = valueNoise(vLocal * 12.0);
    c.a *= 1.0 - smoothstep(n - 0.1, n, _Progress * 1.1);
    fragColor = c;
}
)",
                                   {},
                                   {{"_Progress", F(0)}}});

    const std::map<std::string, Material::Value, std::less<>> textDefaults = {
        {"_FaceColor", C(1, 1, 1, 1)},
        {"_FaceDilate", F(0)},
        {"_OutlineColor", C(0, 0, 0, 1)},
        {"_OutlineWidth", F(0)},
        {"_OutlineSoftness", F(0)},
        {"_Bevel", F(0)},
        {"_UnderlayColor", C(0, 0, 0, 0)},
        {"_UnderlayOffset", V(1.5f, -1.5f, 0, 0)},
        {"_WaveAmplitude", F(0.05f)},
        {"_WaveFrequency", F(3)},
        {"_WaveSpeed", F(4)}};
    Register("text", {kTextFragment, {}, textDefaults});
    Register("text_wave", {kTextFragment, kTextWaveVertex, textDefaults, {"_WaveAmplitude"}});
    Register("text_plain", {kTextPlainFragment, {}, textDefaults});
    Register("text_wave_plain",
             {kTextPlainFragment, kTextWaveVertex, textDefaults, {"_WaveAmplitude"}});
}

std::string_view ShaderLibrary::ProgramFor(const Material* material, bool textured) const {
    if (!textured &&
        (!material || (material->shader() == "default" && !material->GetTexture("_MainTex"))))
        return "flat";
    if (!material) return "default";
    const std::string& name = material->shader();
    if (name != "text" && name != "text_wave") return name;
    const bool plain = material->GetFloat("_OutlineWidth", 0) <= 0 &&
                       material->GetFloat("_Bevel", 0) <= 0 &&
                       material->GetColor("_UnderlayColor", Color::Clear()).a <= 0;
    if (!plain) return name;
    return name == "text" ? "text_plain" : "text_wave_plain";
}

bool ShaderLibrary::MovesWithTime(const Material* material) const {
    if (!material) return true;
    const ShaderSource* source = Source(material->shader());
    if (!source || source->timeGates.empty()) return true;
    for (const std::string& gate : source->timeGates) {
        float fallback = 0;
        if (auto it = source->defaults.find(gate); it != source->defaults.end())
            if (const float* f = std::get_if<float>(&it->second)) fallback = *f;
        if (material->GetFloat(gate, fallback) != 0) return true;
    }
    return false;
}

void ShaderLibrary::Register(std::string name, ShaderSource source) {
    compiled_.erase(name);
    sources_[std::move(name)] = std::move(source);
}

const ShaderSource* ShaderLibrary::Source(std::string_view name) const {
    auto it = sources_.find(name);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<std::string> ShaderLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, src] : sources_) out.push_back(name);
    return out;
}

Shader& ShaderLibrary::Get(std::string_view name, const std::shared_ptr<GpuContext>& context) {
    if (compiledFor_.lock() != context) {
        compiled_.clear();
        compiledFor_ = context;
    }
    if (auto it = compiled_.find(name); it != compiled_.end() && it->second->ok())
        return *it->second;
    if (auto it = compiled_.find(name); it == compiled_.end()) {
        const ShaderSource* src = Source(name);
        if (src) {
            auto shader = std::make_unique<Shader>(
                std::string(name), src->vertex.empty() ? kVertex : src->vertex,
                FragmentSource(src->fragment), context, programs_.get());
            Shader& s = *shader;
            compiled_.emplace(std::string(name), std::move(shader));
            compiledSinceRelease_ = true;
            if (name == "text_plain" || name == "text_wave_plain")
                followers_.emplace_back(name.substr(0, name.size() - 6));  // less "_plain"
            if (s.ok()) return s;
        } else {
            Log::Once("unknown-shader:" + std::string(name), LogLevel::Warning,
                      "Unknown shader \"" + std::string(name) + "\"; drawing with the default");
        }
    }
    if (name == "default") {
        // The default shader itself failed: nothing sensible is left to draw with.
        return *compiled_.find("default")->second;
    }
    return Get("default", context);
}

void ShaderLibrary::FinishFrame(const std::shared_ptr<GpuContext>& context) {
    if (!compiledSinceRelease_ || compiledFor_.lock() != context) return;
    const std::vector<std::string> names = std::move(followers_);
    followers_.clear();
    for (const std::string& name : names) Get(name, context);
    compiledSinceRelease_ = false;
    Shader::ReleaseCompiler();
}

}  // namespace eng
