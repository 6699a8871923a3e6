// The request frame of QuarnellGamesService, shared by the files that hold its requests (not
// for use outside the client): the exchange a routine waits on, the reply as the one reader
// hands it over, and the routine that runs one row of the action table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "online/QuarnellGamesService.h"
#include "online/ServiceActions.h"

namespace grusk {

// One request in flight. The routine that waits holds it; when the routine dies first, the
// request is cancelled and its callback never runs.
struct QuarnellGamesService::Exchange {
    eng::HttpClient* client = nullptr;
    eng::HttpClient::RequestId id = 0;
    std::optional<eng::HttpResponse> response;
    ~Exchange() {
        if (client && !response) client->Cancel(id);
    }
};

// The condition holds a plain pointer: the routine's own `ex` keeps the exchange alive for
// as long as the condition can be asked.
#define GRUSK_AWAIT_REPLY(ex)                                                            \
    do {                                                                                 \
        Exchange* waitingFor = ex.get();                                                 \
        eng::WaitUntil reply{[waitingFor] { return waitingFor->response.has_value(); }}; \
        co_await reply;                                                                  \
    } while (false)

namespace online {

/// A connection failure (no response) or an HTTP status other than 2xx.
bool TransportFailed(const eng::HttpResponse& r);
/// The HTTP client's error text, or the status.
std::string ErrorText(const eng::HttpResponse& r);
/// Writes what a reply says about a failure to the log: the transport error, an empty or
/// unreadable body, or the service's refusal with its code. `result` is none for a record
/// without a result code.
void LogOutcome(std::string_view action, const eng::HttpResponse& r, bool readable,
                std::optional<int> result, std::optional<std::string_view> message);
/// The body after `prefix`, cut short when it is long.
void LogBody(const char* prefix, std::string_view body);

/// What came back for one row: the response and the row's record, read from whatever body
/// arrived (none for an empty or unreadable one).
template <class Record>
struct Reply {
    const eng::HttpResponse* response = nullptr;
    std::optional<Record> record;

    bool failed() const { return TransportFailed(*response); }
    bool empty() const { return response->body.empty(); }
    long status() const { return response->status; }
    const std::string& body() const { return response->body; }
    std::string error() const { return ErrorText(*response); }
    /// The record when the transport worked, else none.
    const Record* answer() const { return !failed() && record ? &*record : nullptr; }
};

}  // namespace online

template <class Record>
std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::Post(
    const online::Action<Record>& action, online::RequestArgs args) {
    return PostForm(action.fields, action.name, action.hooks == online::Hooks::Yes,
                    std::move(args));
}

template <class Record>
online::Reply<Record> QuarnellGamesService::ReadReply(const online::Action<Record>& action,
                                                      const eng::HttpResponse& response) const {
    online::Reply<Record> reply;
    reply.response = &response;
    if (action.bodyLog && !online::TransportFailed(response))
        online::LogBody(action.bodyLog, response.body);
    if (action.read) reply.record = action.read(response.body);
    std::optional<int> result;
    std::optional<std::string_view> message;
    if constexpr (std::is_base_of_v<online::Result, Record>) {
        if (reply.record) {
            result = reply.record->result;
            message = reply.record->message;
        }
    }
    online::LogOutcome(action.name, response, reply.record.has_value() || !action.read, result,
                       message);
    return reply;
}

template <class Record, class OnReply>
eng::Routine QuarnellGamesService::Call(const online::Action<Record>& action,
                                        online::RequestArgs args, OnReply onReply) {
    auto ex = Post(action, std::move(args));
    GRUSK_AWAIT_REPLY(ex);
    onReply(ReadReply(action, *ex->response));
}

}  // namespace grusk
