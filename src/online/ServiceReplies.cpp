/*
 * Turns the game service's JSON reply bodies into typed records and unpacks the cloud save
 * payload. Each reply reader passes its body to the shared Read template with a callback for that
 * record's own fields. Lists go one level down through GetList to the element readers, so a
 * leaderboard reply runs through ReadBoard and then ReadEntry. A refused field stops the && chain,
 * and the reply ends up as none. Cloud data stays Base64 text in its record until
 * DecodeCloudPayload is called on it.
 */
#include "online/ServiceReplies.h"

#include <utility>

#include "engine/core/Base64.h"
#include "engine/net/Gzip.h"
#include "online/ReplyFields.h"

namespace grusk::online {
namespace {

using namespace fields;

bool ReadEntry(const J& o, LeaderboardEntry& e) {
    return GetText(o, "name", e.name) && GetInt(o, "score", e.score) && GetInt(o, "id", e.id) &&
           GetInt(o, "placing", e.placing) && GetAvatar(o, "avatar", e.avatar) &&
           GetInt(o, "timestamp", e.timestamp) && GetText(o, "extra", e.extra);
}

bool ReadBoard(const J& o, Leaderboard& b) {
    return GetInt(o, "id", b.id) && GetInt(o, "higherisbetter", b.higherisbetter) &&
           GetText(o, "name", b.name) && GetList(o, "entries", b.entries, ReadEntry) &&
           GetList(o, "leader", b.leader, ReadEntry);
}

bool ReadAchievement(const J& o, Achievement& a) {
    return GetInt(o, "id", a.id) && GetText(o, "identifier", a.identifier) &&
           GetText(o, "name", a.name) && GetText(o, "image", a.image) &&
           GetInt(o, "steps", a.steps) && GetInt(o, "hidden", a.hidden) &&
           GetInt(o, "points", a.points) && GetInt(o, "progress", a.progress) &&
           GetInt(o, "completed", a.completed);
}

}  // namespace

// The ASCII ranges are spelled out, so the answer does not depend on the locale, and '.', '/' and
// non-ASCII bytes fail: "a/b" is refused at its second character.
bool IsValidAvatarName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// An entry of 10 steps given 4 gets progress 4 and keeps its `completed` value; given 10 it also
// gets `completed` 1. An unknown identifier changes nothing.
void AchievementsResult::Update(std::string_view identifier, int steps) {
    for (Achievement& a : achievements) {
        if (a.identifier != identifier) continue;
        a.progress = steps;
        if (steps == a.steps) a.completed = 1;
        return;
    }
}

std::optional<Result> ReadResult(std::string_view body) {
    return Read<Result>(body, [](const J&, Result&) { return true; });
}

std::optional<UserResult> ReadUserResult(std::string_view body) {
    return Read<UserResult>(body, ReadUserFields);
}

std::optional<RegistrationResult> ReadRegistrationResult(std::string_view body) {
    return Read<RegistrationResult>(
        body, [](const J& o, RegistrationResult& r) { return GetInt(o, "userid", r.userid); });
}

std::optional<CloudsaveResult> ReadCloudsaveResult(std::string_view body) {
    return Read<CloudsaveResult>(body, [](const J& o, CloudsaveResult& r) {
        auto it = o.find("data");
        // Missing and null both leave the optional unset and the reply valid, while an empty
        // string sets it, so callers can tell the two apart.
        if (it == o.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        r.data = it->get<std::string>();
        return true;
    });
}

std::optional<AchievementsResult> ReadAchievementsResult(std::string_view body) {
    return Read<AchievementsResult>(body, [](const J& o, AchievementsResult& r) {
        return GetList(o, "achievements", r.achievements, ReadAchievement);
    });
}

std::optional<LeaderboardsResult> ReadLeaderboardsResult(std::string_view body) {
    return Read<LeaderboardsResult>(body, [](const J& o, LeaderboardsResult& r) {
        return GetList(o, "leaderboards", r.leaderboards, ReadBoard);
    });
}

std::optional<std::string> DecodeCloudPayload(std::string_view base64) {
    // Zero bytes are not a gzip stream, so this case must return before decoding; none is kept for
    // failures.
    if (base64.empty()) return std::string();
    // Base64 grows by a third; anything longer could never inflate within the cap anyway
    // at gzip's worst, so it is refused before decoding.
    if (base64.size() > 4 * kMaxCloudPayloadBytes) return std::nullopt;
    auto zipped = eng::Base64::Decode(base64);
    if (!zipped) return std::nullopt;
    return eng::Gzip::Decompress(*zipped, kMaxCloudPayloadBytes);
}

}  // namespace grusk::online
