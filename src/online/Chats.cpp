/*
 * Stores chat messages per match and tells two kinds of listener about changes: those of the whole
 * store, which get the match id, and those of a single chat. Chats are made on demand by chat
 * listeners, replies and outdated marks, while the queries never create one. Listeners are plain
 * pointers the store does not own, so they must be removed before they are destroyed.
 */
#include "online/Chats.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace grusk::online {
namespace {

template <class T>
void RemoveFirst(std::vector<T*>& list, T* item) {
    // One entry goes per call, so a listener added twice must be removed twice; an unknown one is
    // ignored.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void Chats::Chat::AddListener(IListener* listener) {
    listeners.push_back(listener);
}

void Chats::Chat::RemoveListener(IListener* listener) {
    RemoveFirst(listeners, listener);
}

void Chats::Chat::Integrate(const ChatQueryResult& msgs) {
    for (const auto& m : msgs.messages) {
        Message stored;
        stored.id = m.id;
        stored.userid = m.userid;
        stored.creationtime = m.creationtime;
        stored.message = m.message;
        messages.try_emplace(m.id, std::move(stored));
    }
}

void Chats::Chat::MarkAsOutdated() {
    UpToDate = false;
    // A listener may remove itself while it is told.
    const auto told = listeners;
    for (IListener* l : told)
        if (l) l->NewMessagesAvailable();
}

ChatQueryResult Chats::Chat::GetStoredMessages() const {
    ChatQueryResult r;
    r.matchid = matchid;
    // The map runs from the largest id down: ids 4, 9, 7 come out as 9, 7, 4.
    for (const auto& [id, m] : messages) {
        eng::Log::Info("Adding stored message with id " + std::to_string(id));
        r.messages.push_back({m.id, m.userid, m.creationtime, m.message});
    }
    return r;
}

Chats::Chat& Chats::ChatOf(int matchid) {
    // The first matchid is the key, the second the Chat's constructor argument; an existing chat
    // is returned unchanged.
    return chatsByMatchID.try_emplace(matchid, matchid).first->second;
}

void Chats::Tell(int matchid) {
    const auto told = listeners;
    for (IListener* l : told)
        if (l) l->MessageReceived(matchid);
}

void Chats::AddListener(int matchid, Chat::IListener* listener) {
    ChatOf(matchid).AddListener(listener);
}

void Chats::RemoveListener(int matchid, Chat::IListener* listener) {
    if (auto it = chatsByMatchID.find(matchid); it != chatsByMatchID.end())
        it->second.RemoveListener(listener);
}

void Chats::AddListener(IListener* listener) {
    listeners.push_back(listener);
}

void Chats::RemoveListener(IListener* listener) {
    RemoveFirst(listeners, listener);
}

// Leaves the up-to-date flag alone; that takes a separate MarkAsUpToDate. Listeners are told even
// when no id was new.
void Chats::Integrate(const ChatQueryResult& msgs) {
    ChatOf(msgs.matchid).Integrate(msgs);
    Tell(msgs.matchid);
}

void Chats::MarkAsUpToDate(int matchid) {
    if (auto it = chatsByMatchID.find(matchid); it != chatsByMatchID.end())
        it->second.MarkAsUpToDate();
}

void Chats::MarkAsOutdated(int matchid) {
    Tell(matchid);
    ChatOf(matchid).MarkAsOutdated();
}

bool Chats::IsUpToDate(int matchid) const {
    auto it = chatsByMatchID.find(matchid);
    return it != chatsByMatchID.end() && it->second.UpToDate;
}

// Not the plain opposite of IsUpToDate: for a match without a chat both are false.
bool Chats::HasNewMessages(int matchid) const {
    auto it = chatsByMatchID.find(matchid);
    return it != chatsByMatchID.end() && !it->second.UpToDate;
}

std::optional<ChatQueryResult> Chats::GetStoredMessages(int matchid) const {
    auto it = chatsByMatchID.find(matchid);
    if (it == chatsByMatchID.end()) return std::nullopt;
    return it->second.GetStoredMessages();
}

}  // namespace grusk::online
