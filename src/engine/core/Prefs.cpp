#include "engine/core/Prefs.h"

#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

#include "engine/core/FileSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

Prefs::Prefs(const FileSystem& files) : Prefs(files.writeRoot() / "prefs.json") {}

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Prefs::~Prefs() {
    try {
        Save();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences not saved at shutdown: ") + e.what());
    }
}

template <class T>
const T* Prefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warn("Preference \"" + std::string(key) + "\": refused a value that is not finite");
        return;
    }
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Prefs::Save() {
    if (writeFailed_->exchange(false)) dirty_ = true;
    if (!dirty_) return true;
    json::Json doc = json::Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = json::FromFloat(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    FileSystem::MakeDirectories(file_.parent_path());
    FileSystem::WriteAtomicSoon(file_, json::Dump(doc, 2) + "\n",
                                [failed = writeFailed_](const IoResult& written) {
                                    if (written) return;
                                    Log::Once("prefs-save:" + written.error, LogLevel::Error,
                                              "Preferences not saved: " + written.error);
                                    *failed = true;
                                });
    // Written already unless in the background, where a failure shows at the next Save.
    if (!FileSystem::writesInBackground() && writeFailed_->exchange(false)) return false;
    dirty_ = false;
    return true;
}

void Prefs::Load() {
    values_.clear();
    dirty_ = false;
    if (!FileSystem::Exists(file_)) return;
    std::optional<std::string> text = FileSystem::ReadText(file_);
    if (!text) return SetAside("cannot be read");
    std::optional<json::Json> doc = json::Parse(*text);
    if (!doc || !doc->is_object()) return SetAside("not a JSON object");

    std::string dropped;
    for (const auto& [key, v] : doc->items()) {
        int i = 0;
        float f = 0;
        if (v.is_number_integer() && json::detail::Convert(v, i)) {
            values_.emplace(key, i);
        } else if (v.is_number_float() && json::detail::Convert(v, f) && std::isfinite(f)) {
            values_.emplace(key, f);
        } else if (v.is_string()) {
            values_.emplace(key, v.get<std::string>());
        } else {
            // Named in the log line, on one printable line whatever the file holds.
            std::string name = key.substr(0, 60);
            for (char& ch : name)
                if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
            dropped += (dropped.empty() ? "\"" : ", \"") + name + "\"";
        }
    }
    if (dropped.empty()) return;
    // The next write would lose those entries: the file as it was is kept beside the store,
    // and every entry that reads stays in it.
    auto aside = FileSystem::SetAside(file_, "damaged", true);
    Log::Warn("Preferences: entries that are no int, float or string are not read (" +
              dropped.substr(0, 200) + "); " +
              (aside ? "the file as it was is kept as " + aside->filename().string()
                     : std::string("the file could not be kept aside")));
    dirty_ = true;  // written without them, so the copy is made once
}

void Prefs::SetAside(const std::string& why) {
    // A folder or a file this user may not read is kept aside like a damaged one, so the
    // store written later does not meet it in its way.
    auto aside = FileSystem::SetAside(file_, "damaged");
    if (!aside) {
        Log::Error("Preference store " + file_.filename().string() + " " + why +
                   " and cannot be moved aside; starting empty");
        // An empty store written later replaces it; the damaged content is lost either way.
        return;
    }
    Log::Warn("Preference store " + file_.filename().string() + " " + why + "; kept as " +
              aside->filename().string() + ", starting empty");
}

}  // namespace eng
