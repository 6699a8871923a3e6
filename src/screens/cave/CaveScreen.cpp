/*
 * Builds the cave's scene and runs its screen. BuildCaveScene makes the widgets, gives the
 * component its stores, blueprints, shop and references, and hands the canvas to FitCaveScreen at
 * the end. The buttons call back into the component through a reference they look up at each
 * press. Update copies the shop's holdings and rates to the counters and exchange buttons every
 * frame, so an exchange needs no refresh of its own, while the blueprint labels and scores change
 * only when their refresh methods run. One running index over all categories ties a button, the
 * shown blueprint and the purchase together.
 */
#include "screens/cave/CaveScreen.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "online/CloudSave.h"
#include "online/ConsoleHooks.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "online/UnlockablesCloud.h"
#include "progression/Highscore.h"
#include "screens/cave/CaveFitting.h"
#include "shell/i18n/i18n.h"
#include "shell/visual/AnimatedCounter.h"

namespace grusk::CaveUpgrades {

namespace {

// Both anchors are the same point, so `size` is the element's whole size and `pos` leads from that
// point to its pivot. The title's {0, 1}, {0, 1} and {32, -16} put its top left corner 32 right of
// and 16 below the canvas's.
void PlaceAt(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 size, eng::Vec2 pos) {
    auto& rt = *eng::RectTransform::Of(o);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
}

eng::Text* LabelOf(eng::Button& b) {
    return b.gameObject().GetComponentInChildren<eng::Text>(true);
}

}  // namespace

Upgrade* CaveScreen::BlueprintAt(size_t index) {
    // Each category passed takes its length off the index: with lengths 5 and 4, index 7 becomes 2
    // in the second one. The pointer leads into `categories`, so it must not be kept across a
    // change of that vector.
    for (auto& c : categories) {
        if (index < c.Upgrades.size()) return &c.Upgrades[index];
        index -= c.Upgrades.size();
    }
    return nullptr;
}

bool CaveScreen::BetterExchangeRates() const {
    // Reads the same entries that BuyShown hands to the shop, so there is no second record of the
    // better rate to keep in step.
    for (const auto& c : categories)
        for (const auto& u : c.Upgrades)
            if (u.Type == BonusType::BETTER_EXCHANGE_RATES && u.Bought) return true;
    return false;
}

void CaveScreen::Start() {
    // BuildCaveScene has already filled both; the tests keep its entries and shop, and serve a
    // component that was added without the builder. The labels are drawn afterwards because they
    // read `categories`.
    if (categories.empty()) categories = InitUpgrades(prefs);
    if (!shop) shop.emplace(prefs);
    RefreshBlueprints();
    RefreshScores();
    if (sounds.startMusic) sounds.startMusic();
}

void CaveScreen::RefreshBlueprints() {
    // Button i shows blueprint i, which holds because the builder adds the buttons while walking
    // the categories in the order BlueprintAt does. A button that is gone, or has no blueprint, is
    // passed over.
    for (size_t i = 0; i < blueprintButtons.size(); ++i) {
        eng::Button* b = blueprintButtons[i].get();
        const Upgrade* u = BlueprintAt(i);
        if (!b || !u) continue;
        if (eng::Text* label = LabelOf(*b)) {
            std::string text =
                u->Unlocked ? u->Title + "\n<size=-6>" + GetUpgradeText(u->Type) + "</size>"
                            : i18n::GetByProperty("cave_upgrade_unknown_title") + "\n<size=-6>" +
                                  i18n::GetByProperty("cave_upgrade_not_found") + "</size>";
            if (u->Bought) text = "<color=#8fd16a>" + text + "</color>";
            label->text = text;
        }
    }
}

void CaveScreen::RefreshScores() {
    eng::Text* out = Scores.get();
    if (!out) return;
    // The table is read from the files at each call, so nothing of an earlier reading is kept.
    Highscore table(files);
    table.loadScores();
    std::string text = "<b>" + i18n::GetByProperty("highscores_title_local") + "</b>\n";
    const auto best = table.Best();
    if (best.empty()) text += i18n::GetByProperty("cave_no_scores");
    const Culture& culture = i18n::CurrentCulture();
    // The values go in as rank, score, wave. A stored wave of 0 counts as unknown: rank 2 with
    // wave 0 gives "2", the grouped score and "?".
    for (const auto& [rank, s] : best)
        text +=
            i18n::Replace(
                i18n::GetByProperty("cave_score_line"),
                std::vector<std::string>{
                    std::to_string(rank), culture.Format(static_cast<long long>(s->score), "n0"),
                    s->wave == 0 ? std::string("?")
                                 : culture.Format(static_cast<long long>(s->wave), "n0")}) +
            "\n";
    out->text = text;
}

void CaveScreen::Click() const {
    // Calling an empty std::function throws, and the builder's default leaves all the sounds
    // unset, so each is tested before use.
    if (sounds.click) sounds.click();
}

void CaveScreen::Sound(SoundEffects effect) const {
    if (sounds.ui) sounds.ui(effect);
}

void CaveScreen::ShowUpgradeDialog(size_t index) {
    const Upgrade* u = BlueprintAt(index);
    if (!u) return;
    Click();
    // Set only once the index has proved valid, so a bad index leaves both the shown details and
    // the blueprint BuyShown would buy as they were.
    shown_ = index;
    auto set = [](const eng::Ref<eng::Text>& r, const std::string& s) {
        if (eng::Text* t = r.get()) t->text = s;
    };
    eng::Button* buy = UpgradeButton.get();
    if (u->Unlocked) {
        set(DialogTitle, u->Title);
        set(DialogDescription, u->Description + "\n \n" + GetUpgradeText(u->Type));
        set(DialogPrice,
            u->Bought ? std::string() : i18n::GetPlurals("cave_upgrade_price").Get(u->Cost));
        set(UpgradeButtonLabel,
            i18n::GetByProperty(u->Bought ? "cave_upgrade_bought" : "cave_upgrade"));
        // A bought blueprint keeps its details but loses its price, and its button stays visible
        // without being pressable.
        if (buy) buy->SetInteractable(!u->Bought);
    } else {
        set(DialogTitle, i18n::GetByProperty("cave_upgrade_not_discovered_title"));
        set(DialogDescription, i18n::GetByProperty("cave_upgrade_not_discovered_description"));
        set(DialogPrice, i18n::GetByProperty("cave_upgrade_unknown_title"));
        set(UpgradeButtonLabel, i18n::GetByProperty("cave_upgrade_not_found"));
        if (buy) buy->SetInteractable(false);
    }
    // The builder hides the button until a blueprint is chosen; from the first choice on it stays
    // visible, whatever its state.
    if (buy) buy->gameObject().SetActive(true);
}

CaveShop::Purchase CaveScreen::BuyShown() {
    // Before the first choice `shown_` is empty, which ends as NotFound without asking the shop.
    Upgrade* u = shown_ ? BlueprintAt(*shown_) : nullptr;
    if (!u || !shop) return CaveShop::Purchase::NotFound;
    const CaveShop::Purchase result = shop->Buy(*u);
    // This is the one refusal with a sound; the other results that are not Bought fall through to
    // the end and are just returned.
    if (result == CaveShop::Purchase::TooFewTentacles) {
        Sound(SoundEffects::UIBump);
        return result;
    }
    if (result == CaveShop::Purchase::Bought) {
        Click();
        RefreshBlueprints();
        // The details still show the price and an active button, so they are drawn again from the
        // entry the shop was given.
        ShowUpgradeDialog(*shown_);
        if (auto* reports = SocialControls::GetAchievementsObject(world()))
            reports->UnlockAchievement("DIY_EXPERT");
        if (QuarnellGamesService::GetInstance(world()).Authenticated()) {
            // Both objects are made at the first purchase of a signed-in player and kept for later
            // ones; the cloud object is built on the loaded unlockables, so these come first.
            if (!unlockables_) {
                unlockables_ = std::make_unique<Unlockables>(prefs);
                cloudProgress_ = std::make_shared<UnlockablesCloud>(*unlockables_);
            }
            // A fresh read, so the upload carries the purchase just stored.
            unlockables_->doneLoading = false;
            unlockables_->loadAllUnlockables();
            iCloudSave::Instance(world()).Save(cloudProgress_);
        }
    }
    return result;
}

void CaveScreen::ConvertTentacles() {
    // The rate is worked out at the moment of the press, and the sound plays only when the shop
    // reports an exchange. The next Update shows the new amounts.
    if (shop && shop->ConvertTentacles(BetterExchangeRates())) Sound(SoundEffects::CollectXP);
}

void CaveScreen::ConvertFezes() {
    if (shop && shop->ConvertFezes(BetterExchangeRates())) Sound(SoundEffects::CollectXP);
}

void CaveScreen::Update() {
    if (!shop) return;
    if (AnimatedCounter* c = TentacleCounter.get())
        c->CountTo(static_cast<float>(shop->AvailableTentacles));
    if (AnimatedCounter* c = FezCounter.get()) c->CountTo(static_cast<float>(shop->AvailableFezes));
    // One reading serves both labels and the Fez button's state, so the cost on the button and the
    // test that enables it use the same rate.
    const bool better = BetterExchangeRates();
    if (eng::Text* t = ConvertGainedFezes.get())
        t->text = i18n::Replace(i18n::GetByProperty("cave_convert_tentacle"),
                                shop->FezResultForTentacle(better));
    if (eng::Text* t = ConvertFezCost.get())
        t->text = i18n::Replace(i18n::GetByProperty("cave_convert_fez"),
                                shop->FezCostForTentacles(better));
    if (eng::Button* b = ConvertButton.get()) b->SetInteractable(shop->CanConvertTentacles());
    if (eng::Button* b = ConvertFezButton.get()) b->SetInteractable(shop->CanConvertFezes(better));
}

void CaveScreen::LateUpdate() {
    auto* input = world().TryGet<eng::Input>();
    if (!input) return;
    // These inputs lead to the main menu even when the back button would return to the game scene.
    if (input->GetKeyDown("escape") || input->GetButtonDown("Cancel") || SwitchHacks::FIRE2_DOWN) {
        Click();
        world().scenes().LoadScene("mainMenu");
    }
}

void BuildCaveScene(eng::World& world, CaveSounds sounds) {
    eng::ui::Install(world);
    eng::UiStyle style = eng::UiStyle::Default();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Cave canvas", {1280, 720}, 0.5f);
    eng::GameObject& root = canvas.gameObject();
    // Without a sprite the panel is a flat colour over the whole canvas. FitCaveScreen later swaps
    // that colour for a quarter-opaque black, so that its camera's picture shows through.
    eng::UiImage& backdrop =
        eng::ui::CreatePanel(root, "Backdrop", style, eng::Color(0.12f, 0.09f, 0.08f, 1));
    backdrop.sprite = nullptr;
    backdrop.type = eng::UiImage::Type::Simple;
    eng::RectTransform::Of(backdrop.gameObject())->Stretch();

    auto& screen = root.AddComponent<CaveScreen>();
    screen.sounds = std::move(sounds);
    screen.prefs = world.TryGet<eng::Prefs>();
    screen.files = world.TryGet<eng::FileSystem>();
    // Filled here and not left to Start, because the list below makes one button for each entry.
    screen.categories = InitUpgrades(screen.prefs);
    screen.shop.emplace(screen.prefs);
    // The button callbacks hold this reference and test it at each press, so a callback that
    // outlives the screen does nothing.
    const auto screenRef = root.GetRef<CaveScreen>();

    // FitCaveScreen finds the canvas's direct children by their exact names, such as "Title" or
    // "Blueprint". A name changed only here makes it skip that element without any error.
    eng::Text& title =
        eng::ui::CreateText(root, "Title", "<b>" + i18n::GetByProperty("cave_title") + "</b>",
                            style, eng::TextAnchor::MiddleLeft);
    title.style.fontSize = 36;
    PlaceAt(title.gameObject(), {0, 1}, {0, 1}, {420, 56}, {32, -16});

    auto counter = [&](const char* name, const char* prefixField, float x) {
        eng::Text& t = eng::ui::CreateText(root, name, "", style, eng::TextAnchor::MiddleLeft);
        t.style.fontSize = 28;
        PlaceAt(t.gameObject(), {0, 1}, {0, 1}, {260, 48}, {x, -20});
        auto& c = t.gameObject().AddComponent<AnimatedCounter>();
        c.Prefix = i18n::GetByProperty(prefixField);
        c.FormatText = true;
        c.groupDigits = [](long long v) { return i18n::CurrentCulture().Format(v, "n0"); };
        return t.gameObject().GetRef<AnimatedCounter>();
    };
    // As built, the Fez counter spans 740 to 1000 and would reach under the back button, which
    // starts at 1280 - 24 - 300 = 956. FitCaveScreen narrows the counters to 230 and shifts them
    // by -16 in landscape, so Fez then ends at 954.
    screen.TentacleCounter = counter("Tentacles", "cave_tentacles", 470);
    screen.FezCounter = counter("Fez", "cave_fez", 740);

    // Back leads where the player came from: the game scene after a Vigrun's end (a new
    // Vigrun starts there), the main menu otherwise.
    const bool fromGame = world.scenes().previousScene() == "mainGame";
    screen.backScene = fromGame ? "mainGame" : "mainMenu";
    eng::Button& back = eng::ui::CreateButton(
        root, "Back", i18n::GetByProperty(fromGame ? "cave_back" : "back_to_menu"), style);
    PlaceAt(back.gameObject(), {1, 1}, {1, 1}, {300, 48}, {-24, -20});
    // "Back to the main menu" stays on one line in the button.
    if (auto* label = back.gameObject().GetComponentInChildren<eng::Text>())
        label->style.fontSize = 20;
    back.onClick.AddListener([screenRef] {
        if (CaveScreen* s = screenRef.get()) {
            s->Click();
            s->world().scenes().LoadScene(s->backScene);
        }
    });

    // Left: the blueprints by category.
    eng::ScrollRect& list = eng::ui::CreateScrollView(root, "Blueprints", style);
    // The list spans 24 to 524, the middle column 548 to 928, and the scores start at 1280 - 24 -
    // 320 = 936. From 84 down, 620 ends at 704 of the 720 height.
    PlaceAt(list.gameObject(), {0, 1}, {0, 1}, {500, 620}, {24, -84});
    // Runs on through all the categories without restarting, as BlueprintAt expects.
    size_t index = 0;
    for (const UpgradeCategory& category : screen.categories) {
        eng::Text& header = eng::ui::CreateText(eng::ui::ContentOf(list), category.TitleField,
                                                "<b>" + category.Title + "</b>", style,
                                                eng::TextAnchor::MiddleLeft);
        header.color = style.accent;
        header.gameObject().AddComponent<eng::LayoutElement>().preferredHeight = 40;
        for (const Upgrade& u : category.Upgrades) {
            // The label starts empty; Start fills it through RefreshBlueprints.
            eng::Button& b = eng::ui::CreateButton(eng::ui::ContentOf(list), u.Key, "", style);
            b.gameObject().AddComponent<eng::LayoutElement>().preferredHeight = 64;
            // A copy for the callback, since `index` itself moves on with each button.
            const size_t at = index++;
            b.onClick.AddListener([screenRef, at] {
                if (CaveScreen* s = screenRef.get()) s->ShowUpgradeDialog(at);
            });
            screen.blueprintButtons.push_back(b.gameObject().GetRef<eng::Button>());
        }
    }

    // Middle: the chosen blueprint and the exchanges.
    eng::UiImage& detail = eng::ui::CreatePanel(root, "Blueprint", style, style.panel);
    PlaceAt(detail.gameObject(), {0, 1}, {0, 1}, {380, 400}, {548, -84});
    // The texts are 340 wide with 20 on either side, filling the panel's 380. The lowest, the
    // price, ends at 270 + 36 = 306, above the button, whose top is at 400 - 20 - 52 = 328.
    auto text = [&](eng::GameObject& parent, const char* name, const std::string& s, float y,
                    float h, float size) {
        eng::Text& t = eng::ui::CreateText(parent, name, s, style, eng::TextAnchor::UpperLeft);
        t.style.fontSize = size;
        PlaceAt(t.gameObject(), {0, 1}, {0, 1}, {340, h}, {20, y});
        return t.gameObject().GetRef<eng::Text>();
    };
    screen.DialogTitle = text(detail.gameObject(), "Dialog title",
                              i18n::GetByProperty("cave_choose_blueprint"), -16, 40, 28);
    screen.DialogDescription = text(detail.gameObject(), "Dialog description", "", -60, 200, 20);
    screen.DialogPrice = text(detail.gameObject(), "Dialog price", "", -270, 36, 24);
    eng::Button& buy = eng::ui::CreateButton(detail.gameObject(), "Upgrade", "", style);
    PlaceAt(buy.gameObject(), {0.5f, 0}, {0.5f, 0}, {300, 52}, {0, 20});
    buy.onClick.AddListener([screenRef] {
        if (CaveScreen* s = screenRef.get()) s->BuyShown();
    });
    buy.gameObject().SetActive(false);
    screen.UpgradeButton = buy.gameObject().GetRef<eng::Button>();
    if (eng::Text* l = LabelOf(buy))
        screen.UpgradeButtonLabel = l->gameObject().GetRef<eng::Text>();

    eng::Button& convert = eng::ui::CreateButton(root, "Convert tentacle", "", style);
    // The panel above ends at 84 + 400 = 484, leaving 16 before this button, which ends at 552;
    // the next starts at 564.
    PlaceAt(convert.gameObject(), {0, 1}, {0, 1}, {380, 52}, {548, -500});
    convert.onClick.AddListener([screenRef] {
        if (CaveScreen* s = screenRef.get()) s->ConvertTentacles();
    });
    screen.ConvertButton = convert.gameObject().GetRef<eng::Button>();
    // Made with an empty label, which Update writes every frame because the amount depends on the
    // rate.
    if (eng::Text* l = LabelOf(convert))
        screen.ConvertGainedFezes = l->gameObject().GetRef<eng::Text>();
    eng::Button& convertFez = eng::ui::CreateButton(root, "Convert Fez", "", style);
    PlaceAt(convertFez.gameObject(), {0, 1}, {0, 1}, {380, 52}, {548, -564});
    convertFez.onClick.AddListener([screenRef] {
        if (CaveScreen* s = screenRef.get()) s->ConvertFezes();
    });
    screen.ConvertFezButton = convertFez.gameObject().GetRef<eng::Button>();
    if (eng::Text* l = LabelOf(convertFez))
        screen.ConvertFezCost = l->gameObject().GetRef<eng::Text>();

    // Right: the local high scores.
    eng::UiImage& scores = eng::ui::CreatePanel(root, "Scores", style, style.panel);
    PlaceAt(scores.gameObject(), {1, 1}, {1, 1}, {320, 620}, {-24, -84});
    eng::Text& lines = eng::ui::CreateText(scores.gameObject(), "Score lines", "", style,
                                           eng::TextAnchor::UpperLeft);
    lines.style.fontSize = 19;
    PlaceAt(lines.gameObject(), {0, 1}, {0, 1}, {290, 600}, {16, -10});
    screen.Scores = lines.gameObject().GetRef<eng::Text>();

    // Must stay last: it looks the elements up by name and takes their present positions, and the
    // list's size, as the landscape layout.
    FitCaveScreen(world, root);
}

}  // namespace grusk::CaveUpgrades
