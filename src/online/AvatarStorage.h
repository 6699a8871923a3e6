// Avatars as sprites, on the social object. The game's own set (project 3, and -1) comes
// from the resources "ProfilePictures/<file>"; other projects' avatars come from the memory
// cache, the disk cache "Avatars/<project>/<file>.png" of the write root, or the game service,
// and a downloaded picture is cached on disk only once it decoded within the size caps. A
// damaged cached file is fetched again and replaced. The callback may be called twice: first
// with the loading sprite, then with the answer (none when there is none).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "online/ServiceReplies.h"

namespace eng {
struct Sprite;
class Image;
}  // namespace eng

namespace grusk {

class AvatarStorage final : public eng::Component {
  public:
    using SetAvatar = std::function<void(std::shared_ptr<eng::Sprite>)>;

    struct Project {
        int id = 0;
        std::map<std::string, std::shared_ptr<eng::Sprite>, std::less<>> avatars;
    };

    /// Delivered while an avatar is read or downloaded (may be none).
    std::shared_ptr<eng::Sprite> LoadingSprite;

    void Awake() override;

    void GetAvatar(int project, const std::string& filename, SetAvatar cb);
    /// No avatar (an empty file name): cb(none) at once.
    void GetAvatar(const online::Avatar& avatar, SetAvatar cb);
    /// The game's own avatar; a missing picture stays none without a second attempt.
    std::shared_ptr<eng::Sprite> GetLocalAvatar(const std::string& filename);
    /// Keeps a downloaded avatar in memory; the first one stored wins.
    void StoreSprite(int project, const std::string& filename, std::shared_ptr<eng::Sprite> sprite);
    /// The sprite in memory, or none; never loads.
    std::shared_ptr<eng::Sprite> GetAvatarDirectly(int project, std::string_view filename) const;

    /// A project number whose avatars may be fetched and cached (the game's own set aside).
    static bool IsFetchableProject(int project);
    /// A sprite over a whole decoded picture.
    static std::shared_ptr<eng::Sprite> SpriteOf(std::shared_ptr<eng::Image> picture);

  private:
    Project& ProjectOf(int project);
    std::map<int, Project> projects_;
};

}  // namespace grusk
