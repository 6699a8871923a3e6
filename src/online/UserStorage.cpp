/*
 * Keeps the known players in one vector and mirrors it to a JSON file. Adding, merging, removing
 * and toggling change the vector first and then save the whole list, which also sorts it.
 * Listeners are told after additions, history merges, removals and a successful load, but not
 * after a favourite toggle or a rating update. Since saving reorders the vector and additions may
 * reallocate it, a pointer to a stored player must not be kept across such a change.
 */
#include "online/UserStorage.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "online/ReplyFields.h"

namespace grusk::online {
namespace {

using namespace fields;

UserStorage::Avatar CopyAvatar(const online::Avatar& a) {
    return {a.project, a.filename};
}

// All six fields must be readable for a player to count; on false the target may be partly filled
// and must not be used.
bool ReadStoredUser(const J& o, UserStorage::User& u) {
    online::Avatar avatar;
    if (!GetInt(o, "identifier", u.identifier) || !GetText(o, "name", u.name) ||
        !GetInt(o, "elo", u.elo) || !GetBool(o, "isFavorite", u.isFavorite) ||
        !GetAvatar(o, "avatar", avatar) || !GetInt(o, "matches", u.matches))
        return false;
    u.avatar = CopyAvatar(avatar);
    return true;
}

// Moves a damaged file aside as "<name>.damaged-<n>", so the next save does not overwrite
// what a player might still want back.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside;
    // Takes the first free number: with "damaged-1" already on disk the file becomes "damaged-2",
    // so earlier damaged copies survive.
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
        if (!eng::FileSystem::Exists(aside)) break;
    }
    // With an error code the rename reports failure instead of throwing, and the log line then
    // says that the file stayed where it was.
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    eng::Log::Warn(std::string("Known players: ") + UserStorage::FILE_OF_KNOWN_USERS + " " + why +
                   (ec ? "; it could not be moved aside: " + ec.message()
                       : "; moved aside as " + aside.filename().string()));
}

}  // namespace

// The world owns the store, so every caller with the same world shares one list.
UserStorage& UserStorage::Instance(eng::World& world) {
    if (auto* store = world.TryGet<UserStorage>()) return *store;
    return world.Emplace<UserStorage>(world);
}

// A negative comparison puts x first: 5 matches against 2 gives 2 - 5 = -3, so the player with 5
// leads. Players with equal counts have no guaranteed order among themselves.
void UserStorage::UserList::Sort() {
    UserStorageComparer comparer;
    std::sort(users.begin(), users.end(),
              [&](const User& x, const User& y) { return comparer.Compare(x, y) < 0; });
}

// The writable twin of GetUser, a linear search by identifier that gives null for an unknown
// player.
UserStorage::User* UserStorage::Find(int id) {
    for (User& u : storedUsers.users)
        if (u.identifier == id) return &u;
    return nullptr;
}

bool UserStorage::HasUser(int id) const {
    return GetUser(id) != nullptr;
}

const UserStorage::User* UserStorage::GetUser(int id) const {
    for (const User& u : storedUsers.users)
        if (u.identifier == id) return &u;
    return nullptr;
}

bool UserStorage::GetFavoriteStatus(int userid) const {
    const User* u = GetUser(userid);
    return u && u->isFavorite;
}

void UserStorage::UpdateCachedElo(int userid, int elo) {
    if (User* u = Find(userid)) u->elo = elo;
}

// The out pointer is always overwritten, with null when the player is unknown, and it points into
// the list rather than at a copy.
bool UserStorage::UserAlreadyStored(int id, const User*& toStore) const {
    toStore = GetUser(id);
    return toStore != nullptr;
}

// Doesn't check for duplicates; callers test HasUser first. Saving before notifying means that
// listeners see the list already sorted.
void UserStorage::Append(User user) {
    storedUsers.users.push_back(std::move(user));
    SaveListOfKnownUsers();
    Notify();
}

void UserStorage::IntegrateUser(const UserResult& user) {
    if (HasUser(user.id)) return;
    // The last value is the match count: a player added here has been met once, so dropping a
    // later favourite mark does not delete the entry.
    Append({user.id, user.name, user.elo, false, CopyAvatar(user.avatar), 1});
}

void UserStorage::IntegrateUser(const Participant& participant) {
    if (HasUser(participant.user)) return;
    Append({participant.user, participant.name, participant.elo, false,
            CopyAvatar(participant.avatar), 1});
}

// Handles the history as one batch with a single save and notification at the end, even when it is
// empty. The favourite mark of a stored player is left untouched, and a player listed twice is
// updated the second time rather than added again.
void UserStorage::IntegrateUsers(const OpponentHistoryResult& history) {
    for (const UserHistoryResult& entry : history.users) {
        if (User* u = Find(entry.id)) {
            u->name = entry.name;
            u->elo = entry.elo;
            // A stored avatar wins over the one in the history; only one without a filename is
            // filled in.
            if (u->avatar.filename.empty()) u->avatar = CopyAvatar(entry.avatar);
            u->matches = entry.matches;
        } else {
            storedUsers.users.push_back(
                {entry.id, entry.name, entry.elo, false, CopyAvatar(entry.avatar), entry.matches});
        }
    }
    SaveListOfKnownUsers();
    Notify();
}

// An unknown player is added as a favourite with 0 matches and the result is true. Toggling the
// same player again clears the mark, and as no match backs the entry it is erased and the result
// is false.
bool UserStorage::ToggleFavoriteStatus(const ELOUser& user) {
    User* u = Find(user.id);
    if (u) {
        u->isFavorite = !u->isFavorite;
    } else {
        storedUsers.users.push_back(
            {user.id, user.name, user.elo, true, CopyAvatar(user.avatar), 0});
        u = &storedUsers.users.back();
    }
    // The result is copied out now because the erase and the sorting save below can leave u
    // pointing at another player or past the end.
    const bool favourite = u->isFavorite;
    if (!favourite && u->matches == 0)
        std::erase_if(storedUsers.users, [&](const User& x) { return x.identifier == user.id; });
    SaveListOfKnownUsers();
    return favourite;
}

// Can't add a player, having only the id: an unknown one gives false and nothing is saved.
bool UserStorage::ToggleFavoriteStatus(int userid) {
    User* u = Find(userid);
    if (!u) return false;
    const bool wasFavourite = u->isFavorite;
    u->isFavorite = !wasFavourite;
    const bool favourite = u->isFavorite;
    if (wasFavourite && u->matches == 0)
        std::erase_if(storedUsers.users, [&](const User& x) { return x.identifier == userid; });
    SaveListOfKnownUsers();
    return favourite;
}

// Saves and notifies even when no player has this id.
void UserStorage::RemoveUser(int id) {
    std::erase_if(storedUsers.users, [&](const User& u) { return u.identifier == id; });
    SaveListOfKnownUsers();
    Notify();
}

// Removes one registration per call, so a listener added twice has to be removed twice. The list
// does not own its listeners.
void UserStorage::RemoveListener(IListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

void UserStorage::Notify() {
    const auto told = listeners;  // a listener may remove itself
    for (IListener* l : told)
        if (l) l->NewUsersAvailable();
}

std::string UserStorage::ToJson(const UserList& list) {
    J users = J::array();
    for (const User& u : list.users)
        users.push_back(
            {{"identifier", u.identifier},
             {"name", u.name},
             {"elo", u.elo},
             {"isFavorite", u.isFavorite},
             {"avatar", {{"project", u.avatar.project}, {"filename", u.avatar.filename}}},
             {"matches", u.matches}});
    return J{{"users", users}}.dump();
}

// Gives either a complete list or none, which lets the loader treat unusable text as a damaged
// file.
std::optional<UserStorage::UserList> UserStorage::FromJson(std::string_view text) {
    auto o = ParseObject(text);
    if (!o) return std::nullopt;
    UserList list;
    if (!GetList(*o, "users", list.users, ReadStoredUser)) return std::nullopt;
    return list;
}

// A missing file is normal and leaves the store as it is, without a notification. Otherwise the
// file is added to what is in memory: a player already stored keeps the values in memory, and of
// two file entries with one identifier the first wins. The merged list stays unsorted until the
// next save.
void UserStorage::LoadKnownUsers() {
    auto* files = world_.TryGet<eng::FileSystem>();
    auto path = files ? files->InWriteRoot(FILE_OF_KNOWN_USERS) : std::nullopt;
    if (!path || !eng::FileSystem::IsFile(*path)) return;
    auto text = eng::FileSystem::ReadText(*path);
    auto list = text ? FromJson(*text) : std::nullopt;
    if (!list) {
        SetAside(*path, text ? "is not a list of players" : "cannot be read");
        return;
    }
    for (User& u : list->users)
        if (!HasUser(u.identifier)) storedUsers.users.push_back(std::move(u));
    Notify();
}

// Sorting comes before the check for a file system, so the order in memory is refreshed even when
// nothing can be written. A failed write is only logged and the change stays in memory.
void UserStorage::SaveListOfKnownUsers() {
    storedUsers.Sort();
    auto* files = world_.TryGet<eng::FileSystem>();
    if (!files) return;
    if (auto written = files->Write(FILE_OF_KNOWN_USERS, ToJson(storedUsers)); !written.ok)
        eng::Log::Warn(std::string("Known players not saved: ") + written.error);
}

}  // namespace grusk::online
