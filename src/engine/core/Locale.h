// The languages the user prefers, as the operating system tells them.
#pragma once

#include <string>
#include <vector>

namespace eng {

/// The user's preferred locales, most preferred first, each a language code with the
/// country after a hyphen when one is known ("de-DE", "pt-BR", "fr"); empty when the
/// system names none.
std::vector<std::string> PreferredLocales();

}  // namespace eng
