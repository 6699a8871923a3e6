// Every shipped language: the main menu, the settings and the language screen, and the game scene's
// HUD, level-up dialog, shop and end-of-run panel draw each text inside its box, and a picture of
// each is kept for a person reviewing the translations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextStyle.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/GamePanels.h"
#include "shell/i18n/Languages.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/LanguageDialog.h"
#include "shell/menus/SettingsDialog.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShippedCodes() {
    std::vector<std::string> out;
    for (const LanguageRow& row : LanguageRows())
        if (fs::exists(fs::path(GRUSK_RESOURCE_DIR) / "Languages" /
                       ("lang_" + std::string(row.fileCode) + ".json")))
            out.emplace_back(row.code);
    return out;
}

// Texts whose words reach past their box, by object name and text.
std::vector<std::string> Overflowing(eng::World& world) {
    std::vector<std::string> out;
    for (eng::Text* t : world.FindObjectsOfType<eng::Text>()) {
        if (t->text.empty()) continue;
        const auto* rt = eng::RectTransform::Of(t->gameObject());
        if (!rt) continue;
        const eng::Vec2 box = rt->size();
        if (box.x <= 1 || box.y <= 1) continue;
        const eng::TextStyle drawn = t->DrawnStyle();
        const auto* measure = world.TryGet<eng::TextMeasurer>();
        if (!measure || !*measure) continue;
        const eng::Vec2 need = (*measure)(t->text, drawn, drawn.wrap ? box.x : -1);
        if (need.x > box.x + 2 || need.y > box.y + 2) {
            std::ostringstream line;
            line << t->gameObject().name() << " \"" << t->text << "\" needs " << need.x << "x"
                 << need.y << " in " << box.x << "x" << box.y;
            out.push_back(line.str());
        }
    }
    // The world's texts with a box (the HUD's labels) are drawn smaller to fit it; the
    // layout tells when even the smallest size overflows.
    for (eng::TextRenderer* t : world.FindObjectsOfType<eng::TextRenderer>()) {
        if (t->text().empty() || (t->size().x <= 0 && t->size().y <= 0)) continue;
        if (t->layout().overflow)
            out.push_back(t->gameObject().name() + " \"" + t->text() + "\" overflows its box");
    }
    return out;
}

// Fails on every text of the world outside its box and keeps a picture of the window as
// grusk_language_<name>.png in the temp folder.
void CheckAndShoot(eng::World& world, const std::string& name) {
    SCOPED_TRACE(name);
    for (const auto& line : Overflowing(world)) ADD_FAILURE() << line;
    eng::Image shot = world.TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    shot.WritePng((fs::temp_directory_path() / ("grusk_language_" + name + ".png")).string());
}

// One headless App per language over a data folder of its own, in that language from the
// main menu on.
class LanguageApp {
  public:
    explicit LanguageApp(const std::string& code)
        : data_(fs::temp_directory_path() / ("grusk_languages_" + std::to_string(::getpid()))) {
        fs::remove_all(data_);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data_.string();
        app_ = std::make_unique<eng::App>(o);
        ok = app_->Init();
        if (!ok) return;
        RegisterGameScenes(world());
        world().scenes().LoadScene("mainMenu");
        Frames(40);
        world().Get<i18n>().SwitchLanguage(code);
        Frames(3);
    }
    ~LanguageApp() {
        app_.reset();
        fs::remove_all(data_);
    }
    eng::World& world() { return app_->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame();
    }
    bool ok = false;

  private:
    fs::path data_;
    std::unique_ptr<eng::App> app_;
};

// One instance per shipped language, so the languages run side by side.
class LanguageScreens : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageScreens, TheMenuAndTheSettingsFit) {
    const std::string& code = GetParam();
    LanguageApp app(code);
    ASSERT_TRUE(app.ok);
    auto* settings = app.world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_NE(settings, nullptr);
    settings->gameObject().SetActive(true);
    app.Frames(3);
    CheckAndShoot(app.world(), code);
    settings->gameObject().SetActive(false);
    auto* languages = app.world().FindObjectOfType<LanguageDialog>(true);
    ASSERT_NE(languages, nullptr);
    languages->gameObject().SetActive(true);
    app.Frames(3);
    CheckAndShoot(app.world(), code + "_languages");
}

TEST_P(LanguageScreens, TheGameSceneAndItsDialogsFit) {
    const std::string& code = GetParam();
    LanguageApp app(code);
    ASSERT_TRUE(app.ok);
    app.world().scenes().LoadScene("mainGame");
    app.Frames(40);
    auto* sm = app.world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(sm, nullptr);
    CheckAndShoot(app.world(), code + "_hud");

    // Each dialog over the board, one at a time.
    auto dialog = [&](eng::ObjectRef panel, const char* name) {
        app.Frames(3);
        eng::GameObject* go = panel.get();
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        CheckAndShoot(app.world(), code + "_" + name);
        go->SetActive(false);
        app.Frames(1);
    };
    sm->ShowLevelUp();
    dialog(sm->levelUpPanel, "level_up");
    sm->gameManager->AddGold(sm->gameManager->GoldRequiredForUpdate());
    sm->ShowShopping();
    dialog(sm->shopPanel, "shop");

    sm->gameManager->values.causeOfDeath = "cause_of_death_poison";
    ASSERT_TRUE(ShowGameOverPanel(app.world()));
    app.Frames(3);
    CheckAndShoot(app.world(), code + "_game_over");
}

// A test's name takes letters, digits and underscores: pt-BR runs as pt_BR.
std::string LanguageName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLanguage, LanguageScreens, ::testing::ValuesIn(ShippedCodes()),
                         LanguageName);

}  // namespace
}  // namespace grusk
