// A credential store held in memory only, for tests and for runs without a secret
// service that must not persist secrets. It can pretend to be unavailable, so callers'
// failure paths can be tested.
#pragma once

#include <map>
#include <string>

#include "engine/net/CredentialStore.h"

namespace eng {

class MemoryCredentialStore final : public CredentialStore {
  public:
    std::string Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view secret) override;
    bool Erase(std::string_view key) override;

    /// While unavailable, reads return empty and writes and erases fail; what is stored stays.
    void SetAvailable(bool available) { available_ = available; }

  private:
    std::map<std::string, std::string, std::less<>> secrets_;
    bool available_ = true;
};

}  // namespace eng
