// The portrait in the game's window: the pause and end-of-run panels show the Grusk with
// its equipment, the export writes an opaque 1080 by 1080 picture under a fresh name and
// says where it is, and the settings open the language screen, whose buttons switch the
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LogCapture.h"
#include "engine/app/App.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/frontdoor/GamePanels.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/LanguageDialog.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/PortraitExport.h"
#include "shell/menus/SettingsDialog.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

// Runs the whole game in a headless window over a throwaway data folder and checks what the panels
// show and what the export leaves on disk. The fixture loads the game scene but steps no frame
// itself, so a test calls Frames() before it looks for scene objects, and again after each change
// so the game can act on it. Tests reach into live objects through the world: they set fields,
// press buttons, and read back texts, object names and files. Shot() pictures and the copied
// export go to the temp folder itself, outside the data folder that is deleted after each test.
class PortraitWindow : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running side by side apart, and the
    // folder is emptied first because tests in one process share it. Init() is checked with EXPECT
    // because a fatal ASSERT cannot be used in a constructor.
    PortraitWindow() {
        data = fs::temp_directory_path() / ("grusk_portrait_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data / "Pictures");
        eng::AppOptions o;
        o.headless = true;
        o.seed = 5;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        EXPECT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("mainGame");
    }
    ~PortraitWindow() override {
        // Members are destroyed after this body has run, so the app is ended by hand first;
        // otherwise it would still be alive while its data folder is deleted.
        app.reset();
        fs::remove_all(data);
    }
    eng::World& world() { return app->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    /// A look at the window for a person reviewing the panels (not compared).
    void Shot(const char* name) {
        eng::Image shot = world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        shot.WritePng(
            (fs::temp_directory_path() / (std::string("grusk_") + name + ".png")).string());
    }
    fs::path data;
    std::unique_ptr<eng::App> app;
};

TEST_F(PortraitWindow, TheEndOfRunPortraitShowsTheEquipmentAndSavesAPicture) {
    // A day of no season: the portrait wears the Grusk's own looks.
    world().Get<eng::Calendar>().SetNowSource([] { return std::int64_t{1782907200}; });
    Frames(80);
    ShapesManager* sm = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(sm, nullptr);
    // The Grusk ends its Vigrun in a scarf and with a club.
    Monster* grusk = sm->gameManager->myself;
    ASSERT_NE(grusk, nullptr);
    // The slots own their items. Emptying them all first keeps any other equipment out of the
    // exact list of pieces compared below.
    for (auto& item : grusk->items) item.reset();
    auto look = [](ItemType type, const char* sprite) {
        auto item = std::make_unique<Item>(type);
        item->spriteNames = {sprite};
        return item;
    };
    grusk->items[Monster::kSlotHelmet] = look(ItemType::Helmet, "Items/Head/item_head_scarf");
    grusk->items[Monster::kSlotWeapon] = look(ItemType::Weapon, "Items/Weapons/item_weapon_club");
    ASSERT_TRUE(ShowGameOverPanel(world()));
    Frames(4);
    Shot("portrait_end_of_run");
    std::vector<std::string> pieces;
    // Other dolls may be in the scene, so pieces are taken from those that draw this monster,
    // leaving out dead references and pieces switched off.
    for (DollMaker* d : world().FindObjectsOfType<DollMaker>())
        if (d->monster == grusk)
            for (const auto& ref : d->createdItems())
                if (ref.get() && ref.get()->activeSelf()) pieces.push_back(ref.get()->name());
    // The order counts: the weapon comes before the scarf although the helmet slot was filled
    // first, so the list follows createdItems() and not the order of the assignments above.
    EXPECT_EQ(pieces, (std::vector<std::string>{"doll_weapon_right_club", "doll_head_scarf"}));

    SaveAsPNG* exporter = nullptr;
    // An exporter without a monster is passed over; if several have one, the last found is used.
    for (SaveAsPNG* e : world().FindObjectsOfType<SaveAsPNG>(true))
        if (e->monster) exporter = e;
    ASSERT_NE(exporter, nullptr);
    // Writing into the fixture's empty Pictures folder is what makes the count of exactly two
    // files below meaningful.
    exporter->folderOverride = data / "Pictures";
    std::vector<fs::path> opened;
    // Returning false reports that no folder was opened, which leads to the message box checked at
    // the end. The list is captured by reference and gains one entry per export.
    exporter->openFolder = [&](const fs::path& folder) {
        opened.push_back(folder);
        return false;  // a desktop without an opener
    };
    exporter->CreateImage();
    Frames(4);
    exporter->CreateImageJPG();
    Frames(4);
    ASSERT_FALSE(exporter->lastPicture().empty());
    EXPECT_EQ(exporter->lastPicture().extension(), ".jpg");
    std::vector<fs::path> pictures;
    for (const auto& e : fs::directory_iterator(data / "Pictures")) pictures.push_back(e.path());
    ASSERT_EQ(pictures.size(), 2u);
    // A directory is listed in no fixed order, so the PNG is picked by its extension; the size
    // check above makes both indexes valid.
    fs::path png = pictures[0].extension() == ".png" ? pictures[0] : pictures[1];
    eng::Image picture = eng::Image::Load(png.string());
    EXPECT_EQ(picture.width(), SaveAsPNG::kSize);
    EXPECT_EQ(picture.height(), SaveAsPNG::kSize);
    // A point close to the corner is a likely place for a see-through background to show, as an
    // alpha below 1.
    EXPECT_FLOAT_EQ(picture.GetPixel(3, 3).a, 1.0f);
    // The copy outlives the data folder. Its name is fixed, so a copy from an earlier run has to
    // be overwritten or copy_file would fail.
    fs::copy_file(png, fs::temp_directory_path() / "grusk_portrait_export.png",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_NE(MessageBox::instance(), nullptr);
    EXPECT_NE(MessageBox::instance()->text->text.find(exporter->lastPicture().string()),
              std::string::npos)
        << "without an opener the box still says where the picture is";
}

TEST_F(PortraitWindow, TheSettingsOpenTheLanguageScreen) {
    Frames(80);
    auto* settings = world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_NE(settings, nullptr);
    settings->gameObject().SetActive(true);
    Frames(3);
    // The button is looked up by its object name, after the settings have been switched on and
    // given three frames; renaming the object breaks this test.
    eng::GameObject* button = world().Find("Language button");
    ASSERT_NE(button, nullptr);
    button->GetComponent<eng::Button>()->Press();
    Frames(3);
    LanguageDialog* dialog = world().FindObjectOfType<LanguageDialog>();
    ASSERT_NE(dialog, nullptr);
    Shot("language_dialog");
    ASSERT_FALSE(dialog->ProgressEntries.empty());
    // Every complete language shows no number beside it; a press on one selects it.
    for (const auto& entry : dialog->ProgressEntries) {
        SCOPED_TRACE(entry.Code);
        // An entry at 95 percent counts as complete and one at 94 is not checked here at all.
        if (entry.offlinePercentage >= 95) {
            EXPECT_FALSE(entry.ProgressText.get()->gameObject().activeSelf());
        }
    }
    // German comes first so that the press on English has a language to switch back from. The
    // entry is searched for again each round, so no iterator is kept across the frames that follow
    // a switch, and a code the dialog does not list is skipped.
    for (const std::string code : {"de", "en"}) {
        auto entry = std::find_if(dialog->ProgressEntries.begin(), dialog->ProgressEntries.end(),
                                  [&](const auto& e) { return e.Code == code; });
        if (entry == dialog->ProgressEntries.end()) continue;
        entry->button.get()->Press();
        Frames(2);
        EXPECT_EQ(world().Get<i18n>().GetCurrentLanguage(), code);
    }
}

}  // namespace
}  // namespace grusk
