// Screen elements follow the language: translated texts by field or key, and fonts of the
// language's script, redrawn after a switch and never reaching a destroyed element.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"

namespace grusk::testing {
namespace {

class ScreenText : public I18nTestBed {
  protected:
    eng::Text& AddText(const std::string& name) {
        return world.CreateObject(name).AddComponent<eng::Text>();
    }
};

TEST_F(ScreenText, TranslatablesFillTheirTextsAndRedrawAfterASwitch) {
    auto& loc = Make();
    eng::Text& byField = AddText("Play");
    eng::Text& byKey = AddText("Pause");
    auto& tr = world.CreateObject("Menu").AddComponent<Translatable>();
    tr.entries.push_back(
        {byField.gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, "main_menu_play"});
    tr.entries.push_back({byKey.gameObject().GetRef<eng::Text>(), i18n::Key::SHOP_TITLE, ""});
    tr.entries.push_back({{}, i18n::Key::PAUSE, ""});  // no text to write: skipped
    // A world-space text, alone or beside an interface text.
    auto& sign = world.CreateObject("Sign").AddComponent<eng::TextRenderer>();
    tr.entries.push_back(
        {{}, i18n::Key::INVALID, "main_menu_play", sign.gameObject().GetRef<eng::TextRenderer>()});
    world.Step(1.0 / 60);
    EXPECT_EQ(byField.text, "Play");
    EXPECT_EQ(byKey.text, "Shop");
    EXPECT_EQ(sign.text(), "Play");

    loc.SwitchLanguage("de");
    EXPECT_EQ(byField.text, "Spielen");
    EXPECT_EQ(sign.text(), "Spielen");

    // A destroyed screen is no longer redrawn.
    world.Destroy(&tr.gameObject());
    world.Step(1.0 / 60);
    const size_t listeners = loc.listenerCount();
    loc.SwitchLanguage("en");
    EXPECT_EQ(byField.text, "Spielen");
    EXPECT_EQ(listeners, 0u);
}

TEST_F(ScreenText, AMissingFieldOfAScreenIsReported) {
    Make();
    auto& tr = world.CreateObject("Shop panel").AddComponent<Translatable>();
    tr.entries.push_back({{}, i18n::Key::INVALID, "shop_title"});
    tr.entries.push_back({{}, i18n::Key::INVALID, "shop_titel"});
    EXPECT_EQ(tr.MissingTranslations(),
              std::vector<std::string>{"Missing translation: shop_titel (Shop panel)"});
}

TEST_F(ScreenText, FontSelectorsTakeTheScriptsFontAndKeepAFittingText) {
    auto& loc = Make();
    loc.Fonts = i18n::DefaultFontSets();
    loc.SetFonts("western");
    using Fmt = i18n::FontMaterialType;

    eng::Text& title = AddText("Title");
    auto& titleFont = title.gameObject().AddComponent<FontSelector>();
    titleFont.assetType = i18n::FontAssetType::Decorated;
    titleFont.assetConfig = Fmt::Outline;
    world.Step(1.0 / 60);
    EXPECT_EQ(title.style.font, "western");
    ASSERT_TRUE(titleFont.uiMaterial());
    EXPECT_EQ(titleFont.uiMaterial()->name, "western/Outline");

    // The text already has the script's font: a new look alone does not change it.
    titleFont.assetConfig = Fmt::Wave;
    titleFont.UpdateFont();
    EXPECT_EQ(titleFont.uiMaterial()->name, "western/Outline");

    loc.SwitchLanguage("ja");
    EXPECT_EQ(title.style.font, "japanese");
    EXPECT_EQ(titleFont.uiMaterial()->name, "japanese/Wave");
}

}  // namespace
}  // namespace grusk::testing
