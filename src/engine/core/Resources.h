// The game's own resources by path without extension ("Languages/lang_en", "Quests/quests",
// "Music/game"), looked up under one resource root: the resources/ folder next to the
// executable in an installed game, else the source tree's resources/ folder. This class
// finds and lists files and reads text; images and sounds are decoded by the render and
// audio layers from the file FindFile gives them. Every path stays inside the root.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

enum class ResourceKind {
    Text,   // .txt, .json, or the exact name
    Image,  // .png, .svg
    Audio,  // .wav, .ogg, .flac
    Any,    // any of the above
};

class Resources final {
  public:
    /// Uses DefaultRoot().
    Resources();
    explicit Resources(std::filesystem::path root);

    /// "<executable folder>/resources" when it exists, else the source tree's folder.
    static std::filesystem::path DefaultRoot();
    const std::filesystem::path& root() const { return root_; }

    /// The file of resource `path` of this kind: "<path>.<ext>" for the kind's extensions in
    /// the order listed above, then "<path>" itself. None when missing or outside the root.
    std::optional<std::filesystem::path> FindFile(std::string_view path, ResourceKind kind) const;
    bool Exists(std::string_view path, ResourceKind kind) const {
        return FindFile(path, kind).has_value();
    }

    /// The UTF-8 text of a text resource; none (with a log line) when it is missing.
    std::optional<std::string> LoadText(std::string_view path) const;

    /// Resource names (without extension) of the files directly in `folder` that are of
    /// this kind, sorted, each once. Use "" for the root itself.
    std::vector<std::string> List(std::string_view folder,
                                  ResourceKind kind = ResourceKind::Any) const;

  private:
    /// One folder of the resources, listed once: its regular files and its links by name.
    struct Folder {
        std::filesystem::path dir;
        std::unordered_map<std::string, bool> entries;  // true: a link, checked one by one
    };

    std::optional<std::filesystem::path> Look(std::string_view path, ResourceKind kind) const;
    /// The file check of `Look` on the disk itself, one name at a time.
    std::optional<std::filesystem::path> LookOnDisk(std::string_view path, ResourceKind kind) const;
    /// The listing of `folder` (relative, "a/b"); null when it is not a plain folder path
    /// inside the root.
    const Folder* Listing(std::string_view folder) const;

    std::filesystem::path root_;
    mutable std::mutex foundMutex_;  // guards found_ and folders_
    mutable std::unordered_map<std::string, std::optional<std::filesystem::path>> found_;
    mutable std::unordered_map<std::string, std::optional<Folder>> folders_;
};

}  // namespace eng
