/*
 * Runs HttpClient against a real httplib server on a loopback port, so requests pass through
 * actual sockets. The fixture starts the server on its own thread before a test and stops it
 * afterwards. Most tests hand a request to Exchange, which polls a client of its own until the
 * callback has stored the response; tests about pending, cancelled or nested requests drive a
 * client themselves. Handlers run on the server's side, so what they record about a request, and
 * the flag that holds /slow back, sit behind one mutex.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"

using eng::HttpClient;
using eng::HttpForm;
using eng::HttpResponse;

namespace {

// Polls until `done` holds, for at most ~10 s of rounds; the loop is bounded, not timed.
template <class Done>
bool PollUntil(HttpClient& client, Done done) {
    // The condition is checked before the first Poll, so a condition that already holds costs no
    // round. 2000 rounds of 5 ms make the 10 s.
    for (int round = 0; round < 2000 && !done(); ++round) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more because the last Poll may have delivered the response after the loop's final
    // check.
    return done();
}

// Gives a repeatable pattern that holds zero bytes and bytes above 127, so a body treated as a C
// string or as text would not compare equal. As 7919 leaves 239 modulo 256, the bytes run 0, 239,
// 222 and so on, and since 7919 is odd, 256 bytes in a row hold each value once.
std::string BinaryBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) % 256);
    return bytes;
}

class HttpClientTest : public ::testing::Test {
  protected:
    // The proxy exceptions come first, in both spellings, so that a proxy configured on the
    // machine does not get the loopback requests. Routes are registered before the server thread
    // starts. A failed assertion here skips the test body but still runs TearDown, which therefore
    // has to cope with a thread that was not started.
    void SetUp() override {
        ::setenv("NO_PROXY", "*", 1);
        ::setenv("no_proxy", "*", 1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Grusk", "yes");
            res.set_content("hi", "text/plain");
        });
        server_.Get("/avatar.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBytes(200000), "image/png");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Holds its answer back until Release. The predicate also covers a Release that came
        // before the wait, and the 10 s limit lets the handler end even if none comes.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Stores the parameters as the server decoded them, so the test compares values after a
        // full round of encoding and decoding.
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            contentType_ = req.get_header_value("Content-Type");
            for (const auto& [name, value] : req.params) fields_.emplace_back(name, value);
            res.set_content("{\"result\":0}", "application/json");
        });
        server_.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            contentType_ = req.get_header_value("Content-Type");
            // Plain fields and files of a multipart body both arrive in this map; a part with a
            // file name is what marks a file here.
            for (const auto& [name, part] : req.files) {
                fields_.emplace_back(name, part.content);
                if (!part.filename.empty()) filename_ = part.filename;
            }
            res.set_content("stored", "text/plain");
        });
        // Binding is separate from listening so that the port the system picked is known before
        // the thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 2 s (1000 times 2 ms) for the server thread, so that requests and the later
        // stop meet a running server.
        for (int i = 0; i < 1000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
    }

    // The order matters: a /slow handler still waiting would hold up the join for as long as 10 s,
    // so it is released first. The join has to come before the members go, as the thread uses
    // server_ and destroying a joinable std::thread ends the process.
    void TearDown() override {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The flag stays set for the rest of the test, so /slow requests that arrive later are
    // answered at once. It is set under the mutex so that a handler about to wait cannot miss it.
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

    // Sends one request and polls until its callback came.
    template <class Send>
    HttpResponse Exchange(Send send) {
        // The client lives for one exchange, so no connection or pending request carries over to
        // the next one.
        HttpClient client;
        std::optional<HttpResponse> got;
        send(client, [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
        // After a timeout the failure is already recorded, and an empty response lets the caller's
        // checks run on instead of reading an empty optional.
        return got.value_or(HttpResponse{});
    }

    // The first field of that name wins. The marker for a missing field differs from an empty
    // string, so a field sent empty and one not sent can be told apart.
    std::string Field(const std::string& name) {
        std::lock_guard lock(mutex_);
        for (const auto& [n, v] : fields_)
            if (n == name) return v;
        return "<absent>";
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string contentType_;
    std::string filename_;
    std::vector<std::pair<std::string, std::string>> fields_;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndHeaders) {
    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Get(Url("/hello"), done); });
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hi");
    // The server sent "X-Grusk"; asking in lower case checks that header lookup ignores case.
    EXPECT_EQ(r.Header("x-grusk"), "yes");
    EXPECT_EQ(r.Header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, DownloadsBinaryBodiesWhole) {
    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Get(Url("/avatar.png"), done); });
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, BinaryBytes(200000));
}

TEST_F(HttpClientTest, TextFormGoesUrlEncoded) {
    HttpForm form;
    // The values hold characters with a meaning in form encoding (+, &, = and a space) and a
    // two-byte UTF-8 letter; an unescaped & would split "pass" into two fields.
    form.Add("email", "grusk+1@example.org").Add("version", 2).Add("pass", "p&ss w=rd \xC3\xBC");
    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Post(Url("/form"), form, done); });
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, "{\"result\":0}");
    // rfind with position 0 is a prefix test, so a charset or similar suffix is accepted.
    EXPECT_EQ(contentType_.rfind("application/x-www-form-urlencoded", 0), 0u) << contentType_;
    EXPECT_EQ(Field("email"), "grusk+1@example.org");
    EXPECT_EQ(Field("version"), "2");
    EXPECT_EQ(Field("pass"), "p&ss w=rd \xC3\xBC");
}

TEST_F(HttpClientTest, FormWithAFileGoesMultipart) {
    const std::string payload = BinaryBytes(3000);
    HttpForm form;
    // One AddFile switches the whole form to multipart, the text fields included.
    form.Add("key", "abc").Add("action", "save_cloudsave").AddFile("data", "data.bin", payload);
    HttpResponse r =
        Exchange([&](HttpClient& c, auto done) { c.Post(Url("/upload"), form, done); });
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, "stored");
    EXPECT_EQ(contentType_.rfind("multipart/form-data", 0), 0u) << contentType_;
    EXPECT_EQ(Field("key"), "abc");
    EXPECT_EQ(Field("action"), "save_cloudsave");
    EXPECT_EQ(Field("data"), payload);
    EXPECT_EQ(filename_, "data.bin");
}

// connected() says that a response came back, ok() that its status was a good one. A 404 is
// connected but not ok, and its body is still delivered.
TEST_F(HttpClientTest, ErrorStatusIsAResponseNotATransportFailure) {
    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Get(Url("/missing"), done); });
    EXPECT_TRUE(r.connected()) << r.error;
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "no such page");
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportFailure) {
    // A socket that is bound but not listening refuses every connection.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then reads it back in
    // network byte order, hence the ntohs below. The socket stays open during the exchange so that
    // no other process can take the port and answer.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Get(url, done); });
    ::close(fd);
    EXPECT_FALSE(r.connected());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.status, 0);
}

// A client that followed file URLs would return local content, so the body has to be empty as
// well.
TEST_F(HttpClientTest, RefusesSchemesOtherThanHttp) {
    HttpResponse r =
        Exchange([&](HttpClient& c, auto done) { c.Get("file:///etc/hostname", done); });
    EXPECT_FALSE(r.connected());
    EXPECT_TRUE(r.body.empty());
}

// The server sends 5000 bytes against a cap of 1000. Going over counts as a transport failure
// although the server answered, and no more than the cap may be handed on.
TEST_F(HttpClientTest, ReplyBeyondTheCapFails) {
    eng::HttpOptions options;
    options.maxBodyBytes = 1000;
    HttpResponse r = Exchange([&](HttpClient& c, auto done) { c.Get(Url("/big"), done, options); });
    EXPECT_FALSE(r.connected());
    EXPECT_LE(r.body.size(), 1000u);
}

TEST_F(HttpClientTest, PollReturnsWhileTheServerIsStillWorking) {
    HttpClient client;
    bool called = false;
    client.Get(Url("/slow"), [&](const HttpResponse& r) {
        called = true;
        EXPECT_EQ(r.body, "late");
    });
    for (int i = 0; i < 20; ++i) {
        client.Poll();  // a blocking Poll would not return before the server answers
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // About 40 ms have passed while the handler can wait 10 s, so the request must still be open
    // and counted as pending.
    EXPECT_FALSE(called);
    EXPECT_EQ(client.pending(), 1u);
    Release();
    EXPECT_TRUE(PollUntil(client, [&] { return called; }));
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsNeverCallBack) {
    // Declared outside the block so that it outlives the client whose callbacks refer to it.
    int calls = 0;
    {
        HttpClient client;
        const auto cancelled = client.Get(Url("/slow"), [&](const HttpResponse&) { ++calls; });
        client.Get(Url("/slow"), [&](const HttpResponse&) { ++calls; });
        client.Poll();
        // Even a request that fails at once is not reported from inside Get; it stays pending
        // until a Poll delivers it.
        client.Get("unknown://x", [&](const HttpResponse&) { ++calls; });  // fails at once
        client.Cancel(cancelled);
        client.Cancel(12345);
        // Three requests were started and one cancelled, which leaves two; cancelling the number
        // 12345 took nothing away.
        EXPECT_EQ(client.pending(), 2u);
        // The client goes away with one request in flight and one waiting to be delivered.
    }
    Release();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbacksMayStartNewRequests) {
    HttpClient client;
    std::vector<std::string> bodies;
    client.Get(Url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // Starts a request while the client is in the middle of delivering one, so the client must
        // bear its list of requests growing during Poll.
        client.Get(Url("/missing"),
                   [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    EXPECT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hi", "no such page"}));
}

TEST_F(HttpClientTest, TheWorldPollsItsClientEveryFrame) {
    eng::World world;
    auto& client = world.Emplace<HttpClient>();
    eng::RegisterHttpSystem(world);
    bool called = false;
    // A failed response leaves the flag false, so the loop runs out and the test fails.
    client.Get(Url("/hello"), [&](const HttpResponse& r) { called = r.ok(); });
    for (int frame = 0; frame < 2000 && !called; ++frame) {
        // Nothing here calls Poll directly; the callback can come only through the system that
        // RegisterHttpSystem added to the world.
        world.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(called);
}

}  // namespace
