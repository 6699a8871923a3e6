// A world with the engine's HTTP client and the game-service client pointed at a loopback
// service, and a component to run the request routines on.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackGameService.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "online/QuarnellGamesService.h"

namespace online_test {

inline constexpr const char* kEmail = "grusk@example.org";
inline constexpr const char* kPassword = "tentacles and fez";

struct Host : eng::Component {};

// A socket bound to a free port of 127.0.0.1: an address where nothing listens, until
// someone listens on it.
struct ClosedPort {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    ClosedPort() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(fd); }
};

class OnlineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        server.AddAccount(kEmail, kPassword, "Vigrun Veteran");
        world.Emplace<eng::HttpClient>();
        eng::RegisterHttpSystem(world);
        world.clock().SetFixedStep(1.0 / 60.0);
        MakeService(server.BaseAddress());
        host = &world.CreateObject("Host").AddComponent<Host>();
    }
    void TearDown() override { server.Stop(); }

    grusk::QuarnellGamesService& MakeService(const std::string& address, long timeout = 10,
                                             std::string caFile = {}) {
        grusk::online::ServiceSettings s;
        s.baseAddress = address;
        s.clientKey = "test-client-key";
        s.caFile = std::move(caFile);
        s.connectTimeoutSeconds = timeout;
        s.timeoutSeconds = timeout;
        service = &world.Emplace<grusk::QuarnellGamesService>(world, s);
        return *service;
    }

    /// Steps frames (with a short real pause for the server thread) until `done` holds;
    /// bounded by rounds, not timed.
    template <class Done>
    bool RunUntil(Done done, int rounds = 3000) {
        for (int i = 0; i < rounds && !done(); ++i) {
            world.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    bool SignIn() {
        bool done = false;
        host->StartRoutine(service->LogIn(kEmail, kPassword, nullptr,
                                          [&](std::int64_t, const std::string&) { done = true; }));
        return RunUntil([&] { return done || service->Authenticated(); }) &&
               service->Authenticated();
    }

    loopback::GameService server;
    eng::World world{1};
    grusk::QuarnellGamesService* service = nullptr;
    Host* host = nullptr;
};

}  // namespace online_test
