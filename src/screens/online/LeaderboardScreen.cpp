/*
 * Shows one leaderboard at a time as rows built over several frames, and the details of a clicked
 * row. Opening, paging and retrying start GetLeaderboard, which fetches when needed and then
 * awaits RebuildUI; Update starts RebuildUI by itself when the shared boards have become newer
 * than lastUpdate. willRebuild marks a running routine and keeps Update from starting a second
 * one, so whoever stops the routines has to clear it too. A row keeps its raw summary text, which
 * is parsed only when the click hands it to the details panel.
 */
#include "screens/online/LeaderboardScreen.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "online/AvatarStorage.h"
#include "online/LeaderboardRows.h"
#include "online/QuarnellGamesService.h"
#include "player/MonsterClassFactory.h"
#include "player/Skill.h"
#include "player/iMonsterClass.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "shell/i18n/Culture.h"
#include "shell/i18n/TimeAgo.h"
#include "shell/i18n/i18n.h"

namespace grusk {
namespace {

std::string Grouped(std::int64_t n) {
    return i18n::CurrentCulture().Format(static_cast<long long>(n), "n0");
}

void SetText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    if (auto* t = ref.get()) t->text = text;
}

void SetShown(const eng::ObjectRef& ref, bool on) {
    // Acts only on a change, because Update calls this every frame for the failure line and the
    // retry button.
    if (auto* go = ref.get(); go && go->activeSelf() != on) go->SetActive(on);
}

bool IsShown(const eng::ObjectRef& ref) {
    const eng::GameObject* go = ref.get();
    return go && go->activeInHierarchy();
}

/// The class of a class board; none for the global board.
std::optional<MonsterClass> ClassOfBoard(int boardId) {
    // Finds the class by asking for the board id of each class in turn. The loop ends at Guardian,
    // so a class numbered after it would get the global title.
    for (int c = 0; c <= static_cast<int>(MonsterClass::Guardian); ++c)
        if (Leaderboards::GetLeaderboardID(c) == boardId) return static_cast<MonsterClass>(c);
    return std::nullopt;
}

std::string BoardTitle(int boardId) {
    const auto cls = ClassOfBoard(boardId);
    auto made = cls ? Classes::MonsterClassFactory::CreateClass(*cls) : nullptr;
    if (!made) return i18n::GetByProperty("online_board_global");
    return i18n::Replace(i18n::GetByProperty("online_board_class"),
                         std::string(made->GetEnglishName()));
}

}  // namespace

// --- one row --------------------------------------------------------------------------------

void ScoreEntryOnline::UpdateScore(std::int64_t n) {
    SetText(scoreCounter, Grouped(n));
}

void ScoreEntryOnline::UpdateName(const std::string& name) {
    SetText(nameText, name);
}

void ScoreEntryOnline::UpdateRank(int n) {
    auto* t = rankText.get();
    if (!t) return;
    // A negative rank means none and empties the label. Rank 2 becomes "#2" in placeColors[1];
    // from rank 4 on the template's colour stays.
    if (n < 0) {
        t->text.clear();
        return;
    }
    t->text = "#" + Grouped(n);
    if (n >= 1 && n <= 3) t->color = placeColors[static_cast<size_t>(n - 1)];
}

void ScoreEntryOnline::UpdateTime(std::int64_t time) {
    using namespace std::chrono;
    // `time` is in Unix seconds on this machine's clock: a score made 90 seconds ago passes 90 to
    // the text helper.
    const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    SetText(timeText, Utilities::SecondsDiffToText(now - time));
}

void ScoreEntryOnline::UpdateFriend(bool isFriend) {
    if (auto* b = background.get())
        b->color = isFriend ? eng::Color{176 / 255.0f, 213 / 255.0f, 1, 1} : eng::Color::White();
}

void ScoreEntryOnline::SetSelf(bool isMe) {
    // Leaves the background alone for other players, so the colour set by UpdateFriend stays.
    if (!isMe) return;
    if (auto* b = background.get()) b->color = eng::Color{1, 241 / 255.0f, 165 / 255.0f, 1};
}

void ScoreEntryOnline::UpdateImage(std::shared_ptr<eng::Sprite> sprite) {
    auto* image = avatar.get();
    if (!image) return;
    image->sprite = std::move(sprite);
    // The avatar image is made hidden and tinted dark; white lets the sprite show in its own
    // colours, and the "?" in the same place has to go.
    image->color = eng::Color::White();
    image->gameObject().SetActive(true);
    if (auto* unknown = unknownText.get()) unknown->SetActive(false);
}

void ScoreEntryOnline::SetExtra(std::string summary) {
    extra = std::move(summary);
    auto* b = button.get();
    if (!b) return;
    auto self = gameObject().GetRef<ScoreEntryOnline>();
    // Every call adds another listener, so it is called once per row. The listener reads details,
    // extra and the name at click time, which lets CreateEntry set details after this call.
    b->onClick.AddListener([self, &w = world()] {
        PlayClick(w);
        ScoreEntryOnline* row = self.get();
        if (!row) return;
        if (OnlineScoreDetails* d = row->details.get()) {
            const eng::Text* name = row->nameText.get();
            d->Show(Leaderboards::ParseExtras(row->extra), name ? name->text : std::string());
        }
    });
}

// --- the details ----------------------------------------------------------------------------

std::string OnlineScoreDetails::Counter(int value) {
    return value == -1 ? std::string("?") : Grouped(value);
}

void OnlineScoreDetails::Show(const Extras& extras, const std::string& playerName) {
    // Kept for Update, which dresses the portrait from it after the panel has opened.
    shownExtras = extras;
    if (eng::GameObject* container = SkillContainer.get())
        for (eng::Transform* child : container->transform().children())
            world().Destroy(&child->gameObject());
    SetText(Name, playerName);
    // A negative class makes no class object; the picture is then hidden and the class name reads
    // "?".
    auto cls = extras.monsterClass >= 0 ? Classes::MonsterClassFactory::CreateClass(
                                              static_cast<MonsterClass>(extras.monsterClass))
                                        : nullptr;
    if (auto* image = ClassImage.get()) {
        image->sprite = cls && classSprite ? classSprite(extras.monsterClass) : nullptr;
        image->gameObject().SetActive(cls != nullptr);
    }
    SetText(ClassName, cls ? std::string(cls->GetEnglishName()) : std::string("?"));
    const std::string cause =
        GameOverPanel::GetCauseOfDeath(extras.causeOfDeath.value_or(std::string()));
    // Only a cause starting with "Enemy:" gets the small "killed by" label in front; any other
    // cause stands alone, and a missing one is looked up as an empty string.
    const bool byEnemy = extras.causeOfDeath && extras.causeOfDeath->starts_with("Enemy:");
    SetText(CauseOfDeath,
            byEnemy ? "<size=-10>" + i18n::GetByProperty("character_sheet_fate_label_killed_by") +
                          "</size> " + cause
                    : cause);
    const std::pair<const eng::Ref<eng::Text>*, int> counters[] = {
        {&Wave, extras.wave}, {&Turn, extras.turn},   {&Kills, extras.kills},
        {&Gold, extras.gold}, {&Loot, extras.loot},   {&Level, extras.level},
        {&XP, extras.xp},     {&Armor, extras.armor}, {&Health, extras.health}};
    for (const auto& [text, value] : counters) SetText(*text, Counter(value));
    if (extras.skills && SkillContainer.get() && makeSkillIcon)
        for (const auto& skill : *extras.skills) {
            // Skips empty slots, skills at level 0 and negative types, the last before the cast to
            // SkillType.
            if (!skill || skill->level == 0 || skill->type < 0) continue;
            auto made = Skill::GetSkill(static_cast<Skill::SkillType>(skill->type));
            if (!made) continue;
            makeSkillIcon(*SkillContainer.get(),
                          skillSprite ? skillSprite(std::string(made->row().sprite)) : nullptr,
                          std::string(made->ClassName()));
        }
    if (clearPortrait) clearPortrait();
    // Cleared before the panel is activated, so the next Update dresses the emptied portrait
    // exactly once for this score.
    EquippedGrusk = false;
    gameObject().SetActive(true);
}

void OnlineScoreDetails::Update() {
    if (EquippedGrusk) return;
    // Set even when the score has no items or no portrait is connected, so the work is not tried
    // again each frame.
    EquippedGrusk = true;
    if (shownExtras.items && dressPortrait) dressPortrait(shownExtras);
}

// --- the board screen -----------------------------------------------------------------------

HighScoreDisplayOnline::HighScoreDisplayOnline()
    : leaderboardIDs(std::begin(kLeaderboardScreenOrder), std::end(kLeaderboardScreenOrder)) {}

std::int64_t HighScoreDisplayOnline::Ticks() {
    using namespace std::chrono;
    // Counts steps of 100 nanoseconds since the system clock's epoch, so one second is 10,000,000.
    // The result is compared with Leaderboards::LastUpdate, so both have to use this unit.
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

void HighScoreDisplayOnline::GetSocialComponents() {
    if (leaderboards) return;
    // Both pointers stay null until an object with the social tag exists; OnEnable and both
    // routines call this again, so the screen may wake before that object.
    if (!world().FindWithTag(SocialControls::kTag)) return;
    leaderboards = SocialControls::GetLeaderboardsObject(world());
    avatarStorage = SocialControls::GetAvatarStorageObject(world());
}

void HighScoreDisplayOnline::OnEnable() {
    GetSocialComponents();
    SetShown(reloadPanel, false);
    StartRoutine(GetLeaderboard(false));
    StartRoutine(FocusNextFrame(world(), selectOnEnable));
}

void HighScoreDisplayOnline::OnDisable() {
    // Leaving the screen ends its fetch and its rebuild; the next visit starts anew.
    StopAllRoutines();
    // A stopped routine never reaches its own reset of willRebuild; left true, it would keep
    // Update from rebuilding again.
    willRebuild = false;
}

void HighScoreDisplayOnline::Update() {
    if (!leaderboards) return;
    // Rebuilds for boards that arrived from elsewhere, but not while this screen's own fetch or
    // rebuild runs. Setting lastUpdate one past LastUpdate makes the test fail until newer boards
    // land.
    if (lastUpdate < leaderboards->LastUpdate && !IsShown(loadingIndicator) &&
        !leaderboards->QueryRunning() && !willRebuild) {
        StartRoutine(RebuildUI(currentIndex));
        lastUpdate = leaderboards->LastUpdate + 1;
    }
    const bool failed = leaderboards->loadingOfLeaderboardsFailed;
    SetShown(noConnectionIndicator, failed);
    SetShown(RetryButton, failed && !leaderboards->QueryRunning());
}

void HighScoreDisplayOnline::RetryLoadingLeaderboard() {
    PlayClick(world());
    StartRoutine(GetLeaderboard(true));
    SetShown(RetryButton, false);
}

void HighScoreDisplayOnline::ForceReload() {
    // With -1, boards stamped 0 or later count as newer than what is shown.
    lastUpdate = -1;
    SetShown(reloadPanel, false);
    ClearUI();
    StartRoutine(GetLeaderboard(true));
}

void HighScoreDisplayOnline::ShowBoard(int step) {
    const int n = static_cast<int>(leaderboardIDs.size());
    if (n == 0) return;
    PlayClick(world());
    // The second modulo handles the negative step: with 5 boards, index 0 and step -1 give -1 % 5
    // = -1, then 4 after adding 5, the last board. Step +1 from 4 gives 0.
    currentIndex = ((currentIndex + step) % n + n) % n;
    // Ends a rebuild of the previous board, which would otherwise go on adding its rows beneath
    // the new title.
    StopAllRoutines();
    willRebuild = false;
    StartRoutine(GetLeaderboard(false));
}

void HighScoreDisplayOnline::ClearUI() {
    SetShown(loadingIndicator, true);
    for (const eng::ObjectRef& row : createdEntries)
        if (eng::GameObject* go = row.get()) world().Destroy(go);
    createdEntries.clear();
    // Has to be emptied together with the rows: CreateEntry skips a user still listed here.
    UserToCreatedEntry.clear();
}

eng::Routine HighScoreDisplayOnline::GetLeaderboard(bool fetch) {
    willRebuild = true;
    SetShown(loadingIndicator, true);
    GetSocialComponents();
    // Asks whether the global board is held as a sign that the boards were loaded; without
    // `fetch`, paging to another board then costs no request.
    if (leaderboards && (fetch || !leaderboards->GetLeaderboard(Leaderboards::leaderboard_id))) {
        // The fetch runs on this screen: closing it cancels the request.
        leaderboards->QueryScoresOn(*this);
        while (leaderboards && leaderboards->QueryRunning()) co_await eng::NextFrame{};
    }
    // Runs after a failed fetch too, so boards still held are shown again. currentIndex is read
    // only now, after the wait.
    co_await RebuildUI(currentIndex);
}

eng::Routine HighScoreDisplayOnline::RebuildUI(int idx) {
    if (!leaderboards) {
        GetSocialComponents();
        willRebuild = false;
        SetShown(loadingIndicator, false);
        co_return;
    }
    willRebuild = true;
    // Stamped one tick ahead so that Update does not take the boards being shown for new ones;
    // stamped again at the end, because the rows take several frames.
    lastUpdate = Ticks() + 1;
    ClearUI();
    // leaderboardIDs must not be empty here, as the index is taken modulo its size; the
    // constructor fills it from the screen order.
    const int boardId = leaderboardIDs[static_cast<size_t>(idx) % leaderboardIDs.size()];
    SetText(boardTitle, BoardTitle(boardId));
    // A copy: a fetch that lands while the rows are made replaces the held boards.
    const online::Leaderboard* held = leaderboards->GetLeaderboard(boardId);
    if (held) {
        const online::Leaderboard board = *held;
        SetShown(loadingIndicator, false);
        const auto* me = QuarnellGamesService::GetInstance(world()).myself();
        eng::GameObject* list = entryList.get();
        for (const LeaderboardRow& row : PlanLeaderboardRows(board, me ? me->id : 0)) {
            if (!list) break;
            if (row.placeholder) {
                if (makePlaceholder) createdEntries.push_back(makePlaceholder(*list).ref());
                continue;
            }
            CreateEntry(*row.entry, row.rank, row.self);
            // One row per frame spreads the cost of a long board. The list may be destroyed
            // meanwhile, so it is looked up again before the next row.
            co_await eng::NextFrame{};
            list = entryList.get();
        }
        if (board.entries.empty() && board.leader.empty()) SetShown(reloadPanel, true);
    }
    SetShown(loadingIndicator, false);
    willRebuild = false;
    lastUpdate = Ticks() + 1;
}

void HighScoreDisplayOnline::CreateEntry(const online::LeaderboardEntry& score, int rank,
                                         bool self) {
    eng::GameObject* list = entryList.get();
    // One row per user id: an entry that turns up twice in the plan is shown at its first place
    // only.
    if (!list || !makeRow || UserToCreatedEntry.count(score.id)) return;
    ScoreEntryOnline& row = makeRow(*list);
    createdEntries.push_back(row.gameObject().ref());
    row.UpdateScore(score.score);
    row.UpdateName(score.name);
    row.UpdateRank(rank);
    // The offset is added before UpdateTime compares the timestamp with this machine's clock.
    row.UpdateTime(score.timestamp + (leaderboards ? leaderboards->TimeOffset : 0));
    // Comes before SetSelf, since it always writes the background colour and would wipe the tint
    // of the player's own row.
    row.UpdateFriend(false);
    row.SetSelf(self);
    if (avatarStorage) {
        auto ref = row.gameObject().GetRef<ScoreEntryOnline>();
        avatarStorage->GetAvatar(score.avatar, [ref](std::shared_ptr<eng::Sprite> sprite) {
            // A row cleared before its picture came takes nothing.
            if (ScoreEntryOnline* r = ref.get(); r && sprite) r->UpdateImage(sprite);
        });
    }
    row.user = score.id;
    row.SetExtra(score.extra);
    row.details = scoreDetails;
    UserToCreatedEntry[score.id] = row.gameObject().ref();
}

}  // namespace grusk
