// The loopback game service, started by hand:
//   grusk_loopback_service [--port N] [--key KEY] [--account EMAIL:PASSWORD[:NAME]]...
// It serves until it is stopped (Ctrl+C) and prints the base address to give the game.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LoopbackGameService.h"

namespace {
// Parses the options in pairs, starts the service with its accounts, and then idles until a signal
// sets this flag. The handler does nothing but set it, since little else is allowed inside a
// signal handler; the main loop sees it within about 100 ms and stops the service.
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) {
    stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string key = "test-client-key";
    std::vector<std::string> accounts;
    // Takes an option with its value at each step, so a last option without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
        if (opt == "--port")
            port = std::atoi(argv[i + 1]);
        else if (opt == "--key")
            key = argv[i + 1];
        else if (opt == "--account")
            accounts.push_back(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: %s [--port N] [--key KEY] [--account E:P[:NAME]]...\n",
                         argv[0]);
            return 2;
        }
    }
    loopback::GameService service(key);
    for (const std::string& a : accounts) {
        auto first = a.find(':');
        if (first == std::string::npos) continue;
        auto second = a.find(':', first + 1);
        std::string name = second == std::string::npos ? "Grusk" : a.substr(second + 1);
        // "a@b:pw:Ann" has colons at 3 and 6, giving "a@b", "pw" and "Ann". Without a second colon
        // the length is huge and substr stops at the end.
        service.AddAccount(a.substr(0, first), a.substr(first + 1, second - first - 1), name);
    }
    if (service.Start(port) <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("game service at %s (client key %s)\n", service.BaseAddress().c_str(), key.c_str());
    // Piped output is buffered, so without this the address could stay unseen while the loop runs.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    service.Stop();
    return 0;
}
