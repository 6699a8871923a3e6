/*
 * Turns avatar file names into sprites and hands them to callbacks. The game's own project and -1
 * are answered at once from the resources; other projects are looked up in memory first and then
 * requested from the game service as a routine. Both paths share one map of sprites per project,
 * so a sprite that was stored once is not requested again.
 */
#include "online/AvatarStorage.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "online/QuarnellGamesService.h"

namespace grusk {

void AvatarStorage::Awake() {
    if (!LoadingSprite)
        if (auto* cache = world().TryGet<eng::TextureCache>())
            LoadingSprite = cache->LoadSprite("ProfilePictures/loading");
}

// The range is 0 to 999999 without the game's own project, so -1 and 1000000 are both refused.
bool AvatarStorage::IsFetchableProject(int project) {
    return project >= 0 && project != QuarnellGamesService::PROJECT && project < 1000000;
}

// Moves the pixels out of the picture, so the caller must not read it afterwards. A null or empty
// picture gives no sprite, which GetAvatar passes on as no avatar.
std::shared_ptr<eng::Sprite> AvatarStorage::SpriteOf(std::shared_ptr<eng::Image> picture) {
    if (!picture || picture->empty()) return nullptr;
    auto texture = std::make_shared<eng::Texture>(std::move(*picture), "avatar");
    return eng::Sprite::FromTexture(std::move(texture));
}

AvatarStorage::Project& AvatarStorage::ProjectOf(int project) {
    Project& p = projects_[project];
    p.id = project;
    return p;
}

void AvatarStorage::GetAvatar(const online::Avatar& avatar, SetAvatar cb) {
    if (avatar.filename.empty()) {
        if (cb) cb(nullptr);
        return;
    }
    GetAvatar(avatar.project, avatar.filename, std::move(cb));
}

void AvatarStorage::GetAvatar(int project, const std::string& filename, SetAvatar cb) {
    if (project == QuarnellGamesService::PROJECT || project == -1) {
        auto sprite = GetLocalAvatar(filename);
        if (cb) cb(std::move(sprite));
        return;
    }
    // Only a checked project number and a plain file name ever become a path or an address.
    if (!IsFetchableProject(project) || !online::IsValidAvatarName(filename)) {
        eng::Log::Warn("Avatar refused: not a plain project and file name");
        if (cb) cb(nullptr);
        return;
    }
    if (auto cached = GetAvatarDirectly(project, filename)) {
        if (cb) cb(std::move(cached));
        return;
    }
    ProjectOf(project);
    // The loading picture goes first, so the answer is always the last call, also when it
    // comes at once from the disk cache.
    if (cb) cb(LoadingSprite);
    // The storage may be gone when the picture arrives, so the callback holds a handle and tests
    // it. Without the storage the sprite is still delivered, just not kept.
    auto self = gameObject().GetRef<AvatarStorage>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).LoadAvatarCached(
        project, filename, [self, project, filename, cb](std::shared_ptr<eng::Image> picture) {
            auto sprite = SpriteOf(std::move(picture));
            if (AvatarStorage* storage = self.get(); storage && sprite) {
                storage->StoreSprite(project, filename, sprite);
                // Reading back gives the sprite that was stored first: when two requests for one
                // file overlap, both callers end up with the same sprite.
                sprite = storage->GetAvatarDirectly(project, filename);
            }
            if (cb) cb(std::move(sprite));
        }));
}

std::shared_ptr<eng::Sprite> AvatarStorage::GetLocalAvatar(const std::string& filename) {
    Project& own = ProjectOf(QuarnellGamesService::PROJECT);
    // A stored null also counts as found; this is how a missing picture avoids a second load.
    if (auto it = own.avatars.find(filename); it != own.avatars.end()) return it->second;
    std::shared_ptr<eng::Sprite> sprite;
    auto* cache = world().TryGet<eng::TextureCache>();
    if (cache && online::IsValidAvatarName(filename)) {
        sprite = cache->LoadSprite("ProfilePictures/" + filename);
        // A placeholder texture counts as a missing picture, so the caller gets none.
        if (sprite && sprite->texture && sprite->texture->isPlaceholder()) sprite.reset();
    }
    own.avatars[filename] = sprite;
    return sprite;
}

void AvatarStorage::StoreSprite(int project, const std::string& filename,
                                std::shared_ptr<eng::Sprite> sprite) {
    Project& p = ProjectOf(project);
    if (p.avatars.count(filename)) return;
    p.avatars[filename] = std::move(sprite);
}

std::shared_ptr<eng::Sprite> AvatarStorage::GetAvatarDirectly(int project,
                                                              std::string_view filename) const {
    auto p = projects_.find(project);
    if (p == projects_.end()) return nullptr;
    auto it = p->second.avatars.find(filename);
    return it == p->second.avatars.end() ? nullptr : it->second;
}

}  // namespace grusk
