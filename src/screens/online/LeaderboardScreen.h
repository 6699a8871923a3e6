// The online leaderboards: the board screen (`HighScoreDisplayOnline`) with one row per player
// (`ScoreEntryOnline`), placeholders where ranks are skipped and the player's own row tinted,
// and the details of one score (`OnlineScoreDetails`). The boards come from the social
// object's `Leaderboards`; a fetch the screen starts runs on the screen, so closing the screen
// cancels it, and a failed one keeps the rows shown and says so in the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "online/Social.h"

namespace eng {
class Button;
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

namespace grusk {

class AvatarStorage;
class OnlineScoreDetails;

class ScoreEntryOnline final : public eng::Component {
  public:
    eng::Ref<eng::Text> scoreCounter, nameText, rankText, timeText;
    eng::Ref<eng::UiImage> background, avatar;
    eng::ObjectRef unknownText;
    eng::Ref<eng::Button> button;
    std::array<eng::Color, 3> placeColors{};
    eng::Ref<OnlineScoreDetails> details;
    int user = 0;
    std::string extra;

    void UpdateScore(std::int64_t n);
    void UpdateName(const std::string& name);
    void UpdateRank(int n);
    void UpdateTime(std::int64_t time);
    void UpdateFriend(bool isFriend);
    void SetSelf(bool isMe);
    void UpdateImage(std::shared_ptr<eng::Sprite> sprite);
    void SetExtra(std::string summary);
    void SetUser(int id) { user = id; }
};

class OnlineScoreDetails final : public eng::Component {
  public:
    eng::Ref<eng::Text> Name, ClassName, Wave, CauseOfDeath, Turn, Kills, Loot, Level, XP, Armor,
        Health, Gold;
    eng::Ref<eng::UiImage> ClassImage;
    eng::ObjectRef SkillContainer;
    /// The skill icon template: an icon under the container showing `sprite`, `name` as its
    /// tooltip.
    std::function<void(eng::GameObject& container, std::shared_ptr<eng::Sprite> sprite,
                       const std::string& name)>
        makeSkillIcon;
    /// The pictures of classes and skills (the sprite manager's).
    std::function<std::shared_ptr<eng::Sprite>(int monsterClass)> classSprite;
    std::function<std::shared_ptr<eng::Sprite>(const std::string& skillSprite)> skillSprite;
    /// The portrait: emptied at each Show, dressed once after it with the run's equipment.
    /// Until the portrait is part of the game these stay unset and the rest shows.
    std::function<void()> clearPortrait;
    std::function<void(const Extras&)> dressPortrait;

    Extras shownExtras;
    bool EquippedGrusk = false;

    /// Fills the panel with a score's summary and the player's name, and opens it.
    void Show(const Extras& extras, const std::string& playerName);
    void Update() override;

    /// A counter as shown: grouped digits, "?" for -1.
    static std::string Counter(int value);
};

class HighScoreDisplayOnline final : public eng::Component {
  public:
    /// Makes a row under the list (the row template) and a placeholder row.
    std::function<ScoreEntryOnline&(eng::GameObject& list)> makeRow;
    std::function<eng::GameObject&(eng::GameObject& list)> makePlaceholder;
    eng::ObjectRef entryList, reloadPanel, RetryButton, loadingIndicator, noConnectionIndicator,
        selectOnEnable;
    /// The board's name above the list.
    eng::Ref<eng::Text> boardTitle;
    eng::Ref<OnlineScoreDetails> scoreDetails;
    int currentIndex = 0;

    std::vector<int> leaderboardIDs;
    std::vector<eng::ObjectRef> createdEntries;
    std::map<int, eng::ObjectRef> UserToCreatedEntry;
    Leaderboards* leaderboards = nullptr;
    AvatarStorage* avatarStorage = nullptr;
    std::int64_t lastUpdate = 0;
    bool willRebuild = false;

    HighScoreDisplayOnline();
    void Awake() override { GetSocialComponents(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GetSocialComponents();
    void RetryLoadingLeaderboard();
    /// The reload panel's button: forgets the shown rows and fetches the boards anew.
    void ForceReload();
    void ClearUI();
    /// Pages to the next (+1) or previous (-1) board of the screen order.
    void ShowBoard(int step);

  private:
    eng::Routine GetLeaderboard(bool fetch);
    eng::Routine RebuildUI(int idx);
    void CreateEntry(const online::LeaderboardEntry& score, int rank, bool self);
    static std::int64_t Ticks();
};

}  // namespace grusk
