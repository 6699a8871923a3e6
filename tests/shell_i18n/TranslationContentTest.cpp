// The schema, the English translation and the code agree: every field the code names
// exists with the kind it is used as, English fills every field, every placeholder that
// callers fill is in the English text, and English plural records hold the forms English
// needs. Other languages' files may leave fields out, but may not break kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>

#include "I18nTestBed.h"
#include "enemies/EnemyConfig.h"

namespace grusk::testing {
namespace {

std::shared_ptr<const TranslationSchema> LoadSchema() {
    auto text = ReadFile(ResourceRoot() / "Languages" / "schema.json");
    EXPECT_TRUE(text) << "resources/Languages/schema.json is missing";
    std::string error;
    auto schema = TranslationSchema::Parse(text.value_or(""), error);
    EXPECT_TRUE(schema) << error;
    return schema;
}

std::shared_ptr<const Translation> LoadLanguage(
    const std::shared_ptr<const TranslationSchema>& schema, const std::filesystem::path& file,
    std::vector<std::string>& problems) {
    auto text = ReadFile(file);
    EXPECT_TRUE(text) << file;
    return Translation::Parse(schema, text.value_or(""), file.filename().string(), problems);
}

TEST(TranslationContent, EnglishFillsEveryFieldOfTheSchemaWithTheRightKind) {
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    std::vector<std::string> problems;
    auto en = LoadLanguage(schema, ResourceRoot() / "Languages" / "lang_en.json", problems);
    ASSERT_TRUE(en);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(en->unknownKeys().empty()) << "not in the schema: " << en->unknownKeys().front();

    const std::regex placeholder("%([0-9]+)");
    for (const auto* field : schema->Fields()) {
        SCOPED_TRACE(field->name);
        EXPECT_TRUE(en->WasGiven(field->name)) << "English leaves it out";
        switch (field->kind) {
            case FieldKind::Text: {
                const std::string& text = *en->Text(field->name);
                EXPECT_FALSE(text.empty());
                std::set<int> found;
                for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end;
                     ++it)
                    found.insert(std::stoi((*it)[1]));
                for (int i = 1; i <= field->args; ++i)
                    EXPECT_TRUE(found.count(i)) << "lacks %" << i;
                for (int i : found) EXPECT_LE(i, field->args) << "%" << i << " is never filled";
                break;
            }
            case FieldKind::Plural: {
                const Plurals& p = *en->Plural(field->name);
                EXPECT_FALSE(p.one.empty()) << "English needs the singular";
                EXPECT_FALSE(p.other.empty()) << "English needs the general form";
                EXPECT_NE(p.other.find("%n"), std::string::npos)
                    << "the general form shows no number";
                break;
            }
            case FieldKind::List:
            case FieldKind::Array:
                EXPECT_FALSE(en->List(field->name)->empty());
                break;
        }
    }
}

TEST(TranslationContent, TheSchemaFileHoldsOneFieldPerLine) {
    // Keeps the file easy to diff and merge as every feature adds its fields.
    auto text = ReadFile(ResourceRoot() / "Languages" / "schema.json").value_or("");
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(lines, schema->size() + 2);
}

TEST(TranslationContent, EveryFieldNamedInCodeExistsWithItsKind) {
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    // Lookups with the name written out; names built at run time are checked below by the
    // families they come from.
    // Lookups, and the text fields that translated elements and tooltips name: a
    // Translatable entry ({text, key, "name"} or PropertyName = "name") and a ToolTip's
    // textKey = "name".
    const std::regex use(
        R"re(\b(GetByProperty|GetPlurals|GetList|GetArray)\(\s*"([A-Za-z0-9_]+)"\s*\)|\b(PropertyName|textKey)\s*=\s*"([A-Za-z0-9_]+)"|\bi18n::Key::[A-Z_0-9]+,\s*"([A-Za-z0-9_]+)")re");
    const std::map<std::string, FieldKind> kindOf = {{"GetByProperty", FieldKind::Text},
                                                     {"GetPlurals", FieldKind::Plural},
                                                     {"GetList", FieldKind::List},
                                                     {"GetArray", FieldKind::Array},
                                                     {"PropertyName", FieldKind::Text},
                                                     {"textKey", FieldKind::Text},
                                                     {"", FieldKind::Text}};
    size_t uses = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot())) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path()).value_or("");
        for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
            ++uses;
            const auto& m = *it;
            const std::string how = m[1].matched ? m[1].str() : m[3].matched ? m[3].str() : "";
            const std::string name = m[2].matched   ? m[2].str()
                                     : m[4].matched ? m[4].str()
                                                    : m[5].str();
            const auto* field = schema->Find(name);
            const auto where = std::filesystem::relative(entry.path(), SourceRoot()).string();
            ASSERT_TRUE(field) << where << " names " << name << ", which the schema lacks";
            EXPECT_EQ(field->kind, kindOf.at(how))
                << where << " uses " << name << " as another kind";
        }
    }
    EXPECT_GT(uses, 0u) << "the scan found no lookups at all";
}

// The fills of `i18n::Replace(i18n::GetByProperty("name"), values)` in a source text: the
// field's name and how many values the call passes (a braced list counts its items, any
// other argument is one value).
std::vector<std::pair<std::string, int>> ReplaceFills(const std::string& text) {
    std::vector<std::pair<std::string, int>> out;
    const std::regex call(
        R"re(i18n::Replace\(\s*i18n::GetByProperty\(\s*"([A-Za-z0-9_]+)"\s*\)\s*,\s*)re");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        // The value argument is a list when a brace comes before any parenthesis or comma
        // ("std::vector<std::string>{...}" or "{...}").
        const size_t at = static_cast<size_t>(it->position(0) + it->length(0));
        const size_t brace = text.find_first_of("{,()", at);
        int values = 1;
        if (brace != std::string::npos && text[brace] == '{') {
            int depth = 0, items = 1;
            bool empty = true;
            for (size_t i = brace; i < text.size(); ++i) {
                const char ch = text[i];
                if (ch == '{' || ch == '(' || ch == '[') ++depth;
                if (ch == '}' || ch == ')' || ch == ']') {
                    if (--depth == 0) break;
                }
                if (depth == 1 && ch == ',') ++items;
                if (depth >= 1 && i > brace && std::isspace(static_cast<unsigned char>(ch)) == 0)
                    empty = false;
            }
            values = empty ? 0 : items;
        }
        out.emplace_back((*it)[1].str(), values);
    }
    return out;
}

TEST(TranslationContent, CallersFillExactlyThePlaceholdersTheirFieldDeclares) {
    // The scanner itself, on a sample of the ways callers write it.
    const std::string sample = R"(
        i18n::Replace(i18n::GetByProperty("a"), 3);
        i18n::Replace(i18n::GetByProperty("b"), std::vector<std::string>{std::to_string(x), Name(y, z)});
        i18n::Replace(i18n::GetByProperty( "c" ), {"p", "q", "r"});)";
    EXPECT_EQ(ReplaceFills(sample),
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}}));

    // The English test holds each field's text to its declared placeholders; here every
    // caller must fill exactly those, so no "%2" is ever left on screen.
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot())) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const auto where = std::filesystem::relative(entry.path(), SourceRoot()).string();
        for (const auto& [name, values] : ReplaceFills(ReadFile(entry.path()).value_or(""))) {
            const auto* field = schema->Find(name);
            if (!field) continue;  // reported by the name checks
            EXPECT_EQ(field->args, values)
                << where << " fills " << values << " placeholder(s) of " << name;
        }
    }
}

TEST(TranslationContent, FieldNamesHandedThroughHelpersExist) {
    // Code often passes a field name through a small helper of its own
    // (`plural("tile_description_sword", n)`), which the scan above cannot see. In every file
    // that uses the localisation, a whole literal that starts like a field family must be a
    // field; pieces of names built at run time ("enemy_" + key) are left to the family checks.
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    const std::vector<std::string> families = {
        "enemy_",          "tile_",       "item_",        "combat_log_",  "events_",
        "event_",          "skill_",      "cave_",        "Achievement_", "character_sheet_",
        "quests_",         "floating_",   "status_",      "loot_",        "class_",
        "tutorial_",       "tutorials_",  "settings_",    "time_ago_",    "bonus_",
        "credits_",        "unlockable",  "stat_detail_", "won_bonus_",   "tooltip_",
        "cause_of_death_", "immunity_",   "equipment_",   "highscore",    "wave_",
        "continue_",       "retirement_", "menu_",        "main_menu_",   "share_button_",
        "screenshot_",     "quit_game_",  "login_",       "register_",    "account_",
        "email_",          "password_",   "network_",     "steam_",       "switch_",
        "message_box_",    "game_over",   "error_"};
    const std::regex literal(R"re((\+\s*)?"([A-Za-z][A-Za-z0-9_]*)"(\s*\+)?)re");
    size_t checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot())) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path()).value_or("");
        if (text.find("i18n::") == std::string::npos) continue;
        const auto where = std::filesystem::relative(entry.path(), SourceRoot()).string();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const auto& m = *it;
            const std::string name = m[2].str();
            if (m[1].matched || m[3].matched || name.back() == '_') continue;
            const bool looksLikeField =
                std::any_of(families.begin(), families.end(),
                            [&](const std::string& f) { return name.rfind(f, 0) == 0; });
            if (!looksLikeField) continue;
            ++checked;
            EXPECT_TRUE(schema->Find(name))
                << where << " names " << name << ", which the schema lacks";
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(TranslationContent, FieldsOfKeysTilesAndEnemyKindsExist) {
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    auto isText = [&](const std::string& name) {
        const auto* f = schema->Find(name);
        return f && f->kind == FieldKind::Text;
    };
    for (const auto& key : AllI18nKeys()) EXPECT_TRUE(isText(std::string(key.field))) << key.field;
    for (int t = 0; t < kTileTypeCount; ++t) {
        if (static_cast<TileType>(t) == TileType::Enemy) continue;
        std::string name(kTileTypeNames[static_cast<size_t>(t)]);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(isText("tile_name_" + name)) << name;
    }
    for (int e = 0; e < kEnemyTypeCount; ++e) {
        auto kind = EnemyConfigurations::FindEnemyKind(static_cast<EnemyType>(e));
        if (!kind) continue;
        const std::string key(kind->translationKey);
        EXPECT_TRUE(isText("enemy_" + key + "_name")) << key;
        for (const char* list : {"_description", "_quotes"}) {
            const auto* f = schema->Find("enemy_" + key + list);
            EXPECT_TRUE(f && f->kind == FieldKind::List) << key << list;
        }
    }
}

TEST(TranslationContent, FixtureLanguagesKeepTheKindsOfTheSchema) {
    auto schema = LoadSchema();
    ASSERT_TRUE(schema);
    for (const auto& entry : std::filesystem::directory_iterator(FixtureRoot() / "Languages")) {
        if (entry.path().filename() == "lang_cs.json") continue;  // broken on purpose
        std::vector<std::string> problems;
        auto t = LoadLanguage(schema, entry.path(), problems);
        ASSERT_TRUE(t) << entry.path().filename();
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(t->unknownKeys().empty()) << entry.path().filename();
    }
}

TEST(TranslationContent, ValuesOfTheWrongKindAreDroppedAndNamed) {
    std::string error;
    auto schema =
        TranslationSchema::Parse(R"({"a": "text", "b": "plural", "c": {"kind": "list"}})", error);
    ASSERT_TRUE(schema) << error;
    std::vector<std::string> problems;
    auto t = Translation::Parse(
        schema, R"({"a": ["x"], "b": {"one": "1", "lots": "2"}, "c": ["p", "q"], "d": "?"})",
        "lang_xx", problems);
    ASSERT_TRUE(t);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(*t->Text("a"), "");
    EXPECT_FALSE(t->WasGiven("b"));
    EXPECT_EQ(*t->List("c"), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(t->unknownKeys(), std::vector<std::string>{"d"});
    EXPECT_EQ(t->Find("d"), nullptr);

    EXPECT_FALSE(TranslationSchema::Parse(R"({"a": "novel"})", error));
    EXPECT_NE(error.find("a"), std::string::npos);
}

}  // namespace
}  // namespace grusk::testing
