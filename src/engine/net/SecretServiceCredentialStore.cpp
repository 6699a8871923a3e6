/*
 * Keeps credentials in the desktop's secret service through libsecret, which is opened at run
 * time. Read, Write and Erase each fetch the function table, give up if it is null, and make one
 * blocking call with the shared schema and the key as its single attribute. Failures come back as
 * a GError, which TakeMessage turns into log text and frees.
 */
#include "engine/net/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include "engine/core/Log.h"
#include "engine/net/SharedLibrary.h"

namespace eng {
namespace {

// libsecret, opened on the first use of the store (a sign-in, a password change), so a start
// loads neither it nor GLib's D-Bus stack.
struct SecretLibrary {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;

    // Null, with one log line naming the package, when the library is missing.
    static const SecretLibrary* Get() {
        // The result is kept for the whole run, so a missing library is neither searched for nor
        // logged again.
        static const SecretLibrary* const loaded = []() -> const SecretLibrary* {
            static SharedLibrary lib("libsecret-1.so.0");
            static SecretLibrary api;
            // g_error_free comes from GLib, which libsecret itself loads.
            const bool ok = lib.open() && lib.Bind(api.lookup, "secret_password_lookup_sync") &&
                            lib.Bind(api.store, "secret_password_store_sync") &&
                            lib.Bind(api.clear, "secret_password_clear_sync") &&
                            lib.Bind(api.free, "secret_password_free") &&
                            lib.Bind(api.errorFree, "g_error_free");
            if (!ok) {
                Log::Warn(
                    "No stored credentials: the secret service's library could not be "
                    "loaded (install the package libsecret-1-0): " +
                    lib.error());
                return nullptr;
            }
            return &api;
        }();
        return loaded;
    }
};

// Static because each call passes its address. The schema name and the "key" attribute are part of
// how an item is found, so changing either would leave secrets stored earlier out of reach.
const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.quarnell.gruskvigrun";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // An attribute with a null name ends the list.
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// The service's error text names the failure (no D-Bus, locked keyring), never the secret.
std::string TakeMessage(const SecretLibrary& lib, GError* error) {
    // Copies the message before the error that owns it is freed; the caller must not use the error
    // afterwards. A null error gives "unknown error", which covers a store call that fails without
    // details.
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) lib.errorFree(error);
    return text;
}

}  // namespace

std::string SecretServiceCredentialStore::Read(std::string_view key) {
    const SecretLibrary* lib = SecretLibrary::Get();
    if (!lib) return {};
    GError* error = nullptr;
    // A string_view need not end in NUL, but libsecret takes C strings, hence the copy.
    const std::string k(key);
    // The attributes are a variadic list of name and value pairs that the final nullptr must
    // close.
    gchar* secret = lib->lookup(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (error) {
        Log::Once("credential-store-read", LogLevel::Warning,
                  "Secret service unavailable, no stored credentials: " + TakeMessage(*lib, error));
        if (secret) lib->free(secret);
        return {};
    }
    // Null without an error means that nothing is stored under this key.
    if (!secret) return {};
    std::string out(secret);
    lib->free(secret);  // wipes the service's copy
    return out;
}

bool SecretServiceCredentialStore::Write(std::string_view key, std::string_view secret) {
    const std::string k(key);
    const SecretLibrary* lib = SecretLibrary::Get();
    if (!lib) return false;
    // The secret is passed as a C string, which ends at the first NUL: of "ab", NUL, "cd" only
    // "ab" would be kept, so such a secret is refused.
    if (secret.find('\0') != std::string_view::npos) {
        Log::Warn("Credential \"" + k + "\" not stored: it holds a NUL character");
        return false;
    }
    const std::string label = "Grusk Vigrun " + k;
    const std::string value(secret);
    GError* error = nullptr;
    const gboolean stored = lib->store(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                       value.c_str(), nullptr, &error, "key", k.c_str(), nullptr);
    if (!stored || error) {
        Log::Warn("Credential \"" + k +
                  "\" not stored, the secret service failed: " + TakeMessage(*lib, error));
        return false;
    }
    return true;
}

bool SecretServiceCredentialStore::Erase(std::string_view key) {
    const std::string k(key);
    const SecretLibrary* lib = SecretLibrary::Get();
    if (!lib) return false;
    GError* error = nullptr;
    // The boolean result is ignored because it is also false when nothing matched. Only an error
    // counts as failure, so erasing an absent key returns true.
    lib->clear(Schema(), nullptr, &error, "key", k.c_str(), nullptr);
    if (error) {
        Log::Warn("Credential \"" + k +
                  "\" not removed, the secret service failed: " + TakeMessage(*lib, error));
        return false;
    }
    return true;
}

}  // namespace eng
