/*
 * Shows what the player has unlocked as a grid of tiles, page by page, and offers a reset of the
 * progress. TilesOf turns the stored unlocks into plain tile data, Reload builds the buttons from
 * it, and Press answers a click by index. ResetProgress asks for several presses before it clears
 * the store, then its onReset callback makes the screen reload. BuildUnlockablesScene creates the
 * window, tabs, list and dialog and ties both components to the same Unlockables object.
 */
#include "screens/equipment/UnlockablesScreen.h"

#include <algorithm>
#include <cctype>

#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"
#include "online/UnlockablesCloud.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "player/Skill.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "scene/SkillTexts.h"
#include "scene/SpriteManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/MainMenu.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

namespace {

std::string Folded(const std::string& s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of accented UTF-8 letters can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Turns a camel case name into the form used by the picture files: "DoubleJump" becomes
// "double_jump". An underscore goes before each capital except the first character, so a run such
// as "HPUp" becomes "h_p_up".
std::string SnakeOf(std::string_view camel) {
    std::string out;
    for (size_t i = 0; i < camel.size(); ++i) {
        const char c = camel[i];
        if (std::isupper(static_cast<unsigned char>(c)) && i > 0) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

void SortByName(std::vector<UnlockableTile>& tiles) {
    // The sort is stable, so tiles with identical names keep the order in which they were added.
    std::stable_sort(
        tiles.begin(), tiles.end(),
        [](const UnlockableTile& a, const UnlockableTile& b) { return TextLess(a.name, b.name); });
}

// Eight tiles with 12 units between them and 12 at the left edge take 12 + 8 * 198 + 7 * 12 = 1680
// units, which fits the list's width of 1740. Changing either constant means checking that sum
// again.
constexpr size_t kColumns = 8;
constexpr eng::Vec2 kTile{198, 180};

}  // namespace

// Compares without regard to case and falls back on the raw bytes for a tie: "bat" and "Bat" fold
// to the same text, then "Bat" comes first. The fallback gives names that differ only in case a
// fixed order.
bool TextLess(const std::string& a, const std::string& b) {
    const std::string fa = Folded(a), fb = Folded(b);
    return fa != fb ? fa < fb : a < b;
}

std::vector<UnlockableTile> TilesOf(UnlockablesPage page, Unlockables& unlocks) {
    // Brings the store up to date first, since the pages below read their unlocked flags from it.
    unlocks.loadAllUnlockables();
    std::vector<UnlockableTile> tiles;
    switch (page) {
        case UnlockablesPage::Enemies:
            for (EnemyType kind : Unlockables::possibleTypes()) {
                UnlockableTile t;
                t.name = GetEnemyName(kind);
                // Enemy tiles carry the type as a number instead of a picture path; Reload asks
                // the SpriteManager for the picture when this is 0 or more.
                t.enemy = static_cast<int>(kind);
                t.unlocked = unlocks.hasUnlocked(kind);
                // Separate from `unlocked`: a tile can show its name and picture and still carry
                // the lock mark because the enemy can't spawn.
                t.lockMark = !unlocks.CanSpawn(kind);
                t.title = t.name;
                // A type without a configuration still gets a tile, with no description set.
                if (auto config = EnemyConfigurations::CreateConfigFor(kind))
                    t.text = config->GetDescription();
                tiles.push_back(std::move(t));
            }
            SortByName(tiles);
            break;
        case UnlockablesPage::Items:
            // Features and blueprints come from two lists with different picture folders, but
            // share one page and are sorted together afterwards.
            for (const auto& f : unlocks.unlockables) {
                UnlockableTile t;
                t.name = f.name();
                t.picturePath = "Icons/Unlockables/" + SnakeOf(f.sprite);
                t.unlocked = f.unlocked;
                t.title = t.name;
                t.text = f.description();
                tiles.push_back(std::move(t));
            }
            for (const auto& b : unlocks.unlockableBlueprints) {
                UnlockableTile t;
                t.name = b.Title;
                t.picturePath = "Cave/" + b.SpriteName;
                t.unlocked = b.Unlocked;
                t.title = t.name;
                t.text = b.Description;
                tiles.push_back(std::move(t));
            }
            SortByName(tiles);
            break;
        case UnlockablesPage::Classes:
            for (const auto& c : unlocks.unlockableClasses) {
                UnlockableTile t;
                t.name = ClassName(c.identifier);
                t.picturePath = "Icons/Classes/" + Folded(c.identifier);
                t.unlocked = c.unlocked;
                t.title = t.name;
                // A locked class names itself and tells how to get it.
                t.text = c.unlocked ? ClassDescription(c.identifier)
                                    : ClassLockedText(c.identifier, unlocks, false);
                tiles.push_back(std::move(t));
            }
            // Classes aren't sorted; they keep the order of the store.
            break;
        case UnlockablesPage::Skills: {
            std::vector<std::unique_ptr<Skill::iSkill>> skills;
            Skill::InitSkills(skills, true);
            for (const auto& s : skills) {
                // Empty entries are skipped, because the tile is filled straight from the skill
                // object.
                if (!s) continue;
                UnlockableTile t;
                t.name = SkillTexts::Name(*s);
                t.picturePath = SkillTexts::PicturePath(*s);
                t.unlocked = s->HasBeenUnlocked(&unlocks);
                t.title = t.name;
                t.text = SkillTexts::Description(*s);
                // Level notes are added only above 1, so a skill available from the start or with
                // a single level gets no extra paragraph.
                if (s->LevelRequired > 1)
                    t.text += "\n\n" + i18n::GetPlurals("unlockables_skills_available_at_level")
                                           .Get(s->LevelRequired);
                if (s->MaximumLevel > 1)
                    t.text += "\n\n" + i18n::GetPlurals("unlockables_skills_maximum_at_level")
                                           .Get(s->MaximumLevel);
                tiles.push_back(std::move(t));
            }
            SortByName(tiles);
            break;
        }
    }
    return tiles;
}

// --- the page -------------------------------------------------------------------------------

void UnlockablesScreen::Start() {
    Reload();
}

void UnlockablesScreen::Show(UnlockablesPage which) {
    page = which;
    Reload();
}

// Rebuilds the grid from scratch. tiles_, createdObjects and pictures_ share one index per tile,
// and Press relies on that. The old buttons go before the check for a panel, so an early return
// leaves an empty grid whose indices Press rejects.
void UnlockablesScreen::Reload() {
    for (auto& o : createdObjects) world().Destroy(o);
    createdObjects.clear();
    pictures_.clear();
    eng::GameObject* grid = panel.get();
    if (!grid || !unlockables) return;
    tiles_ = TilesOf(page, *unlockables);
    const eng::UiStyle style = GameStyle();
    auto* sprites = world().TryGet<SpriteManager>();
    // The click handlers hold this handle instead of a raw pointer, so a press after the screen is
    // gone does nothing.
    auto ref = gameObject().GetRef<UnlockablesScreen>();
    // Rounds up: 17 tiles give (17 + 7) / 8 = 3 rows, and no tiles give 0.
    const size_t rows = (tiles_.size() + kColumns - 1) / kColumns;
    if (auto* crt = eng::RectTransform::Of(*grid))
        crt->SetSizeDelta({crt->sizeDelta().x, 24 + static_cast<float>(rows) * (kTile.y + 12)});
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const UnlockableTile& t = tiles_[i];
        eng::Button& b = eng::ui::CreateButton(*grid, t.name, "", style);
        auto& pic = eng::ui::CreatePanel(b.gameObject(), "Picture", eng::UiStyle{}, {1, 1, 1, 1});
        auto* pr = eng::RectTransform::Of(pic.gameObject());
        pr->SetAnchors({0.5f, 1}, {0.5f, 1});
        pr->SetPivot({0.5f, 1});
        pr->SetSizeDelta({120, 120});
        // The picture covers 8 to 128 units from the tile's top, which leaves the rest of the 180
        // for the label.
        pr->SetAnchoredPosition({0, -8});
        // Without this the picture would catch the click meant for the button beneath it.
        pic.raycastTarget = false;
        if (sprites) {
            if (t.enemy >= 0)
                pic.sprite = sprites->GetEnemySprite(static_cast<EnemyType>(t.enemy));
            else if (sprites->load && !t.picturePath.empty())
                pic.sprite = sprites->load(t.picturePath);
        }
        // A locked tile shows its picture as a dark silhouette, and the label below hides the name
        // too.
        pic.color = t.unlocked ? eng::Color(1, 1, 1, 1) : eng::Color(0.1f, 0.1f, 0.1f, 1);
        if (auto* label = b.gameObject().GetComponentInChildren<eng::Text>()) {
            label->text = t.unlocked ? t.name : i18n::GetByProperty("unlockables_locked");
            label->style.fontSize = 18;
            eng::RectTransform::Of(label->gameObject())->Stretch({4, 4}, {4, 136});
        }
        if (t.lockMark) {
            auto& lock =
                eng::ui::CreatePanel(b.gameObject(), "Lock", style, {0.1f, 0.08f, 0.1f, 0.9f});
            auto* lr = eng::RectTransform::Of(lock.gameObject());
            lr->SetAnchors({1, 1}, {1, 1});
            lr->SetPivot({1, 1});
            lr->SetSizeDelta({36, 36});
            lr->SetAnchoredPosition({-4, -4});
            lock.raycastTarget = false;
            if (sprites && sprites->load) {
                lock.sprite = sprites->load("Icons/locked");
                lock.color = {1, 1, 1, 1};
            }
        }
        // Eight tiles a row, from the top left.
        auto* tr = eng::RectTransform::Of(b.gameObject());
        tr->SetAnchors({0, 1}, {0, 1});
        tr->SetPivot({0, 1});
        tr->SetSizeDelta({kTile.x, kTile.y});
        // Tile 10 is in column 2 of row 1, so x = 12 + 2 * 210 = 432 and y = -12 - 192 = -204. The
        // division is on whole numbers on purpose; it gives the row.
        tr->SetAnchoredPosition({12 + static_cast<float>(i % kColumns) * (kTile.x + 12),
                                 -12 - static_cast<float>(i / kColumns) * (kTile.y + 12)});
        b.onClick.AddListener([ref, i] {
            if (auto* s = ref.get()) s->Press(i);
        });
        createdObjects.push_back(b.gameObject().ref());
        pictures_.push_back(pic.gameObject().GetRef<eng::UiImage>());
    }
}

// Unlocked tiles open a message with their text. Locked ones shake and bump, except on the Classes
// page, where the text explains how to get the class.
void UnlockablesScreen::Press(size_t index) {
    if (index >= tiles_.size() || index >= createdObjects.size()) return;
    const UnlockableTile& t = tiles_[index];
    eng::UiImage* pic = index < pictures_.size() ? pictures_[index].get() : nullptr;
    const bool tells = t.unlocked || page == UnlockablesPage::Classes;
    if (!tells) {
        if (pic) {
            // Ends a shake that is still running, so quick presses don't pile several onto the
            // same picture.
            eng::Tweens::Of(world()).KillTweensOf(pic->gameObject().ref(), true);
            eng::Tweens::Of(world()).ShakeRotation(pic->gameObject().transform(), 0.5f, {0, 0, 15});
        }
        sounds.Play(SoundEffects::UIBump);
        return;
    }
    std::shared_ptr<eng::Sprite> picture;
    if (pic) picture = pic->sprite;
    // Reached only for a locked class. The message shows the lock instead of the class picture, or
    // no picture if there is no loader.
    if (!t.unlocked) {
        auto* sprites = world().TryGet<SpriteManager>();
        picture = sprites && sprites->load ? sprites->load("Icons/locked") : nullptr;
    }
    MessageBox::ShowText(t.title, t.text, picture);
    sounds.Click();
}

void UnlockablesScreen::LateUpdate() {
    auto* escape = world().TryGet<CloseOnEscape>();
    // While CloseOnEscape asks for input to be ignored, the key press must not also leave the
    // scene.
    if (escape && escape->ShouldIgnoreInput()) return;
    auto* input = world().TryGet<eng::Input>();
    if (!input || !(input->GetKeyDown("escape") || input->GetButtonDown("Cancel"))) return;
    sounds.Click();
    world().scenes().LoadScene("mainMenu");
}

// --- the reset ------------------------------------------------------------------------------

void ResetAllProgress(Unlockables& unlocks, eng::Prefs* prefs, Quests::QuestManager* quests,
                      iCloudSave* cloud, std::shared_ptr<online::CloudProgress> upload) {
    // Clears the unlocks, then the optional parts: a null quest manager, prefs or cloud is
    // skipped. With a null cloud the reset stays local and `upload` is ignored.
    eng::Log::Info("Progress reset!");
    unlocks.resetUnlockables();
    if (quests) quests->ClearCache();
    if (prefs) {
        prefs->SetInt("CURRENT_QUEST_ID", 0);
        // Saving comes after the quest id is set, so that the new value is written with it.
        prefs->Save();
    }
    if (!cloud) return;
    cloud->Clear();
    // The upload waits for the clear, so the cloud ends up holding the fresh start.
    if (upload) cloud->Save(std::move(upload));
}

void ResetProgress::ShowDialog() {
    if (auto* d = Dialog.get()) DialogLayer(*d).SetActive(true);
    // Opening the dialog starts the count of presses again. Presses from an earlier visit would
    // otherwise bring the reset closer.
    TriggerState = 0;
    if (eng::Button* y = YesButton.get()) {
        // A move still in progress would pull the button away again after it is put back in the
        // middle.
        eng::Tweens::Of(world()).KillTweensOf(y->gameObject().ref(), true);
        eng::RectTransform::Of(y->gameObject())->SetAnchoredPosition({0, 0});
    }
    // Setting the text anew also drops the exclamation marks that earlier presses added.
    if (eng::Text* t = YesText.get()) t->text = i18n::GetByProperty("reset_yes_button_1");
}

// Makes the player chase the button before anything is deleted. With the three Positions set by
// the scene, presses 1 to 3 move it to entries 0 to 2 and press 4 runs the reset. The number of
// entries therefore sets the number of confirmations, and an empty list would reset on the first
// press.
void ResetProgress::TriggerProgressRemoval() {
    ++TriggerState;
    if (eng::Text* t = YesText.get()) t->text += "!";
    if (TriggerState > static_cast<int>(Positions.size())) {
        ResetAllProgress();
        return;
    }
    eng::Button* y = YesButton.get();
    if (!y) return;
    auto* rt = eng::RectTransform::Of(y->gameObject());
    // The previous move is stopped first, or two tweens would set the same position.
    eng::Tweens::Of(world()).KillTweensOf(y->gameObject().ref(), true);
    eng::Tweens::Of(world())
        .Vector2(
            y->gameObject().ref(), [rt] { return rt->anchoredPosition(); },
            [rt](eng::Vec2 v) { rt->SetAnchoredPosition(v); },
            Positions[static_cast<size_t>(TriggerState - 1)], 1)
        .SetEase(eng::Ease::ElasticOut);
}

void ResetProgress::ResetAllProgress() {
    if (UnlockStorage) {
        iCloudSave* cloud = nullptr;
        // Only a signed-in player has a cloud copy to replace; otherwise `cloud` stays null.
        if (QuarnellGamesService::GetInstance(world()).Authenticated()) {
            cloud = &iCloudSave::Instance(world());
            // The member keeps the upload object alive after this method returns.
            upload_ = std::make_shared<UnlockablesCloud>(*UnlockStorage);
        }
        // The `grusk::` is needed because the method has the same name as the free function and
        // hides it.
        grusk::ResetAllProgress(*UnlockStorage, prefs, world().TryGet<Quests::QuestManager>(),
                                cloud, upload_);
    }
    sounds.Click();
    MessageBox::ShowText(i18n::GetByProperty("reset_dialog_done_title"),
                         i18n::GetByProperty("reset_dialog_done_description"));
    if (auto* d = Dialog.get()) DialogLayer(*d).SetActive(false);
    // Called after the store is cleared, so the reloaded grid shows the tiles as locked or
    // unlocked after the reset.
    if (onReset) onReset();
    StartRoutine(HideDoneMessage());
}

eng::Routine ResetProgress::HideDoneMessage() {
    // Suspends the routine without blocking the game, so the done message stays up for three
    // seconds while the rest goes on.
    co_await eng::WaitSeconds{3};
    MessageBox::HideText();
}

// --- the scene ------------------------------------------------------------------------------

void BuildUnlockablesScene(eng::World& world, MenuSounds sounds) {
    eng::GameObject& canvas = BuildMenuSceneBase(world, "Unlockables Canvas");
    const eng::UiStyle style = GameStyle();
    eng::Prefs* prefs = world.TryGet<eng::Prefs>();

    auto& screenObject = world.CreateObject("Unlockables");
    auto& screen = screenObject.AddComponent<UnlockablesScreen>();
    screen.sounds = sounds;
    screen.prefs = prefs;
    // The screen shares ownership of the store, and ResetProgress below borrows a raw pointer to
    // it. Replacing `unlockables` later would mean updating that pointer as well.
    screen.unlockables = std::make_shared<Unlockables>(prefs);
    screen.unlockables->loadAllUnlockables();
    auto ref = screenObject.GetRef<UnlockablesScreen>();

    auto& window = eng::ui::CreatePanel(canvas, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({1800, 1000});
    window.gameObject().AddComponent<FitInsideParent>();
    eng::Text& title = CreateLabel(window.gameObject(), "Title", "unlockables_title", style, 1.5f);
    title.color = style.accent;
    PlaceFromTop(title.gameObject(), 10, {1000, 70});

    struct Tab {
        const char* field;
        UnlockablesPage page;
    } tabs[] = {{"unlockables_title_enemies", UnlockablesPage::Enemies},
                {"unlockables_title_features", UnlockablesPage::Items},
                {"unlockables_title_classes", UnlockablesPage::Classes},
                {"unlockables_title_skills", UnlockablesPage::Skills}};
    std::vector<eng::Button*> row;
    float x = -690;
    for (const Tab& t : tabs) {
        // A copy for the handler to capture, since `tabs` is a local array that is gone by the
        // time a tab is clicked.
        const UnlockablesPage page = t.page;
        eng::Button& b =
            CreateLabelledButton(window.gameObject(), t.field, t.field, style, [ref, page] {
                if (auto* s = ref.get()) {
                    s->sounds.Click();
                    s->Show(page);
                }
            });
        PlaceFromTop(b.gameObject(), 90, {330, 64});
        auto* rt = eng::RectTransform::Of(b.gameObject());
        // PlaceFromTop sets the height and size, then this shifts the tab sideways. The four stand
        // at x = -690, -345, 0 and 345, which leaves 15 units between buttons 330 wide.
        rt->SetAnchoredPosition({x, -90});
        x += 345;
        row.push_back(&b);
    }
    eng::ScrollRect& list = eng::ui::CreateScrollView(window.gameObject(), "Tiles", style);
    PlaceFromTop(list.gameObject(), 170, {1740, 720});
    eng::GameObject& content = eng::ui::ContentOf(list);
    // Reload places the tiles and sizes the content itself. An active layout group or fitter would
    // overwrite those values.
    if (auto* column = content.GetComponent<eng::VerticalLayoutGroup>()) column->SetEnabled(false);
    if (auto* fitter = content.GetComponent<eng::ContentSizeFitter>()) fitter->SetEnabled(false);
    // Reload returns early without a panel, so this must be set before the first tiles can appear.
    screen.panel = content.ref();

    // The reset and the way back.
    eng::GameObject& dialog =
        CreateDialog(canvas, "Reset progress", "reset_title", {900, 560}, style, {});
    auto& reset = screenObject.AddComponent<ResetProgress>();
    reset.sounds = sounds;
    reset.prefs = prefs;
    reset.UnlockStorage = screen.unlockables.get();
    reset.Dialog = dialog.ref();
    reset.Positions = {{-250, 40}, {260, -60}, {0, 90}};
    // Captures the handle, not the screen itself, so the reset can finish even if the screen has
    // gone.
    reset.onReset = [ref] {
        if (auto* s = ref.get()) s->Reload();
    };
    eng::Text& explain = CreateLabel(dialog, "Explanation", "reset_description", style, 1);
    PlaceFromTop(explain.gameObject(), 90, {820, 140});
    auto& yesArea = eng::ui::CreateRect(dialog, "Yes area");
    PlaceFromTop(yesArea, 250, {800, 200});
    auto resetRef = screenObject.GetRef<ResetProgress>();
    eng::Button& yes = eng::ui::CreateButton(yesArea, "Yes", "", style);
    eng::RectTransform::Of(yes.gameObject())->SetSizeDelta({280, 64});
    yes.onClick.AddListener([resetRef] {
        if (auto* r = resetRef.get()) r->TriggerProgressRemoval();
    });
    reset.YesButton = yes.gameObject().GetRef<eng::Button>();
    if (auto* t = yes.gameObject().GetComponentInChildren<eng::Text>())
        reset.YesText = t->gameObject().GetRef<eng::Text>();
    // Shared by the No button and the dialog's cancel action, so both ways out play the click and
    // hide the whole layer.
    auto hide = [d = dialog.ref(), sounds] {
        sounds.Click();
        if (auto* w = d.get()) DialogLayer(*w).SetActive(false);
    };
    eng::Button& no = CreateLabelledButton(dialog, "No", "reset_no_button", style, hide);
    PlaceFromTop(no.gameObject(), 470, {320, 64});
    if (auto* ui = DialogLayer(dialog).GetComponent<eng::UiScreen>()) ui->onCancel = hide;
    // The dialog starts hidden, and ShowDialog activates the same layer.
    DialogLayer(dialog).SetActive(false);

    eng::Button& resetButton = CreateLabelledButton(
        window.gameObject(), "Reset", "settings_reset_progress_label", style, [resetRef, sounds] {
            sounds.Click();
            if (auto* r = resetRef.get()) r->ShowDialog();
        });
    PlaceFromTop(resetButton.gameObject(), 910, {360, 64});
    // Reset and Back share a row at 910 from the top, 300 units to the left and right of the
    // middle, so the two 360 wide buttons are 240 apart.
    eng::RectTransform::Of(resetButton.gameObject())->SetAnchoredPosition({-300, -910});
    eng::Button& back =
        CreateLabelledButton(window.gameObject(), "Back", "back_to_menu", style, [&world, sounds] {
            sounds.Click();
            world.scenes().LoadScene("mainMenu");
        });
    PlaceFromTop(back.gameObject(), 910, {360, 64});
    eng::RectTransform::Of(back.gameObject())->SetAnchoredPosition({300, -910});

    BuildMenuSceneTop(world, row.front()->gameObject().ref());
}

void RegisterUnlockablesScene(eng::World& world) {
    // The builder runs when the scene is loaded and uses the world handed to it, so nothing is
    // created at registration.
    world.scenes().Register("showunlockables",
                            [](eng::World& w) { BuildUnlockablesScene(w, GameMenuSounds(w)); });
}

}  // namespace grusk
