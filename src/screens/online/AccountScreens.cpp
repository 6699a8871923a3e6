/*
 * Runs the account screens: registration, profile editing with account linking, and password
 * change, plus two small helpers for buttons and links. A click handler reads the fields, has the
 * account rules check them and stops with a message on a problem; otherwise it starts a routine on
 * QuarnellGamesService, whose callback finishes the work on the screen. Each of those callbacks
 * holds a handle to its screen and looks it up again, since the screen may be gone when the answer
 * arrives. Values needed after the answer are kept in members until then.
 */
#include "screens/online/AccountScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/CredentialStore.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "online/AccountRules.h"
#include "online/AvatarStorage.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/online/AvatarPicker.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/MessageBox.h"

namespace grusk {
namespace {

// A missing field reads as an empty string, so callers can pass the result straight to the checks.
std::string TextOf(const eng::Ref<eng::InputField>& field) {
    const eng::InputField* f = field.get();
    return f ? f->text() : std::string();
}

void SetField(const eng::Ref<eng::InputField>& field, const std::string& text) {
    if (auto* f = field.get()) f->SetTextWithoutNotify(text);
}

void Interactable(const eng::Ref<eng::Button>& button, bool on) {
    if (auto* b = button.get()) b->SetInteractable(on);
}

// The outcome carries property names, not finished text. Both are looked up here, and the suffix
// is appended as it is, without a lookup.
void ShowOutcome(const account::Outcome& o) {
    MessageBox::ShowText(i18n::GetByProperty(o.titleField),
                         i18n::GetByProperty(o.textField) + o.suffix);
}

void ShowObject(const eng::ObjectRef& ref, bool on) {
    if (auto* go = ref.get()) go->SetActive(on);
}

}  // namespace

void HideScreen(eng::Component& screen) {
    screen.gameObject().SetActive(false);
}

// --- registration ---------------------------------------------------------------------------

bool RegisterProfile::IsNameValid(std::string_view name, const ErrorCallback& cb) {
    // The callback may be empty; the return value alone then reports the problem. The name is
    // checked as given, so a caller who wants it trimmed does that first, as EditProfile::Save
    // does.
    if (auto problem = account::NameProblem(name)) {
        if (cb) cb(i18n::GetByProperty(*problem));
        return false;
    }
    return true;
}

bool RegisterProfile::IsValidEmail(std::string_view email) {
    return account::IsValidEmail(email);
}

void RegisterProfile::ShowError(const std::string& error) {
    MessageBox::ShowText(i18n::GetByProperty("error"), error);
}

void RegisterProfile::ShowError(const std::string& title, const std::string& error) {
    MessageBox::ShowText(title, error);
}

void RegisterProfile::ShowMessage(const std::string& title, const std::string& msg) {
    MessageBox::ShowText(title, msg);
}

void RegisterProfile::PlayClickSound() {
    PlayClick(world());
}

void RegisterProfile::StartAvatarSelection() {
    ShowObject(AvatarSelectionPanel, true);
    PlayClickSound();
}

void RegisterProfile::Update() {
    // The picker is polled each frame. While nothing is selected in it, the image keeps the sprite
    // it already has.
    const ProfilePictureSelection* picker = AvatarSelection.get();
    if (picker && picker->currentlySelected.get())
        if (auto* image = SelectedImage.get()) image->sprite = picker->selectedImage;
}

// Gathers the fields into a form, lets CheckRegistration trim and check it, and shows at most one
// problem. RegisterClicked depends on the write-back done here, because it reads the address from
// its field again without trimming it.
bool RegisterProfile::FieldsValid() {
    account::RegistrationForm form{
        TextOf(Name),
        TextOf(Email),
        TextOf(EmailConfirm),
        TextOf(Password),
        TextOf(PasswordConfirm),
        AvatarSelection.get() ? AvatarSelection.get()->selectedFilename : std::string()};
    const auto problem = account::CheckRegistration(form);
    // The trimmed name and address go back into their fields, also when a later check fails.
    SetField(Name, form.name);
    // When the name itself is at fault, the address field is left just as the player typed it.
    if (!problem || !account::NameProblem(form.name)) SetField(Email, form.email);
    // The form's password copies are wiped before the result is looked at, so the failing path
    // does not skip it.
    WipeSecret(form.password);
    WipeSecret(form.passwordConfirm);
    if (problem) {
        ShowError(i18n::GetByProperty(*problem));
        return false;
    }
    return true;
}

void RegisterProfile::RegisterClicked() {
    PlayClickSound();
    if (!FieldsValid()) return;
    std::shared_ptr<eng::CredentialStore> store;
    // The world keeps ownership of the store: the empty deleter lets the routine take a shared_ptr
    // without ever deleting it. The pointer therefore does not prolong the store's life, and it
    // stays null when the world has none.
    if (auto* s = world().TryGet<eng::CredentialStore>())
        store = std::shared_ptr<eng::CredentialStore>(s, [](eng::CredentialStore*) {});
    // Disabled only after the fields passed, so a rejected form can be corrected and sent again.
    // RegistrationCompleted enables it once more, which keeps a second click from starting a
    // second registration meanwhile.
    Interactable(RegisterButton, false);
    auto self = gameObject().GetRef<RegisterProfile>();
    // The address and password reach the secret service only once the account exists.
    StartRoutine(QuarnellGamesService::GetInstance(world()).RegisterAndRemember(
        account::Trim(TextOf(Name)), TextOf(Email), TextOf(Password),
        AvatarSelection.get() ? AvatarSelection.get()->selectedFilename : std::string("grusk"),
        store, [self](const online::RegistrationResult* r) {
            if (RegisterProfile* p = self.get()) p->RegistrationCompleted(r);
        }));
}

void RegisterProfile::RegistrationCompleted(const online::RegistrationResult* result) {
    // Comes before the early return below, so the button works again even when there is no outcome
    // to show.
    Interactable(RegisterButton, true);
    const auto outcome = account::RegistrationOutcome(result);
    if (!outcome) return;
    ShowOutcome(*outcome);
    // Only a closing outcome empties the password fields; after any other the player can correct
    // the form without typing everything again.
    if (outcome->close) {
        SetField(Password, "");
        SetField(PasswordConfirm, "");
        HideScreen(*this);
    }
}

// --- profile --------------------------------------------------------------------------------

void EditProfile::ShowError(const std::string& error) {
    MessageBox::ShowText(i18n::GetByProperty("error"), error);
}

// Fills the screen from the signed-in user each time it is enabled, which also discards unsaved
// edits to the name. Without a user the fields stay as they are.
void EditProfile::OnEnable() {
    if (auto* t = LinkTitle.get()) t->text = i18n::GetByProperty("steam_link_title");
    avatarStorage = SocialControls::GetAvatarStorageObject(world());
    const auto* user = QuarnellGamesService::GetInstance(world()).myself();
    if (user) {
        if (auto* e = Email.get())
            e->text = account::AccountLabel(FilterEmail(user->email), user->id);
        SetField(Name, user->name);
        if (auto* picker = SelectionPanel.get())
            picker->SetCurrentSelection(user->avatar.project, user->avatar.filename);
        if (avatarStorage) {
            // The callback gets its own copy of the image handle and does not touch the screen, so
            // a picture that arrives late is dropped if the image is gone.
            auto avatar = Avatar;
            avatarStorage->GetAvatar(user->avatar.project, user->avatar.filename,
                                     [avatar](std::shared_ptr<eng::Sprite> s) {
                                         if (auto* image = avatar.get()) image->sprite = s;
                                     });
        }
    }
    // The linking panel starts closed on every opening, whatever state it was left in.
    ShowObject(LinkContainer, false);
}

// Checked each frame, so losing the sign-in closes the screen at once. The loading cover is taken
// down first because no later frame of a hidden screen would do it.
void EditProfile::Update() {
    if (!QuarnellGamesService::GetInstance(world()).Authenticated()) {
        ShowObject(GlobalLoading, false);
        HideScreen(*this);
        return;
    }
    const ProfilePictureSelection* picker = SelectionPanel.get();
    if (picker && picker->currentlySelected.get())
        if (auto* image = Avatar.get()) image->sprite = picker->selectedImage;
}

void EditProfile::Save() {
    const std::string name = account::Trim(TextOf(Name));
    if (!RegisterProfile::IsNameValid(name, [](const std::string& m) { ShowError(m); })) return;
    const ProfilePictureSelection* picker = SelectionPanel.get();
    // Without a chosen picture nothing is sent, and no message is shown.
    if (!picker || picker->selectedFilename.empty()) return;
    // ProfileUpdated receives only a result code, so the values sent are kept here for it to copy
    // into the local user.
    savedName_ = name;
    savedProject_ = picker->selectedProject;
    savedFile_ = picker->selectedFilename;
    auto self = gameObject().GetRef<EditProfile>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).UpdateProfile(
        name, savedProject_, savedFile_, [self](int result) {
            if (EditProfile* p = self.get()) p->ProfileUpdated(result);
        }));
}

// Zero means success. The local user is changed only then, so a refused update leaves the old name
// and picture in place; the screen closes either way.
void EditProfile::ProfileUpdated(int result) {
    if (result != 0) {
        ShowError(i18n::GetByProperty("something_wrong"));
    } else if (auto* user = QuarnellGamesService::GetInstance(world()).mutableMyself()) {
        // The values sent, not what the fields hold by now.
        user->name = savedName_;
        user->avatar.project = savedProject_;
        user->avatar.filename = savedFile_;
    }
    HideScreen(*this);
}

void EditProfile::LinkAccounts() {
    const std::string email = TextOf(LinkAccountName);
    std::string password = TextOf(LinkAccountPassword);
    if (auto problem = account::CheckLink(email, password)) {
        ShowError(i18n::GetByProperty(*problem));
        return;
    }
    // The cover and the disabled button stay until one of the two callbacks runs; LinkFailureCB
    // undoes both so that the player can try again.
    ShowObject(GlobalLoading, true);
    Interactable(LinkButton, false);
    auto self = gameObject().GetRef<EditProfile>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).LinkSteamAccount(
        email, password,
        [self](int id) {
            if (EditProfile* p = self.get()) p->LinkSuccessCB(id);
        },
        [self](int reason) {
            if (EditProfile* p = self.get()) p->LinkFailureCB(reason);
        }));
    // Has to follow the call above, which still needs the password. With the field emptied too,
    // another try after a failure means typing it again, while the account name stays.
    WipeSecret(password);
    SetField(LinkAccountPassword, "");
}

void EditProfile::LinkSuccessCB(int) {
    // Sets the flag on the shared service, so the link is known beyond this screen. The id passed
    // in is not used.
    QuarnellGamesService::GetInstance(world()).SteamAccountLinked = true;
    MessageBox::ShowText(i18n::GetByProperty("accounts_linked_header"),
                         i18n::GetByProperty("accounts_linked"));
    ShowObject(LinkContainer, false);
    ShowObject(GlobalLoading, false);
    HideScreen(*this);
}

// The linking panel is left open, unlike after a success.
void EditProfile::LinkFailureCB(int reason) {
    ShowOutcome(account::LinkFailureOutcome(reason));
    Interactable(LinkButton, true);
    ShowObject(GlobalLoading, false);
}

// Deletes nothing itself: it prepares a mail to support that names the game version, the filtered
// address and the user id, and the player has to send it. A set openLink takes the link in place
// of the mail helper.
void EditProfile::DeleteAccount() {
    const auto* user = QuarnellGamesService::GetInstance(world()).myself();
    if (!user) return;
    const std::string address = SupportAddress(world());
    const std::string link =
        account::DeletionMailLink(address, GRUSK_VERSION, FilterEmail(user->email), user->id);
    if (openLink)
        openLink(link);
    else
        SendMailOrSayWhere(world(), link, address);
}

// --- password -------------------------------------------------------------------------------

void PasswordChange::ShowError(const std::string& message) {
    MessageBox::ShowText(i18n::GetByProperty("error"), message);
}

// Checks the typed old password against the one held for the user before anything is sent. The new
// one is also kept in pending_, because the callback reports only a result code and the field may
// have changed by then.
void PasswordChange::ChangePasswordClicked() {
    const auto* user = QuarnellGamesService::GetInstance(world()).myself();
    const std::string held = user ? user->password : std::string();
    std::string next = TextOf(NewPassword);
    if (auto problem = account::CheckPasswordChange(TextOf(OldPassword), held, next,
                                                    TextOf(NewPasswordConfirm))) {
        WipeSecret(next);
        ShowError(i18n::GetByProperty(*problem));
        return;
    }
    // Clears what an earlier request may have left before the new value replaces it. The copy on
    // the next line must come before `next` is moved into the call.
    WipeSecret(pending_);
    pending_ = next;
    auto self = gameObject().GetRef<PasswordChange>();
    StartRoutine(QuarnellGamesService::GetInstance(world()).ChangePassword(
        std::move(next), [self](int result) {
            if (PasswordChange* p = self.get()) p->PasswordChangedCallback(result);
        }));
}

void PasswordChange::PasswordChangedCallback(int result) {
    if (result == 0) {
        // Only a password the service accepted reaches the secret service.
        if (auto* store = world().TryGet<eng::CredentialStore>())
            if (!store->Write("PASSWORD", pending_))
                eng::Log::Info("The new password cannot be stored; it serves this session only");
        SetField(OldPassword, "");
        SetField(NewPassword, "");
        SetField(NewPasswordConfirm, "");
        HideScreen(*this);
    }
    // Runs after success and failure alike, and only after the write above, which still needs the
    // value. On failure the fields keep their text and the screen stays open.
    WipeSecret(pending_);
}

// --- shared pieces --------------------------------------------------------------------------

void ButtonDisablerWhenLoggedOut::Update() {
    // Set anew each frame, so the button follows both sign-in and sign-out without listening for
    // either.
    Interactable(button, QuarnellGamesService::GetInstance(world()).Authenticated());
}

void OpenHyperlink::Awake() {
    // A label assigned beforehand wins; otherwise the text on the same object is used.
    if (!label.get()) label = gameObject().GetRef<eng::Text>();
}

// Returns the quoted target of the first link in the text, or an empty string when there is no
// link or its closing quote is missing. The opening is 7 characters long, so one found at index 4
// has its target start at 11.
std::string OpenHyperlink::LinkIn(std::string_view text) {
    const std::string_view open = "<link=\"";
    const size_t at = text.find(open);
    if (at == std::string_view::npos) return {};
    const size_t start = at + open.size();
    const size_t end = text.find('"', start);
    if (end == std::string_view::npos) return {};
    return std::string(text.substr(start, end - start));
}

// The position of the click is not used: a click anywhere on the label opens its first link, even
// if the text holds several.
void OpenHyperlink::OnPointerClick(eng::PointerEventData&) {
    const eng::Text* t = label.get();
    const std::string link = t ? LinkIn(t->text) : std::string();
    // Only web and mail links open; anything else in a label stays text.
    if (link.empty() || !eng::IsOpenableUrl(link)) return;
    if (openLink)
        openLink(link);
    else
        OpenLink(world(), link);
}

}  // namespace grusk
