/*
 * Carries a grant from the game event to the player's screen and to the game service.
 * `UnlockAchievement` filters repeats, marks the code on the device, queues a toast and then hands
 * the code to `reportOnline`, to the service or to the waiting queue. Service replies come back
 * through `OnReported`, which either settles a code or queues it for the next `LoggedIn`. A loaded
 * list is compared with the device's marks, so a grant whose report was lost is sent again. Toasts
 * have a queue of their own, emptied by one routine on the attached host.
 */
#include "progression/Achievements.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progression/Unlockables.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

std::string MarkKey(std::string_view code) {
    return "Achievement/" + std::string(code);
}

std::string TitleOf(std::string_view code, const std::string& serviceName) {
    std::string t = i18n::GetByProperty("Achievement_" + std::string(code) + "_title");
    // A missing translation shows as an empty text or one that starts with "ERROR"; `rfind` from
    // position 0 tests only the start. The fallback is the service's name, then the bare code.
    if (t.empty() || t.rfind("ERROR", 0) == 0)
        return serviceName.empty() ? std::string(code) : serviceName;
    return t;
}

std::string DescriptionOf(std::string_view code) {
    std::string d = i18n::GetByProperty("Achievement_" + std::string(code) + "_description");
    if (d.empty() || d.rfind("ERROR", 0) == 0)
        return i18n::GetByProperty("achievement_description_not_found");
    return d;
}

}  // namespace

const std::vector<std::string_view>& Achievements::AllCodes() {
    static const std::vector<std::string_view> codes = {
        COMBO_MASTER,
        DRUNKARD,
        HEDGEHOG,
        SWAGGER,
        WEAKLING,
        BULWARK,
        GRILLED,
        FOEHAMMER,
        WHAT_ARE_YOU_DOING,
        THAT_TICKLES,
        NEAR_DEATH_EXPERIENCE,
        OVERKILL,
        TIS_BUT_A_SCRATCH,
        EFFICIENT_MINING,
        GRUSKS_BEST_FRIEND,
        ANTI_CAPITALISM,
        MASTER_OF_CHAINS,
        ARE_YOU_INSANE,
        TREASURE_HUNTER,
        ARCHENEMY,
        ASPIRING_COLLECTOR,
        CATCH_THEM_ALL,
        SERIOUS_COLLECTOR,
        ENOUGH_OF_THIS,
        NEMESIS,
        ICE_BREAKER,
        ALEA_IACTA_EST,
        WELL_EDUCATED,
        HOW_DID_YOU_DO_THAT,
        LIKE_A_HEDGEHOG,
        CLASS_ADVENTURER,
        CLASS_WARRIOR,
        CLASS_MAGE,
        CLASS_THIEF,
        BOMB_MASTER,
        LONG_VIGRUN,
        PACIFIST,
        CLEANER,
        UNTOUCHABLE,
        RETIREMENT,
        DIY_EXPERT,
        BAD_LUCK,
        FIRST_STEPS,
        GOOD_BOY,
        STYLE_ICON,
        SWISS_MAGE,
        SAVED_GNOME,
        CLASS_GUARDIAN,
    };
    return codes;
}

std::string Achievements::Achievement::GetTranslatedTitle() const {
    return TitleOf(id, title);
}

std::string Achievements::Achievement::GetTranslatedDescription() const {
    return DescriptionOf(id);
}

bool Achievements::IsMarked(std::string_view code) const {
    // With preferences set, `memoryMarks_` is not consulted, so marks made before `prefs` was
    // assigned do not count.
    if (prefs) return prefs->GetInt(MarkKey(code), 0) == 1;
    return memoryMarks_.count(std::string(code)) > 0;
}

bool Achievements::IsUnlocked(std::string_view code) const {
    return granted_.count(std::string(code)) > 0 || IsMarked(code);
}

void Achievements::UnlockAchievement(std::string_view codeView) {
    const std::string code(codeView);
    // Once per program run: a second event in the same frame, or any later one, stops here.
    if (!granted_.insert(code).second) return;
    const Achievement* known = getAchievement(code);
    // The service already has it, so there is no mark, toast or report; `IsUnlocked` still holds
    // for this run through `granted_`.
    if (known && known->completed) return;
    // Runs only while there is no list, when `known` is null, so a reply that arrives at once
    // cannot leave `known` pointing into a replaced list.
    if (!list_ && !queryRunning_) QueryAchievements(true);

    // A code marked in an earlier run skips the toast and the record but still goes on to be
    // reported.
    if (!IsMarked(code)) {
        if (prefs) {
            prefs->SetInt(MarkKey(code), 1);
            prefs->Save();
        } else {
            memoryMarks_.insert(code);
        }
        if (unlockables) unlockables->AddUnlockedAchievement(code);
        if (announce) announce(code);
        PlayAchievementUnlocked(code, TitleOf(code, known ? known->title : std::string()),
                                DescriptionOf(code), imageOf ? imageOf(code) : nullptr);
    }
    if (reportOnline) {
        reportOnline(code);
    } else if (service && service->Authenticated()) {
        Report(code);
    } else {
        eng::Log::Info("Will unlock the achievement " + code + " later.");
        Queue(code);
    }
}

void Achievements::CheckOldAchievements(Unlockables& u) {
    u.CheckClassUnlocksForOldAchievements(*this);
    // Its own default: a device that never chose a quest has none stored.
    if (prefs && prefs->GetInt(CURRENT_QUEST_ID_KEY, -1) > 0) UnlockAchievement(FIRST_STEPS);
    // Points the record at this object for the length of the check, so that grants made through
    // `u.achievements` arrive here, then puts the former pointer back.
    Achievements* before = std::exchange(u.achievements, this);
    u.CheckEnemyUnlockAchievements();
    u.achievements = before;
}

void Achievements::UnlockItemSetAchievement(ItemSets newSet) {
    if (newSet == ItemSets::Rat) UnlockAchievement(STYLE_ICON);
}

void Achievements::Queue(const std::string& code) {
    if (std::find(toReport_.begin(), toReport_.end(), code) == toReport_.end())
        toReport_.push_back(code);
}

void Achievements::Report(const std::string& code) {
    // One report per code at a time; the reply decides whether it stays queued.
    if (!service || !inFlight_.insert(code).second) return;
    // The callback holds `this`, so this object must outlive every outstanding reply.
    service->ReportProgress(code, 1,
                            [this](const std::string& c, bool success) { OnReported(c, success); });
}

void Achievements::OnReported(const std::string& code, bool success) {
    // Cleared first, whatever the result, or `Report` would turn this code away for the rest of
    // the run.
    inFlight_.erase(code);
    if (!success) {
        eng::Log::Warn("The game service did not take the achievement " + code +
                       "; it is reported again after the next sign-in.");
        Queue(code);
        return;
    }
    reported_.insert(code);
    // The code may still be queued from an earlier failure when a later report, such as the one
    // after a query, succeeds.
    std::erase(toReport_, code);
    if (list_)
        for (auto& a : *list_)
            if (a.id == code) a.completed = true;
}

void Achievements::LoggedIn() {
    if (!service || !service->Authenticated()) return;
    // The queue is emptied before the loop because a report can fail at once and put its code
    // back; that code then waits for the next sign-in instead of changing the vector being walked.
    const std::vector<std::string> waiting = std::exchange(toReport_, {});
    for (const std::string& code : waiting) Report(code);
}

void Achievements::QueryAchievements(bool force) {
    if (!service || !service->Authenticated()) return;
    if (!force && (queryRunning_ || (list_ && !list_->empty()))) return;
    // Set before the call, since the reply may come at once and clears it.
    queryRunning_ = true;
    service->QueryAchievements([this](std::optional<std::vector<AchievementService::Record>> got) {
        queryRunning_ = false;
        // An empty list counts as a failure too. The list loaded before stays in use.
        if (!got || got->empty()) {
            eng::Log::Error("Failed to load achievements");
            failed = true;
            return;
        }
        failed = false;
        std::vector<Achievement> list;
        for (const auto& r : *got) list.push_back({r.identifier, r.name, r.completed});
        // Replaces the whole list, which ends the life of pointers handed out by `getAchievement`
        // and `List`. Replies during the loop below only set `completed`, so the loop stays valid.
        list_ = std::move(list);
        // What this device earned and the service still lacks is reported again.
        for (const auto& a : *list_)
            if (!a.completed && IsMarked(a.id)) Report(a.id);
    });
}

const Achievements::Achievement* Achievements::getAchievement(std::string_view code) const {
    if (!list_) return nullptr;
    for (const auto& a : *list_)
        if (a.id == code) return &a;
    return nullptr;
}

float Achievements::getPercentUnlocked() const {
    // Avoids dividing by zero. The result is a fraction, not a percentage: 12 of 48 gives 0.25.
    if (!list_ || list_->empty()) return 0.0f;
    const auto done = std::count_if(list_->begin(), list_->end(),
                                    [](const Achievement& a) { return a.completed; });
    return static_cast<float>(done) / static_cast<float>(list_->size());
}

void Achievements::PlayAchievementUnlocked(std::string code, std::string title,
                                           std::string description,
                                           std::shared_ptr<eng::Sprite> image) {
    achievementsToUnlock.push_back(
        {std::move(code), std::move(title), std::move(description), std::move(image)});
    // A running routine needs no second start: it looks at the queue again after each wait and
    // finds the new entry.
    if (!runningAchievementDisplay && toastHost)
        toastHost->RunToastRoutine(PlayQueuedAchievements());
}

void Achievements::AttachToastHost(AchievementToastHost& host) {
    // The same host again keeps its running routine rather than starting a second one.
    if (toastHost == &host) return;
    toastHost = &host;
    // A routine left on the former host no longer counts; with the flag still set, later toasts
    // would not start one here.
    runningAchievementDisplay = false;
    if (!achievementsToUnlock.empty()) host.RunToastRoutine(PlayQueuedAchievements());
}

void Achievements::DetachToastHost(const AchievementToastHost& host) {
    // When the next scene attaches before the old one detaches, the old host's late call must not
    // remove the new one.
    if (toastHost != &host) return;
    toastHost = nullptr;
    runningAchievementDisplay = false;
}

eng::Routine Achievements::PlayQueuedAchievements() {
    if (!toastHost) co_return;
    runningAchievementDisplay = true;
    while (!achievementsToUnlock.empty()) {
        AchievementToUnlock next = std::move(achievementsToUnlock.front());
        // Taken off before the wait, so a routine stopped in the middle of a toast does not leave
        // it to be shown again.
        achievementsToUnlock.pop_front();
        // Tested on every round because the host can be detached during the wait.
        if (toastHost) toastHost->ShowToast(next);
        // Also waits after the last toast with the flag still set, so one that arrives meanwhile
        // takes its turn. Three queued toasts show at 0, 4 and 8 seconds, and the routine ends at
        // 12.
        co_await eng::WaitSeconds{kToastSeconds};
    }
    runningAchievementDisplay = false;
}

}  // namespace grusk
