// The game-service client against the loopback service: sign-in and its failure codes,
// time limits, guard flags, replies that cannot be read, avatar names and pictures, TLS.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>

#include "OnlineFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/net/MemoryCredentialStore.h"
#include "engine/render/Image.h"

namespace online_test {
namespace {

using grusk::QuarnellGamesService;
namespace online = grusk::online;

// Adds nothing to OnlineFixture; it gives these tests their own suite name. They start a service
// call as a routine on the host, step frames until a callback has fired, and then compare the
// code, the flags or the requests the server recorded. Tests that need other limits or addresses
// call MakeService first, since it replaces the service they go on to use.
class ServiceClient : public OnlineFixture {};

TEST_F(ServiceClient, SignInSucceedsOrReportsEachFailureWithItsCode) {
    // One sign-in per row. Without a scripted reply the loopback service judges the password
    // itself, and a row without a code is one that must succeed.
    struct Case {
        const char* what;
        std::optional<loopback::GameService::Scripted> reply;
        const char* password;
        bool closedPort;
        bool cbWithNone;  // cb(none) comes just before the error callback
        std::optional<std::int64_t> code;
    } cases[] = {
        {"success", std::nullopt, kPassword, false, false, std::nullopt},
        {"no connection", std::nullopt, kPassword, true, true, online::kNoConnection},
        {"empty reply", loopback::GameService::Scripted{200, ""}, kPassword, false, false,
         online::kNoConnection},
        {"garbled reply", loopback::GameService::Scripted{200, "<html>busy</html>"}, kPassword,
         false, false, online::kNoConnection},
        {"HTTP error", loopback::GameService::Scripted{403, "forbidden"}, kPassword, false, true,
         403},
        {"wrong password", std::nullopt, "not my password", false, false,
         online::kWrongCredentials},
    };
    for (const Case& c : cases) {
        ClosedPort closed;
        // Each row gets a new service, so the user signed in by the "success" row cannot make a
        // later failing row look authenticated.
        MakeService(c.closedPort ? "http://127.0.0.1:" + std::to_string(closed.port) + "/"
                                 : server.BaseAddress());
        if (c.reply) server.Script("sign_in", *c.reply);
        int cbCalls = 0;
        bool cbGotUser = false;
        std::optional<std::int64_t> code;
        bool ended = false;
        host->StartRoutine(service->LogIn(
            kEmail, c.password,
            [&](const QuarnellGamesService::User* u) {
                ++cbCalls;
                cbGotUser = u != nullptr;
                ended = true;
            },
            [&](std::int64_t errorCode, const std::string&) {
                code = errorCode;
                ended = true;
            }));
        ASSERT_TRUE(RunUntil([&] { return ended; })) << c.what;
        // Where cb(none) comes first, it already ends the wait. These frames let the error
        // callback that follows it arrive, and would also reveal a callback that is called twice.
        Frames(2);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(service->Authenticated(), !c.code) << c.what;
        if (!c.code) {
            EXPECT_TRUE(cbGotUser);
            EXPECT_EQ(service->myself()->name, "Vigrun Veteran");
            EXPECT_EQ(service->myself()->avatar.filename, "grusk_01");
        }
        // For "no connection" the callback runs once with no user and then the error comes; for
        // "wrong password" only the error callback runs, so the count is 0.
        EXPECT_EQ(cbCalls, (!c.code || c.cbWithNone) ? 1 : 0) << c.what;
    }
}

// The order of the form fields is part of what is checked, so adding or moving a field in the
// client means changing this list too.
TEST_F(ServiceClient, SignInSendsTheFieldsInOrderAndSignOutForgetsTheUser) {
    ASSERT_TRUE(SignIn());
    std::vector<std::string> names;
    for (const auto& [name, value] : server.LastFields("sign_in")) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"email", "key", "version", "pass", "action",
                                               "project", "language"}));
    // Index 6 is the last of the seven names above, the language.
    EXPECT_EQ(server.LastFields("sign_in")[6].second, "en");  // no LANGUAGE preference

    // An error reply while signed in leaves the user signed in.
    server.Script("sign_in", {200, R"({"result":-7})"});
    bool failed = false;
    host->StartRoutine(service->LogIn(kEmail, "typo", nullptr,
                                      [&](std::int64_t, const std::string&) { failed = true; }));
    ASSERT_TRUE(RunUntil([&] { return failed; }));
    EXPECT_TRUE(service->Authenticated());

    bool loggedOut = false;
    // The user is gone as soon as the routine has been started, before any frame has run; only the
    // callback waits for the next frame.
    host->StartRoutine(service->LogOut([&] { loggedOut = true; }));
    EXPECT_FALSE(service->Authenticated());
    EXPECT_FALSE(loggedOut);  // one frame later
    world.Step(0);
    EXPECT_TRUE(loggedOut);
}

TEST_F(ServiceClient, AStalledRequestEndsAtItsTimeLimit) {
    MakeService(server.BaseAddress(), /*timeout=*/1);
    server.Script("sign_in", {200, "", /*stall=*/true});
    std::optional<std::int64_t> code;
    host->StartRoutine(service->LogIn(kEmail, kPassword, nullptr,
                                      [&](std::int64_t c, const std::string&) { code = c; }));
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
    // Running out of time is reported with the same code as having no connection, so callers
    // cannot tell the two apart by the code.
    EXPECT_EQ(*code, online::kNoConnection);
    EXPECT_FALSE(service->Authenticated());
}

TEST_F(ServiceClient, TheAchievementQueryFlagClearsOnEveryWayOut) {
    // A query that times out.
    MakeService(server.BaseAddress(), /*timeout=*/1);
    // The sign-in has to come after MakeService, because a user signed in on the earlier service
    // would not be signed in on the new one.
    ASSERT_TRUE(SignIn());
    server.Script("get_achievements", {200, "", true});
    bool answered = false;
    // The callback must be given null here. A real result would leave the flag false and the wait
    // below would fail.
    host->StartRoutine(service->QueryAchievements(
        [&](const online::AchievementsResult* r) { answered = r == nullptr; }));
    // The flag is already up when StartRoutine returns, with no frame in between, so a caller can
    // test it right away to avoid a second query.
    EXPECT_TRUE(service->AchievementQueryStarted());
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_FALSE(service->AchievementQueryStarted());
    server.Release();

    // A query whose routine dies with its component.
    server.Script("get_achievements", {200, "", true});
    // The query runs on an object of its own, so that it can be destroyed in the middle of the
    // request while the fixture's host lives on.
    auto& owner = world.CreateObject("Owner").AddComponent<Host>();
    // There is no callback and no reply in this part, so the flag can only be cleared by the end
    // of the routine itself.
    owner.StartRoutine(service->QueryAchievements(nullptr));
    EXPECT_TRUE(service->AchievementQueryStarted());
    world.Destroy(&owner.gameObject());
    // Gives the destruction frames in which to take effect before the flag is read.
    Frames(2);
    EXPECT_FALSE(service->AchievementQueryStarted());
    server.Release();
}

TEST_F(ServiceClient, GarbledOrHugeRepliesGiveTheFailureCode) {
    ASSERT_TRUE(SignIn());
    // The filler is 3 << 20, or 3,145,728, characters. The text is well-formed JSON with result 0,
    // so its size is the only reason to refuse it.
    const std::string huge = R"({"result":0,"message":")" + std::string(3u << 20, 'x') + "\"}";
    // Each body fails in its own way: nothing to parse, an array instead of an object, no result,
    // a result of the wrong type, 1e400 beyond the range of a double, and 99999999999 beyond a
    // 32-bit integer.
    const std::string bodies[] = {
        "",
        "not json at all",
        "[0]",
        R"({"message":"no result"})",
        R"({"result":"0"})",
        R"({"result":1e400})",
        R"({"result":99999999999})",
        huge,
    };
    for (const std::string& body : bodies) {
        // Scripted anew for each body, since a scripted reply answers one request.
        server.Script("report_score", {200, body});
        std::optional<int> code;
        host->StartRoutine(service->ReportHighscore({1, 2}, 10, "x", [&](int c) { code = c; }));
        ASSERT_TRUE(RunUntil([&] { return code.has_value(); })) << body.substr(0, 40);
        // A reply that cannot be read must still end in the callback with a code; a caller waiting
        // for it would otherwise wait for good.
        EXPECT_EQ(*code, online::kFailed) << body.substr(0, 40);
    }
    // An HTTP error page is a failure too, whatever its body says.
    server.Script("report_score", {500, R"({"result":0})"});
    std::optional<int> code;
    host->StartRoutine(service->ReportHighscore({1, 2}, 10, "x", [&](int c) { code = c; }));
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, online::kFailed);
}

// A missing field takes its default, but a field of the wrong type makes the reader refuse the
// whole reply. That holds for nested values as well, such as a number where the list of entries
// belongs.
TEST(ServiceReplies, ReadersTakeDefaultsForMissingFieldsAndRefuseWrongTypes) {
    auto minimal = online::ReadUserResult(R"({"result":0})");
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->message, "");
    EXPECT_EQ(minimal->timestamp, 0);
    EXPECT_FALSE(online::ReadUserResult(R"({"result":0,"name":7})"));
    EXPECT_FALSE(online::ReadUserResult(R"({"result":0,"avatar":"x"})"));
    EXPECT_FALSE(online::ReadLeaderboardsResult(R"({"result":0,"leaderboards":[{"entries":3}]})"));
    auto boards = online::ReadLeaderboardsResult(
        R"({"result":0,"leaderboards":[{"id":1,"entries":[{"name":"<b>x</b>","score":5}]}]})");
    ASSERT_TRUE(boards);
    EXPECT_EQ(boards->leaderboards[0].entries[0].name, "<b>x</b>");  // kept as text
}

TEST(ServiceReplies, AvatarNamesOutsideThePlainAlphabetCountAsNoAvatar) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"grusk_01", true},
                 {"A-z_09", true},
                 {"../../etc/passwd", false},
                 {"..", false},
                 {"a/b", false},
                 {"a.png", false},
                 {"", false},
                 {"%2e%2e", false},
                 {"name with space", false},
                 {"x\nsecond line", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(online::IsValidAvatarName(c.name), c.valid) << c.name;
        // The name passes through the JSON library, which escapes the line break, so the reader
        // gets exactly the name in the table.
        nlohmann::json reply = {{"result", 0}, {"avatar", {{"project", 3}, {"filename", c.name}}}};
        auto user = online::ReadUserResult(reply.dump());
        ASSERT_TRUE(user) << c.name;
        // A name that is not valid does not spoil the reply: the user is still read, with an empty
        // file name in place of the avatar.
        EXPECT_EQ(user->avatar.filename, c.valid ? std::string(c.name) : "") << c.name;
    }
    // Every letter here is allowed, so it is the length of 65 that rules the name out.
    EXPECT_FALSE(online::IsValidAvatarName(std::string(65, 'a')));
}

TEST_F(ServiceClient, AvatarsAreFetchedOnlyByPlainNamesAndOnlyAsSmallPictures) {
    eng::Image small(8, 8, eng::Color::White());
    auto png = small.EncodePng();
    server.SetAvatar("grusk_01", std::string(png.begin(), png.end()));
    // A PNG header that claims a picture of 100000 x 100000 pixels.
    std::string bomb(png.begin(), png.end());
    // In a PNG, bytes 16 to 19 hold the width with the high byte first. 00 01 86 A0 is 65536 +
    // 34464 = 100000.
    bomb[16] = 0, bomb[17] = 1, bomb[18] = static_cast<char>(0x86),
    bomb[19] = static_cast<char>(0xA0);
    server.SetAvatar("bomb", bomb);
    // Forty bytes cover the 8-byte signature and the 25-byte header chunk and break off inside the
    // next chunk, so the size can be read but the pixels are missing.
    server.SetAvatar("broken", std::string(png.begin(), png.begin() + 40));

    struct Case {
        const char* name;
        bool picture;
    } cases[] = {{"grusk_01", true}, {"../grusk_01", false}, {"bomb", false}, {"broken", false}};
    for (const Case& c : cases) {
        // Kept apart from the picture because the callback also runs with null; without it a
        // refused avatar would look like one still loading.
        bool called = false;
        std::shared_ptr<eng::Image> got;
        host->StartRoutine(service->LoadAvatar(3, c.name, [&](std::shared_ptr<eng::Image> p) {
            called = true;
            got = std::move(p);
        }));
        ASSERT_TRUE(RunUntil([&] { return called; })) << c.name;
        EXPECT_EQ(got != nullptr, c.picture) << c.name;
        if (got) {
            EXPECT_EQ(got->width(), 8);
        }
    }
    for (const std::string& path : server.avatarRequests())
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
    // Three of the four names were requested: grusk_01, bomb and broken. The last two are fetched
    // and fail afterwards, on their contents.
    EXPECT_EQ(server.avatarRequests().size(), 3u);  // the "../" name never left the client
}

TEST_F(ServiceClient, RegistrationRemembersTheAccountOnlyOnceTheServiceAcceptedIt) {
    auto store = std::make_shared<eng::MemoryCredentialStore>();
    std::optional<int> result;
    // The result is cleared before each registration, or the second wait would end at once on the
    // first answer.
    auto run = [&](const char* email) {
        result.reset();
        host->StartRoutine(service->RegisterAndRemember(
            "New Grusk", email, "fresh password", "grusk_02", store,
            [&](const online::RegistrationResult* r) { result = r ? r->result : 12345; }));
        return RunUntil([&] { return result.has_value(); });
    };
    ASSERT_TRUE(run(kEmail));  // taken
    EXPECT_EQ(*result, online::kAlreadyRegistered);
    // An empty string is what the store gives for a name that was never written, so the refused
    // registration left nothing behind.
    EXPECT_EQ(store->Read("USERNAME"), "");
    EXPECT_EQ(store->Read("PASSWORD"), "");
    ASSERT_TRUE(run("new@example.org"));
    EXPECT_EQ(*result, online::kSuccess);
    EXPECT_EQ(store->Read("USERNAME"), "new@example.org");
    EXPECT_EQ(store->Read("PASSWORD"), "fresh password");
}

// Plain http is accepted for this machine only, with or without a port; every other http host and
// the file scheme are refused.
TEST(ServiceSettings, ThePasswordOnlyTravelsOverTlsOrToThisMachine) {
    EXPECT_TRUE(online::ServiceSettings::IsAcceptableAddress("https://games.example.org/"));
    EXPECT_TRUE(online::ServiceSettings::IsAcceptableAddress("http://127.0.0.1:8765/"));
    EXPECT_TRUE(online::ServiceSettings::IsAcceptableAddress("http://localhost/"));
    EXPECT_FALSE(online::ServiceSettings::IsAcceptableAddress("http://games.example.org/"));
    // This host merely begins with the local address. The check has to compare the whole host, as
    // a comparison of the beginning would let it through.
    EXPECT_FALSE(online::ServiceSettings::IsAcceptableAddress("http://127.0.0.1.evil.org/"));
    EXPECT_FALSE(online::ServiceSettings::IsAcceptableAddress("file:///etc/"));
}

TEST_F(ServiceClient, ADamagedCachedAvatarIsDeletedAndFetchedAgain) {
    std::random_device rd;
    // The random suffix gives each run its own cache folder, so a picture cached by another run
    // cannot stand in for a download.
    const auto root =
        std::filesystem::temp_directory_path() / ("grusk-avatar-cache-" + std::to_string(rd()));
    auto& files = world.Emplace<eng::FileSystem>(root);
    eng::Image small(4, 4, eng::Color::White());
    auto png = small.EncodePng();
    const std::string good(png.begin(), png.end());
    server.SetAvatar("grusk_01", good);
    // The path is made of the project number and the avatar name, the same two values passed to
    // the load below. The file exists but cannot be decoded, which is the state under test.
    ASSERT_TRUE(files.Write("Avatars/3/grusk_01.png", "not a picture").ok);

    auto load = [&] {
        bool called = false;
        std::shared_ptr<eng::Image> got;
        host->StartRoutine(
            service->LoadAvatarCached(3, "grusk_01", [&](std::shared_ptr<eng::Image> p) {
                called = true;
                got = std::move(p);
            }));
        // EXPECT and not ASSERT, because ASSERT returns from the function without a value and this
        // lambda has to return the picture.
        EXPECT_TRUE(RunUntil([&] { return called; }));
        return got;
    };
    ASSERT_TRUE(load());
    // The damaged file led to one request. The count must still be 1 after the second load, which
    // shows that load was served from disk.
    EXPECT_EQ(server.avatarRequests().size(), 1u);
    auto cached = eng::FileSystem::ReadBinary(*files.InWriteRoot("Avatars/3/grusk_01.png"));
    ASSERT_TRUE(cached);
    // The cache file must now hold the very bytes the server sent, in place of the damaged text.
    EXPECT_EQ(std::string(cached->begin(), cached->end()), good);
    ASSERT_TRUE(load());  // from the cache now
    EXPECT_EQ(server.avatarRequests().size(), 1u);
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace online_test
