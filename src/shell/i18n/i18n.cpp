/*
 * Keeps one selected translation with its plural rules, number culture and fonts, and serves texts
 * from it through static lookups that reach the object by gInstance. SwitchLanguage is the centre:
 * it stores the code, takes the record from the shipped file, a download laid over it, or English,
 * and then redraws the listeners. Two caches by language slot stand behind it: shipped_ holds what
 * came with the game, AllTranslations what is shown, downloads included. Initialize makes the
 * stored language the selected one, once, from Awake or from an earlier lookup through st().
 */
#include "shell/i18n/i18n.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/i18n/DownloadedTranslation.h"
#include "shell/i18n/PluralLanguages.h"
#include "shell/i18n/TranslationDownloads.h"
#include "shell/i18n/TranslationListener.h"

namespace grusk {

namespace {

i18n* gInstance = nullptr;

// Built on first use and kept until the process ends, so the reference stays valid for callers
// that have no i18n object.
const PluralDefault& FallbackRules() {
    static const PluralDefault rules;
    return rules;
}

const Culture& FallbackCulture() {
    static const Culture culture = Culture::EnUS();
    return culture;
}

std::string Substitute(std::string text, std::string_view what, std::string_view with) {
    // An empty search text is found at every position, so the loop below would never end.
    if (what.empty()) return text;
    // The search goes on behind the inserted text, so a value that contains the placeholder is not
    // expanded again: putting "%1%" in place of "%1" ends after one replacement.
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Tile type values and the names their field is made of; 4 (Enemy) has none.
constexpr std::array<std::string_view, 16> kTileFieldNames = {
    "sword",        "shield",       "potion",      "gold",    "",      "potionempty",
    "potionpoison", "shieldbroken", "swordbroken", "diamond", "chain", "chest",
    "potionmana",   "swordmagic",   "tentacle",    "stone"};

}  // namespace

i18n::i18n(I18nPlatform platform, std::shared_ptr<const TranslationSchema> schema)
    : platform_(std::move(platform)),
      schema_(std::move(schema)),
      SelectedPluralRules_(std::make_unique<PluralDefault>()) {
    gInstance = this;
    // The sets live in Fonts from here on; platform_.fonts is moved from and must not be read any
    // more.
    Fonts = std::move(platform_.fonts);
    // The schema comes from the argument, else from the texts the platform already parsed, else
    // from the resource. Taking the platform's own object matters, because Shipped() reuses the
    // parsed English only when it belongs to this very schema.
    if (!schema_ && platform_.shippedTexts) schema_ = platform_.shippedTexts->schema;
    if (!schema_) {
        std::string error;
        auto text =
            platform_.readResource ? platform_.readResource("Languages/schema") : std::nullopt;
        if (text) schema_ = TranslationSchema::Parse(*text, error);
        if (!schema_) {
            eng::Log::Error("i18n: no usable translation schema (Languages/schema" +
                            (error.empty() ? std::string(")") : "): " + error));
            // An empty schema keeps schema_ non-null, as schema() and ApplyDownload dereference it
            // untested. Each field name is then unknown to the lookups, which answer with their
            // error texts.
            schema_ = TranslationSchema::Parse("{}", error);
        }
    }
}

i18n::~i18n() {
    // A newer object may have taken the pointer over, and the end of an older one must not clear
    // it.
    if (gInstance == this) gInstance = nullptr;
}

i18n* i18n::instance() {
    return gInstance;
}

void i18n::Awake() {
    // The scenes reach the localisation through the world's services.
    world().ProvideRef<i18n>(*this);
    // Does nothing when a static lookup has already initialised the object.
    Initialize();
}

void i18n::OnDestroy() {
    // The service is withdrawn only while it is still this object, so one that took its place
    // stays.
    if (world().TryGet<i18n>() == this) world().Withdraw<i18n>();
}

void i18n::OnEnable() {
    // The body runs at the first enabling only. DefaultCulture may be set already, since
    // SwitchLanguage fills it when a switch comes earlier.
    if (becameActive_) return;
    becameActive_ = true;
    world().DontDestroyOnLoad(gameObject());
    DefaultCulture = Culture::EnUS();
}

void i18n::Initialize() {
    if (initialized) return;
    // Set before the switch, because the switch redraws listeners and their lookups go through
    // st(), which would otherwise start Initialize again.
    initialized = true;
    // Records cached by a switch before this point are dropped and fetched again; shipped_ keeps
    // its own references, so the files are not parsed twice.
    AllTranslations = {};
    const std::string fallback = getDefaultLanguage();
    // A stored preference wins over the device's language. Without getPreference, a code that an
    // earlier SwitchLanguage kept in memory takes that role.
    const std::string stored =
        platform_.getPreference
            ? platform_.getPreference("LANGUAGE", fallback)
            : (memoryLanguagePreference_.empty() ? fallback : memoryLanguagePreference_);
    SwitchLanguage(stored);
}

std::string ShippedTextsProblem(
    const std::function<std::optional<std::string>(const std::string&)>& readResource) {
    return ReadShippedTexts(readResource).problem;
}

std::shared_ptr<const Translation> i18n::ParseTranslation(const std::string& json,
                                                          const std::string& source) {
    std::vector<std::string> problems;
    auto parsed = Translation::Parse(schema_, json, source, problems);
    // Called even when the parse gave null, so the reasons for a failure reach the log before the
    // caller sees the null.
    TellParsed(parsed.get(), problems, source);
    return parsed;
}

void i18n::TellParsed(const Translation* parsed, const std::vector<std::string>& problems,
                      const std::string& source) {
    for (const auto& p : problems) eng::Log::Error("i18n: " + p);
    // Unknown fields are a warning and do not reject the record. The test for an empty list also
    // guards the [0] below.
    if (parsed && !parsed->unknownKeys().empty())
        eng::Log::Warn("i18n: " + source + " has " + std::to_string(parsed->unknownKeys().size()) +
                       " field(s) this version does not know, e.g. " + parsed->unknownKeys()[0]);
}

// The order matters: culture and fonts first get their defaults, then the language's row overrides
// them, and the redraw comes last so that listeners read the finished state.
void i18n::SwitchLanguage(const std::string& code) {
    // 1. The code is stored as given; only rows of the language table ever name a file.
    Code = code;
    if (platform_.setPreference) {
        platform_.setPreference("LANGUAGE", code);
        if (platform_.flushPreferences) platform_.flushPreferences();
    } else {
        memoryLanguagePreference_ = code;
    }
    // 2. Numbers in the default culture.
    if (!DefaultCulture) DefaultCulture = Culture::EnUS();
    currentCulture_ = *DefaultCulture;
    // 3. The western fonts.
    SetFonts("western");
    // 4. The language's record, rules, fonts and culture.
    if (auto row = FindLanguage(code)) {
        // A reference into the cache, so assigning slot below is what stores the record. For the
        // English row it is the same element that English() fills.
        auto& slot = AllTranslations[static_cast<size_t>(row->slot)];
        const std::string downloadCode(row->fileCode);
        const bool stored = downloads_ && downloads_->HasStoredTranslation(downloadCode);
        // A cached record is reused as it is. A stored download is fetched and applied at every
        // switch, so one that arrived since the last switch takes effect.
        if (!slot || stored) {
            std::shared_ptr<const Translation> shipped = Shipped(*row);
            std::shared_ptr<const Translation> parsed;
            if (stored) {
                // A download only ever improves on what would show without it: the shipped
                // file, or English for a language that has none yet.
                std::shared_ptr<const Translation> base =
                    shipped ? shipped : (row->slot == LanguageSlot::en ? nullptr : English());
                // Laid over base and not over slot, so fields of an earlier download of this
                // language do not linger beneath a newer one.
                parsed = ApplyDownload(base, downloads_->GetDownloadedTranslationFor(downloadCode),
                                       "downloaded lang_" + downloadCode);
            }
            // A download that cannot be read keeps what the slot had (an earlier download, or
            // else the shipped file), so it never takes away a working language.
            if (!parsed && !slot) parsed = shipped;
            if (parsed) slot = std::move(parsed);
        }
        // The row whose texts are shown decides their grammar and numbers. A language whose
        // file is missing (translations still to come) shows English, with English's rules
        // and culture, rather than error texts or the previous language; its code stays
        // stored and its fonts selected, so it shows once its file arrives.
        std::optional<LanguageRow> shown = row;
        if (slot) {
            SelectedTranslation = slot;
        } else {
            // The language table must have an "en" row, since shown is dereferenced below.
            shown = FindLanguage("en");
            // When English cannot be read either, SelectedTranslation keeps its value. At a first
            // switch that is null, and the lookups say that no translation is loaded.
            if (auto en = English()) SelectedTranslation = std::move(en);
        }
        SelectedPluralRules_ = MakePluralRules(std::string(shown->pluralRules));
        // Keeps the pointer non-null when no rules came back for the name.
        if (!SelectedPluralRules_) SelectedPluralRules_ = std::make_unique<PluralDefault>();
        // Reads row and not shown, so the fonts follow the chosen language even while English
        // texts stand in. An empty style keeps the western set from step 3.
        if (!row->fontStyle.empty()) SetFonts(std::string(row->fontStyle));
        if (shown->culture != currentCulture_.name())
            currentCulture_ = Culture::ByName(shown->culture);
    } else if (!SelectedTranslation) {
        // A stored code the game does not know (an older or edited preference) at the first
        // switch: English, rather than error texts on every screen.
        SelectedTranslation = English();
    }
    // 5. Everything registered redraws.
    RedrawListeners();
}

std::shared_ptr<const Translation> i18n::Shipped(const LanguageRow& row) {
    const auto index = static_cast<size_t>(row.slot);
    // shippedTried_ remembers failures as well, so a missing or damaged file is read and logged
    // once and not at each switch.
    if (!shipped_[index] && !shippedTried_[index]) {
        shippedTried_[index] = true;
        const std::string resource = "Languages/lang_" + std::string(row.fileCode);
        // The English texts the start already read and checked, parsed with this schema.
        const ShippedTexts* given = platform_.shippedTexts.get();
        // The schemas are compared by address. When the constructor was given a different schema
        // object, the English file is read and parsed again below.
        if (row.slot == LanguageSlot::en && given && given->english &&
            &given->english->schema() == schema_.get()) {
            // ParseTranslation is not used on this path, so the problems found at the earlier
            // reading are logged here.
            TellParsed(given->english.get(), given->englishProblems, resource);
            shipped_[index] = given->english;
            return shipped_[index];
        }
        auto text = platform_.readResource ? platform_.readResource(resource) : std::nullopt;
        if (text) {
            // The English() call below can come back into Shipped for the "en" row. The slot test
            // keeps that row from being merged with itself, so the recursion ends there.
            shipped_[index] = ParseTranslation(*text, resource);
            // A language still being translated shows English where it has no text yet,
            // rather than empty labels.
            if (shipped_[index] && row.slot != LanguageSlot::en)
                if (auto en = English()) shipped_[index] = OverEnglish(*en, *shipped_[index]);
        } else
            eng::Log::Error("i18n: missing translation resource " + resource);
    }
    return shipped_[index];
}

std::shared_ptr<const Translation> i18n::OverEnglish(const Translation& english,
                                                     const Translation& language) {
    // Collects just the fields the language's file gave. If English has a, b and c and the file
    // gives a and c, the result shows a and c from the file and b in English.
    std::map<std::string, Translation::Value, std::less<>> given;
    for (const auto* field : language.schema().Fields())
        if (language.WasGiven(field->name))
            if (const auto* value = language.Find(field->name)) given.emplace(field->name, *value);
    return Translation::WithValues(english, given);
}

std::shared_ptr<const Translation> i18n::English() {
    // Shares the slot with SwitchLanguage, so after a switch to English that applied a download,
    // this returns the downloaded texts.
    auto& en = AllTranslations[static_cast<size_t>(LanguageSlot::en)];
    if (!en)
        if (auto row = FindLanguage("en")) en = Shipped(*row);
    return en;
}

std::shared_ptr<const Translation> i18n::ApplyDownload(std::shared_ptr<const Translation> base,
                                                       const std::string& json,
                                                       const std::string& source) {
    DownloadedTranslationCheck check = CheckDownloadedTranslation(json, *schema_);
    const std::string line = DescribeDownloadedTranslationCheck(check, source);
    if (!line.empty()) eng::Log::Warn("i18n: " + line);
    // Null tells SwitchLanguage to keep what the slot had.
    if (!check.readable) return nullptr;
    // Happens when there is neither a shipped file nor an English record to build on. An empty
    // object parsed with the schema then serves as the base; what that parse reports is not
    // logged.
    if (!base) {
        std::vector<std::string> problems;
        base = Translation::Parse(schema_, "{}", source, problems);
        if (!base) return nullptr;
    }
    return Translation::WithValues(*base, check.kept);
}

void i18n::RedrawListeners() {
    // A listener may switch the language from its Retranslate, which starts a redraw inside this
    // one. The depth counts them, and while it is above zero entries are only marked as removed,
    // so the indexes of every running loop stay right.
    ++redrawDepth_;
    // By index over the live list: a listener added during the redraw is redrawn in this pass
    // too, and one removed before its turn is skipped (it may be gone by then).
    for (size_t i = 0; i < translatables.size(); ++i) {
        if (translatables[i].removed) continue;
        // Copied out first, because a listener registered during the call can make the vector move
        // its entries.
        TranslationListener* listener = translatables[i].listener;
        if (!listener) {
            eng::Log::Error("Tried to translate a null pointer...");
            continue;
        }
        eng::World::SafeCall("Retranslate", [listener] { listener->Retranslate(); });
    }
    // Only the outermost redraw erases: an inner one brings the depth from 2 back to 1 and leaves
    // the marked entries to the loop still running.
    if (--redrawDepth_ == 0)
        std::erase_if(translatables, [](const ListenerEntry& e) { return e.removed; });
}

// The pointer is not owned, so a listener must deregister before it is destroyed. There is no
// check for duplicates: one registered twice is redrawn twice and has to deregister twice.
void i18n::RegisterTranslator(TranslationListener* listener) {
    translatables.push_back({listener, false});
}

void i18n::DeregisterTranslator(TranslationListener* listener) {
    for (auto it = translatables.begin(); it != translatables.end(); ++it) {
        // Entries already marked are passed over, so a listener that deregisters, registers again
        // and deregisters within one redraw finds its live entry.
        if (it->removed || it->listener != listener) continue;
        // Erasing during a redraw would shift the later entries. With B at index 1 of A, B, C
        // running, erasing A moves C to index 1, the loop goes on to 2, and C is missed.
        if (redrawDepth_ > 0)
            it->removed = true;  // erased once the redraw is done
        else
            translatables.erase(it);
        return;
    }
}

// Leaves out entries marked during a redraw, which the vector's size would still count.
size_t i18n::listenerCount() const {
    return static_cast<size_t>(std::count_if(translatables.begin(), translatables.end(),
                                             [](const ListenerEntry& e) { return !e.removed; }));
}

void i18n::SetFonts(const std::string& fontStyle) {
    // The first set of that style is loaded and selected. A style without a set leaves the
    // selection alone, which during a switch is the western set, if there is one.
    for (size_t i = 0; i < Fonts.size(); ++i) {
        if (Fonts[i].style != fontStyle) continue;
        Fonts[i].Load(platform_.assets);
        selectedFont_ = i;
        return;
    }
}

std::vector<FontConfig> i18n::DefaultFontSets() {
    std::vector<FontConfig> sets;
    for (const char* style : {"western", "vietnamese", "chinese_traditional", "chinese_simplified",
                              "korean", "japanese", "polish"}) {
        FontConfig f;
        f.style = style;
        const std::string s = style;
        f.DecoratedFont_AssetName = s;
        f.Decorated_Normal_AssetName = s + "/Normal";
        f.Decorated_ThinOutline_AssetName = s + "/ThinOutline";
        f.Decorated_Outline_AssetName = s + "/Outline";
        f.Decorated_Bevel_AssetName = s + "/BevelOutline";
        f.Decorated_Boom_AssetName = s + "/Boom";
        f.Decorated_Wave_AssetName = s + "/Wave";
        f.PlainFont_AssetName = s;
        f.Plain_Normal_AssetName = s + "/Normal";
        // Two plain looks have another name than their field: loot descriptions use Shadow and
        // enemy numbers ThinOutline, as in "korean/Shadow".
        f.Plain_LootDescription_AssetName = s + "/Shadow";
        f.Plain_Outline_AssetName = s + "/Outline";
        f.Plain_EnemyNumbers_AssetName = s + "/ThinOutline";
        sets.push_back(std::move(f));
    }
    return sets;
}

const FontConfig* i18n::SelectedFont() const {
    // The selection is an index and Fonts is public, so the list may be replaced or shortened
    // after a selection; the range test covers that.
    return selectedFont_ && *selectedFont_ < Fonts.size() ? &Fonts[*selectedFont_] : nullptr;
}

FontAssetPtr i18n::GetFont(FontAssetType at) const {
    const FontConfig* f = SelectedFont();
    if (!f) return nullptr;
    switch (at) {
        case FontAssetType::Decorated:
            return f->DecoratedFont;
        case FontAssetType::Plain:
            return f->PlainFont;
    }
    return nullptr;
}

FontMaterialPtr i18n::GetFontMaterial(FontAssetType at, FontMaterialType fmt) const {
    const FontConfig* f = SelectedFont();
    if (!f) return nullptr;
    const bool decorated = at == FontAssetType::Decorated;
    if (!decorated && at != FontAssetType::Plain) return nullptr;
    // Only Normal and Outline exist for both fonts. Other pairs can give null, such as Plain with
    // Boom or Decorated with EnemyNumber, and Title does for both, so callers must expect null
    // even with a font selected.
    switch (fmt) {
        case FontMaterialType::Normal:
            return decorated ? f->Decorated_Normal : f->Plain_Normal;
        case FontMaterialType::ThinOutline:
            return decorated ? f->Decorated_ThinOutline : nullptr;
        case FontMaterialType::Outline:
            return decorated ? f->Decorated_Outline : f->Plain_Outline;
        case FontMaterialType::BevelOutline:
            return decorated ? f->Decorated_Bevel : nullptr;
        case FontMaterialType::Boom:
            return decorated ? f->Decorated_Boom : nullptr;
        case FontMaterialType::Title:
            return nullptr;
        case FontMaterialType::Wave:
            return decorated ? f->Decorated_Wave : nullptr;
        case FontMaterialType::LootDescription:
            return decorated ? nullptr : f->Plain_LootDescription;
        case FontMaterialType::EnemyNumber:
            return decorated ? nullptr : f->Plain_EnemyNumbers;
    }
    return nullptr;
}

// --- static lookups -----------------------------------------------------------------------

const Translation* i18n::st() {
    i18n* self = gInstance;
    if (!self) return nullptr;
    if (!self->initialized) self->Initialize();
    // The pointer does not keep the record alive. A language switch may release it, so callers
    // should ask again and not store it.
    return self->SelectedTranslation.get();
}

std::string i18n::Get(Key key) {
    return Get(static_cast<int>(key));
}

std::string i18n::Get(int keyValue) {
    auto entry = FindI18nKey(keyValue);
    if (!entry) {
        eng::Log::Warn("i18n, unknown key: " + I18nKeyName(keyValue));
        return "???";
    }
    const Translation* t = st();
    if (!t) return NotLoaded();
    const std::string* text = t->Text(entry->field);
    return text ? *text : "ERROR: " + std::string(entry->field);
}

const Translation::Value* i18n::FindField(std::string_view propname, FieldKind wanted) {
    const Translation* t = st();
    if (!t) return nullptr;
    const auto* field = t->schema().Find(propname);
    // Callers go straight to std::get on the result, so the kind must match first. List and Array
    // hold the same type, and this test alone tells them apart.
    if (!field || field->kind != wanted) {
        if (field)
            eng::Log::Error("Failed to get property with name " + std::string(propname) +
                            " (it is a " + std::string(FieldKindName(field->kind)) + ", not a " +
                            std::string(FieldKindName(wanted)) + ")");
        else
            eng::Log::Error("Failed to get property with name " + std::string(propname));
        return nullptr;
    }
    return t->Find(propname);
}

std::string i18n::GetByProperty(std::string_view propname) {
    // Tested here because FindField returns null both without a translation and for a bad name,
    // and the two get different texts.
    if (!st()) return NotLoaded();
    const auto* v = FindField(propname, FieldKind::Text);
    return v ? std::get<std::string>(*v) : "ERROR: " + std::string(propname);
}

bool i18n::IsTextField(std::string_view propname) {
    // Asks the schema alone: it neither initialises nor logs, and answers false when there is no
    // i18n object.
    const auto* field = gInstance ? gInstance->schema().Find(propname) : nullptr;
    return field && field->kind == FieldKind::Text;
}

Plurals i18n::GetPlurals(std::string_view propname) {
    Plurals stand_in;
    if (!st()) {
        stand_in.other = NotLoaded();
        return stand_in;
    }
    if (const auto* v = FindField(propname, FieldKind::Plural)) return std::get<Plurals>(*v);
    // The error text goes into the other form alone; the remaining forms keep their defaults.
    stand_in.other = "ERROR: " + std::string(propname);
    return stand_in;
}

std::vector<std::string> i18n::GetList(std::string_view propname) {
    if (!st()) return {NotLoaded()};
    if (const auto* v = FindField(propname, FieldKind::List)) {
        const auto& list = std::get<std::vector<std::string>>(*v);
        // A list that exists but is empty falls through to the error entry, so the result has at
        // least one element.
        if (!list.empty()) return list;
    }
    return {"ERROR: " + std::string(propname)};
}

std::vector<std::string> i18n::GetArray(std::string_view propname) {
    if (!st()) return {NotLoaded()};
    // Unlike in GetList, an empty array is returned as it is, so callers must cope with no
    // elements.
    if (const auto* v = FindField(propname, FieldKind::Array))
        return std::get<std::vector<std::string>>(*v);
    return {"ERROR: " + std::string(propname)};
}

std::string i18n::Replace(std::string text, const std::vector<std::string>& values) {
    // A value is itself open to later rounds: "%1 %2" with the values "%2" and "x" becomes "%2 %2"
    // and then "x x".
    for (size_t i = 0; i < values.size(); ++i)
        text = Substitute(std::move(text), "%" + std::to_string(i + 1), values[i]);
    return text;
}

std::string i18n::Replace(std::string text, int value) {
    // std::to_string writes bare digits, so 1234567 appears without the grouping of
    // CurrentCulture().
    return Substitute(std::move(text), "%1", std::to_string(value));
}

std::string i18n::Replace(std::string text, const std::string& value) {
    return Substitute(std::move(text), "%1", value);
}

std::string i18n::GenderSwitch(TextGender gender, const std::string& male,
                               const std::string& female, const std::string& neutral) {
    // Switching on the number lets default take NEUTRAL and any value outside the enum.
    switch (static_cast<int>(gender)) {
        case 0:
            return male;
        case 1:
            return female;
        default:
            return neutral;
    }
}

Plurals i18n::GenderSwitch(TextGender gender, const Plurals& male, const Plurals& female,
                           const Plurals& neutral) {
    switch (static_cast<int>(gender)) {
        case 0:
            return male;
        case 1:
            return female;
        default:
            return neutral;
    }
}

std::string i18n::GetTileName(TileType tt) {
    const int value = static_cast<int>(tt);
    // The range is tested before the array is indexed. Value 9 gives the field tile_name_diamond,
    // while 4, -1 and 16 give "#ERROR#".
    if (value < 0 || value >= static_cast<int>(kTileFieldNames.size()) ||
        kTileFieldNames[static_cast<size_t>(value)].empty())
        return "#ERROR#";
    return GetByProperty("tile_name_" + std::string(kTileFieldNames[static_cast<size_t>(value)]));
}

std::string i18n::getDefaultLanguage() {
    i18n* self = gInstance;
    const std::string locale =
        self && self->platform_.systemLocale ? self->platform_.systemLocale() : std::string();
    return std::string(DefaultLanguageForLocale(locale));
}

const PluralRules& i18n::SelectedPluralRules() {
    i18n* self = gInstance;
    // A switch replaces the rules object, so the reference must not be kept across one.
    if (self && self->SelectedPluralRules_) return *self->SelectedPluralRules_;
    return FallbackRules();
}

const Culture& i18n::CurrentCulture() {
    i18n* self = gInstance;
    // Refers to the member itself, so a reference held across a switch shows the new culture; it
    // ends with the i18n object.
    return self ? self->currentCulture_ : FallbackCulture();
}

}  // namespace grusk
