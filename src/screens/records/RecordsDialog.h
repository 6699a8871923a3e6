// The records: the local high scores and the achievements as two pages of one window, paged
// with the previous and next buttons or the pad's left and right, the title flipping to the
// page's. The main menu opens it at either page; the game scene opens it at the scores (F1
// and the end-of-run panel).
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
}

namespace grusk {

class AchievementsList;
class HighScoreDisplay;
class PanelSelector;

struct RecordsDialog {
    /// The modal layer: shown while the window is open.
    eng::GameObject* layer = nullptr;
    PanelSelector* selector = nullptr;
    HighScoreDisplay* scores = nullptr;
    AchievementsList* achievements = nullptr;

    static constexpr int kScoresPage = 0, kAchievementsPage = 1;
};

/// Builds the window, hidden, under `canvasObject`; the score details open on `detailsCanvas`
/// (a canvas drawn above it).
RecordsDialog BuildRecordsDialog(eng::GameObject& canvasObject, eng::GameObject& detailsCanvas,
                                 const eng::UiStyle& style);

/// Opens the window at `page` (a handle to its layer, as BuildRecordsDialog made it).
void OpenRecords(eng::ObjectRef layer, int page);

}  // namespace grusk
