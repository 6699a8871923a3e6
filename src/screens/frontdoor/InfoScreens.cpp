/*
 * Turns translation fields, a list of library licences and a changelog text into the texts of the
 * information screens, and builds the objects that show some of them. The text builders and the
 * changelog parser touch no scene object; components call them and write the results into the text
 * objects they refer to. The changelog passes from a check at scene start, through a comparison
 * with the stored version, to its list and window. Other components poll each frame for the idle
 * light, the screenshot key and scrolling. In the components, a missing target or service makes
 * the step that needs it do nothing.
 */
#include "screens/frontdoor/InfoScreens.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Calendar.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "progression/Highscore.h"
#include "scene/ShapesManager.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DebugText.h"

namespace grusk {

namespace {

// One section of the credits: its translated title and its names. A name is a fixed text
// (people's names are not translated) or, written "@field", a translation field.
struct CreditsSection {
    // The name of a translation field, looked up when the text is built. Only the pointers are
    // kept here, so both members need strings that live as long as the program, such as literals.
    const char* title;
    std::vector<const char*> names;
};

// What the game ships and under which licence, as their authors name it.
const std::vector<const char*> kLibraries = {
    "SDL 2 and SDL_image: zlib licence",
    "libepoxy: MIT licence",
    "FreeType: FreeType licence",
    "HarfBuzz: MIT licence",
    "Fontconfig: MIT licence",
    "OpenAL Soft: GNU LGPL 2.1 or later",
    "libsndfile: GNU LGPL 2.1 or later",
    "libcurl: curl licence",
    "libsecret: GNU LGPL 2.1 or later",
    "zlib: zlib licence",
    "libpng: PNG Reference Library licence",
    "stb_image_write: public domain",
    "JSON for Modern C++: MIT licence",
    "DejaVu fonts: Bitstream Vera licence",
    "Noto fonts: SIL Open Font Licence 1.1",
};

// The order here is the order on the page. The list is built on the first call and then reused;
// since it holds field names and not translations, it stays valid for whatever language is loaded
// later.
const std::vector<CreditsSection>& Sections() {
    static const std::vector<CreditsSection> sections = {
        {"credits_design", {"@credits_team"}},
        {"credits_sfx", {"@credits_sfx_names"}},
        {"credits_music", {"@credits_music_names"}},
        {"credits_translation_brazilian", {"@credits_open_position"}},
        {"credits_translation_czech", {"@credits_open_position"}},
        {"credits_translation_french", {"@credits_open_position"}},
        {"credits_translation_hungarian", {"@credits_open_position"}},
        {"credits_translation_italian", {"@credits_open_position"}},
        {"credits_translation_japanese", {"@credits_open_position"}},
        {"credits_translation_portuguese", {"@credits_open_position"}},
        {"credits_translation_russian", {"@credits_open_position"}},
        {"credits_translation_spanish", {"@credits_open_position"}},
        {"credits_translation_turkish", {"@credits_open_position"}},
        {"credits_beta_testing", {"@credits_beta_names"}},
        {"credits_steam_beta_testing", {"@credits_open_position"}},
        {"credits_switch_beta_testing", {"@credits_open_position"}},
        {"credits_libraries", kLibraries},
    };
    return sections;
}

// "@credits_team" looks up the field "credits_team"; a name without the mark is shown as it
// stands. An empty name gives an empty line, because its first character is the terminator.
std::string NameText(const char* name) {
    return name[0] == '@' ? i18n::GetByProperty(name + 1) : std::string(name);
}

// Works byte by byte, so the result has the same length as the input. The cast to unsigned char is
// needed because toupper is undefined for negative values, which the bytes of non-ASCII text can
// be.
std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// substr shortens its count at the end of the text, so a text shorter than the prefix compares
// unequal and does not throw.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string HexOfColor(eng::Color c) {
    // Adding 0.5 before the cut to an integer rounds to the nearest step: 0.5 gives 127.5 + 0.5 =
    // 128, written "80". The clamp keeps the result within 0 to 255, so two hex digits are enough.
    auto byte = [](float v) {
        return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Exactly "#", six digits and the terminator.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

// `header` is put into the colour tag unchanged, so it must already be in a form the tag accepts.
// Each section ends with a blank line, which also sets the closing texts apart from the last one.
std::string BuildCreditsText(const std::string& header) {
    std::string text = i18n::GetByProperty("credits_created_by") + "\n\n";
    for (const CreditsSection& section : Sections()) {
        text += "<size=+10><b><color=" + header + ">" + i18n::GetByProperty(section.title) +
                "</color></b></size>\n";
        for (const char* name : section.names) text += NameText(name) + "\n";
        text += "\n";
    }
    text += i18n::GetByProperty("credits_no_harm") + "\n\n" + i18n::GetByProperty("credits_events");
    return text;
}

std::string BuildAboutText(const std::string& header) {
    std::string text;
    // The numbers are part of the field names: 1 reads "about_question_1" and "about_answer_1".
    // Another question needs both fields and a higher limit here.
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) text += "\n\n";
        const std::string n = std::to_string(i);
        text += "<size=+8><color=" + header + ">" + i18n::GetByProperty("about_question_" + n) +
                "</color></size>\n" + i18n::GetByProperty("about_answer_" + n);
    }
    return text;
}

std::vector<ChangeLogText> ParseChangelog(std::string_view text) {
    std::vector<ChangeLogText> entries;
    size_t start = 0;
    // The comparison includes the end, so a last line without a line break is still read. At the
    // end itself the line is empty and is skipped, and `start` then moves past the size and ends
    // the loop. An empty text takes this path once and gives no entries.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Text with Windows line ends leaves a carriage return here. It goes before the test for
        // an empty line, so that a blank line of such a text still counts as empty.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '*') {
            // "*1.2" opens an entry with the version "1.2" and an empty description. Equal
            // versions are not merged; each such line opens its own entry.
            entries.push_back({std::string(line.substr(1)), {}});
            continue;
        }
        // The upper-case copy serves only the comparisons, so the marks match in either case while
        // the description keeps its own spelling.
        const std::string upper = Upper(line);
        if (StartsWith(upper, "IOS") || StartsWith(upper, "SWITCH") || StartsWith(upper, "STEAM"))
            continue;
        if (StartsWith(upper, "ANDROID"))
            line.remove_prefix(std::min<size_t>(8, line.size()));
        else if (StartsWith(upper, "MOBILE"))
            line.remove_prefix(std::min<size_t>(6, line.size()));
        if (entries.empty()) continue;  // a description that belongs to no version
        std::string& d = entries.back().description;
        // The gap goes only between lines: "a" and then "b" give "a", a blank line and "b", with
        // nothing before the first or after the last.
        if (!d.empty()) d += "\n\n";
        d += line;
    }
    return entries;
}

// --- credits and about ----------------------------------------------------------------------

void Credits::Start() {
    if (eng::Text* t = CreditsText.get()) {
        // The built text carries size, bold and colour tags, which need rich text switched on.
        t->style.richText = true;
        t->text = BuildCreditsText(HexOfColor(HeaderColor));
        // The scroll view's content takes the text's new height at once.
        if (eng::Transform* parent = t->transform().parent())
            if (eng::Transform* grand = parent->parent())
                if (auto* rt = eng::RectTransform::Of(grand->gameObject()))
                    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
    if (eng::Text* t = CreditsTitle.get()) t->text = i18n::GetByProperty("credits_title");
    if (auto* audio = world().TryGet<AudioManager>()) audio->SetScene(MusicScene::Credits, true);
}

// The text is replaced and not appended to, so running this again from Start does no harm, and
// each showing takes the translation as it is then.
void About::OnEnable() {
    if (eng::Text* t = text.get()) {
        t->style.richText = true;
        t->text = BuildAboutText(HexOfColor(headerColor));
    }
}

// --- changelog ------------------------------------------------------------------------------

void Changelog::CheckForUpdate() {
    // A version set beforehand is kept, which lets a caller choose the one to compare.
    if (version.empty()) version = GRUSK_VERSION;
    if (!prefs) return;
    const std::string stored = prefs->GetString(kPreference, "NONE");
    // "NONE" stands for a preference never written. With "1.0" stored and "1.1" running the list
    // opens; any difference counts, so going back to "1.0" opens it again.
    if (stored != "NONE" && stored != version) ShowLog();
    // Written on every start that has preferences, the first included, since otherwise the next
    // update would look like a first start.
    prefs->SetString(kPreference, version);
    prefs->Save();
}

void Changelog::ShowLog() {
    // The result is not used: the window opens even if no entry could be made.
    CreateEntries();
    if (eng::GameObject* p = Panel.get()) p->SetActive(true);
}

int Changelog::CreateEntries() {
    eng::GameObject* content = Content.get();
    if (!content) return 0;
    // The old rows are cleared first, so that opening the list again does not show each version
    // twice. If the text then cannot be loaded, the list stays empty.
    for (eng::Transform* child : content->transform().children())
        world().Destroy(&child->gameObject());
    const auto* resources = world().TryGet<eng::Resources>();
    const auto text = resources ? resources->LoadText(i18n::GetChangelLogFilename())
                                : std::optional<std::string>();
    if (!text) return 0;
    int made = 0;
    for (const ChangeLogText& e : ParseChangelog(*text)) {
        ChangeLogEntry* entry = entryTemplate ? entryTemplate(*content) : nullptr;
        // Without a template, or when it makes nothing, the version is left out and not counted.
        if (!entry) continue;
        ++made;
        if (eng::Text* t = entry->title.get())
            t->text = i18n::Replace(i18n::GetByProperty("changelog_entry_version"), e.version);
        if (eng::Text* t = entry->description.get()) t->text = e.description;
    }
    return made;
}

// --- the version, the idle light, the screenshot ---------------------------------------------

std::string BuildNumber::Text() {
    return i18n::Replace(i18n::GetByProperty("build_number"), std::string(GRUSK_VERSION));
}

void BuildNumber::Start() {
    if (auto* t = gameObject().GetComponent<eng::Text>()) t->text = Text();
}

void StateDisplay::Update() {
    eng::UiImage* i = image.get();
    if (!i || !shapes) return;
    // Every state other than None shows red.
    i->color =
        shapes->GetState() == GameState::None ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1};
}

void EditorScreenshot::Update() {
    auto* input = world().TryGet<eng::Input>();
    if (input && input->GetKeyDown("f12")) StartRoutine(TakeScreenshot());
}

eng::Routine EditorScreenshot::TakeScreenshot() {
    // Waits for the end of the frame, so that the capture shows a finished picture and not one
    // still being drawn.
    co_await eng::EndOfFrame{};
    auto* rs = world().TryGet<eng::RenderSystem>();
    auto* files = world().TryGet<eng::FileSystem>();
    if (!rs || !files) co_return;
    eng::Image picture = rs->CaptureScreen();
    if (picture.width() <= 0) co_return;
    // Must come before the writing: alpha left over from drawing would make parts of the PNG
    // see-through.
    picture.MakeOpaque();
    const auto* calendar = world().TryGet<eng::Calendar>();
    // Without a calendar in the world a temporary one supplies the time, so the file still gets a
    // name.
    const std::int64_t now = calendar ? calendar->UnixSeconds() : eng::Calendar().UnixSeconds();
    const std::string name = "SS_" + std::to_string(Score::FileTimeOfUnixSeconds(now)) + ".png";
    const std::filesystem::path file = files->writeRoot() / name;
    if (!picture.WritePng(file.string())) {
        eng::Log::Error("The screenshot could not be written: " + name);
        co_return;
    }
    // Set only after a successful write; a failed one leaves the path of the picture before it.
    lastFile = file.string();
    eng::Log::Info("Screenshot written: " + name);
    DebugText::ShowText(i18n::Replace(i18n::GetByProperty("screenshot_saved"), name), 3);
}

// --- building -------------------------------------------------------------------------------

eng::GameObject& BuildChangelogDialog(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    eng::World& world = canvasObject.world();
    ClosableDialog d = CreateClosableDialog(canvasObject, "Changelog", "changelog_title",
                                            {1200, 900}, style, "changelog_close");
    eng::GameObject& window = d.window;
    eng::GameObject& layer = d.layer;
    eng::ScrollRect& scroll = FillWithScrollView(window, "Changes", style);
    auto& keys = window.AddComponent<ScrollWithKeys>();
    keys.scroll = scroll.gameObject().GetRef<eng::ScrollRect>();
    auto& log = window.AddComponent<Changelog>();
    log.prefs = world.TryGet<eng::Prefs>();
    // The layer is the object switched off at the end of this function, so ShowLog has to switch
    // on the layer and not just the window.
    log.Panel = layer.ref();
    log.Content = eng::ui::ContentOf(scroll).ref();
    // The template is called long after this function returns, so it captures a copy of the style
    // and not the reference.
    const eng::UiStyle entryStyle = style;
    log.entryTemplate = [entryStyle](eng::GameObject& content) -> ChangeLogEntry* {
        eng::Text& title =
            eng::ui::CreateText(content, "Version", "", entryStyle, eng::TextAnchor::MiddleLeft);
        title.style.fontSize = entryStyle.fontSize * 1.2f;
        title.color = entryStyle.accent;
        eng::Text& description =
            eng::ui::CreateText(content, "Changes", "", entryStyle, eng::TextAnchor::UpperLeft);
        description.style.wrap = true;
        // The entry component sits on the title's object, while the description is a sibling under
        // the same container. Clearing the container's children therefore removes both.
        auto& entry = title.gameObject().AddComponent<ChangeLogEntry>();
        entry.title = title.gameObject().GetRef<eng::Text>();
        entry.description = description.gameObject().GetRef<eng::Text>();
        return &entry;
    };
    // The once-after-an-update check runs as the scene starts, not when the window opens.
    auto& check = world.CreateObject("Changelog check").AddComponent<ChangelogOnStart>();
    // The check has its own object because the window's layer is switched off below, and it
    // reaches the list through a handle.
    check.log = window.GetRef<Changelog>();
    layer.SetActive(false);
    return layer;
}

void ChangelogOnStart::Start() {
    if (Changelog* l = log.get()) l->CheckForUpdate();
}

void AddInfoLines(eng::GameObject& canvasObject, const eng::UiStyle& style) {
    eng::World& world = canvasObject.world();
    eng::Text& version =
        eng::ui::CreateText(canvasObject, "Build number", "", style, eng::TextAnchor::LowerRight);
    version.style.fontSize = style.fontSize * 0.7f;
    version.color = style.placeholderText;
    auto* vr = eng::RectTransform::Of(version.gameObject());
    // Anchor and pivot both name the lower right corner, so the position below is that corner's
    // offset: 40 units in from the right edge and 120 up from the bottom.
    vr->SetAnchors({1, 0}, {1, 0});
    vr->SetPivot({1, 0});
    vr->SetSizeDelta({400, 40});
    vr->SetAnchoredPosition({-40, 120});
    version.gameObject().AddComponent<BuildNumber>();

    auto& line = eng::ui::CreatePanel(canvasObject, "Debug line", style, style.track);
    auto* lr = eng::RectTransform::Of(line.gameObject());
    // Hangs from the middle of the top edge, 8 units below it.
    lr->SetAnchors({0.5f, 1}, {0.5f, 1});
    lr->SetPivot({0.5f, 1});
    lr->SetSizeDelta({1200, 56});
    lr->SetAnchoredPosition({0, -8});
    // The line lies over the screen's controls and must not catch pointer input meant for them.
    line.raycastTarget = false;
    eng::Text& lineText = eng::ui::CreateText(line.gameObject(), "Text", "", style);
    eng::RectTransform::Of(lineText.gameObject())->Stretch();
    // DebugText lives on an object of its own, so hiding the line below does not switch the
    // component off too.
    auto& debug = world.CreateObject("Debug text").AddComponent<DebugText>();
    debug.textObject = line.gameObject().ref();
    debug.textElement = lineText.gameObject().GetRef<eng::Text>();
    line.gameObject().SetActive(false);
    world.CreateObject("Screenshot key").AddComponent<EditorScreenshot>();
}

void ScrollWithKeys::Update() {
    eng::ScrollRect* s = scroll.get();
    auto* input = world().TryGet<eng::Input>();
    if (!s || !input) return;
    float v = input->GetAxis("Vertical");
    // The keys override the stick at full strength; with both held, down wins because it is tested
    // last.
    if (input->GetKey("up")) v = 1;
    if (input->GetKey("down")) v = -1;
    if (v == 0) return;
    auto* content = s->content.get();
    auto* viewport = s->viewport.get();
    const auto* crt = content ? eng::RectTransform::Of(*content) : nullptr;
    const auto* vrt = viewport ? eng::RectTransform::Of(*viewport) : nullptr;
    if (!crt || !vrt) return;
    // The height by which the content exceeds the viewport. At zero or less everything already
    // fits, and the division below would fail or turn the direction round.
    const float room = crt->size().y - vrt->size().y;
    if (room <= 0) return;
    // Turns layout units into a share of the scrollable height. With 2900 units of content in a
    // 900 unit viewport, room is 2000; holding down for a frame of 0.02 s gives -1 * 900 * 0.02 /
    // 2000 = -0.009. Unscaled time keeps the speed independent of the game's time scale.
    const float step = v * speed * world().clock().unscaledDeltaTime() / room;
    // Up raises the position and down lowers it; the clamp stops at the ends, so 0.005 with that
    // step becomes 0 and not -0.004.
    s->SetVerticalNormalizedPosition(
        std::clamp(s->verticalNormalizedPosition() + step, 0.0f, 1.0f));
}

}  // namespace grusk
