/*
 * Decides whether account input is acceptable and which texts a service reply leads to. The checks
 * return the translation field of the first failure, or nothing when the input passes, so their
 * order decides which message the player sees. Name and password lengths are measured by
 * Utf16Length, and addresses go through IsValidEmail for both registration and linking.
 * AccountCode feeds AccountLabel, which in turn goes into the body of the deletion mail.
 */
#include "online/AccountRules.h"

#include <cctype>

#include "core/Utilities.h"
#include "online/Hashids.h"
#include "online/QuarnellGamesService.h"

namespace grusk::account {
namespace {

// The deployment's values of the account code; the support side decodes with the same.
constexpr std::string_view kAccountCodeSalt = "GV";
constexpr std::int64_t kAccountCodeMarker = 4711;

// The dot is left out on purpose, since IsValidEmail checks its placement itself. The cast is
// needed because isalnum is undefined for negative char values.
bool IsAtext(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsDomainLabel(std::string_view label, bool last) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    // The last label is letters only, or an international one written as "xn--...".
    const bool letters = last && !label.starts_with("xn--");
    for (char c : label) {
        const auto u = static_cast<unsigned char>(c);
        if (letters ? !std::isalpha(u) : !(std::isalnum(u) || c == '-')) return false;
    }
    return !last || label.size() >= 2;
}

}  // namespace

// Reads the sequence length from the lead byte. A text of "a", a two-byte letter and a four-byte
// emoji has 7 bytes and gives 1 + 1 + 2 = 4 units.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        // The bounds test comes first, so the loop below never reads past the end when a sequence
        // is cut short.
        bool ok = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Steps on by a single byte, so a valid character after a broken one is still recognised.
        // A three-byte sequence cut after two bytes counts as 2 units.
        if (!ok) {
            ++units;
            ++i;
            continue;
        }
        units += len == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
        i += len;
    }
    return units;
}

// Does not trim: three blanks would pass here as a name of 3 units, so callers trim first, as
// CheckRegistration does.
std::optional<std::string_view> NameProblem(std::string_view name) {
    const std::size_t n = Utf16Length(name);
    if (n == 0) return "register_no_name";
    if (n < 3) return "register_name_too_short";
    if (n > 50) return "register_name_too_long";
    return std::nullopt;
}

bool IsValidEmail(std::string_view a) {
    if (a.empty() || a.size() > 254) return false;
    // Splitting at the last "@" leaves any earlier one in the name part, where IsAtext refuses it.
    // The index also equals the name's length, hence the comparison with 64.
    const std::size_t at = a.rfind('@');
    if (at == std::string_view::npos || at == 0 || at > 64) return false;
    const std::string_view local = a.substr(0, at), domain = a.substr(at + 1);
    // The name: atoms of the plain characters joined by single dots.
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    for (char c : local)
        if (c != '.' && !IsAtext(c)) return false;
    // The domain: dotted labels, at least two.
    std::size_t start = 0;
    int labels = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        const bool last = dot == std::string_view::npos;
        // Empty labels are refused here, which covers an empty domain, two dots in a row and a dot
        // at the end.
        if (!IsDomainLabel(domain.substr(start, last ? std::string_view::npos : dot - start), last))
            return false;
        ++labels;
        if (last) break;
        start = dot + 1;
    }
    // A single label such as "localhost" is valid in itself but not enough for a domain.
    return labels >= 2;
}

std::string Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Trimming goes step by step: if the name fails, the e-mail address has not been trimmed yet.
std::optional<std::string_view> CheckRegistration(RegistrationForm& f) {
    f.name = Trim(f.name);
    if (auto problem = NameProblem(f.name)) return problem;
    f.email = Trim(f.email);
    if (!IsValidEmail(f.email)) return "register_email_invalid";
    // The confirmation is trimmed only for the comparison and stays in the form as typed. Upper
    // and lower case count as different.
    if (f.email != Trim(f.emailConfirm)) return "register_emails_dont_match";
    if (Utf16Length(f.password) < 4) return "register_password_too_short";
    if (f.password != f.passwordConfirm) return "register_passwords_dont_match";
    if (f.avatarFile.empty()) return "register_no_profile_picture";
    return std::nullopt;
}

std::optional<std::string_view> CheckPasswordChange(std::string_view oldPassword,
                                                    std::string_view heldPassword,
                                                    std::string_view newPassword,
                                                    std::string_view newPasswordConfirm) {
    if (oldPassword != heldPassword) return "wrong_password";
    // Compared before the length, unlike in CheckRegistration, so "ab" against "abc" reports the
    // mismatch and not the short password.
    if (newPassword != newPasswordConfirm) return "register_passwords_dont_match";
    if (Utf16Length(newPassword) < 4) return "register_password_too_short";
    return std::nullopt;
}

// The address is not trimmed, so a blank at either end makes it invalid. For the password only an
// empty one is refused; the minimum of 4 units is not applied.
std::optional<std::string_view> CheckLink(std::string_view email, std::string_view password) {
    if (!IsValidEmail(email)) return "register_email_invalid";
    if (password.empty()) return "register_password_too_short";
    return std::nullopt;
}

// A null reply gives the network message, while an unlisted result gives no outcome at all, so
// callers must tell the two apart. Only success closes the form.
std::optional<Outcome> RegistrationOutcome(const online::RegistrationResult* reply) {
    if (!reply) return Outcome{"network_error", "please_try_again_later", {}, false};
    switch (reply->result) {
        case online::kSuccess:
            return Outcome{"account_created", "email_requires_confirmation", {}, true};
        case online::kAlreadyRegistered:
            return Outcome{"account_email_used", "account_use_other_email", {}, false};
        case online::kConfirmationMailFailed:
            return Outcome{"error", "account_couldnt_send_mail", {}, false};
        default:
            return std::nullopt;
    }
}

Outcome LinkFailureOutcome(int reason) {
    if (reason == online::kNotConfirmed) return {"error", "account_not_confirmed", {}, false};
    if (reason == online::kWrongCredentials) return {"error", "wrong_email_or_password", {}, false};
    // The leading blank separates the number from the translated text it follows.
    return {"error", "login_failed_reason", " " + std::to_string(reason), false};
}

std::string AccountCode(int userId) {
    // The order of the two numbers is part of the code: swapping them would give a different code
    // for the same user.
    return Hashids(std::string(kAccountCodeSalt), 0).Encode({kAccountCodeMarker, userId});
}

std::string AccountLabel(std::string_view email, int userId) {
    return std::string(email) + " [" + AccountCode(userId) + "]";
}

std::string DeletionMailLink(std::string_view supportAddress, std::string_view version,
                             std::string_view email, int userId) {
    const std::string subject = "Account Deletion - GruskVigrun - " + std::string(version);
    const std::string body =
        "Hi!\nI request the deletion of my account and all personal data connected with it. "
        "My account is: " +
        AccountLabel(email, userId) +
        "\n\nI understand that this action can't be revoked and I confirm my decision by "
        "writing the word DELETE in capital letters after this line: ";
    // Each part is escaped before joining, since escaping the finished link would also change the
    // "?", "&" and "=" that divide it.
    return "mailto:" + Utilities::EscapeDataString(supportAddress) +
           "?subject=" + Utilities::EscapeDataString(subject) +
           "&body=" + Utilities::EscapeDataString(body);
}

}  // namespace grusk::account
