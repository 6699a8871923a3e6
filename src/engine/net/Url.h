// Web addresses: percent-escaping of texts for forms and links, and handing a link to the
// operating system. Only http, https and mailto links are ever opened: a link built from
// outside data must not start a program or open a local file.
#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Percent-escapes every byte except letters, digits and "-._~" (RFC 3986 unreserved).
std::string UrlEscape(std::string_view text);

/// The scheme of `url` in lower case ("https"), or empty when it has none.
std::string UrlScheme(std::string_view url);

/// True for an http or https address with a host ("https://..."), or a "mailto:" link,
/// free of control characters and spaces.
bool IsOpenableUrl(std::string_view url);

/// Opens the link with the system's browser or mail program. Refuses (false, log line)
/// anything IsOpenableUrl rejects, and a link of a scheme the desktop has no program for.
bool OpenUrl(std::string_view url);

/// Whether the desktop names a program for links of `scheme` ("mailto", "http", "https";
/// false for any other). The system's opener takes a link and reports nothing back when no
/// program takes it, so the question is asked before.
bool HasProgramFor(std::string_view scheme);

/// Opens a folder of this machine ("file:///..." made by the caller, never from outside
/// input) with the desktop's file manager. False (and a log line) when the link is not a
/// plain file link or the desktop names no program for folders.
bool OpenLocalFolder(std::string_view fileUrl);

}  // namespace eng
