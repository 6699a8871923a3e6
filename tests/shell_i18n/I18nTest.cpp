// The localisation object: lookups and their fallbacks, placeholders, gender, language
// switching with listeners, number cultures, fonts per script and the safety of codes.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "enemies/EnemyConfig.h"
#include "shell/i18n/Languages.h"
#include "shell/i18n/PluralLanguages.h"
#include "shell/i18n/TranslationDownloads.h"
#include "shell/i18n/TranslationListener.h"

namespace grusk::testing {
namespace {

using Key = i18n::Key;

// Adds nothing to I18nTestBed and only gives these tests a suite name. It differs just in case
// from i18n, the type under test, so mind the first letter when editing. Tests put prefs,
// resources or shipped texts in place before they call Make(), because the start already selects a
// language.
class I18n : public I18nTestBed {};

// Make() is not called here, so no object exists and the static lookups must still return a text
// or a plural record.
TEST_F(I18n, WithoutAnObjectLookupsSayNothingIsLoaded) {
    EXPECT_EQ(i18n::instance(), nullptr);
    EXPECT_EQ(i18n::GetByProperty("main_menu_play"), "ERROR: No translation file loaded!");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "ERROR: No translation file loaded!");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(3), "ERROR: No translation file loaded!");
    // SelectedPluralRules() returns a reference, so the address itself cannot be null. The cast
    // yields null when the rules are of an unrelated type, which makes this a check of the type.
    EXPECT_NE(dynamic_cast<const PluralDefault*>(&i18n::SelectedPluralRules()), nullptr);
}

TEST_F(I18n, KeyLookupsAndTheirFallbacks) {
    Make();
    struct Case {
        // Kept as a plain int so that rows can hold numbers without an enumerator, such as -1 and
        // 125. INVALID is expected in the log by name, the other unknown keys by number.
        int key;
        const char* text;
        const char* logged;  // nullptr: no log line expected
    };
    const Case cases[] = {
        {static_cast<int>(Key::MAIN_MENU_PLAY), "Play", nullptr},
        {static_cast<int>(Key::SETTINGS_VOLUME_MUSIC), "Music", nullptr},
        {static_cast<int>(Key::PRIVACY_POLICY_TITLE), "Privacy policy", nullptr},
        {static_cast<int>(Key::SETTINGS_ALWAYS_CONTINUE), "Always continue", nullptr},
        {static_cast<int>(Key::INVALID), "???", "i18n, unknown key: INVALID"},
        {-1, "???", "i18n, unknown key: -1"},
        {125, "???", "i18n, unknown key: 125"},
        {1, "???", "i18n, unknown key: 1"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since rows with a null logged field demand an empty log and would
        // otherwise trip over the line of an earlier unknown key.
        log.Clear();
        EXPECT_EQ(i18n::Get(c.key), c.text) << c.key;
        if (c.logged)
            EXPECT_TRUE(log.Saw(c.logged)) << c.key;
        else
            EXPECT_TRUE(log.lines().empty()) << c.key;
    }
}

// Separates two cases: a text that is present but empty is returned as it is, while a name that no
// text answers to gives an error string holding that name.
TEST_F(I18n, AnEmptyTextStaysEmptyAndAMissingFieldIsAnError) {
    auto& loc = Make();
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::PAUSE), "");
    EXPECT_EQ(i18n::GetByProperty("pause"), "");
    // A field of the schema that the German file leaves out shows its English, not a blank.
    EXPECT_EQ(i18n::GetByProperty("shop_title"), "Shop");
    // The log has not been cleared since Make(), so the start, the switch and the fallback to
    // English must all have been silent. This has to stand before the next lookup, which logs on
    // purpose.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(i18n::GetByProperty("no_such_field"), "ERROR: no_such_field");
    EXPECT_TRUE(log.Saw("Failed to get property with name no_such_field"));
    // Names are case-sensitive.
    EXPECT_EQ(i18n::GetByProperty("Main_Menu_Play"), "ERROR: Main_Menu_Play");
    // A stand-in list is never empty, so picking a line from it is always possible.
    EXPECT_EQ(i18n::GetList("no_such_list"), std::vector<std::string>{"ERROR: no_such_list"});
    // A plural record asked for as a text is an error too.
    EXPECT_EQ(i18n::GetByProperty("time_ago_days"), "ERROR: time_ago_days");
}

// Values are put in one after the other, each over the whole text so far. The last row runs "%1
// and %2", then "%2 and %2", then "z and z".
TEST(I18nStatic, ReplaceFillsPlaceholdersInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 hits %2 for %1", {"3", "7"}, "3 hits 7 for 3"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"%2 then %1", {"a", "b"}, "b then a"},
        {"%1%", {"50"}, "50%"},
        // %10 is first hit by the replacement of %1.
        {"%10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "a0"},
        // A value holding a later placeholder is replaced again in the next step.
        {"%1 and %2", {"%2", "z"}, "z and z"},
    };
    for (const auto& c : cases) EXPECT_EQ(i18n::Replace(c.text, c.values), c.expected) << c.text;
    EXPECT_EQ(i18n::Replace("Level %1, %1!", 12), "Level 12, 12!");
    EXPECT_EQ(i18n::Replace("Hello %1", std::string("Grusk")), "Hello Grusk");
    // A single value counts as the first one, so it fills %1 and leaves a higher placeholder as it
    // stands.
    EXPECT_EQ(i18n::Replace("%2 stays", 5), "%2 stays");
}

TEST(I18nStatic, GenderSwitchPicksByGenderAndFallsBackToNeutral) {
    struct Case {
        int gender;
        const char* expected;
    };
    // The ints are cast to TextGender so that values outside the enum can be tried as well: 7 and
    // -1 must land on the neutral text just as 2 does.
    for (const Case& c :
         {Case{0, "he"}, Case{1, "she"}, Case{2, "it"}, Case{7, "it"}, Case{-1, "it"}})
        EXPECT_EQ(i18n::GenderSwitch(static_cast<TextGender>(c.gender), "he", "she", "it"),
                  c.expected);
    // The overload for plural records hands back a whole record, so gender is settled before any
    // number is known. Each record carries just a marker in its other form to show which one was
    // picked.
    Plurals m, f, n;
    m.other = "m";
    f.other = "f";
    n.other = "n";
    EXPECT_EQ(i18n::GenderSwitch(TextGender::FEMALE, m, f, n).other, "f");
    EXPECT_EQ(i18n::GenderSwitch(static_cast<TextGender>(5), m, f, n).other, "n");
}

// Names that cannot be given come back as the marker "#ERROR#". That holds for a value outside the
// enum, such as 99, and equally for real enumerators such as TileType::Enemy and
// EnemyType::Warrior.
TEST_F(I18n, TileAndEnemyNames) {
    Make();
    EXPECT_EQ(i18n::GetTileName(TileType::Stone), "Stone");
    EXPECT_EQ(i18n::GetTileName(TileType::SwordBroken), "Broken sword");
    EXPECT_EQ(i18n::GetTileName(TileType::Enemy), "#ERROR#");
    EXPECT_EQ(i18n::GetTileName(static_cast<TileType>(99)), "#ERROR#");
    EXPECT_EQ(GetEnemyName(EnemyType::Peasant), "Peasant");
    EXPECT_EQ(GetEnemyName(EnemyType::Warrior), "#ERROR#");
    EXPECT_EQ(i18n::GetChangelLogFilename(), "changelog_en");
}

TEST(I18nStatic, DefaultLanguageFromTheDeviceLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The region decides for Portuguese and Chinese, whatever the case or separator: pt_br gives
    // pt-BR, while a bare pt gives pt-PT. Traditional and bare Chinese start in English, as does
    // Japanese, although SwitchLanguage accepts zh-TW and ja when they are asked for directly.
    const Case cases[] = {
        {"de-DE", "de"},    {"de_AT.UTF-8", "de"}, {"cs-CZ", "cs"},    {"fr", "fr"},
        {"hu-HU", "hu"},    {"it-IT", "it"},       {"ko-KR", "ko"},    {"pl-PL", "pl"},
        {"ru-RU", "ru"},    {"es-MX", "es"},       {"tr-TR", "tr"},    {"vi-VN", "vi"},
        {"pt-BR", "pt-BR"}, {"pt_br", "pt-BR"},    {"pt-PT", "pt-PT"}, {"pt", "pt-PT"},
        {"zh-CN", "zh-CN"}, {"zh-Hans", "zh-CN"},  {"zh-TW", "en"},    {"zh-Hant-HK", "en"},
        {"zh", "en"},       {"ja-JP", "en"},       {"sv-SE", "en"},    {"", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultLanguageForLocale(c.locale), c.code) << c.locale;
}

TEST_F(I18n, FirstStartSelectsTheDeviceLanguageAndStoresIt) {
    Make("de-DE");
    EXPECT_EQ(prefs["LANGUAGE"], "de");
    // At least one flush is required so that the choice is written out. The exact number is left
    // open.
    EXPECT_GE(flushes, 1);
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Spielen");
}

TEST_F(I18n, TheStoredLanguageWinsOverTheDevice) {
    // Has to be set before Make(), because the start reads the stored code and turns to the device
    // locale when there is none.
    prefs["LANGUAGE"] = "ru";
    Make("de-DE");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Играть");
    EXPECT_NE(dynamic_cast<const PluralRussian*>(&i18n::SelectedPluralRules()), nullptr);
    // 22 and 25 take different Russian forms, few and many, so the pair shows that the Russian
    // rules and the Russian texts are both in use.
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(22), "22 дня назад");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(25), "25 дней назад");
}

TEST_F(I18n, PortugueseAliasSelectsEuropeanPortuguese) {
    auto& loc = Make();
    loc.SwitchLanguage("pt");
    // The alias is stored as it was given. Only the file name is resolved to pt-PT, as the read
    // count below shows.
    EXPECT_EQ(prefs["LANGUAGE"], "pt");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Jogar");
    EXPECT_EQ(ReadsOf("Languages/lang_pt-PT"), 1u);
}

TEST_F(I18n, TurkishFormatsNumbersInItsCultureUntilTheNextSwitch) {
    auto& loc = Make();
    // One record serves both languages: its result changes from "1.234,5" to "1,234.5" after the
    // switch, so the culture is looked up at each Get() and not kept in the record. With just the
    // other form filled, any number ends up in "%n".
    Plurals p;
    p.other = "%n";
    loc.SwitchLanguage("tr");
    EXPECT_EQ(i18n::CurrentCulture().name(), "tr-TR");
    EXPECT_EQ(p.Get(1234567, "n0"), "1.234.567");
    EXPECT_EQ(p.Get(1234.5f, "n1"), "1.234,5");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(2), "2 gün önce");
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::CurrentCulture().name(), "en-US");
    EXPECT_EQ(p.Get(1234.5f, "n1"), "1,234.5");
}

// Notes its name together with the text it sees at the moment of the redraw. The list therefore
// proves the order of the calls and also that the new language was in place before the first
// listener ran.
class Recorder final : public TranslationListener {
  public:
    explicit Recorder(std::vector<std::string>& order, std::string name)
        : order_(order), name_(std::move(name)) {}
    void Retranslate() override {
        order_.push_back(name_ + ":" + i18n::Get(i18n::Key::MAIN_MENU_PLAY));
        // Runs after the entry is written, so a listener that changes the registrations from here
        // has already been recorded for this pass.
        if (onRedraw) onRedraw();
    }
    std::function<void()> onRedraw;

  private:
    std::vector<std::string>& order_;
    std::string name_;
};

TEST_F(I18n, ASwitchRedrawsListenersInOrderWhileTheyComeAndGo) {
    auto& loc = Make();
    std::vector<std::string> order;
    Recorder a(order, "a"), b(order, "b"), c(order, "c"), late(order, "late");
    // Held on the heap so that it can be destroyed in the middle of a pass, which the stack
    // objects cannot.
    auto d = std::make_unique<Recorder>(order, "d");
    loc.RegisterTranslator(&a);
    loc.RegisterTranslator(&b);
    // A null pointer is accepted into the list and stays there. The pass logs it and must still go
    // on to c behind it.
    loc.RegisterTranslator(nullptr);
    loc.RegisterTranslator(&c);
    loc.RegisterTranslator(d.get());
    // b leaves during its own redraw; c removes d (which is then destroyed) and brings a
    // new listener, which is redrawn in the same pass.
    b.onRedraw = [&] { loc.DeregisterTranslator(&b); };
    // d is deregistered before it is destroyed, so the list holds no pointer to a dead object. The
    // hook clears itself at the end; otherwise the second switch would register late a second
    // time.
    c.onRedraw = [&] {
        loc.DeregisterTranslator(d.get());
        d.reset();
        loc.RegisterTranslator(&late);
        c.onRedraw = nullptr;
    };

    loc.SwitchLanguage("de");
    // Trace of the pass: a is redrawn, b is redrawn and leaves, the null entry is logged, c is
    // redrawn, removes d and appends late, which then gets its turn. Five entries minus b and d
    // plus late make the four counted below.
    EXPECT_EQ(order,
              (std::vector<std::string>{"a:Spielen", "b:Spielen", "c:Spielen", "late:Spielen"}));
    EXPECT_TRUE(log.Saw("Tried to translate a null pointer..."));
    EXPECT_EQ(loc.listenerCount(), 4u);  // a, the null entry, c, late

    order.clear();
    loc.SwitchLanguage("en");
    EXPECT_EQ(order, (std::vector<std::string>{"a:Play", "c:Play", "late:Play"}));
}

// Selecting the current language again is no empty step: the parsed file is reused, but the
// listeners are told once more.
TEST_F(I18n, SameLanguageTwiceParsesOnceAndRedrawsTwice) {
    auto& loc = Make();
    std::vector<std::string> order;
    Recorder a(order, "a");
    loc.RegisterTranslator(&a);
    loc.SwitchLanguage("de");
    loc.SwitchLanguage("de");
    EXPECT_EQ(ReadsOf("Languages/lang_de"), 1u);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(I18n, TheTextsTheStartReadAreNotReadAgain) {
    // Reads made by ReadShippedTexts go into this list, apart from the fixture's own count. The
    // zeros below therefore concern the localisation object alone.
    std::vector<std::string> startReads;
    ShippedTexts texts = ReadShippedTexts([&](const std::string& name) {
        startReads.push_back(name);
        return ReadFile(ResourceRoot() / (name + ".json"));
    });
    ASSERT_TRUE(texts.problem.empty()) << texts.problem;
    // A planted problem: the shipped file parses without one, so a line that nothing else would
    // log is needed to see the report being passed on.
    texts.englishProblems = {"Languages/lang_en: some_key: not a text"};
    shipped = std::make_shared<const ShippedTexts>(texts);
    auto& loc = Make();
    EXPECT_EQ(startReads, (std::vector<std::string>{"Languages/schema", "Languages/lang_en"}));
    EXPECT_EQ(ReadsOf("Languages/schema"), 0u);
    EXPECT_EQ(ReadsOf("Languages/lang_en"), 0u);
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    // What the start's parse found wrong is told when the localisation takes the texts.
    EXPECT_TRUE(log.Contains("some_key: not a text"));
    // Another language stands on the same English where it has no text of its own.
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Spielen");
    EXPECT_EQ(ReadsOf("Languages/lang_de"), 1u);
    EXPECT_EQ(ReadsOf("Languages/lang_en"), 0u);
}

// A missing file is given as nullopt and a damaged one as text that does not parse or is no JSON
// object. An empty object counts as valid English, as the last row shows.
TEST(ShippedTextsTest, EachMissingOrDamagedFileIsNamed) {
    const std::string schema = *ReadFile(ResourceRoot() / "Languages/schema.json");
    struct Case {
        std::optional<std::string> schema, english;
        std::string problem;
    } cases[] = {
        {std::nullopt, "{}", "the language schema Languages/schema.json is missing"},
        {"{ broken", "{}", "the language schema Languages/schema.json is damaged ("},
        {schema, std::nullopt, "the English texts Languages/lang_en.json are missing"},
        {schema, "[1, 2]", "the English texts Languages/lang_en.json are damaged (no JSON object)"},
        {schema, "{}", ""},
    };
    for (const Case& c : cases) {
        ShippedTexts texts = ReadShippedTexts([&](const std::string& name) {
            return name == "Languages/schema" ? c.schema : c.english;
        });
        // Just the beginning is compared, because the row for the broken schema ends at an open
        // bracket and the detail behind it is not pinned down. For the row without a problem this
        // compares two empty strings and proves nothing, so the next line checks for emptiness
        // separately.
        EXPECT_EQ(texts.problem.substr(0, c.problem.size()), c.problem);
        EXPECT_EQ(texts.problem.empty(), c.problem.empty()) << texts.problem;
        EXPECT_EQ(texts.english != nullptr, c.problem.empty());
    }
}

class FakeDownloads final : public TranslationDownloads {
  public:
    bool HasStoredTranslation(const std::string& code) override {
        // Keeps each code it is asked about, so a test can show that a rejected code did not even
        // get as far as the cache.
        asked.push_back(code);
        return texts.count(code) > 0;
    }
    std::string GetDownloadedTranslationFor(const std::string& code) override {
        return texts[code];
    }
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

// The cache is changed between switches to the same code, so each switch has to consult it afresh.
// The shipped German file is still read just once over all three switches.
TEST_F(I18n, AStoredDownloadReplacesTheShippedTextAtEachSwitch) {
    auto& loc = Make();
    FakeDownloads cache;
    loc.SetDownloadCache(&cache);
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Spielen");
    cache.texts["de"] = R"({"main_menu_play": "Los!"})";
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Los!");
    // A broken download keeps what worked.
    cache.texts["de"] = "{ broken";
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Los!");
    EXPECT_EQ(ReadsOf("Languages/lang_de"), 1u);
}

TEST_F(I18n, ACodeOutsideTheTableNeverBecomesAPath) {
    auto& loc = Make();
    FakeDownloads cache;
    loc.SetDownloadCache(&cache);
    // Drops the reads made during Make(), so that whatever is in the list after the switch was
    // caused by the rejected code.
    reads.clear();
    std::vector<std::string> order;
    Recorder a(order, "a");
    loc.RegisterTranslator(&a);
    loc.SwitchLanguage("../../secrets");
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(cache.asked.empty());
    // The code is stored, the English record stays selected, listeners still redraw.
    EXPECT_EQ(prefs["LANGUAGE"], "../../secrets");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(I18n, AnUnknownStoredCodeStartsInEnglish) {
    prefs["LANGUAGE"] = "xx/../../lang";
    Make("de-DE");
    EXPECT_EQ(prefs["LANGUAGE"], "xx/../../lang");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    EXPECT_NE(dynamic_cast<const PluralDefault*>(&i18n::SelectedPluralRules()), nullptr);
    // The stored code starts with xx as a marker: a resource name containing it would mean that
    // the code had found its way into a path.
    for (const auto& name : reads) EXPECT_EQ(name.find("xx"), std::string::npos) << name;
}

// The Czech fixture does not parse. Texts and plural rules must fall back together: under Czech
// rules 3 would ask for the few form, which is not how English sorts it.
TEST_F(I18n, ABrokenFileShowsEnglishUnderEnglishRules) {
    auto& loc = Make();
    loc.SwitchLanguage("cs");
    EXPECT_EQ(prefs["LANGUAGE"], "cs");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    EXPECT_NE(dynamic_cast<const PluralDefault*>(&i18n::SelectedPluralRules()), nullptr);
    EXPECT_EQ(i18n::GetPlurals("time_ago_seconds").Get(3), "3 seconds ago");
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(I18n, FontsFollowTheScriptOfTheLanguage) {
    auto& loc = Make();
    // Builds each asset name from the decorated one, so a name read back tells both the set and
    // the slot it came from: "Kana_numbers" can only be the enemy-number material of the Japanese
    // set.
    auto set = [](std::string style, std::string decorated) {
        FontConfig f;
        f.style = std::move(style);
        f.DecoratedFont_AssetName = decorated;
        f.PlainFont_AssetName = "Plain" + decorated;
        f.Decorated_Outline_AssetName = decorated + "_outline";
        f.Plain_EnemyNumbers_AssetName = decorated + "_numbers";
        return f;
    };
    // Replacing the sets takes effect with the next switch, which is when a set is chosen. Western
    // stands first because it was chosen first and serves languages without a set of their own.
    loc.Fonts = {set("western", "Western"), set("japanese", "Kana"), set("polish", "missing_font")};
    using At = i18n::FontAssetType;
    using Fmt = i18n::FontMaterialType;

    loc.SwitchLanguage("ja");
    EXPECT_EQ(loc.GetFont(At::Decorated)->name, "Kana");
    EXPECT_EQ(loc.GetFontMaterial(At::Decorated, Fmt::Outline)->name, "Kana_outline");
    EXPECT_EQ(loc.GetFontMaterial(At::Plain, Fmt::EnemyNumber)->name, "Kana_numbers");
    // A material belongs to one of the two font types. Asking for it on the wrong type gives null
    // and not the material of the other type.
    EXPECT_EQ(loc.GetFontMaterial(At::Decorated, Fmt::EnemyNumber), nullptr);
    EXPECT_EQ(loc.GetFontMaterial(At::Plain, Fmt::Title), nullptr);

    // Korean has no set of its own here: the western set chosen first stays.
    loc.SwitchLanguage("ko");
    EXPECT_EQ(loc.GetFont(At::Decorated)->name, "Western");

    // Polish's decorated font cannot be loaded: logged, and the set is selected all the same.
    loc.SwitchLanguage("pl");
    EXPECT_TRUE(log.Saw("Failed to load decorated font!"));
    EXPECT_EQ(loc.GetFont(At::Decorated), nullptr);
    // The plain font is loaded separately, so a decorated font that fails must not take it along.
    // The assertion guards the dereference that follows.
    ASSERT_NE(loc.GetFont(At::Plain), nullptr);
    EXPECT_EQ(loc.GetFont(At::Plain)->name, "Plainmissing_font");
}

}  // namespace
}  // namespace grusk::testing

namespace grusk::testing {
namespace {

// English standing in for a language whose file is not there yet is English all through:
// its plural forms and its number culture, not the device language's.
struct StandInCase {
    const char* locale;
    const char* code;
    long long count;
    const char* field;
    // Only "n1" matters to the test body: it sends the count plus a half through the float
    // overload. Any other value, such as "G", takes the int overload without a format.
    const char* format;
    const char* text;
    const char* script;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StandInCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StandInCase& c, std::ostream* os) {
    *os << c.code << " " << c.field << " " << c.count;
}

class EnglishStandsIn : public I18nTestBed, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(EnglishStandsIn, WithEnglishRulesAndCulture) {
    const StandInCase& c = GetParam();
    // Only English has a file, as a language's translation is still to come.
    for (const LanguageRow& row : LanguageRows())
        if (row.code != "en")
            resources["Languages/lang_" + std::string(row.fileCode)] = std::nullopt;
    // The start already selects the device language, but with the fonts of that moment. The switch
    // below comes after Fonts is set, so the script check sees the default sets.
    auto& loc = Make(c.locale);
    loc.Fonts = i18n::DefaultFontSets();
    loc.SwitchLanguage(c.code);
    EXPECT_EQ(prefs["LANGUAGE"], c.code) << "kept, so the language shows once its file exists";
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    EXPECT_NE(dynamic_cast<const PluralDefault*>(&i18n::SelectedPluralRules()), nullptr);
    EXPECT_EQ(i18n::CurrentCulture().name(), "en-US");
    const Plurals p = i18n::GetPlurals(c.field);
    // The Turkish row gives 1500 + 0.5 and expects "1,500.5 weeks ago". In the Turkish culture the
    // separators would be swapped.
    EXPECT_EQ(std::string(c.format) == "n1" ? p.Get(static_cast<float>(c.count) + 0.5f, "n1")
                                            : p.Get(static_cast<int>(c.count)),
              c.text);
    ASSERT_NE(loc.SelectedFont(), nullptr);
    EXPECT_EQ(loc.SelectedFont()->style, c.script) << "fonts follow the chosen script";
}

// Several counts are ones where the language's own rules would choose differently from English: 21
// is one in Russian, 0 is one in French and 22 is few in Polish.
INSTANTIATE_TEST_SUITE_P(
    Devices, EnglishStandsIn,
    ::testing::Values(
        StandInCase{"ru-RU", "ru", 21, "time_ago_seconds", "G", "21 seconds ago", "western"},
        StandInCase{"ru-RU", "ru", 101, "time_ago_days", "G", "101 days ago", "western"},
        StandInCase{"fr-FR", "fr", 0, "time_ago_seconds", "G", "0 seconds ago", "western"},
        StandInCase{"tr-TR", "tr", 1500, "time_ago_weeks", "n1", "1,500.5 weeks ago", "polish"},
        StandInCase{"hu-HU", "hu", 1, "time_ago_hours", "G", "1 hour ago", "western"},
        StandInCase{"pl-PL", "pl", 22, "time_ago_minutes", "G", "22 minutes ago", "polish"},
        StandInCase{"ko-KR", "ko", 2, "time_ago_years", "G", "2 years ago", "korean"}),
    [](const ::testing::TestParamInfo<StandInCase>& info) {
        // The index keeps the names unique, as test names have to be: ru appears twice. These
        // codes have no hyphen, so none needs replacing.
        return std::string(info.param.code) + "_" + std::to_string(info.index);
    });

TEST_F(I18n, ALanguageShowsWithItsOwnRulesOnceItsFileArrives) {
    resources["Languages/lang_hu"] = std::nullopt;  // its translation is still to come
    Make("hu-HU");
    auto& loc = *i18n::instance();
    EXPECT_TRUE(log.Saw("i18n: missing translation resource Languages/lang_hu"));
    FakeDownloads cache;
    loc.SetDownloadCache(&cache);
    // The file arrives as a download while the shipped resource stays missing. Both forms hold the
    // same text, so the cast to PluralHungarian is what proves the rules.
    cache.texts["hu"] = R"({"main_menu_play": "Játék",
                            "time_ago_days": {"one": "%n napja", "other": "%n napja"}})";
    loc.SwitchLanguage(prefs["LANGUAGE"]);
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Játék");
    EXPECT_NE(dynamic_cast<const PluralHungarian*>(&i18n::SelectedPluralRules()), nullptr);
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(3), "3 napja");
}

TEST_F(I18n, ALanguageWithoutAFileShowsEnglishNotThePreviousLanguage) {
    resources["Languages/lang_ko"] = std::nullopt;  // its translation is still to come
    auto& loc = Make();
    loc.Fonts = i18n::DefaultFontSets();
    // German is loaded first so that there is a previous record that could wrongly remain. Korean
    // without a file must show English, yet still select the Korean fonts.
    loc.SwitchLanguage("de");
    ASSERT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Spielen");
    loc.SwitchLanguage("ko");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Play");
    EXPECT_EQ(i18n::GetPlurals("time_ago_days").Get(2), "2 days ago");
    EXPECT_EQ(loc.SelectedFont()->style, "korean");
    // Back to German: its own texts again, read only once.
    loc.SwitchLanguage("de");
    EXPECT_EQ(i18n::Get(Key::MAIN_MENU_PLAY), "Spielen");
    EXPECT_EQ(ReadsOf("Languages/lang_de"), 1u);
}

}  // namespace
}  // namespace grusk::testing

namespace grusk::testing {
namespace {

// Every language of the switch, through the switch: the plural form it picks for a row of
// numbers (integers, then the float 1.0), how it writes 1234.5 with one decimal, and the
// script whose fonts it selects.
struct LanguageCase {
    const char* code;
    // The forms for 0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 111 and the float 1.0, by initial:
    // z(ero), o(ne), t(wo), f(ew), m(any), O(ther).
    const char* forms;
    const char* grouped;
    const char* script;
};

class LanguageTable : public I18nTestBed, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTable, RulesCultureAndFontsOfTheLanguage) {
    const LanguageCase& c = GetParam();
    // Each language with a file of its own (an empty one where the fixtures have none), so
    // its own rules and culture apply.
    const std::string file = "Languages/lang_" + std::string(FindLanguage(c.code)->fileCode);
    const bool broken = std::string(c.code) == "cs";  // the Czech fixture is broken on purpose
    // An empty object is a valid file without texts, so the language keeps its own rules and
    // culture and takes its texts from English. English itself is left out, since the others stand
    // on it.
    if ((broken || !ReadFile(FixtureRoot() / (file + ".json"))) && std::string(c.code) != "en")
        resources[file] = "{}";
    auto& loc = Make();
    loc.Fonts = i18n::DefaultFontSets();
    loc.SwitchLanguage(c.code);

    // Each form is a single letter without %n, so Get() returns the letter of the form it chose
    // and nothing of the number.
    const Plurals all{"z", "o", "t", "f", "m", "O"};
    std::string forms;
    // Eleven integers and one float make the twelve letters of a row. For Polish, 0 gives m, 1
    // gives o, 2 and 3 give f, 5 to 21 give m, 22 gives f, 25 and 111 give m, and the float 1.0
    // gives O although the integer 1 gives o.
    for (int n : {0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 111}) forms += all.Get(n);
    forms += all.Get(1.0f);
    EXPECT_EQ(forms, c.forms) << c.code;

    Plurals number;
    number.other = "%n";
    EXPECT_EQ(number.Get(1234.5f, "n1"), c.grouped) << c.code;
    ASSERT_NE(loc.SelectedFont(), nullptr);
    EXPECT_EQ(loc.SelectedFont()->style, c.script) << c.code;
}

// zero 0, one 1, two 2, three 3, five 5, 11, 12, 21, 22, 25, 111, 1.0
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTable,
    ::testing::Values(LanguageCase{"en", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"de", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"es", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"it", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"pt-PT", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"pt", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"pt-BR", "zoOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"vi", "zoOOOOOOOOOo", "1,234.5", "vietnamese"},
                      LanguageCase{"ko", "zoOOOOOOOOOo", "1,234.5", "korean"},
                      LanguageCase{"tr", "zoOOOOOOOOOo", "1.234,5", "polish"},
                      LanguageCase{"cs", "zoffOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"fr", "ooOOOOOOOOOo", "1,234.5", "western"},
                      LanguageCase{"ru", "zoffmmmofmmo", "1,234.5", "western"},
                      LanguageCase{"pl", "moffmmmmfmmO", "1,234.5", "polish"},
                      LanguageCase{"hu", "OoOOOOOOOOOO", "1,234.5", "western"},
                      LanguageCase{"ja", "OOOOOOOOOOOO", "1,234.5", "japanese"},
                      LanguageCase{"zh-TW", "OOOOOOOOOOOO", "1,234.5", "chinese_traditional"},
                      LanguageCase{"zh-CN", "OOOOOOOOOOOO", "1,234.5", "chinese_simplified"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
        // GoogleTest accepts letters, digits and underscores in the name of a parameterised test,
        // so pt-BR becomes pt_BR. The codes stay distinct after this, which the names need.
        std::string name = info.param.code;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

}  // namespace
}  // namespace grusk::testing
