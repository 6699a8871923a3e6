// The achievements screen: one row per achievement with its translated title, description
// and picture, a locked one greyed with a lock. With the game service it lists the service's
// list (a loading indicator while it is asked, a failure indicator with a way to ask again);
// without a service to ask (nobody signed in) it lists what this device knows at once, never
// an endless spinner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiStyle.h"
#include "progression/Achievements.h"
#include "shell/i18n/TranslationListener.h"

namespace eng {
class GameObject;
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

namespace grusk {

/// The rows the screen shows: the service's list when it has one, else every achievement of
/// the game as this device knows it (earned when granted here or marked on this device).
std::vector<Achievements::Achievement> AchievementRows(const Achievements& achievements);

class AchievementEntry final : public eng::Component, public TranslationListener {
  public:
    eng::Ref<eng::Text> TitleObject, DescriptionObject;
    eng::Ref<eng::UiImage> ImageObject;
    eng::ObjectRef LockedIcon;
    /// The picture of a code; none keeps the template's picture.
    std::function<std::shared_ptr<eng::Sprite>(std::string_view code)> imageOf;
    Achievements::Achievement shown;

    void SetAchievement(const Achievements::Achievement& a);
    void Retranslate() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

class AchievementsList final : public eng::Component {
  public:
    Achievements* achievements = nullptr;
    /// The rows' container.
    eng::ObjectRef panel;
    eng::ObjectRef LoadingIndicator, FailIndicator, OfflineNote;
    std::function<AchievementEntry&(eng::GameObject& parent)> rowTemplate;
    std::vector<eng::Ref<AchievementEntry>> rows;
    /// The rows last built and whether they were the service's.
    int oldNumber = -1;
    bool showedLocal = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    /// Asks the service again (the failure indicator's button).
    void Reload();
    /// Hides the screen.
    void HideDisplay();

  private:
    void Build(const std::vector<Achievements::Achievement>& list, bool local);
    eng::Routine SelectFirstRow();
    bool queryNextFrame_ = false;
};

/// The achievements page under `page` (a rect the caller places).
AchievementsList& BuildAchievementsPage(eng::GameObject& page, const eng::UiStyle& style);

}  // namespace grusk
