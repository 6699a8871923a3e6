/*
 * Shows the achievements as a scrolling list and keeps it in step with a shared Achievements
 * object, which it reads but never fills itself. BuildAchievementsPage lays out the page and gives
 * the list a row factory and handles to its status notes. From then on Update decides each frame
 * which note is visible and whether the rows are out of date, and Build replaces all of them at
 * once. Rows can come from local knowledge or from a finished query, and showedLocal with
 * oldNumber records which kind is on screen and how many.
 */
#include "screens/records/AchievementsList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "scene/GameAchievements.h"
#include "scene/SpriteManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "shell/i18n/i18n.h"

namespace grusk {

// An empty list counts the same as none. The fallback makes one row per known code with its second
// field left empty and the unlocked state taken from IsUnlocked, so the page has rows even before
// any query has succeeded.
std::vector<Achievements::Achievement> AchievementRows(const Achievements& a) {
    if (const auto* list = a.List(); list && !list->empty()) return *list;
    std::vector<Achievements::Achievement> rows;
    for (std::string_view code : Achievements::AllCodes())
        rows.push_back({std::string(code), {}, a.IsUnlocked(code)});
    return rows;
}

// --- a row ----------------------------------------------------------------------------------

void AchievementEntry::Start() {
    if (i18n* tr = world().TryGet<i18n>()) {
        tr->RegisterTranslator(this);
        registered_ = true;
    }
}

// RegisterTranslator was given a raw pointer to this entry, so it has to be taken back before the
// entry goes. The flag skips entries that never registered, and i18n is looked up again because it
// may no longer be there.
void AchievementEntry::OnDestroy() {
    if (registered_)
        if (i18n* tr = world().TryGet<i18n>()) tr->DeregisterTranslator(this);
    registered_ = false;
}

// Works from the stored copy in shown, so the texts can be set again at any time without the list
// the row was built from.
void AchievementEntry::Retranslate() {
    if (eng::Text* t = TitleObject.get()) t->text = shown.GetTranslatedTitle();
    if (eng::Text* t = DescriptionObject.get()) t->text = shown.GetTranslatedDescription();
}

// The copy into shown must come before Retranslate, which reads it. The lock is visible exactly
// when the achievement is not completed.
void AchievementEntry::SetAchievement(const Achievements::Achievement& a) {
    shown = a;
    Retranslate();
    if (eng::GameObject* lock = LockedIcon.get()) lock->SetActive(!a.completed);
    if (eng::UiImage* image = ImageObject.get()) {
        auto sprite = imageOf ? imageOf(a.id) : nullptr;
        // With no imageOf or no picture found, the image keeps the sprite it had and only a log
        // line is written. The tint below is applied either way.
        if (sprite)
            image->sprite = sprite;
        else
            eng::Log::Info("Achievement " + a.id + " has no image!");
        // A locked one shows its picture drained of colour and dim.
        image->color = a.completed ? eng::Color::White() : eng::Color{0.42f, 0.42f, 0.46f, 0.7f};
    }
    if (eng::Text* t = TitleObject.get())
        t->color = a.completed ? eng::Color::White() : eng::Color{0.62f, 0.62f, 0.66f, 1};
}

// --- the screen -----------------------------------------------------------------------------

void AchievementsList::Start() {
    // A source set by the builder is kept; the world lookup is only for a list made without one.
    if (!achievements) achievements = &AchievementsOf(world());
    if (achievements->CanQuery()) achievements->QueryAchievements(true);
}

void AchievementsList::OnEnable() {
    StartRoutine(SelectFirstRow());
}

eng::Routine AchievementsList::SelectFirstRow() {
    // The rows of a first showing are built in its first frame.
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    // A list still waiting for its first answer has no rows by now, and the routine ends without
    // moving the focus. The handle is checked too, since a rebuild may have destroyed the row
    // during the wait.
    if (rows.empty() || !rows.front().get()) co_return;
    StartRoutine(FocusNextFrame(world(), rows.front().get()->gameObject().ref()));
}

void AchievementsList::Update() {
    // Runs every frame, so it calls SetActive only on a real change, and it ignores handles whose
    // object is gone.
    auto show = [](eng::ObjectRef& ref, bool on) {
        if (eng::GameObject* go = ref.get())
            if (go->activeSelf() != on) go->SetActive(on);
    };
    if (!achievements) {
        show(LoadingIndicator, true);
        return;
    }
    Achievements& a = *achievements;
    const bool online = a.CanQuery();
    show(OfflineNote, !online);
    if (!online) {
        // Nobody to ask: what this device knows, at once.
        show(LoadingIndicator, false);
        show(FailIndicator, false);
        const auto list = AchievementRows(a);
        // Rows from a query are replaced once on going offline, because showedLocal is still false
        // then. After that only a different row count causes a rebuild.
        if (!showedLocal || static_cast<int>(list.size()) != oldNumber) Build(list, true);
        return;
    }
    if (queryNextFrame_) {
        queryNextFrame_ = false;
        a.QueryAchievements(true);
    }
    // Must stand before the check for a missing list. Otherwise a failure that left no list would
    // start a new query every frame instead of waiting for Reload. Rows already shown stay; local
    // ones are built only if there are none.
    if (a.failed) {
        show(FailIndicator, true);
        show(LoadingIndicator, false);
        if (rows.empty()) Build(AchievementRows(a), true);
        return;
    }
    show(FailIndicator, false);
    if ((!a.List() || a.List()->empty()) && !a.QueryRunning()) {
        a.QueryAchievements(true);
        show(LoadingIndicator, true);
        return;
    }
    // Existing rows stay on screen while the query runs.
    if (a.QueryRunning()) {
        show(LoadingIndicator, true);
        return;
    }
    show(LoadingIndicator, false);
    // The flag matters when the counts agree: 20 local rows and 20 fetched ones would look
    // unchanged by number alone, yet the fetched ones must replace them. Build then clears the
    // flag, so later frames compare only the count.
    if (showedLocal || a.Count() != oldNumber) Build(*a.List(), false);
}

void AchievementsList::Build(const std::vector<Achievements::Achievement>& list, bool local) {
    // Destroys the row objects through their handles, skipping dead ones, before the handles are
    // dropped.
    for (auto& r : rows)
        if (AchievementEntry* e = r.get()) world().Destroy(&e->gameObject());
    rows.clear();
    eng::GameObject* parent = panel.get();
    if (parent && rowTemplate)
        for (const auto& a : list) {
            AchievementEntry& entry = rowTemplate(*parent);
            entry.SetAchievement(a);
            rows.push_back(entry.gameObject().GetRef<AchievementEntry>());
        }
    // Recorded even when no panel or template exists, so that Update does not try again each
    // frame.
    oldNumber = static_cast<int>(list.size());
    showedLocal = local;
}

// Clearing failed lets Update get past its failure branch. The query itself is left to the next
// online Update, and the flag stays set until then.
void AchievementsList::Reload() {
    PlayClick(world());
    if (achievements) achievements->failed = false;
    if (eng::GameObject* f = FailIndicator.get()) f->SetActive(false);
    if (eng::GameObject* l = LoadingIndicator.get()) l->SetActive(true);
    queryNextFrame_ = true;
}

void AchievementsList::HideDisplay() {
    gameObject().SetActive(false);
}

// --- building -------------------------------------------------------------------------------

AchievementsList& BuildAchievementsPage(eng::GameObject& page, const eng::UiStyle& style) {
    eng::World& world = page.world();
    auto& list = page.AddComponent<AchievementsList>();
    list.achievements = &AchievementsOf(world);

    // The state of the list above it: offline, asking, or failed with a way to ask again.
    auto& status = eng::ui::CreateRect(page, "Status");
    auto* sr = eng::RectTransform::Of(status);
    sr->SetAnchors({0, 1}, {1, 1});
    sr->SetPivot({0.5f, 1});
    sr->SetOffsetMin({0, -64});
    sr->SetOffsetMax({0, 0});
    eng::Text& offline = CreateLabel(status, "Offline", "achievements_offline", style, 0.85f);
    eng::RectTransform::Of(offline.gameObject())->Stretch();
    list.OfflineNote = offline.gameObject().ref();
    eng::Text& loading = CreateLabel(status, "Loading", "achievements_loading", style, 0.85f);
    loading.color = style.accent;
    eng::RectTransform::Of(loading.gameObject())->Stretch();
    loading.gameObject().SetActive(false);
    list.LoadingIndicator = loading.gameObject().ref();
    auto& fail = eng::ui::CreateRect(status, "Failed");
    eng::RectTransform::Of(fail)->Stretch();
    eng::Text& failText = CreateLabel(fail, "Text", "achievements_failed", style, 0.85f);
    auto* ftr = eng::RectTransform::Of(failText.gameObject());
    ftr->SetAnchors({0, 0}, {1, 1});
    ftr->SetOffsetMin({0, 0});
    // Leaves 300 units on the right for the 280 wide button, a gap of 20.
    ftr->SetOffsetMax({-300, 0});
    eng::Button& again = CreateLabelledButton(fail, "Ask again", "achievements_reload", style,
                                              [ref = page.GetRef<AchievementsList>()] {
                                                  if (AchievementsList* l = ref.get()) l->Reload();
                                              });
    auto* ar = eng::RectTransform::Of(again.gameObject());
    ar->SetAnchors({1, 0.5f}, {1, 0.5f});
    ar->SetPivot({1, 0.5f});
    ar->SetSizeDelta({280, 56});
    ar->SetAnchoredPosition({0, 0});
    fail.SetActive(false);
    list.FailIndicator = fail.ref();

    eng::ScrollRect& scroll = eng::ui::CreateScrollView(page, "Achievements", style);
    auto* scr = eng::RectTransform::Of(scroll.gameObject());
    scr->SetAnchors({0, 0}, {1, 1});
    scr->SetOffsetMin({0, 0});
    // The status strip takes the top 64 units, so the scroll view starts 8 below it.
    scr->SetOffsetMax({0, -72});
    list.panel = eng::ui::ContentOf(scroll).ref();
    // The factory outlives this call and the style reference may not, so it captures a copy. The
    // world is captured by reference and must outlive the list.
    const eng::UiStyle rowStyle = style;
    list.rowTemplate = [rowStyle, &world](eng::GameObject& parent) -> AchievementEntry& {
        // A button, so keys and pads can walk the list and the scroll view follows.
        eng::Button& b = CreateListRow(parent, "Achievement", rowStyle, 104);
        eng::GameObject& row = b.gameObject();
        auto& entry = row.AddComponent<AchievementEntry>();
        auto& image = eng::ui::CreatePanel(row, "Image", eng::UiStyle{}, eng::Color::White());
        auto* ir = eng::RectTransform::Of(image.gameObject());
        ir->SetAnchors({0, 0.5f}, {0, 0.5f});
        ir->SetSizeDelta({84, 84});
        ir->SetAnchoredPosition({58, 0});
        // Lets pointer hits pass through the picture to the row's button; the lock does the same.
        image.raycastTarget = false;
        entry.ImageObject = image.gameObject().GetRef<eng::UiImage>();
        auto& lock =
            eng::ui::CreatePanel(image.gameObject(), "Locked", eng::UiStyle{}, eng::Color::White());
        auto* lr = eng::RectTransform::Of(lock.gameObject());
        lr->SetAnchors({1, 0}, {1, 0});
        lr->SetSizeDelta({36, 36});
        lr->SetAnchoredPosition({-6, 6});
        lock.raycastTarget = false;
        entry.LockedIcon = lock.gameObject().ref();
        eng::Text& title =
            eng::ui::CreateText(row, "Title", "", rowStyle, eng::TextAnchor::MiddleLeft);
        title.style.richText = true;
        auto* tr = eng::RectTransform::Of(title.gameObject());
        tr->SetAnchors({0, 1}, {1, 1});
        tr->SetOffsetMin({120, -48});
        tr->SetOffsetMax({-16, -6});
        entry.TitleObject = title.gameObject().GetRef<eng::Text>();
        eng::Text& description =
            eng::ui::CreateText(row, "Description", "", rowStyle, eng::TextAnchor::UpperLeft);
        description.style.fontSize = rowStyle.fontSize * 0.8f;
        description.style.wrap = true;
        auto* dr = eng::RectTransform::Of(description.gameObject());
        dr->SetAnchors({0, 0}, {1, 1});
        // Starts at the same left edge as the title, and its top at -50 is 2 units under the
        // title's bottom at -48.
        dr->SetOffsetMin({120, 6});
        dr->SetOffsetMax({-16, -50});
        entry.DescriptionObject = description.gameObject().GetRef<eng::Text>();
        // Looks the manager up on each call, so it may appear after the page is built. Without one
        // the result is null, which SetAchievement accepts.
        entry.imageOf = [&world](std::string_view code) -> std::shared_ptr<eng::Sprite> {
            eng::GameObject* holder = world.FindWithTag("SpriteManager");
            auto* sprites = holder ? holder->GetComponent<SpriteManager>() : nullptr;
            return sprites ? sprites->GetAchievement(code) : nullptr;
        };
        if (auto* rs = world.TryGet<eng::RenderSystem>())
            lock.sprite = rs->textures().LoadSprite("Icons/locked");
        return entry;
    };
    return list;
}

}  // namespace grusk
