// A world with one i18n object whose resources come from the fixtures (other languages)
// and the game's own resources (schema and English), with preferences in memory, the log
// captured, and a count of every resource read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/i18n/i18n.h"

namespace grusk::testing {

inline std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(GRUSK_TEST_FIXTURES) / "shell_i18n";
}
inline std::filesystem::path ResourceRoot() {
    return GRUSK_RESOURCE_DIR;
}
inline std::filesystem::path SourceRoot() {
    return std::filesystem::path(GRUSK_TEST_FIXTURES).parent_path().parent_path() / "src";
}

using testing_log::LogCapture;

class I18nTestBed : public ::testing::Test {
  protected:
    /// Makes the i18n object; its creation selects the stored language (or the locale's).
    i18n& Make(std::string locale = "en-US") {
        I18nPlatform p;
        p.readResource = [this](const std::string& name) -> std::optional<std::string> {
            reads.push_back(name);
            if (auto it = resources.find(name); it != resources.end()) return it->second;
            if (auto fixture = ReadFile(FixtureRoot() / (name + ".json"))) return fixture;
            return ReadFile(ResourceRoot() / (name + ".json"));
        };
        p.getPreference = [this](const std::string& key, const std::string& fallback) {
            auto it = prefs.find(key);
            return it == prefs.end() ? fallback : it->second;
        };
        p.setPreference = [this](const std::string& key, const std::string& value) {
            prefs[key] = value;
        };
        p.flushPreferences = [this] { ++flushes; };
        p.systemLocale = [locale] { return locale; };
        p.assets.font = [](const std::string& name) -> FontAssetPtr {
            if (name.rfind("missing", 0) == 0) return nullptr;
            return std::make_shared<const FontAsset>(FontAsset{name});
        };
        p.assets.material = [](const std::string& name) {
            return std::make_shared<const FontMaterial>(FontMaterial{name});
        };
        p.shippedTexts = shipped;
        auto& obj = world.CreateObject("i18n");
        return obj.AddComponent<i18n>(std::move(p));
    }

    size_t ReadsOf(const std::string& name) const {
        return static_cast<size_t>(std::count(reads.begin(), reads.end(), name));
    }

    /// The schema and English texts as the start read them, handed to the i18n; may be null.
    std::shared_ptr<const ShippedTexts> shipped;
    /// Resources that take the place of the files (none: the resource is missing).
    std::map<std::string, std::optional<std::string>> resources;
    LogCapture log;
    eng::World world;
    std::map<std::string, std::string> prefs;
    std::vector<std::string> reads;
    int flushes = 0;
};

}  // namespace grusk::testing
