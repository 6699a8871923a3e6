// The localisation: every text the player sees comes from here. One i18n object lives for
// the whole process (made by the scene's manager creation, kept across scenes, a service of
// its world, `world.TryGet<i18n>()`; the shell's own widgets use `i18n::instance()`). It holds the
// selected language's translation, its plural rules, font set and number culture, switches language
// at run time, and redraws every registered listener after a switch. The static lookups are safe to
// call at any time: without an i18n object or before the first switch they answer with the error
// texts below instead of failing.
//
// Lookups and their fallbacks:
// - Get(key): "???" and the log line "i18n, unknown key: <name>" for a key without a text;
//   the empty text for a key whose text is empty.
// - GetByProperty(name): "ERROR: No translation file loaded!" before any language is
//   selected; "ERROR: " + name (and an error line) for a name the schema does not have.
// - GetPlurals/GetList/GetArray: the same log line for an unknown name, with a stand-in value
//   that shows "ERROR: " + name, so callers never meet an empty list.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TileType.h"
#include "engine/core/Component.h"

namespace eng {
class World;
}
#include "shell/i18n/Culture.h"
#include "shell/i18n/FontConfig.h"
#include "shell/i18n/I18nKey.h"
#include "shell/i18n/I18nPlatform.h"
#include "shell/i18n/Languages.h"
#include "shell/i18n/PluralRules.h"
#include "shell/i18n/Plurals.h"
#include "shell/i18n/Translation.h"
#include "shell/i18n/TranslationSchema.h"

namespace grusk {

class TranslationDownloads;
class TranslationListener;

/// Why the game's own texts cannot be shown: the language schema or the English texts
/// missing or damaged, named by file; empty when they can. The game refuses to start then,
/// rather than show an error text on every label.
std::string ShippedTextsProblem(
    const std::function<std::optional<std::string>(const std::string&)>& readResource);

/// The grammatical gender of a text's subject (an enemy kind's), for GenderSwitch.
enum class TextGender : int { MALE = 0, FEMALE = 1, NEUTRAL = 2 };

class i18n final : public eng::Component {
  public:
    using Key = I18nKey;
    enum class FontAssetType { Decorated = 0, Plain = 1 };
    enum class FontMaterialType {
        Normal = 0,
        ThinOutline = 1,
        Outline = 2,
        BevelOutline = 3,
        Boom = 4,
        Title = 5,
        Wave = 6,
        LootDescription = 7,
        EnemyNumber = 8
    };

    /// Sets `instance()`. The schema is read from the resource "Languages/schema" unless given.
    explicit i18n(I18nPlatform platform, std::shared_ptr<const TranslationSchema> schema = nullptr);
    ~i18n() override;

    /// The one object, or null.
    static i18n* instance();
    /// The tag of the i18n object, which scene creation checks before making one.
    static constexpr const char* kTag = "i18n";
    /// Registers the template "i18n": an object tagged kTag with the localisation on the
    /// world's resources and preferences and the default font sets.
    static void RegisterTemplate(eng::World& world);

    // --- static lookups --------------------------------------------------------------------
    /// The selected translation (initialising first); null before any language is selected.
    static const Translation* st();
    static std::string Get(Key key);
    static std::string Get(int keyValue);
    static std::string GetByProperty(std::string_view propname);
    /// The schema names `propname` as a text field (not a plural, a list or nothing).
    static bool IsTextField(std::string_view propname);
    static Plurals GetPlurals(std::string_view propname);
    static std::vector<std::string> GetList(std::string_view propname);
    static std::vector<std::string> GetArray(std::string_view propname);
    /// Replaces %1, %2, ... in turn, each over the previous result (so with ten or more
    /// values "%10" is first hit by %1).
    static std::string Replace(std::string text, const std::vector<std::string>& values);
    static std::string Replace(std::string text, int value);
    static std::string Replace(std::string text, const std::string& value);
    static std::string GenderSwitch(TextGender gender, const std::string& male,
                                    const std::string& female, const std::string& neutral);
    static Plurals GenderSwitch(TextGender gender, const Plurals& male, const Plurals& female,
                                const Plurals& neutral);
    /// The text field `tile_name_<type>` of a tile type; "#ERROR#" for Enemy and any value
    /// without a tile.
    static std::string GetTileName(TileType tt);
    /// The language a first start selects, from the device locale.
    static std::string getDefaultLanguage();
    static std::string GetChangelLogFilename() { return "changelog_en"; }
    /// The rules of the selected language (a PluralDefault before the first switch).
    static const PluralRules& SelectedPluralRules();
    /// The culture numbers are formatted in.
    static const Culture& CurrentCulture();

    // --- operations on the instance ---------------------------------------------------------
    void SwitchLanguage(const std::string& code);
    void RegisterTranslator(TranslationListener* listener);
    void DeregisterTranslator(TranslationListener* listener);
    FontAssetPtr GetFont(FontAssetType at) const;
    FontMaterialPtr GetFontMaterial(FontAssetType at, FontMaterialType fmt) const;
    const std::string& GetCurrentLanguage() const { return Code; }
    /// Runs once: selects the stored language, or the device's on a first start.
    void Initialize();
    void SetFonts(const std::string& fontStyle);
    /// The download cache asked at each switch; may be null.
    void SetDownloadCache(TranslationDownloads* cache) { downloads_ = cache; }

    const TranslationSchema& schema() const { return *schema_; }
    const FontConfig* SelectedFont() const;
    size_t listenerCount() const;

    /// The font sets of the scripts ("western", "vietnamese", ...), set with the scene.
    std::vector<FontConfig> Fonts;
    /// A set per script the language table asks for: fonts named after the script (the
    /// renderer's font library knows them by that name) and materials "<script>/<look>"
    /// with the renderer's text looks ("japanese/Outline").
    static std::vector<FontConfig> DefaultFontSets();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct ListenerEntry {
        TranslationListener* listener;
        bool removed;
    };

    static std::string NotLoaded() { return "ERROR: No translation file loaded!"; }
    static const Translation::Value* FindField(std::string_view propname, FieldKind wanted);
    std::shared_ptr<const Translation> ParseTranslation(const std::string& json,
                                                        const std::string& source);
    /// Logs what a parse found wrong and the keys the schema does not know.
    static void TellParsed(const Translation* parsed, const std::vector<std::string>& problems,
                           const std::string& source);
    void RedrawListeners();
    /// The English record, parsed on first use; null when even English cannot be read.
    std::shared_ptr<const Translation> English();
    /// English with every field the language gives in its place.
    static std::shared_ptr<const Translation> OverEnglish(const Translation& english,
                                                          const Translation& language);
    /// The language's own file among the resources, parsed once; null when it has none.
    std::shared_ptr<const Translation> Shipped(const LanguageRow& row);
    /// `base` with the fields of a downloaded translation that pass the schema's checks;
    /// null when the download is not readable at all. Logs one line when anything is left out.
    std::shared_ptr<const Translation> ApplyDownload(std::shared_ptr<const Translation> base,
                                                     const std::string& json,
                                                     const std::string& source);

    I18nPlatform platform_;
    std::shared_ptr<const TranslationSchema> schema_;
    std::shared_ptr<const Translation> SelectedTranslation;
    std::unique_ptr<PluralRules> SelectedPluralRules_;
    std::array<std::shared_ptr<const Translation>, kLanguageCount> AllTranslations;
    std::array<std::shared_ptr<const Translation>, kLanguageCount> shipped_;
    std::array<bool, kLanguageCount> shippedTried_{};
    std::optional<size_t> selectedFont_;
    std::vector<ListenerEntry> translatables;
    int redrawDepth_ = 0;
    std::string Code;
    bool initialized = false;
    bool becameActive_ = false;
    std::optional<Culture> DefaultCulture;
    Culture currentCulture_ = Culture::EnUS();
    TranslationDownloads* downloads_ = nullptr;
    std::string memoryLanguagePreference_;
};

}  // namespace grusk
