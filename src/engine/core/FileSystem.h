// Files of the game: the per-user write root (saves, scores, caches, preferences), a
// temporary cache folder, and the file operations every writer uses. Files that hold a
// player's progress go through WriteAtomic, so an interrupted write never leaves a torn
// file behind. Paths made from outside data (a save, a download, a server reply) go
// through ResolveInside first, which refuses anything that would leave its root.
//
// The write root defaults to SDL's preference path for the game and is overridden by the
// --data-dir option (the constructor taking a root, or SetWriteRoot).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Outcome of a file operation; `error` names the cause for a log line or a message box.
struct IoResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static IoResult Failure(std::string why) { return {false, std::move(why)}; }
};

class FileSystem final {
  public:
    /// Uses SDL's per-user preference folder of the game as the write root.
    FileSystem();
    /// Uses `writeRoot` (created when missing) as the write root.
    explicit FileSystem(std::filesystem::path writeRoot);

    /// The persistent per-user folder under which every file the game writes lies.
    const std::filesystem::path& writeRoot() const { return writeRoot_; }
    void SetWriteRoot(std::filesystem::path writeRoot);
    /// Tries a small file in the write root (made and removed again): a folder the game
    /// cannot write to (read-only, someone else's, a full disk) keeps no progress, and the
    /// game says so once. The outcome is kept for `writeRootProblem`.
    IoResult CheckWriteRoot();
    /// Why the write root could not be written at the last check; empty when it could.
    const std::string& writeRootProblem() const { return writeRootProblem_; }
    /// `relative` inside the write root, checked like ResolveInside.
    std::optional<std::filesystem::path> InWriteRoot(std::string_view relative) const;

    /// Writes `relative` (checked like ResolveInside) under the write root atomically,
    /// making its folders first.
    IoResult Write(std::string_view relative, std::string_view bytes) const;
    /// The UTF-8 text of `relative` under the write root; none when missing or refused.
    std::optional<std::string> Read(std::string_view relative) const;

    /// A per-user folder under the system's temporary folder, made on first use with
    /// owner-only access. Its content may vanish between runs.
    const std::filesystem::path& cacheRoot() const;

    /// The whole file as UTF-8 text; a leading byte-order mark is dropped. None when the
    /// file cannot be read: missing (silently), or a folder, not this user's to read, or a
    /// failing read (each with a log line). Never throws.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    /// The whole file as bytes; none when it cannot be read, as ReadText.
    static std::optional<std::vector<std::uint8_t>> ReadBinary(const std::filesystem::path& file);

    /// Keeps a damaged file (or folder) of a player's progress for a later look instead of
    /// deleting it: renames it to "<file>.<mark>-<n>" with the first free n, or copies it
    /// there when `keepOriginal` (the reader goes on with what it could read). The new path,
    /// or none (with a log line) when it could not be kept.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string_view mark,
                                                         bool keepOriginal = false);

    /// Replaces `file` with `bytes`: writes a temporary file in the same folder, flushes and
    /// syncs it, then renames it over `file`. On any failure the old file is left as it was
    /// and the temporary file is removed. The folder must exist.
    static IoResult WriteAtomic(const std::filesystem::path& file, std::string_view bytes);
    /// WriteAtomic on a worker thread once SetWritesInBackground(true) (the running game),
    /// so the frame that asks does not wait for the disk's syncs (a loaded disk takes a good
    /// part of a second for them); until then WriteAtomic now, `done` included. Writes land in the
    /// order asked; a write still waiting is replaced by a later one to the same file (its
    /// `done` runs too, with the later write's outcome). `done` runs on the worker thread.
    /// Everything here that looks at a file (reads, Exists, Delete, WriteAtomic, SetAside)
    /// first waits for its queued write, and the queue is emptied at quit: what was asked for
    /// is lost only if the process dies in the time the write itself would have taken.
    static void WriteAtomicSoon(std::filesystem::path file, std::string bytes,
                                std::function<void(const IoResult&)> done = {});
    /// Waits until every write asked of WriteAtomicSoon has landed.
    static void FinishWrites();
    static void SetWritesInBackground(bool on);
    static bool writesInBackground();

    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    /// Removes a file or an empty folder; true when it is gone afterwards.
    static bool Delete(const std::filesystem::path& path);
    /// Makes the folder and its parents; true when the folder exists afterwards.
    static bool MakeDirectories(const std::filesystem::path& folder);
    /// Names of the entries of a folder (files and folders), sorted; empty when unreadable.
    static std::vector<std::string> List(const std::filesystem::path& folder);

    /// `root` joined with `relative` when the result stays inside `root`: `relative` must
    /// not be empty or absolute, must hold no ".." part and no NUL, and no symbolic link on
    /// the way may lead out of `root` (or dangle). Otherwise none, with a log line.
    static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                              std::string_view relative);

  private:
    std::filesystem::path writeRoot_;
    mutable std::filesystem::path cacheRoot_;
    std::string writeRootProblem_;
};

}  // namespace eng
