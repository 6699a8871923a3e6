// The avatar picker of the registration form and the profile screen: one entry per picture
// of the game's avatar list ("ProfilePictures/avatars"), the platform pictures only for a
// player who already has them, and one extra entry for a current avatar of another project.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class UiImage;
struct Sprite;
}  // namespace eng

namespace grusk {

class AvatarStorage;

class AvatarSelectionEntry final : public eng::Component {
  public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::UiImage> background, border, face;
    /// Shows or hides the highlight.
    void SetSelected(bool selected);
};

class ProfilePictureSelection final : public eng::Component {
  public:
    struct ProfilePicture {
        std::string file;
        std::shared_ptr<eng::Sprite> image;
        eng::Ref<AvatarSelectionEntry> entry;
    };
    struct ProfilePictureList {
        int project = 3;
        std::vector<ProfilePicture> avatars;
    };

    /// The account that may show the maker's own picture "quarnell".
    static constexpr int kMakerAccountId = 1;

    eng::ObjectRef Container;
    /// Makes one entry under the container (the template).
    std::function<AvatarSelectionEntry&(eng::GameObject& container)> makeEntry;
    /// The sprite of a picture file of the game's own set.
    std::function<std::shared_ptr<eng::Sprite>(const std::string& file)> loadPicture;

    ProfilePictureList list;
    eng::Ref<AvatarSelectionEntry> currentlySelected;
    std::shared_ptr<eng::Sprite> selectedImage;
    std::string selectedFilename = "grusk";
    int selectedProject = 3;
    eng::Ref<AvatarSelectionEntry> extraAvatar;
    AvatarStorage* avatarStorage = nullptr;

    /// Reads the list and makes the entries (once; SetCurrentSelection runs it first when it
    /// comes before the first frame).
    void Start() override;
    void SetCurrentSelection(int projectid, const std::string& filename);
    /// Whether a picture of the list gets an entry for this player (signed in: `avatarFile`
    /// and `userId` of the account).
    static bool IsOffered(const std::string& file, bool signedIn, const std::string& avatarFile,
                          int userId);
    /// Reads the avatar list's JSON; an empty list when it cannot be read.
    static ProfilePictureList ReadList(std::string_view json);

  private:
    void Select(const eng::Ref<AvatarSelectionEntry>& entry);
    bool started_ = false;
};

}  // namespace grusk
