/*
 * Keeps secrets in a map behind an availability flag that each operation checks first. Erasing an
 * absent key succeeds, while Read gives the same empty string for an absent key and an unavailable
 * store.
 */
#include "engine/net/MemoryCredentialStore.h"

namespace eng {

std::string MemoryCredentialStore::Read(std::string_view key) {
    if (!available_) return {};
    auto it = secrets_.find(key);
    return it == secrets_.end() ? std::string() : it->second;
}

bool MemoryCredentialStore::Write(std::string_view key, std::string_view secret) {
    if (!available_) return false;
    secrets_.insert_or_assign(std::string(key), std::string(secret));
    return true;
}

bool MemoryCredentialStore::Erase(std::string_view key) {
    if (!available_) return false;
    if (auto it = secrets_.find(key); it != secrets_.end()) secrets_.erase(it);
    return true;
}

}  // namespace eng
