// A protected store for the account's secrets (e-mail address and password), kept by the
// operating system's secret service rather than among the preferences. There is never a
// clear-text fallback: when the protected store is unavailable, reads come back empty and
// writes fail. Implementations never write a secret to the log.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;

    /// The secret stored under `key`; empty when there is none or the store is unavailable.
    virtual std::string Read(std::string_view key) = 0;
    /// Stores `secret` under `key`, replacing an older one; false when it could not be stored.
    virtual bool Write(std::string_view key, std::string_view secret) = 0;
    /// Removes the secret under `key`; true when none is stored afterwards.
    virtual bool Erase(std::string_view key) = 0;
};

}  // namespace eng
