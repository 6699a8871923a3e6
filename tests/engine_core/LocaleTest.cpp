// The preferred locales come from the system's language settings, most preferred first,
// as the language codes the localisation matches against.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Locale.h"

namespace {

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferredLocales, LanguageWithCountryFirstThenTheFurtherLanguages) {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "pt_BR.UTF-8"), language("LANGUAGE", "fr:de_AT");
    EXPECT_EQ(eng::PreferredLocales(), (std::vector<std::string>{"pt-BR", "fr", "de-AT"}));
}

TEST(PreferredLocales, NoneWhenTheSystemNamesNone) {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr), language("LANGUAGE", nullptr);
    EXPECT_TRUE(eng::PreferredLocales().empty());
}

}  // namespace
