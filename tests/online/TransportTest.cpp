// What the service's requests ask of the transport, and what a failed call leaves behind:
// nothing is sent twice, no redirect is followed, every failure is logged with its reason.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "LogCapture.h"
#include "OnlineFixture.h"

namespace online_test {
namespace {

namespace online = grusk::online;

// A peer on 127.0.0.1 that answers the first request it reads with a kept-alive reply, then
// reads every later request and closes the connection without answering.
class DroppingPeer {
  public:
    // The socket listens before the thread starts, so a call made right after construction waits
    // in the backlog of up to 8 connections instead of being refused.
    DroppingPeer() {
        ::listen(socket_.fd, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve() uses socket_ from its own thread, so the join has to come before the members go.
    // stop_ is looked at only between connections: an idle peer ends within about 20 ms, but a
    // client that holds its connection open delays the join until the 2-second receive timeout.
    ~DroppingPeer() {
        stop_ = true;
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(socket_.port) + "/"; }
    int requests() const { return requests_; }

  private:
    // One request: the head up to the blank line, then Content-Length bytes of body.
    static bool ReadRequest(int conn, std::string& pending) {
        char buffer[4096];
        for (;;) {
            const auto head = pending.find("\r\n\r\n");
            if (head != std::string::npos) {
                size_t length = 0;
                const auto at = pending.find("Content-Length:");
                // The header counts only before the blank line, since a body could hold the same
                // text. The 15 is the length of "Content-Length:", and strtoul skips the space
                // after it. Without the header the length stays 0.
                if (at != std::string::npos && at < head)
                    length = std::strtoul(pending.c_str() + at + 15, nullptr, 10);
                // With the blank line found at 100 and a length of 20, the request is complete at
                // 124 bytes; the erase leaves whatever lies beyond for the next call.
                if (pending.size() >= head + 4 + length) {
                    pending.erase(0, head + 4 + length);
                    return true;
                }
            }
            const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            pending.append(buffer, static_cast<size_t>(n));
        }
    }

    void Serve() {
        while (!stop_) {
            pollfd p{socket_.fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int conn = ::accept(socket_.fd, nullptr, nullptr);
            if (conn < 0) continue;
            timeval wait{2, 0};
            ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            std::string pending;
            while (ReadRequest(conn, pending)) {
                // The count runs on over connections, so the second request is dropped whether it
                // comes over the kept connection or a new one.
                if (++requests_ > 1) break;  // read, then dropped without a reply
                const std::string body = R"({"result":0})";
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: "
                    "keep-alive\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
                ::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(conn);
        }
    }

    ClosedPort socket_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class Transport : public OnlineFixture {
  protected:
    // Runs one score report to its callback and returns the code. 12345 marks a callback that did
    // not come: the EXPECT_TRUE has then already failed, and value_or keeps the empty optional
    // from being read.
    int Report() {
        std::optional<int> code;
        host->StartRoutine(service->ReportHighscore({1}, 10, "x", [&](int c) { code = c; }));
        EXPECT_TRUE(RunUntil([&] { return code.has_value(); }));
        return code.value_or(12345);
    }
};

// The first call leaves a kept-alive connection that the second can reuse, and a reused connection
// that dies is where HTTP clients tend to retry by themselves.
TEST_F(Transport, ARequestDroppedWithoutAReplyIsNotSentAgain) {
    DroppingPeer peer;
    MakeService(peer.Address());
    EXPECT_EQ(Report(), online::kSuccess);
    EXPECT_EQ(Report(), online::kFailed);
    // A few more frames give a late repeat time to reach the peer before the count is read.
    Frames(5);
    EXPECT_EQ(peer.requests(), 2);  // a re-sent score would count twice at the service
}

TEST_F(Transport, ARedirectIsNotFollowed) {
    httplib::Server redirector;
    const std::string target = server.BaseAddress() + "game.php";
    redirector.Post("/game.php", [&](const httplib::Request&, httplib::Response& r) {
        r.status = 307;  // keeps the method and the form, password included
        r.set_header("Location", target);
    });
    // Binding first makes the port known before the service is built. listen_after_bind() then
    // blocks its thread until stop(), which is why stop() has to precede join().
    const int port = redirector.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { redirector.listen_after_bind(); });
    MakeService("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(Report(), online::kFailed);
    redirector.stop();
    serving.join();
    EXPECT_EQ(server.Count("report_score"), 0);
}

TEST_F(Transport, EveryFailedCallIsLoggedWithItsReason) {
    ASSERT_TRUE(SignIn());
    using Scripted = loopback::GameService::Scripted;
    // A reply is a status and a body. Some bodies are valid JSON of the wrong type: "0" is a
    // string, and 1e3 is a number not written as an integer.
    struct Case {
        const char* action;
        Scripted reply;
        const char* reason;
    } cases[] = {
        {"load_cloudsave", {500, "oops"}, "HTTP status 500"},
        {"load_cloudsave", {200, "<html>"}, "cannot be read"},
        {"load_cloudsave", {200, R"({"result":0,"data":"%%%"})"}, "not Base64 gzip"},
        {"save_cloudsave", {200, R"({"result":"0"})"}, "cannot be read"},
        {"save_cloudsave", {200, R"({"result":-1,"message":"full"})"}, "refused with code -1"},
        {"report_score", {500, ""}, "HTTP status 500"},
        {"report_score", {200, ""}, "empty"},
        {"report_score", {200, R"({"result":1e3})"}, "cannot be read"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps earlier rows' warnings out of the count of one below.
        testing_log::LogCapture log(eng::LogLevel::Warning);
        server.Script(c.action, c.reply);
        bool done = false;
        const std::string action = c.action;
        if (action == "load_cloudsave")
            host->StartRoutine(
                service->LoadCloudsave([&](bool, std::optional<std::string>) { done = true; }));
        else if (action == "save_cloudsave")
            host->StartRoutine(service->SaveCloudsave("state", [&](int) { done = true; }));
        else
            host->StartRoutine(service->ReportHighscore({1}, 5, "", [&](int) { done = true; }));
        ASSERT_TRUE(RunUntil([&] { return done; })) << c.action;
        EXPECT_EQ(log.Count(std::string("Game service: ") + c.action), 1u) << c.action;
        EXPECT_TRUE(log.Contains(c.reason)) << c.action << " " << c.reason;
    }
}

TEST_F(Transport, AnHttpErrorIsAFailedCloudCallWhateverItsBodySays) {
    ASSERT_TRUE(SignIn());
    server.Script("load_cloudsave", {500, R"({"result":0,"data":""})"});
    std::optional<bool> loaded;
    host->StartRoutine(
        service->LoadCloudsave([&](bool ok, std::optional<std::string>) { loaded = ok; }));
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded);
    // The body reports code 0, so kFailed can only come from the 503.
    server.Script("save_cloudsave", {503, R"({"result":0})"});
    std::optional<int> saved;
    host->StartRoutine(service->SaveCloudsave("state", [&](int code) { saved = code; }));
    ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, online::kFailed);
}

}  // namespace
}  // namespace online_test
