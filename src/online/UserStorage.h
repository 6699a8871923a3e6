// The players this client knows: opponents met in matches and favourites, with their last
// known rating, kept in "known_users.json" of the write root. One per world, made on first
// use; it starts empty and reads the file only when LoadKnownUsers is called. The file is
// written atomically; one that cannot be read is moved aside and the store goes on empty.
// Nothing in the game fills the store yet: it belongs to the match features.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/MatchReplies.h"

namespace eng {
class World;
}

namespace grusk::online {

class UserStorage final {
  public:
    static constexpr const char* FILE_OF_KNOWN_USERS = "known_users.json";

    struct Avatar {
        int project = 0;
        std::string filename;
    };
    struct User {
        int identifier = 0;
        std::string name;
        int elo = 0;
        bool isFavorite = false;
        Avatar avatar;
        /// Matches played against this player; 0 for one kept only as a favourite.
        int matches = 0;
    };
    struct UserList {
        std::vector<User> users;
        /// More matches first.
        void Sort();
    };
    class IListener {
      public:
        virtual ~IListener() = default;
        virtual void NewUsersAvailable() = 0;
    };
    struct UserStorageComparer {
        int Compare(const User& x, const User& y) const { return y.matches - x.matches; }
    };

    explicit UserStorage(eng::World& world) : world_(world) {}
    static UserStorage& Instance(eng::World& world);

    bool HasUser(int id) const;
    const User* GetUser(int id) const;
    bool GetFavoriteStatus(int userid) const;
    /// In memory only: not saved, nobody told.
    void UpdateCachedElo(int userid, int elo);
    bool UserAlreadyStored(int id, const User*& toStore) const;
    /// Adds a player met once; a stored player is left as it is.
    void IntegrateUser(const UserResult& user);
    void IntegrateUser(const Participant& participant);
    /// Merges a whole opponent history: names, ratings and match counts are refreshed.
    void IntegrateUsers(const OpponentHistoryResult& history);
    bool ToggleFavoriteStatus(const ELOUser& user);
    bool ToggleFavoriteStatus(int userid);
    void RemoveUser(int id);
    void LoadKnownUsers();
    void SaveListOfKnownUsers();
    void AddListeners(IListener* listener) { listeners.push_back(listener); }
    void RemoveListener(IListener* listener);

    UserList storedUsers;
    std::vector<IListener*> listeners;

    /// The file's JSON of a list, and back; none for text that is no such list.
    static std::string ToJson(const UserList& list);
    static std::optional<UserList> FromJson(std::string_view text);

  private:
    User* Find(int id);
    void Append(User user);
    void Notify();
    eng::World& world_;
};

}  // namespace grusk::online
