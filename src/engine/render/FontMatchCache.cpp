/*
 * Keeps fontconfig's answers, from family, language and cut to a file and face index, in a text
 * file that a later start can use instead of asking again. Its first line carries a stamp hashed
 * from fontconfig's version and the state of its configuration, caches and font folders. Load
 * accepts the file only if that stamp equals the current one and each line has the form Serialise
 * writes; otherwise the answers start empty and fontconfig is asked again. Load must come first,
 * since Remember and Save do nothing without a file path.
 */
#include "engine/render/FontMatchCache.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Fnv1a.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Parse compares this text byte for byte, so changing it makes files written before unreadable,
// and they are built anew.
constexpr std::string_view kMatchHeader = "grusk font matches 1 ";

// Text that can stand in one field of a line.
bool Plain(std::string_view text) {
    // The length is given because the set contains a NUL, where a bare literal would end. Tabs and
    // newlines would break the line format.
    return !text.empty() && text.find_first_of(std::string_view("\t\n\r\0", 4)) == text.npos;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

// Gives for example "DejaVu Sans|en|bold", or "DejaVu Sans||regular" without a language.
std::string FontMatchCache::Key(std::string_view family, std::string_view lang, bool bold) {
    std::string key(family);
    key += '|';
    key += lang;
    key += bold ? "|bold" : "|regular";
    return key;
}

// It is all or nothing: one bad line refuses the whole file.
std::optional<FontMatchCache::Answers> FontMatchCache::Parse(std::string_view text,
                                                             uint64_t stamp) {
    if (text.size() > kMaxBytes || !text.starts_with(kMatchHeader)) return std::nullopt;
    text.remove_prefix(kMatchHeader.size());
    const size_t headEnd = text.find('\n');
    if (headEnd == text.npos) return std::nullopt;
    const std::string_view stampText = text.substr(0, headEnd);
    // Written one way only (16 lower-case digits), so what is read writes back the same.
    if (stampText.size() != 16 || stampText.find_first_not_of("0123456789abcdef") != stampText.npos)
        return std::nullopt;
    uint64_t read = 0;
    // After the check above there are exactly 16 hexadecimal digits, which fit 64 bits, so the
    // conversion cannot fail.
    std::from_chars(stampText.data(), stampText.data() + stampText.size(), read, 16);
    if (read != stamp) return std::nullopt;
    text.remove_prefix(headEnd + 1);
    Answers answers;
    while (!text.empty()) {
        const size_t lineEnd = text.find('\n');
        if (lineEnd == text.npos) return std::nullopt;  // every line ends with its newline
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        // The first two tabs split the line into key, index and file; a third would stay in the
        // file name, where Plain refuses it.
        const size_t a = line.find('\t');
        const size_t b = a == line.npos ? line.npos : line.find('\t', a + 1);
        if (b == line.npos) return std::nullopt;
        const std::string_view key = line.substr(0, a), indexText = line.substr(a + 1, b - a - 1),
                               file = line.substr(b + 1);
        // Five digits cannot overflow an int, and "07" is refused because 7 has one spelling. The
        // check below then lets 65535 through and stops 65536.
        if (indexText.empty() || indexText.size() > 5 ||
            indexText.find_first_not_of("0123456789") != indexText.npos ||
            (indexText.size() > 1 && indexText[0] == '0'))
            return std::nullopt;
        int index = 0;
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (index > 0xffff) return std::nullopt;
        if (!Plain(key) || !Plain(file) || file.front() != '/') return std::nullopt;
        // Lines are written in key order; anything else is not a file of ours.
        if (answers.size() == kMaxAnswers ||
            (!answers.empty() && key <= std::string_view(answers.rbegin()->first)))
            return std::nullopt;
        answers.emplace(std::string(key), Answer{std::string(file), index});
    }
    return answers;
}

// Leaves out answers that Parse would refuse, since a single one would cost the whole file at the
// next start. Both limits, on count and on bytes, are the ones Parse applies.
std::string FontMatchCache::Serialise(const Answers& answers, uint64_t stamp) {
    char head[32];
    std::snprintf(head, sizeof head, "%016llx\n", static_cast<unsigned long long>(stamp));
    std::string out(kMatchHeader);
    out += head;
    size_t count = 0;
    for (const auto& [key, answer] : answers) {
        if (!Plain(key) || !Plain(answer.file) || answer.file.front() != '/' || answer.index < 0 ||
            answer.index > 0xffff || count == kMaxAnswers)
            continue;
        std::string line = key + '\t' + std::to_string(answer.index) + '\t' + answer.file + '\n';
        if (out.size() + line.size() > kMaxBytes) break;
        out += line;
        ++count;
    }
    return out;
}

uint64_t FontMatchCache::CurrentStamp() {
    const std::string home = Env("HOME");
    // An unset or empty XDG variable falls back to its standard folder under the home folder.
    const std::string config =
        Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
    const std::string cache =
        Env("XDG_CACHE_HOME").empty() ? home + "/.cache" : Env("XDG_CACHE_HOME");
    const std::string data =
        Env("XDG_DATA_HOME").empty() ? home + "/.local/share" : Env("XDG_DATA_HOME");
    // fontconfig's configuration, its caches (rewritten whenever a font is installed or
    // removed) and the folders fonts are installed to.
    const std::vector<std::string> places = {"/etc/fonts",
                                             "/etc/fonts/fonts.conf",
                                             "/etc/fonts/conf.d",
                                             "/var/cache/fontconfig",
                                             "/usr/share/fonts",
                                             "/usr/local/share/fonts",
                                             config + "/fontconfig",
                                             config + "/fontconfig/fonts.conf",
                                             home + "/.fonts.conf",
                                             cache + "/fontconfig",
                                             data + "/fonts",
                                             home + "/.fonts",
                                             Env("FONTCONFIG_FILE"),
                                             Env("FONTCONFIG_PATH"),
                                             Env("FONTCONFIG_SYSROOT")};
    uint64_t h = kFnv1aBasis;
    const int version = FcGetVersion();
    h = Fnv1a(&version, sizeof version, h);
    for (const std::string& place : places) {
        // The extra byte is the string's closing NUL, which marks where one path ends: "ab", "c"
        // and "a", "bc" hash differently. An unset variable still adds its NUL.
        h = Fnv1a(place.data(), place.size() + 1, h);
        if (place.empty()) continue;
        std::error_code ec;
        const auto status = fs::status(place, ec);
        // The type is hashed for a missing place too, so the stamp changes when the place appears;
        // its time and size count as 0 until then.
        int64_t facts[3] = {static_cast<int64_t>(status.type()), 0, 0};
        if (!ec && fs::exists(status)) {
            facts[1] = fs::last_write_time(place, ec).time_since_epoch().count();
            if (fs::is_regular_file(status))
                facts[2] = static_cast<int64_t>(fs::file_size(place, ec));
        }
        h = Fnv1a(facts, sizeof facts, h);
    }
    return h;
}

void FontMatchCache::Load(const fs::path& file) {
    // Set even if nothing can be read, so that Save can write a first file there.
    file_ = file;
    answers_.clear();
    changed_ = false;
    if (file.empty()) return;
    std::error_code ec;
    // The size is asked before ec is tested, so a missing file ends here as well.
    if (fs::file_size(file, ec) > kMaxBytes || ec) return;
    const auto text = FileSystem::ReadText(file);
    if (!text) return;
    if (auto answers = Parse(*text, CurrentStamp())) answers_ = std::move(*answers);
}

const FontMatchCache::Answer* FontMatchCache::Find(const std::string& key) const {
    auto it = answers_.find(key);
    return it == answers_.end() ? nullptr : &it->second;
}

void FontMatchCache::Remember(const std::string& key, Answer answer) {
    if (file_.empty() || !Plain(key) || !Plain(answer.file)) return;
    // A new key starts with an empty file name, which Plain has ruled out for the answer, so a new
    // answer always counts as a change.
    auto& slot = answers_[key];
    if (slot == answer) return;
    slot = std::move(answer);
    changed_ = true;
}

void FontMatchCache::Save() {
    if (!changed_ || file_.empty()) return;
    // The stamp of now: fontconfig, started by this run, may have just refreshed its caches.
    const std::string text = Serialise(answers_, CurrentStamp());
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    // The text is written beside the target and then renamed over it, so a reader finds either the
    // old file or the new one. Process id and counter keep two writers from sharing a temporary
    // file.
    const fs::path tmp = file_.string() + "." + std::to_string(::getpid()) + "." +
                         std::to_string(counter++) + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        // On this way out changed_ stays set, so a later Save tries again.
        if (!o) {
            o.close();
            fs::remove(tmp, ec);
            return;  // only costs asking fontconfig again next time
        }
    }
    fs::rename(tmp, file_, ec);
    if (ec) fs::remove(tmp, ec);
    changed_ = false;
}

}  // namespace eng
