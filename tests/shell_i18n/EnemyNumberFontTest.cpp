// An enemy tile's numbers follow the big-numbers setting: decorated with a thin outline when
// it is on, the plain enemy-number look otherwise; numbers that are missing or carry no font
// selector are passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "I18nTestBed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "scene/TileView.h"
#include "shell/i18n/FontSelector.h"

namespace grusk::testing {
namespace {

class EnemyNumbers : public I18nTestBed {};

TEST_F(EnemyNumbers, TakeTheLookOfTheBigNumbersSetting) {
    auto& loc = Make();
    // Distinct names for the two fonts, so a switch between them shows on the text.
    loc.Fonts = i18n::DefaultFontSets();
    loc.Fonts[0].PlainFont_AssetName = "western_plain";
    loc.Fonts[0].Plain_EnemyNumbers_AssetName = "western_plain/EnemyNumber";
    loc.SetFonts("western");
    const auto file = std::filesystem::path(::testing::TempDir()) / "enemy_numbers_prefs.json";
    std::filesystem::remove(file);
    auto& prefs = world.Emplace<eng::Prefs>(file);

    auto& enemy = world.CreateObject("Enemy").AddComponent<TileView>();
    auto& health = world.CreateObject("Health").AddComponent<eng::Text>();
    health.gameObject().SetParent(&enemy.gameObject(), false);
    auto& selector = health.gameObject().AddComponent<FontSelector>();
    auto& armor = world.CreateObject("Armor").AddComponent<eng::Text>();  // no selector
    armor.gameObject().SetParent(&enemy.gameObject(), false);
    enemy.healthText = health.gameObject().ref();
    enemy.armorText = armor.gameObject().ref();  // the damage number is missing
    world.Step(1.0 / 60);
    const std::string armorFont = armor.style.font;

    using Type = i18n::FontAssetType;
    using Look = i18n::FontMaterialType;
    struct Case {
        std::optional<int> setting;
        Type type;
        Look look;
        const char* font;
        const char* material;
    } cases[] = {
        {1, Type::Decorated, Look::ThinOutline, "western", "western/ThinOutline"},
        {std::nullopt, Type::Plain, Look::EnemyNumber, "western_plain",
         "western_plain/EnemyNumber"},
        {1, Type::Decorated, Look::ThinOutline, "western", "western/ThinOutline"},
        {2, Type::Plain, Look::EnemyNumber, "western_plain", "western_plain/EnemyNumber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? std::to_string(*c.setting) : "unset");
        if (c.setting)
            prefs.SetInt("UseBigNumbers", *c.setting);
        else
            prefs.DeleteKey("UseBigNumbers");
        enemy.SetUsedFont();
        EXPECT_EQ(selector.assetType, c.type);
        EXPECT_EQ(selector.assetConfig, c.look);
        EXPECT_EQ(health.style.font, c.font);
        ASSERT_TRUE(selector.uiMaterial());
        EXPECT_EQ(selector.uiMaterial()->name, c.material);
    }
    EXPECT_EQ(armor.style.font, armorFont) << "a number without a selector";
}

}  // namespace
}  // namespace grusk::testing
