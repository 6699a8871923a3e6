// Runs rows of service calls against the loopback service: each row starts one operation,
// optionally with a scripted reply, and checks the form's field names in order and the value
// the callback reported (or that no callback came).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "engine/core/Base64.h"
#include "online/MatchReplies.h"

namespace online_test {

inline constexpr const char* kUncalled = "(no callback)";

using Got = std::shared_ptr<std::optional<std::string>>;

struct ProtocolRow {
    const char* what;
    const char* action;
    std::function<eng::Routine(grusk::QuarnellGamesService&, Got)> start;
    std::optional<loopback::GameService::Scripted> reply;
    std::vector<std::string> fields;  // names in order; empty: not checked
    std::string expect;               // the callback's value, or kUncalled
    std::vector<std::pair<std::string, std::string>> values = {};  // fields that must be sent
};

inline std::vector<std::string> Names(
    const std::vector<std::pair<std::string, std::string>>& fields) {
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) names.push_back(name);
    return names;
}

/// A match as a callback reports it: its id, its decoded state and my seat.
inline std::string Describe(const grusk::online::MatchResult* m) {
    if (!m) return "none";
    std::string text = "match " + std::to_string(m->id) + " result " + std::to_string(m->result);
    if (m->data) {
        text += " data";
        for (std::int8_t v : *m->data) text += " " + std::to_string(v);
    }
    if (const auto* me = m->GetMyself()) text += " me@" + std::to_string(me->position);
    return text;
}

inline std::string Describe(const grusk::online::Result* r) {
    return r ? "result " + std::to_string(r->result) : "none";
}

class ProtocolFixture : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        ASSERT_TRUE(SignIn());
        myId = service->myself()->id;
    }

    /// The state {1, -1, 127} as the service sends it.
    static std::string EncodedState() {
        return eng::Base64::Encode(*grusk::online::EncodeMatchState({1, -1, 127}));
    }
    /// A match reply: me at seat 0, an opponent at seat 1 who moves.
    std::string MatchBody(int result = 0, bool withState = true) const {
        nlohmann::json m = {{"result", result},
                            {"id", 7},
                            {"participants",
                             {{{"position", 0}, {"user", myId}, {"name", "me"}},
                              {{"position", 1}, {"user", 55}, {"turnstate", 1}}}}};
        if (withState) m["data_encoded"] = EncodedState();
        return m.dump();
    }

    void Run(const std::vector<ProtocolRow>& rows) {
        for (const ProtocolRow& row : rows) {
            if (row.reply) server.Script(row.action, *row.reply);
            const int before = server.Count(row.action);
            auto got = std::make_shared<std::optional<std::string>>();
            host->StartRoutine(row.start(*service, got));
            if (row.expect == kUncalled) {
                ASSERT_TRUE(RunUntil([&] {
                    return server.Count(row.action) > before &&
                           world.Get<eng::HttpClient>().pending() == 0;
                })) << row.what;
                Frames(3);
                EXPECT_FALSE(got->has_value()) << row.what << ": " << got->value_or("");
            } else {
                ASSERT_TRUE(RunUntil([&] { return got->has_value(); })) << row.what;
                EXPECT_EQ(**got, row.expect) << row.what;
            }
            const auto sent = server.LastFields(row.action);
            if (!row.fields.empty()) {
                EXPECT_EQ(Names(sent), row.fields) << row.what;
            }
            for (const auto& value : row.values)
                EXPECT_NE(std::find(sent.begin(), sent.end(), value), sent.end())
                    << row.what << ": " << value.first << "=" << value.second;
        }
    }

    int myId = 0;
};

}  // namespace online_test
