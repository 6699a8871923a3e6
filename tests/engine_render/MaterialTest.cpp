/*
 * Tests materials and the shaders they name. Some tests ask the shader library directly, to see
 * what compiles and when; others set values on a material, render a frame and sample the colours
 * or count the draw calls. Renderers may share one material or take a private copy, and the tests
 * pin down both that copies stay separate and that equal copies still draw together.
 */
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/TextMaterials.h"

namespace eng::test {
namespace {

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, EveryBuiltInShaderCompiles) {
    std::vector<std::string> errors;
    const int id = Log::AddListener([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    for (const std::string& name : render->shaders().names()) {
        // Get compiles a shader when it is first asked for, so walking all names brings every
        // compile error to the listener.
        Shader& s = render->shaders().Get(name, render->context());
        EXPECT_EQ(s.name(), name);
        EXPECT_TRUE(s.ok()) << name;
        // Each reads the same inputs through the common main, whatever its body reads, so the
        // software rasteriser sets up every shader's triangles with one routine.
        EXPECT_GE(s.Location("_KeepInputs"), 0) << name;
    }
    Log::RemoveListener(id);
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The full text program compiles after the frame that compiled its lean variant, not when
// an outlined text first shows later on.
TEST_F(MaterialTest, TheFullTextProgramFollowsItsLeanVariantAtTheFramesEnd) {
    ShaderLibrary& shaders = render->shaders();
    ASSERT_TRUE(shaders.Get("text_plain", render->context()).ok());
    // Asking for the lean variant must not compile the full program at once, which would put both
    // compiles in one place in the frame.
    EXPECT_FALSE(shaders.compiled("text"));
    shaders.FinishFrame(render->context());
    EXPECT_TRUE(shaders.compiled("text"));
    // Only the partner of a variant in use follows; the wave program waits until its own lean
    // variant has been asked for.
    EXPECT_FALSE(shaders.compiled("text_wave"));
    ASSERT_TRUE(shaders.Get("text_wave_plain", render->context()).ok());
    shaders.FinishFrame(render->context());
    EXPECT_TRUE(shaders.compiled("text_wave"));
}

TEST_F(MaterialTest, EffectParametersChangeThePicture) {
    struct Case {
        const char* shader;
        std::vector<std::pair<const char*, float>> params;
        Color tint;
        Color left, right;  // expected at a quarter and three quarters across the sprite
    };
    const Color bg(0, 0, 0);
    // 0.299 is the usual weight of red in brightness, so pure red turns into a grey of 0.299,
    // dimmed by 0.8 to about 0.24.
    const float grey = 0.299f * 0.8f;
    // The sprite is white, so the tint is what an effect starts from. At half, "reveal" and "bar"
    // show the left part and leave the background on the right, and "bar_inverted" does the
    // reverse. "wobble" at alpha 0.5 mixes white with the black background to 0.5.
    const Case cases[] = {
        {"default", {}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"blink", {{"_EffectAmount", 1}}, {1, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {"blink", {{"_EffectAmount", 0}}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"greyout", {}, {1, 0, 0}, {grey, grey, grey}, {grey, grey, grey}},
        {"greyout", {{"_EffectAmount", 0}}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"reveal", {{"_Progress", 0.5f}}, {0, 1, 0}, {0, 1, 0}, bg},
        {"dissolve", {{"_Progress", 1}}, {0, 1, 0}, bg, bg},
        {"dissolve", {{"_Progress", 0}}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
        {"wobble", {{"_Alpha", 0.5f}}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {"bar", {{"_EffectAmount", 0.5f}}, {0, 0, 1}, {0, 0, 1}, bg},
        {"bar_vertical", {{"_EffectAmount", 1}}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
        {"bar_inverted", {{"_EffectAmount", 0.5f}}, {0, 0, 1}, bg, {0, 0, 1}},
        {"no_such_shader", {}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},  // default stands in
    };
    camera->backgroundColor = bg;
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White(), 8.0f);
    // The unknown shader name in the table is expected to be reported, so the log is kept out of
    // the test's output.
    Log::SetEcho(false);
    for (const Case& c : cases) {
        // A new material for each case, so values set for one effect cannot carry over into the
        // next.
        auto m = std::make_shared<Material>(c.shader);
        for (const auto& [name, v] : c.params) m->SetFloat(name, v);
        sr.SetSharedMaterial(m);
        sr.SetColor(c.tint);
        const Image img = Frame();
        SCOPED_TRACE(c.shader);
        // The sprite spans -4 to 4, so -2 and 2 are the quarter points the table describes.
        ExpectColorNear(At(img, *camera, {-2, 0, 0}), c.left, 0.03f);
        ExpectColorNear(At(img, *camera, {2, 0, 0}), c.right, 0.03f);
    }
    Log::SetEcho(true);
}

TEST_F(MaterialTest, OutlineRingsTheShapeAndVignetteDarkensTheCorners) {
    camera->backgroundColor = Color(0, 0, 0);
    // 8x8 picture, 1 px per unit: an opaque red 4x4 centre in a clear 2-pixel margin.
    Image img(8, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) img.SetPixel(x, y, Color(1, 0, 0));
    // Nearest filtering keeps the texels' edges hard; blended ones would blur the line between
    // shape, ring and background.
    auto tex = std::make_shared<Texture>(std::move(img), "disc", TextureFilter::Nearest);
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White());
    sr.SetSprite(Sprite::FromTexture(tex, 1.0f));
    auto outline = std::make_shared<Material>("outline");
    outline->SetColor("_OutlineColor", Color(0, 1, 0));
    // One pixel is one unit here. The shape reaches from -2 to 2, so its ring covers -3 to -2: the
    // sample at -2.5 is inside the ring and the one at -3.5 is past it.
    outline->SetFloat("_OutlineSize", 1);
    sr.SetSharedMaterial(outline);
    Image frame = Frame();
    ExpectColorNear(At(frame, *camera, {0, 0, 0}), Color(1, 0, 0));      // the shape
    ExpectColorNear(At(frame, *camera, {-2.5f, 0, 0}), Color(0, 1, 0));  // its ring
    ExpectColorNear(At(frame, *camera, {-3.5f, 0, 0}), Color(0, 0, 0));  // beyond it

    // On black, darkened corners could not be told from the background.
    camera->backgroundColor = Color(1, 1, 1);
    sr.transform().SetLocalPosition({100, 0, 0});  // out of view
    auto vignette = std::make_shared<Material>("vignette");
    vignette->SetFloat("_Intensity", 0.6f);
    camera->postEffect = vignette;
    frame = Frame();
    const Color centre = frame.GetPixel(kWidth / 2, kHeight / 2);
    const Color corner = frame.GetPixel(1, 1);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(corner.r, 0.5f);
    // The effect stays assigned, so the bright corner is due to this switch alone.
    camera->postProcessing = false;  // switched off per camera
    EXPECT_GT(Frame().GetPixel(1, 1).r, 0.99f);
}

TEST_F(MaterialTest, OwnMaterialIsCopiedOnFirstUse) {
    auto shared = std::make_shared<Material>("blink");
    SpriteRenderer& a = AddSprite({-3, 0, 0}, Color(1, 0, 0));
    SpriteRenderer& b = AddSprite({3, 0, 0}, Color(1, 0, 0));
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first call to material() gives this renderer a copy of its own, and the value goes into
    // the copy.
    a.material().SetFloat("_EffectAmount", 1);  // flashes a only
    // The shared material never had this value, so the caller's fallback of -1 comes back.
    EXPECT_FLOAT_EQ(shared->GetFloat("_EffectAmount", -1), -1);
    EXPECT_EQ(b.sharedMaterial(), shared);
    const Image img = Frame();
    ExpectColorNear(At(img, *camera, {-3, 0, 0}), Color(1, 1, 1));
    ExpectColorNear(At(img, *camera, {3, 0, 0}), Color(1, 0, 0));
}

TEST_F(MaterialTest, CopiesWithTheSameValuesShareABatchAndADifferenceSplitsIt) {
    // Draws can join only if they use the same texture, so both renderers get one sprite and the
    // materials alone decide.
    auto sprite = WhiteSprite();
    SpriteRenderer& a = AddSprite({-3, 0, 0}, Color(1, 0, 0));
    SpriteRenderer& b = AddSprite({3, 0, 0}, Color(1, 0, 0));
    a.SetSprite(sprite);
    b.SetSprite(sprite);
    auto shared = std::make_shared<Material>("blink");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    a.material().SetFloat("_EffectAmount", 0.5f);
    b.material().SetFloat("_EffectAmount", 0.5f);
    // Two separate objects with equal values; if both were one material, a single draw call would
    // prove nothing.
    ASSERT_NE(&a.material(), &b.material());
    Frame();
    EXPECT_EQ(render->stats().drawCalls, 1);
    // The tint and sprite are unchanged, so this one value is what splits the batch.
    b.material().SetFloat("_EffectAmount", 1);
    const Image img = Frame();
    EXPECT_EQ(render->stats().drawCalls, 2);
    ExpectColorNear(At(img, *camera, {3, 0, 0}), Color(1, 1, 1));
}

TEST(MaterialValues, TypedGettersFallBackOnMissingOrOtherKinds) {
    Material m("wobble");
    m.SetFloat("_StartX", 0.25f);
    m.SetColor("_Color", Color(1, 0, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_StartX"), 0.25f);
    // The name exists but holds a colour, so it counts as missing for a float getter.
    EXPECT_FLOAT_EQ(m.GetFloat("_Color", 7), 7);
    EXPECT_EQ(m.GetColor("_StartX", Color::Black()), Color::Black());
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // The revision rises when a value is set, which lets a holder notice a change without
    // comparing values.
    const uint64_t before = m.revision();
    m.SetInt("_TimeFactor", 200);
    EXPECT_GT(m.revision(), before);
    EXPECT_FLOAT_EQ(m.GetFloat("_TimeFactor"), 200);
    EXPECT_EQ(MakeTextMaterial("Wave")->shader(), "text_wave");
    EXPECT_EQ(MakeTextMaterial("western/ThinOutline")->shader(), "text");  // unknown: Normal
}

}  // namespace
}  // namespace eng::test
