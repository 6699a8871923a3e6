/*
 * Builds mailto links from text the caller supplies. CrashReportLink and FeedbackLink only compose
 * a subject and body; both end in MailtoLink, which escapes the parts and tries three forms in
 * turn: with the save, without it, and with the body cut.
 */
#include "screens/frontdoor/PreparedMail.h"

#include "core/Utilities.h"

namespace grusk {
namespace {

/// `text` cut to at most `bytes` bytes, never inside a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[end] is the first byte to be dropped. If it continues a sequence, the cut steps back to
    // the lead byte so that the whole character goes: "aé", 3 bytes, cut to 2 gives "a".
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string SavegameForMail(std::string_view saveText) {
    return Utilities::SpliceText(Utilities::Base64Encode(saveText), 60);
}

std::string MailtoLink(std::string_view recipient, std::string_view subject, std::string_view body,
                       const std::optional<std::string>& attachment, size_t maxLength) {
    // The recipient is a setting, but escaping it too keeps a stray "?" or "&" from
    // starting the query early.
    const std::string head = "mailto:" + Utilities::EscapeDataString(recipient) +
                             "?subject=" + Utilities::EscapeDataString(subject) + "&body=";
    std::string link = head + Utilities::EscapeDataString(body);
    if (attachment) {
        std::string withSave = link + Utilities::EscapeDataString("\n\nCurrent Savegame:\n\n" +
                                                                  SavegameForMail(*attachment));
        if (withSave.size() <= maxLength) return withSave;
    }
    if (link.size() <= maxLength) return link;
    // An escaped byte takes at most three characters.
    const size_t room = maxLength > head.size() ? (maxLength - head.size()) / 3 : 0;
    return head + Utilities::EscapeDataString(CutUtf8(body, room));
}

std::string CrashReportLink(std::string_view recipient, std::string_view version,
                            std::string_view message, std::string_view trace,
                            const std::optional<std::string>& saveText) {
    std::string body = "I was playing and did:\n<Please fill out if possible>\n\n\n";
    body += "Then the following error occured:\n";
    body += message;
    body += "\nTrace:\n";
    // The trace comes last, and a cut takes the end first, so the message above outlives it.
    body += trace;
    return MailtoLink(recipient, "Error - GruskVigrun - " + std::string(version), body, saveText);
}

std::string FeedbackLink(std::string_view recipient, std::string_view version,
                         const std::optional<std::string>& saveText) {
    return MailtoLink(recipient, "Feedback - GruskVigrun - " + std::string(version), "Hi!\n\n",
                      saveText);
}

}  // namespace grusk
