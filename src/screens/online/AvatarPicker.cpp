/*
 * Fills a grid with selectable pictures and keeps the current choice as a file name, a project
 * number and a sprite. Start reads the picture list and makes one entry for each offered picture;
 * SetCurrentSelection runs Start first, then highlights the matching entry, or makes one extra
 * entry when the avatar belongs to another project. Both ways of choosing go through Select, which
 * moves the highlight, while the click listeners store the three selected values. Listeners and
 * the avatar callback hold refs and look them up when they run, because an entry or the picker may
 * be gone by then.
 */
#include "screens/online/AvatarPicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "online/AvatarStorage.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "screens/frontdoor/FrontDoorUi.h"

namespace grusk {

void AvatarSelectionEntry::SetSelected(bool selected) {
    for (const auto& image : {background, border})
        if (auto* i = image.get()) i->gameObject().SetActive(selected);
}

// Platform pictures need an exact match with the account's own avatar: a signed-in player whose
// avatarFile is "steam" is offered "steam" but not "switch", and a signed-out player neither.
bool ProfilePictureSelection::IsOffered(const std::string& file, bool signedIn,
                                        const std::string& avatarFile, int userId) {
    if (file == "steam" || file == "switch" || file == "switch_2")
        return signedIn && avatarFile == file;
    if (file == "quarnell") return signedIn && userId == kMakerAccountId;
    return true;
}

// Bad input costs only the part it touches: a project that is no integer keeps the default 3, and
// an avatar element without a valid string `file` is skipped while its neighbours are kept.
ProfilePictureSelection::ProfilePictureList ProfilePictureSelection::ReadList(
    std::string_view json) {
    ProfilePictureList out;
    auto parsed = eng::json::Parse(json);
    if (!parsed || !parsed->is_object()) return out;
    if (auto p = parsed->find("project"); p != parsed->end() && p->is_number_integer())
        out.project = p->get<int>();
    if (auto a = parsed->find("avatars"); a != parsed->end() && a->is_array())
        for (const auto& e : *a)
            if (e.is_object() && e.contains("file") && e["file"].is_string() &&
                online::IsValidAvatarName(e["file"].get<std::string>()))
                out.avatars.push_back({e["file"].get<std::string>(), nullptr, {}});
    return out;
}

void ProfilePictureSelection::Start() {
    // SetCurrentSelection may run this before the engine does; a second pass would make every
    // entry twice.
    if (started_) return;
    started_ = true;
    if (!avatarStorage) avatarStorage = SocialControls::GetAvatarStorageObject(world());
    auto* resources = world().TryGet<eng::Resources>();
    auto text = resources ? resources->LoadText("ProfilePictures/avatars") : std::nullopt;
    if (!text) eng::Log::Warn("The avatar list ProfilePictures/avatars is missing");
    list = ReadList(text ? *text : "");
    const auto& service = QuarnellGamesService::GetInstance(world());
    const auto* user = service.myself();
    eng::GameObject* container = Container.get();
    // Container and makeEntry have to be set before the first Start: started_ is already true
    // here, so a later call makes no entries.
    if (!container || !makeEntry) return;
    for (ProfilePicture& picture : list.avatars) {
        if (!IsOffered(picture.file, user != nullptr, user ? user->avatar.filename : "",
                       user ? user->id : 0))
            continue;
        if (loadPicture) picture.image = loadPicture(picture.file);
        AvatarSelectionEntry& entry = makeEntry(*container);
        entry.SetSelected(false);
        if (auto* face = entry.face.get()) face->sprite = picture.image;
        picture.entry = entry.gameObject().GetRef<AvatarSelectionEntry>();
        auto self = gameObject().GetRef<ProfilePictureSelection>();
        auto ref = picture.entry;
        // The listener outlives this loop, so it gets copies of the name and sprite instead of a
        // reference into list.avatars.
        const std::string file = picture.file;
        const auto image = picture.image;
        if (auto* b = entry.button.get())
            b->onClick.AddListener([self, ref, file, image, &w = world()] {
                PlayClick(w);
                ProfilePictureSelection* s = self.get();
                if (!s) return;
                s->Select(ref);
                s->selectedFilename = file;
                s->selectedImage = image;
                s->selectedProject = s->list.project;
            });
    }
}

void ProfilePictureSelection::Select(const eng::Ref<AvatarSelectionEntry>& entry) {
    // The old highlight goes off before the new one goes on, so choosing the selected entry again
    // leaves it lit.
    if (auto* old = currentlySelected.get()) old->SetSelected(false);
    currentlySelected = entry;
    if (auto* now = entry.get()) now->SetSelected(true);
}

void ProfilePictureSelection::SetCurrentSelection(int projectid, const std::string& filename) {
    Start();
    if (!avatarStorage) avatarStorage = SocialControls::GetAvatarStorageObject(world());
    selectedProject = projectid;
    selectedFilename = filename;
    // The extra entry of an earlier call goes first, so reopening with another foreign avatar
    // leaves one extra entry, not two.
    if (auto* extra = extraAvatar.get()) world().Destroy(&extra->gameObject());
    extraAvatar = {};
    if (projectid == list.project) {
        for (const ProfilePicture& picture : list.avatars) {
            if (picture.file != filename) continue;
            if (picture.entry.get()) {
                Select(picture.entry);
                selectedImage = picture.image;
            }
            break;
        }
        return;
    }
    eng::GameObject* container = Container.get();
    if (!container || !makeEntry) return;
    AvatarSelectionEntry& entry = makeEntry(*container);
    extraAvatar = entry.gameObject().GetRef<AvatarSelectionEntry>();
    Select(extraAvatar);
    if (auto* face = entry.face.get()) face->sprite = nullptr;
    auto self = gameObject().GetRef<ProfilePictureSelection>();
    auto ref = extraAvatar;
    if (avatarStorage)
        avatarStorage->GetAvatar(projectid, filename, [self, ref](std::shared_ptr<eng::Sprite> s) {
            // A late answer for an entry that went (the profile was reopened) is dropped.
            AvatarSelectionEntry* e = ref.get();
            ProfilePictureSelection* picker = self.get();
            if (!e || !picker) return;
            if (auto* face = e->face.get()) face->sprite = s;
            picker->selectedImage = s;
        });
    if (auto* b = entry.button.get())
        b->onClick.AddListener([self, ref, projectid, filename] {
            ProfilePictureSelection* s = self.get();
            AvatarSelectionEntry* e = ref.get();
            if (!s || !e) return;
            s->Select(ref);
            s->selectedFilename = filename;
            s->selectedProject = projectid;
            // Read from the face at click time: the avatar may have arrived after this listener
            // was made.
            s->selectedImage = e->face.get() ? e->face.get()->sprite : nullptr;
        });
}

}  // namespace grusk
