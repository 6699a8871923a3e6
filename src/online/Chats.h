// The chat messages of online matches as the client has seen them: one chat per match, its
// messages ordered by id (largest first), whether they are the service's current state, and
// listeners told about every change. The client holds one store and replaces it at each
// successful sign-in. Message texts come from other players: screens show them as plain text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/MatchReplies.h"

namespace grusk::online {

class Chats final {
  public:
    class IListener {
      public:
        virtual ~IListener() = default;
        virtual void MessageReceived(int matchid) = 0;
    };

    class Chat final {
      public:
        class IListener {
          public:
            virtual ~IListener() = default;
            virtual void MessageReceived(const ChatQueryResult::ChatQueryMessage&) {}
            virtual void ProtocolReceived(const ChatQueryResult&) {}
            virtual void NewMessagesAvailable() {}
        };
        struct Message {
            int id = 0;
            std::string message;
            bool read = false;
            int userid = 0;
            std::string creationtime;
        };

        explicit Chat(int matchid) : matchid(matchid) {}

        int matchid;
        bool UpToDate = false;
        std::vector<IListener*> listeners;
        /// By message id, largest first.
        std::map<int, Message, std::greater<int>> messages;

        void AddListener(IListener* listener);
        void RemoveListener(IListener* listener);
        /// Adds the reply's messages whose ids are new; a stored message is never replaced.
        void Integrate(const ChatQueryResult& msgs);
        void MarkAsUpToDate() { UpToDate = true; }
        void MarkAsOutdated();
        ChatQueryResult GetStoredMessages() const;
    };

    void AddListener(int matchid, Chat::IListener* listener);
    void RemoveListener(int matchid, Chat::IListener* listener);
    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);

    void Integrate(const ChatQueryResult& msgs);
    void MarkAsUpToDate(int matchid);
    void MarkAsOutdated(int matchid);
    bool HasChatForMatch(int matchid) const { return chatsByMatchID.count(matchid) > 0; }
    bool IsUpToDate(int matchid) const;
    bool HasNewMessages(int matchid) const;
    std::optional<ChatQueryResult> GetStoredMessages(int matchid) const;

    std::map<int, Chat> chatsByMatchID;
    std::vector<IListener*> listeners;

  private:
    Chat& ChatOf(int matchid);
    void Tell(int matchid);
};

}  // namespace grusk::online
