// The credential store of the desktop's secret service (GNOME Keyring, KWallet) through
// libsecret. Secrets are filed under the schema "com.quarnell.gruskvigrun" with the
// attribute "key". Calls talk to the service over D-Bus and wait for its answer, so they
// belong to rare moments (sign-in, password change), not to every frame.
#pragma once

#include "engine/net/CredentialStore.h"

namespace eng {

class SecretServiceCredentialStore final : public CredentialStore {
  public:
    std::string Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view secret) override;
    bool Erase(std::string_view key) override;
};

}  // namespace eng
