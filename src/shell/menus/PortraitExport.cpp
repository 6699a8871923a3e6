/*
 * Renders a character portrait off to the side of the scene and saves it as a PNG or JPEG.
 * BuildPortraitExport sets up a disabled camera and an inactive canvas with a title and a doll.
 * CreateImage and CreateImageJPG write the title and start Capture, which shows the canvas for the
 * shot, restores the scene, encodes, picks a folder and file name and writes the file.
 * ShareScreenshot then opens the folder and reports the result in the message box. A living
 * monster takes precedence over a high score as the subject.
 */
#include "shell/menus/PortraitExport.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Calendar.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/Translatable.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"

namespace grusk {

namespace {

// The capture's canvas lies this far from everything the scene's cameras look at.
constexpr float kCaptureOffset = 100000.f;

// Strips the end only; the '\r' matters for files with Windows line ends, where it would hide the
// closing quote.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The value of XDG_PICTURES_DIR in the user-dirs file: "$HOME/Pictures" or an absolute path.
std::optional<std::filesystem::path> UserDirsPictures(const std::filesystem::path& configHome,
                                                      const std::string& home) {
    // A file that cannot be opened yields no lines, so the result is the same as for a missing
    // entry.
    std::ifstream in(configHome / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must stand at the very start, so a line commented out with # does not match.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = Trimmed(line.substr(key.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The 5 is the length of "$HOME": with a home of /home/user, "$HOME/Pictures" becomes
        // /home/user/Pictures.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first matching line decides: a relative or empty value ends the search instead of
        // trying later lines.
        if (value.empty() || value.front() != '/') return std::nullopt;
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

bool OpenFolderWithDesktop(const std::filesystem::path& folder) {
    // A folder link of our own making: the path is percent-escaped but for its slashes.
    std::string url = "file://";
    for (const auto& part : folder) {
        if (part == "/") continue;
        url += "/" + eng::UrlEscape(part.string());
    }
    return eng::OpenLocalFolder(url);
}

}  // namespace

// Links the export of a live portrait panel to the Grusk of the moment when it shows.
class PortraitPanelLink final : public eng::Component {
  public:
    // Asked again at each enabling, so the export does not keep the monster of an earlier showing.
    std::function<const Monster*()> source;
    eng::Ref<SaveAsPNG> exporter;
    void OnEnable() override {
        if (auto* e = exporter.get()) {
            e->monster = source ? source() : nullptr;
            // Called by hand because the exporter sits on another object, which is not enabled
            // along with the panel. The monster is set first, since the preview name depends on
            // it.
            e->OnEnable();
        }
    }
};

// Two lines: the name in larger type, then level and class. A level of 0 or less is left out,
// which covers the -1 that GetLevelToUse returns when there is no subject.
std::string PortraitTitle(const std::string& name, int level, const std::string& className) {
    std::string t = "<size=+1>" + name + "</size>\n";
    if (level > 0) t += i18n::GetPlurals("continue_preview_level").Get(level, "G") + " ";
    return t + className;
}

std::filesystem::path PicturesFolder(const std::filesystem::path& fallback) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::optional<std::filesystem::path> dir;
    if (home && *home) {
        // An XDG_CONFIG_HOME that is set but empty counts as unset and gives way to .config in the
        // home folder.
        const std::filesystem::path configHome = config && *config
                                                     ? std::filesystem::path(config)
                                                     : std::filesystem::path(home) / ".config";
        dir = UserDirsPictures(configHome, home);
    }
    // The configured folder is used only when it exists; it is not created here.
    if (dir && eng::FileSystem::IsDirectory(*dir)) return *dir;
    return fallback;
}

// Adds a counter while the name is taken: "Grusk stamp.png", then "Grusk stamp (2).png", "(3)" and
// so on. This matters for pictures taken within the same second, which share a stamp. The bound on
// n keeps the loop finite.
std::filesystem::path FreshPictureName(const std::filesystem::path& folder,
                                       const std::string& stamp, const std::string& extension) {
    const std::string base = "Grusk " + stamp;
    std::filesystem::path p = folder / (base + "." + extension);
    for (int n = 2; eng::FileSystem::Exists(p) && n < 10000; ++n)
        p = folder / (base + " (" + std::to_string(n) + ")." + extension);
    return p;
}

// --- the export ------------------------------------------------------------------------------

void SaveAsPNG::LoadHighscore(const Score& sc) {
    score = sc;
    // The doll gets the score at once, so it can show it before an export is asked for.
    if (DollMaker* d = dollMaker.get()) d->LoadHighscore(sc);
}

void SaveAsPNG::OnEnable() {
    if (eng::Text* t = previewTitle.get()) t->text = GetNameToUse();
}

std::string SaveAsPNG::GetNameToUse() const {
    // The name comes from a callback, not from the monster; without one the placeholder is used.
    if (monster) return monsterName ? monsterName() : std::string("???");
    if (HasScoreDoll()) return score->name;
    return "???";
}

int SaveAsPNG::GetLevelToUse() const {
    if (monster) return monster->Level;
    if (HasScoreDoll()) return score->Level;
    // Stands for "no level"; PortraitTitle then omits it.
    return -1;
}

std::string SaveAsPNG::GetClassName() const {
    if (monster) {
        const std::string_view n = monster->GetClass().GetEnglishName();
        return n.empty() ? "???" : std::string(n);
    }
    if (HasScoreDoll())
        if (auto cls = Classes::MonsterClassFactory::CreateClass(score->usedClass)) {
            const std::string_view n = cls->GetEnglishName();
            // Copied into a string while `cls` is still alive, as the view may point into it.
            if (!n.empty()) return std::string(n);
        }
    return "???";
}

// Lowercases A to Z and drops every byte from 0x80 up, so a multi-byte UTF-8 character vanishes
// whole: "Café 7" becomes "caf 7".
std::string SaveAsPNG::ToAscii(std::string_view inputString) {
    std::string out;
    for (char c : inputString) {
        // Plain char may be signed, and then high bytes would be negative and slip past the 0x80
        // test.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) continue;
        out += static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
    }
    return out;
}

void SaveAsPNG::CreateImage() {
    // Set before the routine starts, so the new title is part of the layout frame and the shot.
    if (eng::Text* t = title.get())
        t->text = PortraitTitle(GetNameToUse(), GetLevelToUse(), GetClassName());
    StartRoutine(Capture(false));
}

void SaveAsPNG::CreateImageJPG() {
    if (eng::Text* t = title.get())
        t->text = PortraitTitle(GetNameToUse(), GetLevelToUse(), GetClassName());
    StartRoutine(Capture(true));
}

// Runs across two waits, with the scene altered between them. Both object lists are put back right
// after the shot, ahead of encoding and writing, so a failed save leaves no capture pieces on
// screen.
eng::Routine SaveAsPNG::Capture(bool jpeg) {
    for (auto& o : toDeactivate)
        if (auto* go = o.get()) go->SetActive(false);
    if (DollMaker* d = dollMaker.get()) {
        // Handed over before the canvas is switched on, so whatever the doll does on becoming
        // active already sees the right subject.
        d->monster = monster;
        d->score = score;
    }
    for (auto& o : backgroundObjects)
        if (auto* go = o.get()) go->SetActive(true);
    // One frame for the new pieces' layout, then the picture at the end of the next.
    co_await eng::NextFrame{};
    co_await eng::EndOfFrame{};
    eng::Image picture;
    auto* rs = world().TryGet<eng::RenderSystem>();
    // Without a camera or render system the picture stays empty and is replaced by a plain square
    // further down.
    if (eng::Camera* cam = cameraToUse.get(); cam && rs)
        picture = rs->RenderCameraToImage(*cam, kSize, kSize);
    for (auto& o : backgroundObjects)
        if (auto* go = o.get()) go->SetActive(false);
    for (auto& o : toDeactivate)
        if (auto* go = o.get()) go->SetActive(true);
    if (picture.empty()) picture = eng::Image(kSize, kSize, eng::Color{0.11f, 0.09f, 0.13f, 1});
    // The picture is opaque whatever the capture's clear left behind.
    auto& px = picture.pixels();
    // Pixels are four bytes with alpha last, so bytes 3, 7, 11 and so on are set to full.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const std::vector<uint8_t> bytes = jpeg ? picture.EncodeJpeg(75) : picture.EncodePng();

    auto* files = world().TryGet<eng::FileSystem>();
    // Order of choice: the override, the user's pictures folder, the file system's write root, and
    // the working directory when there is no file system.
    const std::filesystem::path fallback =
        folderOverride ? *folderOverride
                       : (files ? files->writeRoot() : std::filesystem::path("."));
    const std::filesystem::path folder =
        folderOverride ? *folderOverride : PicturesFolder(fallback);
    const eng::DateTime now = eng::Calendar::ToLocal(
        world().TryGet<eng::Calendar>() ? world().TryGet<eng::Calendar>()->UnixSeconds() : 0);
    char stamp[32];
    // Yields 19 characters for a four-digit year, well within the buffer. Dots separate the time
    // because some file systems refuse colons in names.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    const std::filesystem::path file = FreshPictureName(folder, stamp, jpeg ? "jpg" : "png");
    const auto written = eng::FileSystem::WriteAtomic(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written || bytes.empty()) {
        eng::Log::Error("Portrait: the picture was not written: " + written.error);
        // The error text is empty when the encoder gave no bytes but the write went through, hence
        // the "?" in its place.
        MessageBox::ShowText(
            i18n::GetByProperty("portrait_saved_title"),
            i18n::Replace(i18n::GetByProperty("portrait_save_failed"),
                          written.error.empty() ? std::string("?") : written.error));
        co_return;
    }
    // Set only after a successful write, so a failed export leaves the previous path in place.
    lastPicture_ = file;
    eng::Log::Info("Portrait saved to " + file.string());
    ShareScreenshot(file);
}

void SaveAsPNG::ShareScreenshot(const std::filesystem::path& filename) {
    // With no subject the picture stays saved, but no folder is opened and no message appears.
    if (!monster && !HasScoreDoll()) return;
    const std::filesystem::path folder = filename.parent_path();
    // A supplied `openFolder` replaces the desktop call. Either way the message names the file;
    // the result only decides which wording is used, so a failed opening is not treated as a
    // failed save.
    const bool opened = openFolder ? openFolder(folder) : OpenFolderWithDesktop(folder);
    const char* field = opened ? "portrait_saved_text" : "portrait_no_opener";
    MessageBox::ShowText(i18n::GetByProperty("portrait_saved_title"),
                         i18n::Replace(i18n::GetByProperty(field), filename.string()));
}

// --- the capture's canvas --------------------------------------------------------------------

SaveAsPNG& BuildPortraitExport(eng::World& world, const eng::UiStyle& style) {
    eng::GameObject& root = world.CreateObject("Portrait export");
    // Camera and canvas are children of this root and move with it, so their own positions stay
    // small and relative.
    root.transform().SetPosition({kCaptureOffset, kCaptureOffset, 0});
    auto& exporter = root.AddComponent<SaveAsPNG>();

    eng::GameObject& camObject = world.CreateObject("Portrait camera", &root);
    camObject.transform().SetLocalPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<eng::Camera>();
    // This is half the visible height, so the view spans kSize units, the same as the canvas
    // below, and the picture has one pixel per canvas unit. Camera, canvas and image must keep
    // sharing kSize.
    cam.orthographicSize = SaveAsPNG::kSize / 2.f;
    cam.backgroundColor = eng::Color{0x1c / 255.f, 0x17 / 255.f, 0x22 / 255.f, 1};
    cam.depth = -100;
    cam.SetEnabled(false);  // draws only when a picture is taken
    exporter.cameraToUse = camObject.GetRef<eng::Camera>();

    eng::GameObject& canvasObject = world.CreateObject("Portrait canvas", &root);
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldCamera = exporter.cameraToUse;
    auto* crt = eng::RectTransform::Of(canvasObject);
    // Adds the rectangle only if the canvas did not bring one.
    if (!crt) crt = &canvasObject.AddComponent<eng::RectTransform>();
    crt->SetSizeDelta({SaveAsPNG::kSize, SaveAsPNG::kSize});
    canvasObject.transform().SetLocalPosition({0, 0, 0});

    auto& back = eng::ui::CreatePanel(canvasObject, "Background", style, style.panel);
    eng::RectTransform::Of(back.gameObject())->Stretch({24, 24}, {24, 24});
    eng::Text& title = eng::ui::CreateText(canvasObject, "Title", "", style);
    title.style.fontSize = style.fontSize * 2.2f;
    title.color = style.accent;
    auto* tr = eng::RectTransform::Of(title.gameObject());
    tr->SetAnchors({0, 1}, {1, 1});
    // Measured from the top edge, the title takes the band from 32 to 230, 198 units high, with 40
    // free on either side.
    tr->SetOffsetMin({40, -230});
    tr->SetOffsetMax({-40, -32});
    exporter.title = title.gameObject().GetRef<eng::Text>();

    DollMaker& doll = BuildDollView(canvasObject, {760, 800});
    doll.EquipManually = false;
    doll.loadSavegame = false;
    auto* drt = eng::RectTransform::Of(doll.gameObject());
    drt->SetAnchoredPosition({0, -120});
    exporter.dollMaker = doll.gameObject().GetRef<DollMaker>();
    // Stays off between pictures; being listed in `backgroundObjects` is what makes Capture switch
    // it on and off.
    canvasObject.SetActive(false);
    exporter.backgroundObjects.push_back(canvasObject.ref());
    // Where the picture went is told in a message box; a scene without one gets its own.
    if (!world.FindObjectOfType<MessageBox>(true)) {
        eng::Canvas& messages =
            eng::ui::CreateCanvas(world, "Portrait messages", {1920, 1080}, 1, 40);
        BuildMessageBox(messages.gameObject(), style);
    }
    return exporter;
}

void AddPortraitExportButtons(eng::GameObject& parent, SaveAsPNG& exporter,
                              const eng::UiStyle& style) {
    // The click handlers hold this reference by value, so a button that outlives the exporter
    // finds null and does nothing.
    auto ref = exporter.gameObject().GetRef<SaveAsPNG>();
    auto add = [&](const char* name, const char* field, bool jpeg) {
        eng::Button& b = eng::ui::CreateButton(parent, name, "", style);
        if (auto* label = b.gameObject().GetComponentInChildren<eng::Text>(true)) {
            auto* tr = parent.GetComponent<Translatable>();
            // One Translatable on the parent serves both buttons: the first call adds it and the
            // second finds it and appends its entry.
            if (!tr) tr = &parent.AddComponent<Translatable>();
            tr->entries.push_back(
                {label->gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, field});
        }
        // `ref` and `jpeg` are copied, because the click comes long after this function and its
        // locals are gone.
        b.onClick.AddListener([ref, jpeg] {
            if (AudioManager::instance) AudioManager::instance->PlayRandomClickSound();
            if (auto* e = ref.get()) jpeg ? e->CreateImageJPG() : e->CreateImage();
        });
    };
    add("Save PNG", "portrait_save_png", false);
    add("Save JPEG", "portrait_save_jpg", true);
}

void BuildLivePortraitPanel(eng::GameObject& window, std::function<const Monster*()> source,
                            std::function<std::string()> name, const eng::UiStyle& style) {
    auto& panel = eng::ui::CreatePanel(window, "Portrait panel", style, style.panel);
    auto* pr = eng::RectTransform::Of(panel.gameObject());
    pr->SetAnchors({1, 0.5f}, {1, 0.5f});
    // With the pivot on the panel's left edge and the anchor on the window's right edge, the panel
    // stands outside the window, 16 units to its right and centred in height.
    pr->SetPivot({0, 0.5f});
    pr->SetSizeDelta({440, 760});
    pr->SetAnchoredPosition({16, 0});
    eng::Text& preview = eng::ui::CreateText(panel.gameObject(), "Name", "", style);
    preview.color = style.accent;
    auto* nr = eng::RectTransform::Of(preview.gameObject());
    nr->SetAnchors({0, 1}, {1, 1});
    nr->SetOffsetMin({16, -64});
    nr->SetOffsetMax({-16, -12});
    DollMaker& doll = BuildDollView(panel.gameObject(), {400, 520});
    eng::RectTransform::Of(doll.gameObject())->SetAnchoredPosition({0, 40});
    // A copy: the same source is needed again for the capture's doll and for the link.
    doll.monsterSource = source;
    doll.loadSavegame = false;
    doll.EquipManually = false;
    doll.ShowEffectWhenNewItems = true;

    SaveAsPNG& exporter = BuildPortraitExport(window.world(), style);
    exporter.previewTitle = preview.gameObject().GetRef<eng::Text>();
    exporter.monsterName = std::move(name);
    // The capture's doll follows the same source as the visible one, so picture and preview agree.
    if (DollMaker* d = exporter.dollMaker.get()) d->monsterSource = source;
    // The panel's enabling links the export to the Grusk of the moment.
    auto& link = panel.gameObject().AddComponent<PortraitPanelLink>();
    // The last use of `source`, so it can be moved. Should OnEnable already have run when the
    // component was added, it found no exporter and did nothing; the link takes effect when the
    // panel is next enabled.
    link.source = std::move(source);
    link.exporter = exporter.gameObject().GetRef<SaveAsPNG>();

    eng::GameObject& buttons = eng::ui::CreateRect(panel.gameObject(), "Export");
    auto* br = eng::RectTransform::Of(buttons);
    br->SetAnchors({0, 0}, {1, 0});
    br->SetPivot({0.5f, 0});
    br->SetOffsetMin({16, 14});
    // Leaves a strip from 14 to 134 above the panel's bottom edge: 120 units, so with a spacing of
    // 8 there is room for two buttons of 56.
    br->SetOffsetMax({-16, 134});
    auto& layout = buttons.AddComponent<eng::VerticalLayoutGroup>();
    layout.spacing = 8;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    AddPortraitExportButtons(buttons, exporter, style);
}

}  // namespace grusk
