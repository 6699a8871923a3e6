// Which font file fontconfig chose for each family, language and weight the game asked for,
// kept in the cache folder between starts: starting fontconfig (reading its configuration
// and the caches of every installed font) was a tenth of the first frame, for the same
// two or four answers each time. The answers hold while fontconfig's state does: the file
// carries a stamp of its configuration, caches and font folders (their change times), and a
// file with another stamp, a damaged one or one naming a font that is gone is ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FontMatchCache final {
  public:
    struct Answer {
        std::string file;
        int index = 0;
        bool operator==(const Answer&) const = default;
    };
    using Answers = std::map<std::string, Answer>;  // by Key()

    static constexpr size_t kMaxAnswers = 256;
    static constexpr size_t kMaxBytes = 64 * 1024;

    /// The answers of a file's text made under `stamp`; none when the text is damaged or
    /// was made under another stamp.
    static std::optional<Answers> Parse(std::string_view text, uint64_t stamp);
    /// The file's text for `answers` under `stamp`.
    static std::string Serialise(const Answers& answers, uint64_t stamp);
    /// The key of one question.
    static std::string Key(std::string_view family, std::string_view lang, bool bold);
    /// A stamp of what fontconfig's answers depend on, as this machine has it now.
    static uint64_t CurrentStamp();

    /// Reads `file` (nothing when it is missing, damaged or stale).
    void Load(const std::filesystem::path& file);
    const Answer* Find(const std::string& key) const;
    void Remember(const std::string& key, Answer answer);
    /// Writes the answers when one was added since Load.
    void Save();

  private:
    std::filesystem::path file_;
    uint64_t stamp_ = 0;
    Answers answers_;
    bool changed_ = false;
};

}  // namespace eng
