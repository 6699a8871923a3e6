// The key-value preference store: settings, lasting currencies, unlock and achievement
// flags. Each key holds one int, float or string. Keys are any text ("BONUS/LOOT",
// "Unlockables/Enemies", names with spaces).
//
// The store lives in memory and is written as one JSON object (file "prefs.json" in the
// write root) by Save(), atomically, so a crash never leaves half a store. A store file that
// cannot be read (damaged, a folder, not this user's to read, a failing read) is moved aside
// as "prefs.json.damaged-<n>" and the game goes on with an empty store. A file that reads but
// holds entries of no stored type (a list, a flag, null) keeps every entry that reads; the
// file as it was is copied aside the same way first, since the next write leaves the others
// out. Unsaved changes are also written when the store is destroyed.
//
// Typing: a value stored as one type and read as another returns the caller's default
// (GetInt of a key set by SetFloat gives the default, not a conversion).
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class FileSystem;

class Prefs final {
  public:
    /// The store in "prefs.json" of the file system's write root, read now.
    explicit Prefs(const FileSystem& files);
    /// The store in `file`, read now (a missing file is an empty store).
    explicit Prefs(std::filesystem::path file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite is refused with a log line; the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store when it has unsaved changes (FileSystem::WriteAtomicSoon). False (and
    /// a log line) when the write failed; the changes stay in memory and are tried again by
    /// the next Save. A write in the background that fails is logged and tried again too.
    bool Save();
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& why);
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // Set by a write that failed (on the writer's thread when it writes in the background).
    std::shared_ptr<std::atomic<bool>> writeFailed_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace eng
