/*
 * Fills the world with the engine's services, the file system first because the log's path and
 * Prefs both depend on it. The data folder option decides the file system's root, and the headless
 * option decides which credential store is provided.
 */
#include "engine/app/EngineServices.h"

#include "engine/core/Calendar.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/CredentialStore.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/MemoryCredentialStore.h"
#include "engine/net/SecretServiceCredentialStore.h"

namespace eng {

void InstallEngineServices(World& world, const AppOptions& options) {
    auto& files = options.dataDir.empty()
                      ? world.Emplace<FileSystem>()
                      : world.Emplace<FileSystem>(std::filesystem::path(options.dataDir));
    files.CheckWriteRoot();  // a folder that keeps nothing is told once, here and in the game
    Log::SetFile((files.writeRoot() / "log.txt").string());
    world.Emplace<Prefs>(files);
    world.Emplace<Resources>();
    world.Emplace<Calendar>();
    auto& http = world.Emplace<HttpClient>();
    http.SetUserAgent(std::string("GruskVigrun/") + GRUSK_ENGINE_VERSION);
    RegisterHttpSystem(world);
    if (options.headless) {
        // Both branches register under the base type CredentialStore, so code that looks the store
        // up need not know which one was chosen.
        world.Provide<CredentialStore>(std::make_shared<MemoryCredentialStore>());
    } else {
        world.Provide<CredentialStore>(std::make_shared<SecretServiceCredentialStore>());
    }
}

}  // namespace eng
