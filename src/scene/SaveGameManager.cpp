#include "scene/SaveGameManager.h"

#include "enemies/Enemy.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "scene/GameManager.h"
#include "scene/GameSceneContext.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "tile/Shape.h"
#include "turn/RunEnd.h"
#include "turn/RunSave.h"

namespace grusk {

namespace {
bool IsOver(GameState s) {
    return s == GameState::GameOver || s == GameState::Retired;
}
}  // namespace

void SaveGameManager::Awake() {
    // Leaving the program is a moment to keep the Vigrun (closing the window included).
    quitListener_ = world().AddQuitListener([this] { Save(); });
}

void SaveGameManager::OnDestroy() {
    if (quitListener_) world().RemoveQuitListener(quitListener_);
    quitListener_ = 0;
}

bool SaveGameManager::HasSavegame() const {
    if (!files) return false;
    auto path = files->InWriteRoot(RunSave::kRelativePath);
    return path && eng::FileSystem::IsFile(*path);
}

void SaveGameManager::Clear() {
    if (files) turn::RemoveRunSave(*files);
}

SaveGameManager::WriteResult SaveGameManager::Save() {
    if (!shapesManager || !gameManager || !context || !files) return WriteResult::Failed;
    if (IsOver(shapesManager->GetState())) {
        saveWaiting_ = false;
        Clear();
        return WriteResult::Deleted;
    }
    // A board effect has taken tiles and not refilled yet: the write waits for a full board.
    if (shapesManager->shapes.AnyShapeIsNull()) {
        saveWaiting_ = true;
        return WriteResult::Waiting;
    }
    saveWaiting_ = false;
    const std::string text =
        RunSave::Write(gameManager->values, shapesManager->shapes, context->grusk,
                       context->difficultyAI, context->unlockables);
    auto folder = files->InWriteRoot(RunSave::kFolder);
    auto path = files->InWriteRoot(RunSave::kRelativePath);
    if (!folder || !path) return Landed(eng::IoResult::Failure("the save folder is refused"));
    if (!eng::FileSystem::MakeDirectories(*folder))
        return Landed(eng::IoResult::Failure("the folder " + folder->string() + " cannot be made"));
    if (!eng::FileSystem::writesInBackground())
        return Landed(eng::FileSystem::WriteAtomic(*path, text));
    // The running game does not wait for the disk: a failure is logged when it happens (at
    // quit too) and told by the next Update. What goes with the save is queued after it.
    eng::FileSystem::WriteAtomicSoon(*path, text, [landed = landed_](const eng::IoResult& r) {
        if (!r) eng::Log::Error("The run save could not be written: " + r.error);
        std::lock_guard lock(landed->mutex);
        landed->result = r;
    });
    SaveWhatGoesWithIt();
    return WriteResult::Written;
}

SaveGameManager::WriteResult SaveGameManager::Landed(const eng::IoResult& result,
                                                     bool inBackground) {
    if (!result) {
        if (!inBackground) eng::Log::Error("The run save could not be written: " + result.error);
        if (!shownAnException_) {
            shownAnException_ = true;
            if (showError)
                showError(i18n::GetByProperty("error_save_title"),
                          i18n::Replace(i18n::GetByProperty("error_save_desc"), result.error));
        }
        return WriteResult::Failed;
    }
    shownAnException_ = false;
    if (!inBackground) SaveWhatGoesWithIt();
    return WriteResult::Written;
}

void SaveGameManager::SaveWhatGoesWithIt() {
    // The lifetime statistics go with the Vigrun they were counted in: a kill the save holds
    // is never lost from them by a crash after it (the store is written atomically too).
    context->unlockables.Save();
    gameManager->values.questValues.Store(*files, 0.4f);
}

std::pair<std::string, std::string> RefusedSave::Message() const {
    return {i18n::GetByProperty("error_load_title"),
            i18n::Replace(i18n::GetByProperty("error_load_desc"),
                          std::vector<std::string>{why, keptAs ? keptAs->string() : "-"})};
}

std::optional<RunSave::Contents> SaveGameManager::ReadOrSetAside(
    const eng::FileSystem& files, std::optional<RefusedSave>& refused) {
    refused.reset();
    auto path = files.InWriteRoot(RunSave::kRelativePath);
    if (!path || !eng::FileSystem::Exists(*path)) return std::nullopt;
    // A file far larger than any save is refused before it is read into memory.
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    const bool oversized = !ec && size > RunSave::kMaxBytes;
    auto bytes = oversized ? std::nullopt : eng::FileSystem::ReadBinary(*path);
    std::string error =
        oversized ? "the file is too large to be a save" : "the file cannot be read";
    std::optional<RunSave::Contents> contents;
    if (bytes)
        contents = RunSave::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    if (contents) return contents;
    // Kept aside, not deleted: a player's progress is worth a look before it is gone.
    auto aside = eng::FileSystem::SetAside(*path, "unreadable");
    if (!aside) eng::FileSystem::Delete(*path);
    eng::Log::Warn("The run save is unreadable (" + error + "); " +
                   (aside ? "it was kept as " + aside->string() : std::string("it was deleted")) +
                   " and a new Vigrun starts");
    refused = RefusedSave{error, aside};
    return std::nullopt;
}

LoadOutcome SaveGameManager::Load() {
    if (!files || !shapesManager || !gameManager || !context) return LoadOutcome::None;
    std::optional<RefusedSave> refused;
    auto contents = ReadOrSetAside(*files, refused);
    if (refused) {
        if (showError) {
            auto [title, text] = refused->Message();
            showError(title, text);
        }
        return LoadOutcome::Unreadable;
    }
    if (!contents) return LoadOutcome::None;

    RunSave::ApplyRest(*contents, gameManager->values, context->grusk, context->difficultyAI,
                       context->unlockables);
    shapesManager->DestroyAllShapes();
    for (const auto& cell : contents->tiles) {
        Shape* tile = shapesManager->PlaceNewShape(cell.row, cell.column, cell.type, cell.width,
                                                   cell.height, true);
        if (!tile) continue;  // Parse has checked every cell
        RunSave::ApplyTile(cell, *tile);
        // The decorations come back with the state that asks for them.
        const bool frozen = tile->IsFrozen, thorns = tile->HasThorns;
        tile->IsFrozen = tile->HasThorns = false;
        if (frozen) shapesManager->FreezeTile(*tile);
        if (thorns) shapesManager->GrowThornsAtTile(*tile);
    }
    gameManager->values.PossibleReceivingDamageThisTurn =
        context->difficultyAI.GetPotentialDealedDamage(shapesManager->GetAllEnemies());
    gameManager->CalculateScore();
    eng::Log::Info("The run save was read: turn " + std::to_string(gameManager->values.Turn) +
                   ", wave " + std::to_string(gameManager->values.CurrentWave));
    return LoadOutcome::Loaded;
}

void SaveGameManager::Update() {
    if (!shapesManager) return;
    std::optional<eng::IoResult> landed;
    {
        std::lock_guard lock(landed_->mutex);
        landed.swap(landed_->result);
    }
    if (landed) Landed(*landed, true);
    if (IsOver(shapesManager->GetState())) {
        if (HasSavegame()) Clear();
        return;
    }
    if (saveWaiting_ && !shapesManager->shapes.AnyShapeIsNull()) Save();
#ifndef NDEBUG
    if (auto* input = world().TryGet<eng::Input>()) {
        if (input->GetKeyDown("f5")) Save();
        if (input->GetKeyDown("f9") && shapesManager->GetState() == GameState::None &&
            world().routines().RunningCount() == 0)
            Load();
    }
#endif
}

}  // namespace grusk
