// Every language file the game ships next to English: it parses, names only fields of the
// schema with their kinds, fills what it gives (a list never empty, a plural record with the
// forms its language's rules read and no form they never read), keeps English's placeholders
// field by field, and draws every character from the fonts of its script. The recorded
// completeness of each file, which the language screen shows, matches the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "I18nTestBed.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "shell/i18n/Languages.h"

namespace grusk::testing {
namespace {

// Finds the translation files through the table of languages and holds each one against the
// schema, the English file, the fonts and the recorded percentages. ShippedFiles pairs a
// language's row with its path; the row then supplies the plural rules, the font language and the
// key in progress.json. Every test parses the schema and the files afresh, so none depends on
// another having run. Small helpers reduce texts to what is compared: their marks, their filled
// forms or their code points. SCOPED_TRACE adds the file name to each failure.
struct ShippedFile {
    LanguageRow row;
    std::filesystem::path path;
};

// A row whose file does not exist is skipped without a failure, so a language can be listed before
// it is translated, and a new file is tested as soon as it is there.
std::vector<ShippedFile> ShippedFiles() {
    std::vector<ShippedFile> out;
    for (const LanguageRow& row : LanguageRows()) {
        if (row.code == "en") continue;
        auto path = ResourceRoot() / "Languages" / ("lang_" + std::string(row.fileCode) + ".json");
        if (std::filesystem::exists(path)) out.push_back({row, path});
    }
    return out;
}

// Returns a value, so it cannot use ASSERT, which needs a void function. A failed parse is
// recorded and null returned, and every caller has to assert on the result before using it.
std::shared_ptr<const TranslationSchema> Schema() {
    std::string error;
    auto schema = TranslationSchema::Parse(
        ReadFile(ResourceRoot() / "Languages" / "schema.json").value_or(""), error);
    EXPECT_TRUE(schema) << error;
    return schema;
}

std::shared_ptr<const Translation> Load(const std::shared_ptr<const TranslationSchema>& schema,
                                        const std::filesystem::path& file,
                                        std::vector<std::string>& problems) {
    return Translation::Parse(schema, ReadFile(file).value_or(""), file.filename().string(),
                              problems);
}

// The placeholders a caller fills or the number goes into, and the rich-text tags.
std::multiset<std::string> Marks(const std::string& text) {
    // A multiset counts repeats but ignores order: "<b>%1</b> %1" gives two "%1", one "<b>" and
    // one "</b>". A translation may therefore move marks around, but not drop or double one.
    static const std::regex mark("%[0-9nv]|<[^>]*>");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

// Takes its argument by value, so the caller's set stays whole, and erasing by key removes every
// "%n" at once. Plural forms may leave the number out or repeat it, as in "a single turn".
std::multiset<std::string> WithoutNumber(std::multiset<std::string> marks) {
    marks.erase("%n");
    return marks;
}

// A file must fill every needed form and may fill no form outside allowed. A form that is only
// allowed, such as zero in PluralRussian, has a fallback in the rules.
struct FormsOfRules {
    std::set<std::string> needed, allowed;
};

// What each family of plural rules reads; "other" is every rule's last resort.
const std::map<std::string_view, FormsOfRules>& Forms() {
    // A family must have an entry here before a language using it can ship: the schema test stops
    // at a rules name it does not find.
    static const std::map<std::string_view, FormsOfRules> forms{
        {"PluralDefault", {{"other"}, {"zero", "one", "other"}}},
        {"PluralFrench", {{"one", "other"}, {"one", "other"}}},
        {"PluralHungarian", {{"other"}, {"one", "other"}}},
        {"PluralCzech", {{"one", "few", "other"}, {"zero", "one", "few", "other"}}},
        {"PluralPolish", {{"one", "few", "many", "other"}, {"one", "few", "many", "other"}}},
        {"PluralRussian",
         {{"one", "few", "many", "other"}, {"zero", "one", "few", "many", "other"}}},
        {"PluralJapanese", {{"other"}, {"other"}}},
        {"PluralChinese", {{"other"}, {"other"}}},
    };
    return forms;
}

// Leaves out empty forms, so an empty string counts as not given. The map points into p, which has
// to outlive it.
std::map<std::string, const std::string*> FormsOf(const Plurals& p) {
    std::map<std::string, const std::string*> out;
    // Only the first entry spells out std::pair; the list's type is deduced from it, and the
    // others are converted to match.
    for (auto [name, text] : {std::pair{"zero", &p.zero},
                              {"one", &p.one},
                              {"two", &p.two},
                              {"few", &p.few},
                              {"many", &p.many},
                              {"other", &p.other}})
        if (!text->empty()) out[name] = text;
    return out;
}

// Text of a translation value, with every form and entry, for the glyph check.
void CollectTexts(const Translation::Value& v, std::vector<const std::string*>& out) {
    // The value holds one kind at a time, so at most one of these three branches adds anything.
    // The collected pointers refer into the value and last only as long as its translation.
    if (const auto* s = std::get_if<std::string>(&v)) out.push_back(s);
    if (const auto* p = std::get_if<Plurals>(&v))
        for (auto [name, text] : FormsOf(*p)) out.push_back(text);
    if (const auto* l = std::get_if<std::vector<std::string>>(&v))
        for (const auto& s : *l) out.push_back(&s);
}

// Expects well-formed UTF-8. The lead byte gives the length n, and each following byte adds six
// bits. For E2 82 AC, n is 3 and the mask 0x0F leaves 2; then 2 becomes 0x82 and finally 0x20AC. A
// sequence cut off by the end of the text ends the loop without reading past it.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        // Where plain char is signed, bytes from 0x80 up are negative and would all pass for
        // single-byte characters without this cast.
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

TEST(ShippedLanguages, EachFileFitsTheSchemaAndItsLanguagesRules) {
    auto schema = Schema();
    ASSERT_TRUE(schema);
    std::vector<std::string> problems;
    auto en = Load(schema, ResourceRoot() / "Languages" / "lang_en.json", problems);
    ASSERT_TRUE(en);
    for (const ShippedFile& file : ShippedFiles()) {
        SCOPED_TRACE(file.path.filename().string());
        // The list is shared with the English load and the previous files, whose problems must not
        // count against this one.
        problems.clear();
        auto t = Load(schema, file.path, problems);
        ASSERT_TRUE(t) << "not a JSON object";
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(t->unknownKeys().empty()) << "not in the schema: " << t->unknownKeys().front();
        const auto rules = Forms().find(file.row.pluralRules);
        ASSERT_NE(rules, Forms().end()) << file.row.pluralRules;

        for (const auto* field : schema->Fields()) {
            // A field left out is no error here; it only lowers the percentage that the
            // completeness test compares.
            if (!t->WasGiven(field->name)) continue;
            SCOPED_TRACE(field->name);
            switch (field->kind) {
                case FieldKind::Text:
                    EXPECT_FALSE(t->Text(field->name)->empty());
                    EXPECT_EQ(Marks(*t->Text(field->name)), Marks(*en->Text(field->name)));
                    break;
                case FieldKind::Plural: {
                    const auto forms = FormsOf(*t->Plural(field->name));
                    for (const auto& need : rules->second.needed)
                        EXPECT_TRUE(forms.count(need)) << "lacks the form " << need;
                    // Every form is measured against the English general form, since one like few
                    // may have no English counterpart.
                    const auto english = WithoutNumber(Marks(en->Plural(field->name)->other));
                    for (const auto& [name, text] : forms) {
                        EXPECT_TRUE(rules->second.allowed.count(name))
                            << "the form " << name << " is never read";
                        EXPECT_EQ(WithoutNumber(Marks(*text)), english) << name;
                    }
                    break;
                }
                case FieldKind::List:
                case FieldKind::Array:
                    EXPECT_FALSE(t->List(field->name)->empty());
                    for (const auto& entry : *t->List(field->name)) EXPECT_FALSE(entry.empty());
                    break;
            }
        }
    }
}

TEST(ShippedLanguages, EveryCharacterHasAGlyphInTheFontsOfItsScript) {
    auto schema = Schema();
    ASSERT_TRUE(schema);
    eng::FontLibrary fonts;
    for (const ShippedFile& file : ShippedFiles()) {
        SCOPED_TRACE(file.path.filename().string());
        std::vector<std::string> problems;
        auto t = Load(schema, file.path, problems);
        ASSERT_TRUE(t);
        auto font = fonts.ForLanguage(file.row.code);
        ASSERT_TRUE(font);
        // Collects each character once, in code point order, so a failure reports the lowest one.
        std::set<char32_t> missing;
        for (const auto* field : schema->Fields()) {
            const auto* value = t->WasGiven(field->name) ? t->Find(field->name) : nullptr;
            if (!value) continue;
            std::vector<const std::string*> texts;
            CollectTexts(*value, texts);
            // Control characters below 0x20, such as line breaks, need no glyph and are passed
            // over.
            for (const std::string* text : texts)
                for (char32_t cp : Decode(*text))
                    if (cp >= 0x20 && !font->FaceFor(cp, false)) missing.insert(cp);
        }
        EXPECT_TRUE(missing.empty()) << missing.size() << " characters lack a glyph, the first U+"
                                     << std::hex << static_cast<uint32_t>(*missing.begin());
    }
}

TEST(ShippedLanguages, TheRecordedCompletenessMatchesEachFile) {
    auto schema = Schema();
    ASSERT_TRUE(schema);
    // With exceptions switched off, broken JSON gives a discarded value, which the is_object check
    // below catches. A missing file reads as an empty object and fails at the first language
    // instead.
    const auto recorded = nlohmann::json::parse(
        ReadFile(ResourceRoot() / "Languages" / "progress.json").value_or("{}"), nullptr, false);
    ASSERT_TRUE(recorded.is_object()) << "resources/Languages/progress.json";
    for (const ShippedFile& file : ShippedFiles()) {
        SCOPED_TRACE(file.path.filename().string());
        std::vector<std::string> problems;
        auto t = Load(schema, file.path, problems);
        ASSERT_TRUE(t);
        size_t given = 0;
        for (const auto* field : schema->Fields()) given += t->WasGiven(field->name) ? 1 : 0;
        // Multiplying first keeps the integer division from dropping to 0. It rounds down, so 2 of
        // 3 fields give 66, and 100 appears only when every field is given. The recorded figure
        // has to be rounded the same way.
        const int percent = static_cast<int>(given * 100 / schema->size());
        const std::string code(file.row.fileCode);
        // Must come before the lookup below: on a const JSON object, operator[] with an absent key
        // is undefined.
        ASSERT_TRUE(recorded.contains(code)) << "run tools/i18n/progress.py";
        EXPECT_EQ(recorded[code].get<int>(), percent) << "run tools/i18n/progress.py";
    }
}

}  // namespace
}  // namespace grusk::testing
