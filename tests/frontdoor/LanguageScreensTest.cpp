// The front door in every shipped language: the main menu and the settings draw each text
// inside its box, and a picture of each is kept for a person reviewing the translations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextStyle.h"
#include "screens/Scenes.h"
#include "shell/i18n/Languages.h"
#include "shell/i18n/i18n.h"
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
    return out;
}

TEST(LanguageScreens, TheMenuAndTheSettingsFitInEveryShippedLanguage) {
    for (const std::string& code : ShippedCodes()) {
        SCOPED_TRACE(code);
        const fs::path data =
            fs::temp_directory_path() / ("grusk_languages_" + std::to_string(::getpid()));
        fs::remove_all(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data.string();
        {
            eng::App app(o);
            ASSERT_TRUE(app.Init());
            RegisterGameScenes(app.world());
            app.world().scenes().LoadScene("mainMenu");
            for (int i = 0; i < 40; ++i) app.Frame();
            app.world().Get<i18n>().SwitchLanguage(code);
            for (int i = 0; i < 3; ++i) app.Frame();
            auto* settings = app.world().FindObjectOfType<QualitySettingsDialog>(true);
            ASSERT_NE(settings, nullptr);
            settings->gameObject().SetActive(true);
            for (int i = 0; i < 3; ++i) app.Frame();
            for (const auto& line : Overflowing(app.world())) ADD_FAILURE() << line;
            eng::Image shot = app.world().TryGet<eng::RenderSystem>()->CaptureScreen();
            shot.MakeOpaque();
            shot.WritePng(
                (fs::temp_directory_path() / ("grusk_language_" + code + ".png")).string());
        }
        fs::remove_all(data);
    }
}

}  // namespace
}  // namespace grusk
