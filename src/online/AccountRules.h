// The account screens' rules as plain functions, so each can be checked without a screen:
// the name and e-mail rules, the registration form's checks, the password change's checks,
// what each reply of the service shows, the account code and the account-deletion mail.
// Every text is a translation field's name; the screens look them up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/ServiceReplies.h"

namespace grusk::account {

/// Names of 3 to 50 UTF-16 units pass; otherwise the field that says why
/// (`register_no_name`, `register_name_too_short`, `register_name_too_long`).
std::optional<std::string_view> NameProblem(std::string_view name);
/// The length of a UTF-8 text in UTF-16 units (a broken sequence counts as one unit a byte).
std::size_t Utf16Length(std::string_view text);

/// A bare address and nothing else: a dot-atom name, "@", and a domain of at least two
/// labels of letters, digits and inner hyphens whose last is letters only. No display
/// name, angle brackets, quotes, comments, blanks or control characters; at most 64
/// characters before the "@" and 254 in all.
bool IsValidEmail(std::string_view address);

/// White space trimmed at both ends.
std::string Trim(std::string_view text);

/// What the registration form holds when it is sent.
struct RegistrationForm {
    std::string name, email, emailConfirm, password, passwordConfirm;
    /// The avatar picker's selected file.
    std::string avatarFile;
};
/// The form's checks in order; the first failure's field, or none. Trims the name and the
/// e-mail address in place (the form writes them back); the passwords are taken as typed.
std::optional<std::string_view> CheckRegistration(RegistrationForm& form);

/// The password change's checks in order (`wrong_password`, `register_passwords_dont_match`,
/// `register_password_too_short`); the first failure's field, or none.
std::optional<std::string_view> CheckPasswordChange(std::string_view oldPassword,
                                                    std::string_view heldPassword,
                                                    std::string_view newPassword,
                                                    std::string_view newPasswordConfirm);

/// The steam link's checks: the e-mail rule on the address as typed, a password given.
std::optional<std::string_view> CheckLink(std::string_view email, std::string_view password);

/// A message box of a reply: its title and text fields, and what follows the text.
struct Outcome {
    std::string_view titleField, textField;
    std::string suffix;
    /// The form is done and closes.
    bool close = false;
};
/// The registration's reply (none: no reply or an unreadable one). A result the table
/// does not list shows nothing.
std::optional<Outcome> RegistrationOutcome(const online::RegistrationResult* reply);
/// A failed link's message, by reason.
Outcome LinkFailureOutcome(int reason);

/// The account code: the two numbers (marker, user id) in the code's alphabet.
std::string AccountCode(int userId);
/// "<e-mail> [<account code>]", as the profile shows the account.
std::string AccountLabel(std::string_view email, int userId);

/// The account-deletion mail as a mailto link; every part (address, subject, body) is
/// percent-escaped as data, so an address holding "&" or "?" stays text.
std::string DeletionMailLink(std::string_view supportAddress, std::string_view version,
                             std::string_view email, int userId);

}  // namespace grusk::account
