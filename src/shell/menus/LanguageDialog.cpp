/*
 * Builds the language picker under a canvas and handles its presses. OfferedLanguages settles
 * which codes get a button; BuildLanguageDialog then makes the button and a hidden percentage text
 * for each and records both in ProgressEntries with the shipped percentage. FillProgress runs when
 * the screen is enabled and weighs that number against the one from the LanguageStorage cache. A
 * press goes through SetLanguage to i18n, which does the actual switch. The world's services are
 * looked up at each use and may be absent, in which case the step is skipped or a default is used.
 */
#include "shell/menus/LanguageDialog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Languages.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/input/GamepadHelpers.h"
#include "shell/menus/LanguageStorage.h"
#include "shell/menus/MenuPanel.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

namespace {

// Each language under its own name, so a player finds theirs whatever is shown now.
constexpr std::pair<std::string_view, std::string_view> kLanguageNames[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt-PT", "Português"},
    {"pt-BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"cs", "Čeština"},
    {"pl", "Polski"},
    {"hu", "Magyar"},
    {"ja", "日本語"},
    {"tr", "Türkçe"},
    {"vi", "Tiếng Việt"},
    {"ko", "한국어"},
    {"zh-TW", "繁體中文"},
    {"zh-CN", "简体中文"}};

// Falls back to the code itself, so a language without an entry in the table still gets a readable
// button.
std::string NameOfLanguage(std::string_view code) {
    for (const auto& [c, name] : kLanguageNames)
        if (c == code) return std::string(name);
    return std::string(code);
}

// How complete each shipped language file was when the game was built, by file code
// (tools/i18n/progress.py writes it).
nlohmann::json ShippedProgress(const eng::Resources* resources) {
    // Missing text is parsed as "{}", and with exceptions off malformed JSON gives a discarded
    // value, which is no object. Both cases end as an empty object, so callers can search the
    // result without checks.
    auto text = resources ? resources->LoadText("Languages/progress") : std::nullopt;
    auto parsed = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

int ShippedPercentage(const nlohmann::json& progress, std::string_view fileCode) {
    // A missing or non-integer entry counts as 0, which ProgressTextFor takes as "nothing known"
    // unless the cache has a higher number.
    const auto it = progress.find(std::string(fileCode));
    return it != progress.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

ProgressText ProgressTextFor(int offlinePercentage, int cachedPercentage) {
    // The higher number wins: 80 shipped and -1 cached shows "80%", 80 and 97 gives "97%" but
    // hidden, and 0 and -1 changes nothing.
    const int p = std::max(offlinePercentage, cachedPercentage);
    if (p <= 0) return {};
    return {true, p < 95, std::to_string(p) + "%"};
}

void LanguageDialog::OnEnable() {
    // Refilled at each opening, so an update list that arrived since the last one is taken into
    // account.
    FillProgress();
}

void LanguageDialog::FillProgress() {
    const auto* cache = world().TryGet<LanguageStorage>();
    for (const TranslationProgress& e : ProgressEntries) {
        // Without a cache English and German count as complete, so their text becomes "100%" and
        // stays hidden. The others get -1, which leaves the shipped percentage to decide.
        const int cached = cache ? cache->GetPercentageOfTranslation(e.Code)
                                 : (e.Code == "en" || e.Code == "de" ? 100 : -1);
        const ProgressText p = ProgressTextFor(e.offlinePercentage, cached);
        eng::Text* text = e.ProgressText.get();
        // The text object is held by a reference that can be empty, so it is checked before use;
        // an entry with no known percentage keeps whatever state it had.
        if (!p.change || !text) continue;
        text->text = p.text;
        text->gameObject().SetActive(p.shown);
    }
}

void LanguageDialog::SetLanguage(const std::string& code) {
    // The click sound follows even when there is no localisation to switch.
    if (i18n* tr = world().TryGet<i18n>()) tr->SwitchLanguage(code);
    PlayRandomClickSound();
}

void LanguageDialog::PlayRandomClickSound() {
    if (AudioManager::instance) AudioManager::instance->PlayRandomClickSound();
}

void LanguageDialog::OpenTranslationProject() {
    if (!translationProjectAddress.empty()) eng::OpenUrl(translationProjectAddress);
}

std::vector<std::string> OfferedLanguages(eng::World& world) {
    const auto* resources = world.TryGet<eng::Resources>();
    const auto* cache = world.TryGet<LanguageStorage>();
    std::vector<std::string> out;
    for (const LanguageRow& row : LanguageRows()) {
        const std::string code(row.code);
        // Files and cache entries are looked up by the row's file code, but the list returned
        // holds the row's own code. Several rows may therefore lead to the same code, and the
        // search in `out` keeps it from being offered twice.
        const bool shipped =
            resources && resources->Exists("Languages/lang_" + std::string(row.fileCode),
                                           eng::ResourceKind::Text);
        // An entry is enough, even one whose text has not been downloaded yet; choosing the
        // language is what brings the text in.
        const bool listed = cache && cache->storage.Find(std::string(row.fileCode)) != nullptr;
        if ((shipped || listed) && std::find(out.begin(), out.end(), code) == out.end())
            out.push_back(code);
    }
    return out;
}

LanguageDialog& BuildLanguageDialog(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    eng::UiScreen& screen = BuildMenuLayer(canvasObject, style, "Language screen");
    eng::GameObject& root = screen.gameObject();
    // Hidden before anything is added, so the screen is not seen half built. Whoever opens the
    // dialog activates this object.
    root.SetActive(false);
    auto& dialog = root.AddComponent<LanguageDialog>();

    const MenuWindow frame =
        BuildMenuWindow(root, style, {720, 760}, "language_dialog_title", "Languages", 100, 90);
    eng::GameObject& window = frame.window;
    eng::GameObject& grid = frame.grid.gameObject();
    // Two columns fill the window exactly: 720 less 28 on each side leaves 664, which is 324 + 16
    // + 324. In height, 760 - 100 - 90 leaves 570, and nine rows take 9 * 56 + 8 * 8 = 568. More
    // than 18 languages need a taller window or smaller cells.
    frame.grid.cellSize = {324, 56};
    frame.grid.spacing = {16, 8};

    // The button callbacks capture this reference instead of the dialog's address, so a press
    // after the dialog is gone does nothing.
    auto ref = root.GetRef<LanguageDialog>();
    eng::ObjectRef first;
    const nlohmann::json shippedProgress = ShippedProgress(root.world().TryGet<eng::Resources>());
    for (const std::string& code : OfferedLanguages(root.world())) {
        eng::Button& b =
            eng::ui::CreateButton(grid, "Language " + code, NameOfLanguage(code), style);
        eng::Text& progress = eng::ui::CreateText(b.gameObject(), "Progress", "", style,
                                                  eng::TextAnchor::MiddleRight);
        progress.style.fontSize = style.fontSize * 0.75f;
        progress.color = style.placeholderText;
        auto* pr = eng::RectTransform::Of(progress.gameObject());
        // The text covers the whole button and is aligned to the right, with 12 units kept free at
        // the edge, so it shares the button with the language's name.
        pr->SetAnchors({0, 0}, {1, 1});
        pr->SetOffsetMin({0, 0});
        pr->SetOffsetMax({-12, 0});
        // Hidden until FillProgress finds a percentage worth showing; a language with none stays
        // that way.
        progress.gameObject().SetActive(false);
        b.onClick.AddListener([ref, code] {
            if (auto* d = ref.get()) d->SetLanguage(code);
        });
        // The shipped percentages are keyed by file code, so the row is needed to translate the
        // button's code; without a row the code is tried as it is.
        const auto row = FindLanguage(code);
        dialog.ProgressEntries.push_back(
            {b.gameObject().GetRef<eng::Button>(), progress.gameObject().GetRef<eng::Text>(), code,
             ShippedPercentage(shippedProgress, row ? row->fileCode : code)});
        // The first button takes the focus when the screen opens. The reference stays empty if no
        // language is offered.
        if (!first) first = b.gameObject().ref();
    }

    // Sits at the window's bottom left, level with the close button: it ends at x = 328, and the
    // close button starts at 720 - 28 - 260 = 432.
    eng::Button& help = eng::ui::CreateButton(window, "Help translate", "", style);
    auto* hr = eng::RectTransform::Of(help.gameObject());
    hr->SetAnchors({0, 0}, {0, 0});
    hr->SetPivot({0, 0});
    hr->SetSizeDelta({300, 60});
    hr->SetAnchoredPosition({28, 22});
    if (auto* label = help.gameObject().GetComponentInChildren<eng::Text>(true))
        TranslateMenuText(root, *label, "language_dialog_help_translate");
    help.onClick.AddListener([ref] {
        if (auto* d = ref.get()) d->OpenTranslationProject();
    });
    if (dialog.translationProjectAddress.empty()) help.gameObject().SetActive(false);

    BuildMenuCloseButton(root, window, style);
    screen.firstSelected = first;
    root.AddComponent<TabFocus>();
    return dialog;
}

}  // namespace grusk
