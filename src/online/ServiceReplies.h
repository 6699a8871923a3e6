// The replies of the game service and the plain readers that turn reply bytes into them.
// Every reader takes the body as bytes and never throws: a body that is empty, not JSON, not
// an object, without an integer `result`, or with a field of the wrong type or out of range
// gives no record. Fields a reply leaves out keep their start values. The readers do nothing
// else, so a fuzz target can call them directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grusk::online {

/// A reference to an avatar picture. `filename` is empty ("no avatar") unless the service
/// sent a name of 1 to 64 letters, digits, '_' or '-'; no path or address is ever made from
/// anything else.
struct Avatar {
    int project = 0;
    std::string filename;
};

/// True for a name of 1 to 64 characters from [A-Za-z0-9_-].
bool IsValidAvatarName(std::string_view name);

struct Result {
    int result = 0;
    std::string message;
    std::int64_t timestamp = 0;
};

struct UserResult : Result {
    std::string name;
    int id = 0;
    Avatar avatar;
    int elo = 0;
    int linked = 0;
};

struct RegistrationResult : Result {
    int userid = 0;
};

struct CloudsaveResult : Result {
    /// Base64 of the gzip-compressed payload; none when the reply has no `data`.
    std::optional<std::string> data;
};

struct Achievement {
    int id = 0;
    std::string identifier;
    std::string name;
    std::string image;
    int steps = 0;
    int hidden = 0;
    int points = 0;
    int progress = 0;
    int completed = 0;

    float GetProgressFraction() const {
        return steps == 0 ? 0.0f : static_cast<float>(points) / static_cast<float>(steps);
    }
};

struct AchievementsResult : Result {
    std::vector<Achievement> achievements;
    /// The first entry with that identifier reaches `steps`; completed when that is all.
    void Update(std::string_view identifier, int steps);
};

/// One leaderboard row. `name` and `extra` come from other players: screens show them as
/// plain text (a Text with `richText` off), never as markup.
struct LeaderboardEntry {
    std::string name;
    std::int64_t score = 0;
    int id = 0;
    int placing = 0;
    Avatar avatar;
    std::int64_t timestamp = 0;
    std::string extra;
};

struct Leaderboard {
    int id = 0;
    int higherisbetter = 0;
    std::string name;
    std::vector<LeaderboardEntry> entries;
    std::vector<LeaderboardEntry> leader;
};

struct LeaderboardsResult : Result {
    std::vector<Leaderboard> leaderboards;
};

std::optional<Result> ReadResult(std::string_view body);
std::optional<UserResult> ReadUserResult(std::string_view body);
std::optional<RegistrationResult> ReadRegistrationResult(std::string_view body);
std::optional<CloudsaveResult> ReadCloudsaveResult(std::string_view body);
std::optional<AchievementsResult> ReadAchievementsResult(std::string_view body);
std::optional<LeaderboardsResult> ReadLeaderboardsResult(std::string_view body);

/// The cloud payload stays small; a download that inflates beyond this is refused.
inline constexpr std::size_t kMaxCloudPayloadBytes = 256u * 1024u;

/// The payload bytes of a cloud copy: the Base64 text decoded, then gunzipped (at most
/// kMaxCloudPayloadBytes). An empty text is an empty payload; none for text that is not
/// Base64 or not gzip, or that inflates too far.
std::optional<std::string> DecodeCloudPayload(std::string_view base64);

}  // namespace grusk::online
