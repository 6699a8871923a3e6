// The account screens the main menu opens: the registration form, the profile screen (name,
// avatar, the account's address and code, the steam link, the account-deletion mail) and the
// password change; and the small pieces the online features share: a button usable only
// while signed in and a label whose link opens with the operating system. The checks are the
// rules of online/AccountRules.h; every failure shows in a message box titled `error`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandler.h"
#include "online/ServiceReplies.h"

namespace eng {
class Button;
class InputField;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class AvatarStorage;
class ProfilePictureSelection;

/// Hides the screen: the object that is shown and hidden as the screen (its dialog layer).
void HideScreen(eng::Component& screen);

class RegisterProfile final : public eng::Component {
  public:
    using ErrorCallback = std::function<void(const std::string& message)>;

    eng::Ref<eng::InputField> Name, Email, EmailConfirm, Password, PasswordConfirm;
    eng::Ref<eng::Button> RegisterButton;
    eng::ObjectRef AvatarSelectionPanel;
    eng::Ref<ProfilePictureSelection> AvatarSelection;
    eng::Ref<eng::UiImage> SelectedImage;

    void Update() override;
    void RegisterClicked();
    void StartAvatarSelection();
    void PlayClickSound();
    bool FieldsValid();
    void RegistrationCompleted(const online::RegistrationResult* result);
    static bool IsNameValid(std::string_view name, const ErrorCallback& cb);
    static bool IsValidEmail(std::string_view email);
    static void ShowError(const std::string& error);
    static void ShowError(const std::string& title, const std::string& error);
    static void ShowMessage(const std::string& title, const std::string& msg);
};

class EditProfile final : public eng::Component {
  public:
    eng::Ref<eng::InputField> Name;
    eng::Ref<eng::Text> Email;
    eng::Ref<eng::UiImage> Avatar;
    eng::Ref<ProfilePictureSelection> SelectionPanel;
    eng::Ref<eng::Button> LinkButton;
    eng::ObjectRef LinkContainer;
    eng::Ref<eng::InputField> LinkAccountName, LinkAccountPassword;
    eng::ObjectRef GlobalLoading;
    eng::Ref<eng::Text> LinkTitle;
    AvatarStorage* avatarStorage = nullptr;
    /// Hands the deletion mail to the operating system (tests catch it).
    std::function<void(const std::string& link)> openLink;

    void OnEnable() override;
    void Update() override;
    void Save();
    void ProfileUpdated(int result);
    void LinkAccounts();
    void LinkSuccessCB(int newUserId);
    void LinkFailureCB(int reason);
    void DeleteAccount();
    static std::string FilterEmail(const std::string& mail) { return mail; }
    static void ShowError(const std::string& error);

  private:
    std::string savedName_;
    int savedProject_ = 3;
    std::string savedFile_;
};

class PasswordChange final : public eng::Component {
  public:
    eng::Ref<eng::InputField> OldPassword, NewPassword, NewPasswordConfirm;

    void ChangePasswordClicked();
    void PasswordChangedCallback(int result);
    static void ShowError(const std::string& message);

  private:
    /// The new password while the service is asked; wiped once it answered.
    std::string pending_;
};

class ButtonDisablerWhenLoggedOut final : public eng::Component {
  public:
    eng::Ref<eng::Button> button;
    void Update() override;
};

/// A label with one link, written `<link="https://...">words</link>` in its text: a click
/// on the label opens the link with the operating system; a label without one opens nothing.
class OpenHyperlink final : public eng::Component, public eng::EventHandler {
  public:
    eng::Ref<eng::Text> label;
    std::function<void(const std::string& link)> openLink;

    void Awake() override;
    uint32_t handledEvents() const override { return eng::ui_event::PointerClick; }
    void OnPointerClick(eng::PointerEventData& e) override;
    /// The link id in a rich text, or empty.
    static std::string LinkIn(std::string_view text);
};

}  // namespace grusk
