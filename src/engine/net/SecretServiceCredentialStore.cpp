#include "engine/net/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.quarnell.gruskvigrun";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// The service's error text names the failure (no D-Bus, locked keyring), never the secret.
std::string TakeMessage(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

}  // namespace

std::string SecretServiceCredentialStore::Read(std::string_view key) {
    GError* error = nullptr;
    const std::string k(key);
    gchar* secret =
        secret_password_lookup_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (error) {
        Log::Once("credential-store-read", LogLevel::Warning,
                  "Secret service unavailable, no stored credentials: " + TakeMessage(error));
        if (secret) secret_password_free(secret);
        return {};
    }
    if (!secret) return {};
    std::string out(secret);
    secret_password_free(secret);  // wipes the service's copy
    return out;
}

bool SecretServiceCredentialStore::Write(std::string_view key, std::string_view secret) {
    const std::string k(key);
    if (secret.find('\0') != std::string_view::npos) {
        Log::Warn("Credential \"" + k + "\" not stored: it holds a NUL character");
        return false;
    }
    const std::string label = "Grusk Vigrun " + k;
    const std::string value(secret);
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   value.c_str(), nullptr, &error, "key", k.c_str(), nullptr);
    if (!stored || error) {
        Log::Warn("Credential \"" + k +
                  "\" not stored, the secret service failed: " + TakeMessage(error));
        return false;
    }
    return true;
}

bool SecretServiceCredentialStore::Erase(std::string_view key) {
    const std::string k(key);
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (error) {
        Log::Warn("Credential \"" + k +
                  "\" not removed, the secret service failed: " + TakeMessage(error));
        return false;
    }
    return true;
}

}  // namespace eng
