/*
 * Turns the local score table into plain row values, copies these into row widgets, and builds the
 * page and dialog that hold them. When the screen is enabled it takes the newest rank, reloads the
 * table, rebuilds the rows, then scrolls and selects one frame later. Clicking a row hands its
 * rank back to the screen, which looks the record up, fills the details dialog and then lets a
 * callback dress the portrait. `last_rank` ties these steps together: it decides which row is
 * marked, where the view scrolls and which row gets the focus, so it must be set before a reload.
 * A separate routine reports pending scores to the leaderboards.
 */
#include "screens/records/HighScoreDisplay.h"

#include <algorithm>

#include "engine/core/Calendar.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/MonsterClassFactory.h"
#include "player/iMonsterClass.h"
#include "scene/SpriteManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "shell/i18n/TimeAgo.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DollMaker.h"

namespace grusk {

namespace {

std::string ScoreGrouped(long long v) {
    return i18n::CurrentCulture().Format(v, "n0");
}

// Windows file time (100 ns since 1601) to Unix seconds.
std::int64_t ScoreUnixOfFileTime(std::int64_t fileTime) {
    // A file time counts 10,000,000 ticks per second, and 11644473600 seconds lie between 1601 and
    // 1970. So 116444736000000000 gives 0, the Unix epoch. The integer division drops fractions of
    // a second.
    return fileTime / 10000000 - 11644473600;
}

std::string ScoreClassName(MonsterClass c) {
    // A class object is created just to read its name, which is copied out before the object goes.
    // An unknown class gives an empty string, and `Fill` then leaves the name's tag out.
    auto cls = Classes::MonsterClassFactory::CreateClass(c);
    return cls ? std::string(cls->GetEnglishName()) : std::string();
}

// Three lines; the age sits at the right under the score, so a row without one keeps its
// height.
constexpr float kScoreRowHeight = 124;

}  // namespace

// Formats the record up front so that the widgets merely copy strings. Apart from the current
// language the result depends on the arguments alone; the time is passed in rather than read here.
// An empty string tells the widgets to leave that piece out.
ScoreRow MakeScoreRow(const Score& s, int rank, int lastRank, std::int64_t nowUnix,
                      bool supportsPortrait) {
    ScoreRow row;
    row.rank = rank;
    row.rankText = "#" + std::to_string(rank);
    // Rank 1 gives place 0 and size 100, rank 3 gives place 2 and size 80. Lower ranks keep -1 and
    // 0, which leaves the row template's own colour and size in force.
    if (rank >= 1 && rank <= 3) {
        row.place = rank - 1;
        row.rankFontSize = static_cast<float>(110 - 10 * rank);
    }
    row.score = ScoreGrouped(s.score);
    row.kills = ScoreGrouped(s.kills);
    row.xp = ScoreGrouped(s.xp);
    row.loot = ScoreGrouped(s.loot);
    row.gold = ScoreGrouped(s.gold);
    row.turns = ScoreGrouped(s.turns);
    row.wave = s.wave == 0 ? "?" : ScoreGrouped(s.wave);
    // A time of 0 means the record has no date. Without the check its age would be counted from
    // 1601 and read as centuries.
    if (s.time != 0) row.time = Utilities::SecondsDiffToText(nowUnix - ScoreUnixOfFileTime(s.time));
    row.name = s.name.empty() ? i18n::GetByProperty("highscore_unnamed") : s.name;
    row.usedClass = s.usedClass;
    row.usedWeapon = s.usedWeapon;
    row.usedArmor = s.usedArmor;
    row.usedOffhand = s.usedOffhand;
    row.died = !s.retired;
    // A retired Vigrun leaves the cause empty, whatever cause its record holds.
    if (row.died) row.cause = GameOverPanel::GetCauseOfDeath(s.causeOfDeath);
    if (s.tentacles > 0)
        row.tentacles =
            ScoreGrouped(s.tentacles) + " " + i18n::GetByProperty("highscore_tentacles_saved");
    row.canShowPortrait = supportsPortrait && s.CanDollBeShown();
    // Ranks start at 1, so a `lastRank` of -1 marks no row.
    row.newEntry = rank == lastRank;
    return row;
}

std::vector<ScoreRow> MakeScoreRows(const Highscore& table, int lastRank, std::int64_t nowUnix,
                                    bool supportsPortrait) {
    std::vector<ScoreRow> rows;
    // The rows keep the order `Best` returns. `Reload` later finds a row at index rank - 1, so
    // that order has to be by rank, starting at 1 without gaps. The rows hold their own text and
    // don't point into the table.
    for (const auto& ranked : table.Best(Highscore::kShown))
        rows.push_back(
            MakeScoreRow(*ranked.score, ranked.rank, lastRank, nowUnix, supportsPortrait));
    return rows;
}

float ScrollPositionFor(int lastRank, int rows) {
    // With no new record, or no rows, the view stays at the top; this also keeps the division
    // below from dividing by zero.
    if (lastRank <= 0 || rows <= 0) return 1;
    // Rank 5 of 20 gives 0.75 and rank 20 gives 0, the bottom. A rank beyond the rows shown, such
    // as 30 of 20, would give -0.5 and is clamped to 0.
    return std::clamp(1.0f - static_cast<float>(lastRank) / static_cast<float>(rows), 0.0f, 1.0f);
}

// --- a row ----------------------------------------------------------------------------------

void ScoreEntry::Fill(const ScoreRow& row, const std::shared_ptr<eng::Sprite>& classSprite) {
    // Kept on the component because `Grow` reads it, both right after filling and again whenever
    // the row is enabled. A widget whose reference is empty is skipped below, so a template may
    // leave some out.
    newEntry = row.newEntry;
    if (eng::Text* t = rankText.get()) {
        t->text = row.rankText;
        // Both bounds matter: place is -1 below the third rank, and a template may supply fewer
        // than three colours.
        if (row.place >= 0 && static_cast<size_t>(row.place) < placeColors.size()) {
            t->color = placeColors[static_cast<size_t>(row.place)];
            // The row uses half the nominal size, so rank 1 is drawn at 50 and rank 3 at 40.
            t->style.fontSize = row.rankFontSize * 0.5f;
        }
    }
    if (eng::Text* t = nameText.get()) {
        const std::string cls = ScoreClassName(row.usedClass);
        t->text = "<b>" + row.name + "</b>" + (cls.empty() ? "" : "  <size=-4>" + cls + "</size>");
    }
    if (eng::Text* t = scoreText.get()) t->text = row.score;
    if (eng::Text* t = lineText.get())
        t->text = i18n::GetByProperty("highscore_wave") + " " + row.wave + "   " +
                  i18n::GetByProperty("highscore_turns") + " " + row.turns + "   " +
                  i18n::GetByProperty("highscore_kills") + " " + row.kills;
    if (eng::Text* t = causeText.get()) {
        std::string c;
        if (!row.died)
            c = i18n::GetByProperty("highscore_retired");
        else if (!row.cause.empty())
            c = i18n::GetByProperty("game_over_killed_by") + ": " + row.cause;
        // The separating spaces go in only when a cause or the retired note comes first, so a
        // tentacle count on its own starts at the left edge.
        if (!row.tentacles.empty()) c += (c.empty() ? "" : "   ") + row.tentacles;
        t->text = c;
    }
    if (eng::Text* t = timeText.get()) {
        t->text = row.time;
        t->gameObject().SetActive(!row.time.empty());
    }
    if (eng::UiImage* i = classImage.get()) {
        i->sprite = classSprite;
        // With no picture the image turns fully transparent; the object itself stays active.
        i->color = classSprite ? eng::Color::White() : eng::Color{1, 1, 1, 0};
    }
}

void ScoreEntry::OnEnable() {
    // A row made while its screen is hidden skips its growth in `Reload`, because it is not active
    // in the hierarchy. This call catches up once it becomes visible, and repeats the effect each
    // time the row is enabled again.
    Grow();
}

void ScoreEntry::Grow() {
    if (!newEntry || !gameObject().activeInHierarchy()) return;
    if (eng::UiImage* b = background.get()) b->color = selectedColor;
    // The Vigrun just finished grows into its place.
    transform().SetLocalScale({0, 0, 1});
    // The scale was set to zero just above, so the row depends on this two-second tween to become
    // visible. It runs on unscaled time so that slowed or stopped game time does not hold it at
    // nothing.
    eng::Tweens::Of(world())
        .Scale(transform(), eng::Vec3{1, 1, 1}, 2.0f)
        .SetEase(eng::Ease::BounceOut)
        .SetUnscaled(true);
}

// --- the details ----------------------------------------------------------------------------

void ScoreDetails::Show(const Score& s, int rank) {
    // A copy of the record is kept, so the panel's data does not depend on the table, which a
    // later reload may replace.
    shown = s;
    shownRank = rank;
    const std::int64_t now = world().TryGet<eng::Calendar>()
                                 ? world().TryGet<eng::Calendar>()->UnixSeconds()
                                 : eng::Calendar().UnixSeconds();
    // The dialog borrows the row's formatting. It uses neither the new-entry mark nor the portrait
    // flag, hence -1 and false.
    const ScoreRow row = MakeScoreRow(s, rank, -1, now, false);
    if (eng::Text* t = title.get()) t->text = "<b>" + row.rankText + "</b>  " + row.name;
    if (eng::Text* t = lines.get()) {
        auto line = [](const char* field, const std::string& value) {
            return i18n::GetByProperty(field) + ": <b>" + value + "</b>\n";
        };
        std::string text = line("highscore_score", row.score);
        text += line("highscore_class", ScoreClassName(s.usedClass));
        // A negative level means the record has none and the line is left out; level 0 is still
        // listed.
        if (s.Level >= 0) text += line("highscore_level", ScoreGrouped(s.Level));
        text += line("highscore_wave", row.wave) + line("highscore_turns", row.turns) +
                line("highscore_kills", row.kills) + line("highscore_xp", row.xp) +
                line("highscore_gold", row.gold) + line("highscore_loot", row.loot);
        if (!row.tentacles.empty()) text += row.tentacles + "\n";
        if (!row.died)
            text += i18n::GetByProperty("highscore_retired") + "\n";
        else if (!row.cause.empty())
            text += line("game_over_killed_by", row.cause);
        if (!row.time.empty()) text += row.time + "\n";
        if (!s.CanDollBeShown()) text += i18n::GetByProperty("highscore_nothing_worn") + "\n";
        t->text = text;
    }
    // The equipment worn, as its pictures.
    const std::string looks[] = {s.headItemName,  s.rightHandItemName, s.leftHandItemName,
                                 s.armorItemName, s.feetItemName,      s.jewelryItemName};
    // Either may be missing from a world, for instance one without rendering; the slots then stay
    // empty while the text is still filled.
    auto* rs = world().TryGet<eng::RenderSystem>();
    const auto* resources = world().TryGet<eng::Resources>();
    // Names and slots are matched by index: slot 0 shows the head, slot 5 the jewelry. The loop
    // stops at the shorter of the two, so a dialog with fewer slots works.
    for (size_t i = 0; i < equipment.size() && i < std::size(looks); ++i) {
        eng::UiImage* image = equipment[i].get();
        if (!image) continue;
        std::shared_ptr<eng::Sprite> sprite;
        // A look the game no longer has shows an empty slot, not the missing-picture mark.
        if (rs && resources && !looks[i].empty() &&
            resources->FindFile(looks[i], eng::ResourceKind::Image))
            sprite = rs->textures().LoadSprite(looks[i]);
        image->sprite = sprite;
        // An empty slot stays faintly visible so the row of six keeps its shape, unlike the class
        // picture below, which disappears.
        image->color = sprite ? eng::Color::White() : eng::Color{1, 1, 1, 0.15f};
    }
    if (eng::UiImage* c = classImage.get()) {
        c->sprite = classSprite ? classSprite(s.usedClass) : nullptr;
        c->color = c->sprite ? eng::Color::White() : eng::Color{1, 1, 1, 0};
    }
    // The window's parent layer is what gets hidden when the dialog is built, so that is what is
    // switched on here, after the contents are filled.
    if (eng::GameObject* layer = gameObject().parent()) layer->SetActive(true);
    StartRoutine(FocusNextFrame(world(), firstSelected));
}

// --- the screen -----------------------------------------------------------------------------

int HighScoreDisplay::AddScore(Score record) {
    // A table just made is loaded before the record goes in, so the rank is counted against the
    // stored records. A changed `files` pointer also calls for a new table.
    if (!highscores || tableFiles_ != files) {
        highscores = std::make_unique<Highscore>(files);
        tableFiles_ = files;
        highscores->loadScores();
    }
    last_rank = highscores->AddScore(std::move(record));
    // `last_rank` is already set, so the rebuilt rows mark the new record. The reload also writes
    // the table out.
    Reload();
    return last_rank;
}

void HighScoreDisplay::SaveScores() {
    if (highscores) highscores->saveScores();
}

void HighScoreDisplay::Reload() {
    // A screen built before it was handed its files makes its table when it has them.
    if (!highscores || tableFiles_ != files) {
        highscores = std::make_unique<Highscore>(files);
        tableFiles_ = files;
    }
    // Saving comes first so that a record added in memory is in the file before the table is read
    // back.
    highscores->saveScores();
    highscores->loadScores();
    for (auto& r : rows)
        if (ScoreEntry* e = r.get()) {
            // The new name keeps a lookup by row name from finding an old row instead of its
            // replacement.
            e->gameObject().SetName("Destroyed");
            world().Destroy(&e->gameObject());
        }
    rows.clear();
    const auto* calendar = world().TryGet<eng::Calendar>();
    const std::int64_t now = calendar ? calendar->UnixSeconds() : eng::Calendar().UnixSeconds();
    // Whether a portrait can be offered follows from the callback being set.
    shownRows = MakeScoreRows(*highscores, last_rank, now, static_cast<bool>(showPortrait));
    eng::GameObject* list = entryList.get();
    if (eng::Text* t = emptyText.get()) t->gameObject().SetActive(shownRows.empty());
    // Without a container or a template no widgets are made, but `shownRows` is already filled and
    // can be read.
    if (!list || !rowTemplate) return;
    for (const ScoreRow& row : shownRows) {
        ScoreEntry& entry = rowTemplate(*list);
        entry.gameObject().SetName("Score Entry for Rank " + std::to_string(row.rank));
        entry.Fill(row, classSprite ? classSprite(row.usedClass) : nullptr);
        // Creating the row may enable it before `Fill` has set its mark, so the growth is started
        // explicitly here.
        entry.Grow();
        // The listener holds a reference to the screen that may go empty, plus the rank by value.
        // It keeps no pointer to the row or its record, both of which a reload replaces.
        if (eng::Button* b = entry.button.get())
            b->onClick.AddListener(
                [ref = gameObject().GetRef<HighScoreDisplay>(), rank = row.rank] {
                    if (HighScoreDisplay* d = ref.get()) d->ShowDetails(rank);
                });
        rows.push_back(entry.gameObject().GetRef<ScoreEntry>());
    }
    // The first row is the fallback. The new record's row takes over only if it is among those
    // shown: with rank 25 and 20 rows the first row stays selected.
    selectOnEnable = rows.empty() ? eng::ObjectRef() : rows.front().get()->gameObject().ref();
    if (last_rank >= 1 && static_cast<size_t>(last_rank) <= rows.size())
        selectOnEnable = rows[static_cast<size_t>(last_rank - 1)].get()->gameObject().ref();
}

void HighScoreDisplay::ShowDetails(int rank) {
    // Checked before the click sound, so a rank outside the table does nothing at all.
    if (!highscores || rank < 1 || rank > highscores->GetNumberOfEntries()) return;
    PlayClick(world());
    // Ranks start at 1 and the vector at 0, so rank 3 reads `scores[2]`; this relies on the table
    // being sorted by rank.
    const Score& s = highscores->scores[static_cast<size_t>(rank - 1)];
    ScoreDetails* d = details.get();
    if (!d) return;
    // `Show` picks the class picture first; the portrait callback then decides whether that
    // picture or the doll is visible.
    d->Show(s, rank);
    if (showPortrait)
        if (eng::GameObject* area = d->portraitArea.get()) showPortrait(s, *area);
}

void HighScoreDisplay::OnEnable() {
    // The table may have grown since the screen last showed (a Vigrun ended).
    if (latestRank)
        if (const int rank = latestRank(); rank > 0) last_rank = rank;
    // Runs after the rank update above, since the rows take their mark from `last_rank`. A
    // `latestRank` of 0 leaves the earlier rank in place.
    Reload();
    StartRoutine(FocusAndScroll());
}

eng::Routine HighScoreDisplay::FocusAndScroll() {
    // The rows were made in this same frame. Waiting for the next one gives the layout a chance to
    // size the content before the scroll position is applied.
    co_await eng::NextFrame{};
    if (eng::ScrollRect* s = scrollRect.get())
        s->SetVerticalNormalizedPosition(
            ScrollPositionFor(last_rank, static_cast<int>(rows.size())));
    auto* es = world().TryGet<eng::EventSystem>();
    eng::GameObject* go = selectOnEnable.get();
    // The row may have been destroyed or the screen hidden during the wait, so the selection is
    // checked again here.
    if (es && go && go->activeInHierarchy()) es->SetSelected(go);
}

eng::Routine CheckForUploadOfScores(eng::World& world, eng::Ref<HighScoreDisplay> ref) {
    HighScoreDisplay* display = ref.get();
    if (!display || display->checkedUploadOfScores) co_return;
    // Set before the first wait, so a second call on the same screen ends at once. It stays set
    // even if the player turns out not to be signed in.
    display->checkedUploadOfScores = true;
    eng::Log::Info("Checking if there are any scores that need to be uploaded");
    // Makes the table if the screen has none yet, which is why `highscores` can be dereferenced on
    // the next line.
    display->Reload();
    // The list is held by the coroutine itself, so it survives the waits in the loop.
    const auto pending = display->highscores->PendingUploads();
    for (const Highscore::PendingUpload& p : pending) {
        auto& service = QuarnellGamesService::GetInstance(world);
        // Asked again for each record, because the player may sign out while an earlier report is
        // under way.
        if (!service.Authenticated()) co_return;
        std::optional<int> answer;
        const int cls = static_cast<int>(p.usedClass);
        // Board 1 is the global one, the second the class's.
        std::vector<int> boards(2, 1);
        // `boards(2, 1)` means two entries that are both 1, not the pair 2 and 1. Replacing the
        // second gives the global board followed by the class's.
        boards[1] = Leaderboards::GetLeaderboardID(cls);
        // The callback writes to `answer` by reference; that variable lives in the coroutine and
        // so remains valid across the wait. If the callback is not called, it stays empty and
        // counts as a failure.
        co_await service.ReportHighscore(std::move(boards), p.score, p.extra,
                                         [&answer](int code) { answer = code; });
        // The screen may have been destroyed during the wait, so the earlier pointer is looked up
        // anew before use.
        display = ref.get();
        if (!display || !display->highscores) co_return;
        if (answer.value_or(-1) < 0) continue;  // offered again by the next screen's check
        display->highscores->MarkUploaded(p.index);
        eng::Log::Info("Marking highest score value as uploaded to prevent further uploads. (" +
                       std::to_string(p.score) + " for " + ScoreClassName(p.usedClass) + ")");
    }
}

// --- building -------------------------------------------------------------------------------

namespace {

// Offsets are measured from the anchors, with y pointing up. The name line, anchored along the top
// edge with offsets {220, -46} and {-260, -6}, runs from 220 right of the left edge to 260 short
// of the right one, between 6 and 46 below the top.
eng::Text& RowText(eng::GameObject& row, const char* name, const eng::UiStyle& style,
                   eng::TextAnchor anchor, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                   eng::Vec2 offsetMin, eng::Vec2 offsetMax, float size) {
    eng::Text& t = eng::ui::CreateText(row, name, "", style, anchor);
    t.style.fontSize = size;
    t.style.richText = true;
    auto* rt = eng::RectTransform::Of(t.gameObject());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return t;
}

}  // namespace

HighScoreDisplay& BuildHighScorePage(eng::GameObject& page, eng::GameObject& dialogCanvas,
                                     const eng::UiStyle& style) {
    eng::World& world = page.world();
    eng::ScrollRect& scroll = eng::ui::CreateScrollView(page, "Scores", style);
    eng::RectTransform::Of(scroll.gameObject())->Stretch();
    auto& display = page.AddComponent<HighScoreDisplay>();
    display.files = world.TryGet<eng::FileSystem>();
    display.scrollRect = scroll.gameObject().GetRef<eng::ScrollRect>();
    display.entryList = eng::ui::ContentOf(scroll).ref();

    // The hint hangs under the page, not in the scrolled list, and `Reload` switches it on when
    // there are no rows.
    eng::Text& empty = CreateLabel(page, "No scores", "highscore_no_scores", style);
    empty.style.wrap = true;
    PlaceFromTop(empty.gameObject(), 60, {900, 160});
    display.emptyText = empty.gameObject().GetRef<eng::Text>();

    // The template outlives this call, so it captures a copy of the style and not the caller's
    // reference.
    const eng::UiStyle rowStyle = style;
    display.rowTemplate = [rowStyle](eng::GameObject& parent) -> ScoreEntry& {
        eng::Button& b = CreateListRow(parent, "Score Entry", rowStyle, kScoreRowHeight);
        eng::GameObject& row = b.gameObject();
        auto& entry = row.AddComponent<ScoreEntry>();
        entry.button = row.GetRef<eng::Button>();
        entry.background = row.GetRef<eng::UiImage>();
        entry.selectedColor = rowStyle.accent.WithAlpha(0.55f);
        // Indexed by `ScoreRow::place`: the first colour belongs to rank 1, the third to rank 3.
        entry.placeColors = {eng::Color::FromBytes(0xf2, 0xc1, 0x4e),
                             eng::Color::FromBytes(0xc9, 0xd1, 0xd9),
                             eng::Color::FromBytes(0xc8, 0x84, 0x4e)};
        const float f = rowStyle.fontSize;
        // This size serves rank 4 and below; `Fill` replaces it for the first three.
        entry.rankText = RowText(row, "Rank", rowStyle, eng::TextAnchor::MiddleCenter, {0, 0},
                                 {0, 1}, {8, 0}, {118, 0}, f * 1.4f)
                             .gameObject()
                             .GetRef<eng::Text>();
        auto& icon = eng::ui::CreatePanel(row, "Class", eng::UiStyle{}, eng::Color::White());
        auto* ir = eng::RectTransform::Of(icon.gameObject());
        ir->SetAnchors({0, 0.5f}, {0, 0.5f});
        ir->SetSizeDelta({76, 76});
        ir->SetAnchoredPosition({166, 0});
        // Lets clicks on the picture reach the row's button.
        icon.raycastTarget = false;
        entry.classImage = icon.gameObject().GetRef<eng::UiImage>();
        // The three lines on the left cover 6 to 46, 44 to 80 and 80 to 116 below the top, which
        // fits the row height of 124. Changing one offset means checking the others and that
        // height.
        entry.nameText = RowText(row, "Name", rowStyle, eng::TextAnchor::MiddleLeft, {0, 1}, {1, 1},
                                 {220, -46}, {-260, -6}, f)
                             .gameObject()
                             .GetRef<eng::Text>();
        entry.lineText = RowText(row, "Counters", rowStyle, eng::TextAnchor::MiddleLeft, {0, 1},
                                 {1, 1}, {220, -80}, {-260, -44}, f * 0.8f)
                             .gameObject()
                             .GetRef<eng::Text>();
        // Ends 300 short of the right edge, where the age begins. The age sits 8 to 44 above the
        // bottom, the same band as this line, so a wider cause would run into it.
        entry.causeText = RowText(row, "Cause", rowStyle, eng::TextAnchor::MiddleLeft, {0, 1},
                                  {1, 1}, {220, -116}, {-300, -80}, f * 0.8f)
                              .gameObject()
                              .GetRef<eng::Text>();
        entry.scoreText = RowText(row, "Score", rowStyle, eng::TextAnchor::MiddleRight, {1, 1},
                                  {1, 1}, {-250, -60}, {-16, -6}, f * 1.4f)
                              .gameObject()
                              .GetRef<eng::Text>();
        entry.timeText = RowText(row, "Time", rowStyle, eng::TextAnchor::MiddleRight, {1, 0},
                                 {1, 0}, {-300, 8}, {-16, 44}, f * 0.7f)
                             .gameObject()
                             .GetRef<eng::Text>();
        if (eng::Text* s = entry.scoreText.get()) s->color = rowStyle.accent;
        return entry;
    };
    // The sprite manager is looked up on each call, so one that appears after the page was built
    // is still found; without one the pictures stay empty. The world is held by reference and must
    // outlive the page.
    display.classSprite = [&world](MonsterClass mc) -> std::shared_ptr<eng::Sprite> {
        eng::GameObject* holder = world.FindWithTag("SpriteManager");
        auto* sprites = holder ? holder->GetComponent<SpriteManager>() : nullptr;
        return sprites ? sprites->GetClassSprite(mc) : nullptr;
    };

    // The details of one Vigrun, over the screen.
    ClosableDialog d =
        CreateClosableDialog(dialogCanvas, "Score details", nullptr, {1200, 820}, style);
    eng::GameObject& window = d.window;
    eng::GameObject& layer = d.layer;
    auto& details = window.AddComponent<ScoreDetails>();
    eng::Text& title = CreateLabel(window, "Title", nullptr, style, 1.5f);
    title.color = style.accent;
    PlaceFromTop(title.gameObject(), 14, {1140, 70});
    details.title = title.gameObject().GetRef<eng::Text>();
    auto& portrait = eng::ui::CreatePanel(window, "Portrait", style, style.track);
    auto* pr = eng::RectTransform::Of(portrait.gameObject());
    pr->SetAnchors({0, 1}, {0, 1});
    pr->SetPivot({0, 1});
    pr->SetSizeDelta({420, 420});
    pr->SetAnchoredPosition({30, -100});
    details.portraitArea = portrait.gameObject().ref();
    auto& classImage =
        eng::ui::CreatePanel(portrait.gameObject(), "Class", eng::UiStyle{}, eng::Color::White());
    eng::RectTransform::Of(classImage.gameObject())->SetSizeDelta({220, 220});
    details.classImage = classImage.gameObject().GetRef<eng::UiImage>();
    // The six pieces worn, in a row under the portrait.
    for (int i = 0; i < 6; ++i) {
        auto& slot = eng::ui::CreatePanel(window, "Worn " + std::to_string(i), eng::UiStyle{},
                                          eng::Color::White());
        auto* sr = eng::RectTransform::Of(slot.gameObject());
        sr->SetAnchors({0, 1}, {0, 1});
        sr->SetPivot({0, 1});
        sr->SetSizeDelta({64, 64});
        // A step of 71 with slots 64 wide puts the last one at 385 to 449, just inside the
        // portrait's right edge at 450. The order must match the list of looks in
        // `ScoreDetails::Show`.
        sr->SetAnchoredPosition({30.0f + 71.0f * static_cast<float>(i), -540});
        details.equipment.push_back(slot.gameObject().GetRef<eng::UiImage>());
    }
    eng::Text& lines = eng::ui::CreateText(window, "Lines", "", style, eng::TextAnchor::UpperLeft);
    lines.style.richText = true;
    lines.style.wrap = true;
    auto* lr = eng::RectTransform::Of(lines.gameObject());
    lr->SetAnchors({0, 0}, {1, 1});
    lr->SetOffsetMin({490, 110});
    lr->SetOffsetMax({-30, -100});
    details.lines = lines.gameObject().GetRef<eng::Text>();
    details.firstSelected = d.close.gameObject().ref();
    // This copies the function, so it has to come after the screen's own is set; replacing that
    // one later does not change the dialog.
    details.classSprite = display.classSprite;
    display.details = window.GetRef<ScoreDetails>();
    // The Grusk dressed as the record saw it; a record with nothing worn shows its class.
    DollMaker& doll = BuildDollView(portrait.gameObject(), {400, 400});
    // The doll is to be dressed from a score record, so its own equipping and savegame loading are
    // turned off before it is first used.
    doll.EquipManually = true;
    doll.loadSavegame = false;
    doll.gameObject().SetActive(false);
    // Items and score are cleared before loading, so nothing from the record shown before remains.
    // The doll is activated before `UpdateDoll`, and the class picture is shown exactly when the
    // doll is not. The area argument goes unused because the doll already sits in the portrait.
    display.showPortrait = [dollRef = doll.gameObject().GetRef<DollMaker>(),
                            classRef = details.classImage](const Score& s, eng::GameObject&) {
        DollMaker* dm = dollRef.get();
        if (!dm) return;
        const bool dressed = s.CanDollBeShown();
        dm->ClearItems();
        dm->score.reset();
        if (dressed) dm->LoadHighscore(s);
        dm->gameObject().SetActive(dressed);
        if (dressed) dm->UpdateDoll();
        if (eng::UiImage* c = classRef.get()) c->gameObject().SetActive(!dressed);
    };
    // The dialog starts hidden; `ScoreDetails::Show` opens it.
    layer.SetActive(false);
    return display;
}

}  // namespace grusk
