// Writes, reads and deletes the run save of the game scene (the file is RunSave.h). A write
// goes through FileSystem::WriteAtomic (a temporary file in the same folder, flushed, renamed
// over the old one), so a crash or a kill at any moment leaves the old save or the new one.
// A failed write shows one message box until the next success, and the game goes on. A file
// that cannot be read is moved aside as `Saves/save.txt.unreadable-<n>`, with one log line,
// and the scene starts a new Vigrun. Each successful write also stores the lifetime
// statistics in the preference store and the quest counters (40 %) in their file.
//
// Written: when a new board is built, at each wave end, when the application quits, on the
// way back to the menu; a write while a board effect has left holes waits until the board is
// full again. F5 writes and F9 reads in debug builds.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FileSystem.h"
#include "turn/RunSave.h"

namespace eng {
class FileSystem;
}

namespace grusk {

class ShapesManager;
class GameManager;
class GameSceneContext;

enum class LoadOutcome { Loaded, None, Unreadable };

/// A run save that could not be read: why, and where it was kept (none: it was deleted).
struct RefusedSave {
    std::string why;
    std::optional<std::filesystem::path> keptAs;

    /// The message the player reads (title, text), translated.
    std::pair<std::string, std::string> Message() const;
};

class SaveGameManager final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    GameManager* gameManager = nullptr;
    GameSceneContext* context = nullptr;
    const eng::FileSystem* files = nullptr;
    /// Shows a failed write, or a save that could not be read, to the player (title and text
    /// already translated); the scene sets the message box, tests count the calls.
    std::function<void(const std::string& title, const std::string& text)> showError;

    enum class WriteResult { Written, Waiting, Deleted, Failed };
    WriteResult Save();
    /// Reads the save into the scene. None: no file. Unreadable: the file was moved aside and
    /// nothing of the scene was changed.
    LoadOutcome Load();
    /// Deletes the save when it exists.
    void Clear();
    /// The whole run save of `files`, read; none when there is none, or when it cannot be
    /// read: then it is moved aside (deleted when it cannot be), told in one log line, and
    /// `refused` says why and where it went. The menu asks this before it offers to continue.
    static std::optional<RunSave::Contents> ReadOrSetAside(const eng::FileSystem& files,
                                                           std::optional<RefusedSave>& refused);
    bool HasSavegame() const;
    /// A write is waiting for the board to be full again.
    bool SaveIsWaiting() const { return saveWaiting_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    /// After the run save's write: tells a failure, or writes what goes with the save (a write
    /// in the background has logged its failure and queued what goes with it already).
    WriteResult Landed(const eng::IoResult& result, bool inBackground = false);
    void SaveWhatGoesWithIt();

    bool shownAnException_ = false;
    // The outcome of a run save written in the background, taken up by the next Update.
    struct LandedWrite {
        std::mutex mutex;
        std::optional<eng::IoResult> result;
    };
    std::shared_ptr<LandedWrite> landed_ = std::make_shared<LandedWrite>();
    bool saveWaiting_ = false;
    int quitListener_ = 0;
};

}  // namespace grusk
