// The mails the game prepares for the player's mail program: the crash report and the
// feedback mail. Every part of the link is percent-escaped as data (an exception text can
// hold "&cc=" or a line break, and that must stay text, never become a header), and the
// link is kept short enough for every mail program: the saved Vigrun goes first when it
// does not fit, then the report's text is cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace grusk {

/// The longest link handed to the operating system.
inline constexpr size_t kMaxMailLink = 16000;

/// The saved Vigrun as the mails carry it: Base64 of its UTF-8 bytes, a line break after
/// every 60 characters.
std::string SavegameForMail(std::string_view saveText);

/// "mailto:" + recipient + "?subject=" + subject + "&body=" + body, each part escaped;
/// `attachment` (the saved Vigrun's text, when there is one) is appended to the body
/// under "Current Savegame:" while the link stays within `maxLength`.
std::string MailtoLink(std::string_view recipient, std::string_view subject, std::string_view body,
                       const std::optional<std::string>& attachment,
                       size_t maxLength = kMaxMailLink);

/// The crash report: what the player did (to fill in), the exception and its trace, and
/// the saved Vigrun when the game scene runs and one exists.
std::string CrashReportLink(std::string_view recipient, std::string_view version,
                            std::string_view message, std::string_view trace,
                            const std::optional<std::string>& saveText);

/// The feedback mail: a greeting, and the saved Vigrun when one exists.
std::string FeedbackLink(std::string_view recipient, std::string_view version,
                         const std::optional<std::string>& saveText);

}  // namespace grusk
