#include "engine/core/Resources.h"

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#ifndef GRUSK_RESOURCE_DIR
#define GRUSK_RESOURCE_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr std::array<std::string_view, 2> kText{".txt", ".json"};
constexpr std::array<std::string_view, 2> kImage{".png", ".svg"};
constexpr std::array<std::string_view, 3> kAudio{".wav", ".ogg", ".flac"};
constexpr std::array<std::string_view, 7> kAny{".txt", ".json", ".png", ".svg",
                                               ".wav", ".ogg",  ".flac"};

std::span<const std::string_view> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Image:
            return kImage;
        case ResourceKind::Audio:
            return kAudio;
        case ResourceKind::Any:
            break;
    }
    return kAny;
}

}  // namespace

Resources::Resources() : Resources(DefaultRoot()) {}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::DefaultRoot() {
    if (char* base = SDL_GetBasePath()) {
        fs::path installed = fs::path(base) / "resources";
        SDL_free(base);
        if (FileSystem::IsDirectory(installed)) return installed;
    }
    return fs::path(GRUSK_RESOURCE_DIR);
}

std::optional<fs::path> Resources::FindFile(std::string_view path, ResourceKind kind) const {
    // The resources folder does not change while the game runs, and a start asks for many
    // names more than once (a clip for each source, a picture for each sprite): each answer
    // costs a file check per folder of its path and per extension tried.
    std::string key(path);
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(kind));
    std::lock_guard lock(foundMutex_);
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    // Names made from outside data (a save, a download) must not grow it without end.
    constexpr size_t kMaxRemembered = 8192;
    if (found_.size() >= kMaxRemembered) return Look(path, kind);
    return found_.emplace(std::move(key), Look(path, kind)).first->second;
}

std::optional<fs::path> Resources::Look(std::string_view path, ResourceKind kind) const {
    // A start looks up a few hundred names in a few dozen folders: each folder is listed
    // once instead of checking every name's parts and extensions on the disk.
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return LookOnDisk(path, kind);
    const Folder* folder = Listing(path.substr(0, slash));
    if (!folder) return LookOnDisk(path, kind);
    const std::string leaf(path.substr(slash + 1));
    auto found = [&](const std::string& name) -> std::optional<std::optional<fs::path>> {
        auto it = folder->entries.find(name);
        if (it == folder->entries.end()) return std::nullopt;
        if (!it->second) return std::optional<fs::path>(folder->dir / name);
        // A link must lead to a file, and inside the root.
        if (!FileSystem::IsFile(folder->dir / name)) return std::nullopt;
        return std::optional<fs::path>(
            FileSystem::ResolveInside(root_, std::string(path.substr(0, slash + 1)) + name));
    };
    for (std::string_view ext : Extensions(kind))
        if (auto file = found(leaf + std::string(ext))) return *file;
    if (auto file = found(leaf)) return *file;
    return std::nullopt;
}

const Resources::Folder* Resources::Listing(std::string_view folder) const {
    if (auto it = folders_.find(std::string(folder)); it != folders_.end())
        return it->second ? &*it->second : nullptr;
    // Folder names made from outside data must not grow it without end either.
    constexpr size_t kMaxFolders = 1024;
    if (folders_.size() >= kMaxFolders) return nullptr;
    auto it = folders_.try_emplace(std::string(folder)).first;
    // Only plain names: anything the path check would refuse is left to it, and told by it.
    if (folder.empty() || folder.front() == '/' || folder.find('\0') != std::string_view::npos)
        return nullptr;
    for (const fs::path& part : fs::path(std::string(folder)))
        if (part.empty() || part == "." || part == "..") return nullptr;
    std::optional<fs::path> dir = FileSystem::ResolveInside(root_, folder);
    if (!dir) return nullptr;
    // The entries' types come with the listing, so nothing is checked one by one.
    DIR* d = ::opendir(dir->c_str());
    if (!d) return nullptr;  // missing or unreadable: left to the checks one name at a time
    Folder listed{*dir, {}};
    while (const dirent* entry = ::readdir(d)) {
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::lstat((*dir / entry->d_name).c_str(), &st) != 0) continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_DIR;
        }
        if (type == DT_REG || type == DT_LNK) listed.entries.emplace(entry->d_name, type == DT_LNK);
    }
    ::closedir(d);
    it->second = std::move(listed);
    return &*it->second;
}

std::optional<fs::path> Resources::LookOnDisk(std::string_view path, ResourceKind kind) const {
    std::optional<fs::path> base = FileSystem::ResolveInside(root_, path);
    if (!base) return std::nullopt;
    for (std::string_view ext : Extensions(kind)) {
        fs::path candidate = *base;
        candidate += ext;
        // The extension could turn the last part into a link of its own; check it again.
        if (FileSystem::IsFile(candidate))
            return FileSystem::ResolveInside(root_, std::string(path) + std::string(ext));
    }
    if (FileSystem::IsFile(*base)) return base;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    std::optional<fs::path> file = FindFile(path, ResourceKind::Text);
    std::optional<std::string> text = file ? FileSystem::ReadText(*file) : std::nullopt;
    if (!text) Log::Warn("Text resource not found: " + std::string(path));
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder, ResourceKind kind) const {
    std::optional<fs::path> dir =
        folder.empty() ? std::optional<fs::path>(root_) : FileSystem::ResolveInside(root_, folder);
    std::vector<std::string> names;
    if (!dir) return names;
    const auto exts = Extensions(kind);
    for (const std::string& entry : FileSystem::List(*dir)) {
        fs::path p(entry);
        const std::string ext = p.extension().string();
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        if (!FileSystem::IsFile(*dir / entry)) continue;
        names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace eng
