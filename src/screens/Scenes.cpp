#include "screens/Scenes.h"

#include <nlohmann/json.hpp>

#include "enemies/Enemy.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/GruskSetUp.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "scene/BoardEffectView.h"
#include "scene/ChainLine.h"
#include "scene/Colors.h"
#include "scene/EffectPrefabs.h"
#include "scene/EnemyStrikeView.h"
#include "scene/EngineBoardInput.h"
#include "scene/GameAchievements.h"
#include "scene/GameEventListeners.h"
#include "scene/GameHud.h"
#include "scene/GameManager.h"
#include "scene/GameSceneContext.h"
#include "scene/GameSceneUi.h"
#include "scene/GameScreen.h"
#include "scene/HudSlotCursor.h"
#include "scene/HudWidgets.h"
#include "scene/LineDraggingSimple.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/QuestsAndEvents.h"
#include "scene/RunProgress.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "scene/TileLook.h"
#include "screens/HudPanels.h"
#include "screens/TileSelectionDialog.h"
#include "screens/TurnSequenceScene.h"
#include "screens/VolumePanel.h"
#include "screens/WaveBreakDialogs.h"
#include "screens/cave/CaveScreen.h"
#include "screens/equipment/EquipmentScreen.h"
#include "screens/frontdoor/FrontDoorScenes.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/frontdoor/InfoScreens.h"
#include "screens/records/HighScoreDisplay.h"
#include "screens/records/RecordsDialog.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/AnimatedCounter.h"
#include "shell/visual/CameraShaker.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
constexpr float kCell = 1.28f;
// The board's lower-left cell centre: the 6 x 6 board is centred on (0, -3.5), where the
// screen fitting expects the board's region.
constexpr float kBoardOrigin = -2.5f * kCell;
constexpr float kBoardCentreY = -3.5f;
// Pictures are rasterised at this many pixels and drawn this large (a cell is 1.28).
constexpr int kPixels = 128;
constexpr float kTileWorldSize = 1.15f;

constexpr const char* kSpriteManagerTag = "SpriteManager";
constexpr const char* kAudioManagerTag = "AudioManager";

// The parsed manifest, kept for the process: the lasting managers and every game scene read
// it, and parsing it again for each would slow the start.
struct ParsedManifest {
    nlohmann::json json;
};

const nlohmann::json& ReadManifest(eng::World& world) {
    if (const auto* parsed = world.TryGet<ParsedManifest>()) return parsed->json;
    auto* resources = world.TryGet<eng::Resources>();
    if (!resources) resources = &world.Emplace<eng::Resources>();
    return world
        .Emplace<ParsedManifest>(ParsedManifest{ParseManifest(resources->LoadText("manifest"))})
        .json;
}

/// Loads a picture of the game's resources, rasterised `pixels` square and `worldSize` wide;
/// without a texture cache (tests) there are no pictures. Tile-sized pictures drawn most
/// frames (`packed`) share pages, so the board's tiles and the icons beside it draw in a few
/// batches; the others (the effects' many pictures, most never shown in a Vigrun) keep
/// textures of their own, each read only when first drawn.
std::function<std::shared_ptr<eng::Sprite>(const std::string&)> SpriteLoader(eng::World& world,
                                                                             float worldSize,
                                                                             int pixels = kPixels,
                                                                             bool packed = true) {
    eng::TextureCache* cache = world.TryGet<eng::TextureCache>();
    if (!cache) return {};
    return [cache, worldSize, pixels,
            packed](const std::string& path) -> std::shared_ptr<eng::Sprite> {
        std::shared_ptr<eng::Sprite> sprite =
            packed && pixels <= kPixels
                ? cache->LoadPacked(path, pixels, pixels)
                : eng::Sprite::FromTexture(cache->LoadSvg(path, pixels, pixels));
        sprite->pixelsPerUnit = sprite->rect.w / worldSize;
        sprite->name = path;
        return sprite;
    };
}

/// The managers that outlive a scene, each made once by the scene's creation object.
void RegisterLastingManagers(eng::World& world) {
    if (!world.HasTemplate("i18n")) i18n::RegisterTemplate(world);
    if (!world.HasTemplate(kSpriteManagerTag))
        world.RegisterTemplate(kSpriteManagerTag, [](eng::World& w) -> eng::GameObject& {
            auto& object = w.CreateObject("SpriteManager");
            object.SetTag(kSpriteManagerTag);
            auto& sprites = object.AddComponent<SpriteManager>();
            sprites.load = SpriteLoader(w, kTileWorldSize);
            if (eng::TextureCache* cache = w.TryGet<eng::TextureCache>())
                sprites.unload = [cache](const std::string& path) {
                    cache->Unload(path);
                    cache->UnloadUnused();
                };
            sprites.LoadFromManifest(ReadManifest(w));
            return object;
        });
    if (!world.HasTemplate(kAudioManagerTag))
        world.RegisterTemplate(kAudioManagerTag, [](eng::World& w) -> eng::GameObject& {
            eng::GameObject& object = AudioManager::Create(w).gameObject();
            object.SetTag(kAudioManagerTag);
            return object;
        });
}
}  // namespace

namespace {

// The numbers, bars, status effects, preview and combat log beside the board, in the
// world: the left side holds the Grusk, the right side the log.
eng::TextRenderer& Label(eng::World& world, eng::GameObject& parent, const char* name, eng::Vec3 at,
                         float points, eng::Color color,
                         eng::TextAlign align = eng::TextAlign::Left) {
    auto& go = world.CreateObject(name, &parent);
    go.transform().SetPosition(at);
    auto& text = go.AddComponent<eng::TextRenderer>();
    text.SetFontSize(points);
    text.SetColor(color);
    text.SetRichText(true);
    text.SetAlignment(align);
    text.SetPivot({align == eng::TextAlign::Left ? 0.0f : 0.5f, 0.5f});
    text.SetSortingOrder(30);
    return text;
}

eng::GameObject& BuildHud(eng::World& world, ShapesManager& sm, GameManager& gm, GameHud& hud,
                          GameSceneContext& context) {
    // A child of the game object, so the widgets never outlive what they read.
    auto& panel = world.CreateObject("HUD", &sm.gameObject());
    const eng::Color title{0.7f, 0.68f, 0.75f, 1}, number{1, 1, 1, 1};
    constexpr float x = -7.9f, barLength = 3.3f;
    // The combat log and the chain preview stand in a column left of the numbers: the screen
    // fitting puts the board right of the window's middle, so the space left of it is free.
    constexpr float kLogX = x - 4.4f;
    auto counted = [&](const char* name, eng::Vec3 at) {
        auto& text = Label(world, panel, name, at, 4.0f, number);
        text.gameObject().AddComponent<AnimatedCounter>();
        return text.gameObject().ref();
    };
    auto bar = [&](const char* name, float y, eng::Color fill, std::function<float()> value,
                   std::function<float()> preview) -> HudBar& {
        auto& go = world.CreateObject(name, &panel);
        go.transform().SetPosition({x, y, 0});
        auto& b = go.AddComponent<HudBar>();
        b.length = barLength;
        b.fillColor = fill;
        b.value = std::move(value);
        b.preview = std::move(preview);
        return b;
    };
    auto drawing = [&sm] { return sm.GetState() == GameState::SelectionStarted; };

    Label(world, panel, "Turn title", {x, 4.25f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_turn"));
    hud.turnText =
        Label(world, panel, "Turn", {x + 1.0f, 4.25f, 0}, 3.2f, number).gameObject().ref();
    Label(world, panel, "Wave title", {x + 2.0f, 4.25f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_wave"));
    hud.waveText =
        Label(world, panel, "Wave", {x + 3.0f, 4.25f, 0}, 3.2f, number).gameObject().ref();
    bar("Wave bar", 3.9f, {0.55f, 0.4f, 0.8f, 1},
        [&gm] { return gm.GetCurrentAnimatedWaveFraction(); }, {});

    Label(world, panel, "Health title", {x, 3.45f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_health"));
    hud.healthText = counted("Health", {x, 3.0f, 0});
    hud.healthMaxText =
        Label(world, panel, "Health max", {x + 1.2f, 3.0f, 0}, 3.0f, title).gameObject().ref();
    // The health orb beside the number: the health counting to its value, the chain's heal
    // as a preview while a chain is drawn, and a pulse when the next attack may be deadly.
    auto& orb = world.CreateObject("Health orb", &panel);
    orb.transform().SetPosition({x + 2.85f, 2.8f, 0});
    auto& ball = orb.AddComponent<HealthBall>();
    constexpr int kFlask = 96;
    ball.main = HealthBall::Disc(kFlask, {0.16f, 0.12f, 0.16f, 1});
    ball.other = HealthBall::Disc(kFlask, {0.85f, 0.12f, 0.12f, 1});
    auto& flask = orb.AddComponent<eng::SpriteRenderer>();
    flask.SetSprite(eng::Sprite::FromTexture(ball.main, kFlask / 0.85f));
    flask.SetSortingOrder(30);
    ball.prefs = sm.prefs;
    if (auto* settings = world.FindObjectOfType<QualitySettingsDialog>(true))
        ball.settingsDialog = settings->gameObject().GetRef<QualitySettingsDialog>();
    ball.animatedFraction = [&hud](int add) { return hud.GetCurrentAnimatedHealthFraction(add); };
    ball.potentialGain = [&sm] { return sm.GetPotentialHealthGain(); };
    ball.actualFraction = [&grusk = context.grusk] {
        return grusk.Health_MAX > 0
                   ? static_cast<float>(grusk.Health_ACT) / static_cast<float>(grusk.Health_MAX)
                   : 0.0f;
    };
    ball.drawing = drawing;
    ball.nextAttackDeadly = [&gm] { return gm.IsNextAttackDeadly(); };
    hud.healthBall = orb.ref();

    Label(world, panel, "Armour title", {x, 2.05f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_armor"));
    hud.armorText = counted("Armour", {x, 1.6f, 0});
    hud.armorMaxText =
        Label(world, panel, "Armour max", {x + 1.2f, 1.6f, 0}, 3.0f, title).gameObject().ref();
    // Collected shields land on the shield beside the armour number, as gold on the coin.
    const auto icon = [&world, &panel](const char* name, eng::Vec3 at, const char* picture) {
        auto& go = world.CreateObject(name, &panel);
        go.transform().SetPosition(at);
        auto& sprite = go.AddComponent<eng::SpriteRenderer>();
        sprite.SetSortingOrder(30);
        if (auto load = SpriteLoader(world, 0.5f)) sprite.SetSprite(load(picture));
        return go.ref();
    };
    hud.armorIcon = icon("Armour icon", {x + 2.85f, 1.6f, 0}, "Tiles/Legacy/shield");
    Monster& grusk = context.grusk;
    bar("Armour bar", 1.2f, {0.6f, 0.62f, 0.7f, 1},
        [&grusk] {
            return grusk.Armor_MAX > 0
                       ? static_cast<float>(grusk.Armor_ACT) / static_cast<float>(grusk.Armor_MAX)
                       : 0.0f;
        },
        {});

    Label(world, panel, "Gold title", {x, 0.65f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_gold"));
    hud.goldText = counted("Gold", {x, 0.2f, 0});
    Label(world, panel, "Gold per cent", {x + 1.2f, 0.2f, 0}, 3.0f, title).SetText("%");
    hud.goldIcon = icon("Gold icon", {x + 1.85f, 0.2f, 0}, "Tiles/Legacy/coin");
    // The gold, experience and loot bars' shaders follow the window's shape.
    bar(
        "Gold bar", -0.2f, {0.95f, 0.8f, 0.2f, 1},
        [&hud] { return hud.GetCurrentAnimatedGoldFraction(0); },
        [&hud, &sm, drawing] {
            return drawing() ? hud.GetCurrentAnimatedGoldFraction(sm.oldGoldDragTextValue) : 0.0f;
        })
        .followsShape = true;

    Label(world, panel, "XP title", {x, -0.75f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_xp"));
    hud.xpText = counted("XP", {x, -1.2f, 0});
    bar(
        "XP bar", -1.6f, {0.2f, 0.55f, 0.95f, 1},
        [&hud] { return hud.GetCurrentAnimatedXPFraction(0); },
        [&hud, &sm, drawing] {
            return drawing() ? hud.GetCurrentAnimatedXPFraction(sm.oldXPDragTextValue) : 0.0f;
        })
        .followsShape = true;

    Label(world, panel, "Loot title", {x, -2.15f, 0}, 2.6f, title)
        .SetText(i18n::GetByProperty("hud_loot"));
    hud.lootText = counted("Loot", {x, -2.6f, 0});
    Label(world, panel, "Loot per cent", {x + 1.2f, -2.6f, 0}, 3.0f, title).SetText("%");
    // The chest beside the loot number takes a punch when a turn's loot moves the number.
    auto& lootIcon = world.CreateObject("Loot icon", &panel);
    lootIcon.transform().SetPosition({x + 1.85f, -2.6f, 0});
    auto& chest = lootIcon.AddComponent<eng::SpriteRenderer>();
    chest.SetSortingOrder(30);
    if (auto load = SpriteLoader(world, 0.5f)) chest.SetSprite(load("Tiles/Legacy/chest"));
    hud.lootIcon = lootIcon.ref();
    // Gold and shields that the current quest takes fly to its picture.
    auto& questIcon = world.CreateObject("Quest icon", &panel);
    questIcon.transform().SetPosition({x + 2.85f, -2.6f, 0});
    questIcon.transform().SetLocalScale({0.4f, 0.4f, 1});
    questIcon.AddComponent<eng::SpriteRenderer>().SetSortingOrder(30);
    auto& questPicture = questIcon.AddComponent<HudQuestIcon>();
    questPicture.board = sm.gameObject().GetRef<ShapesManager>();
    questPicture.pictureOf = [&world](int id) -> std::shared_ptr<eng::Sprite> {
        const auto* sprites = world.TryGet<SpriteManager>();
        return sprites ? sprites->QuestPicture(id) : nullptr;
    };
    hud.questIcon = questIcon.ref();
    HudBar& lootBar = bar(
        "Loot bar", -3.0f, eng::Color::White(),
        [&hud] { return hud.GetCurrentAnimatedLootFraction(0); },
        [&hud, &sm, drawing] {
            return drawing() ? hud.GetCurrentAnimatedLootFraction(sm.oldLootDragTextValue) : 0.0f;
        });
    lootBar.followsShape = lootBar.swapShaders = true;
    lootBar.shaderTint = eng::Color{1, 171 / 255.0f, 112 / 255.0f, 1};

    // What the chain being drawn would bring, under the combat log.
    auto& preview = Label(world, panel, "Chain preview", {kLogX, -3.6f, 0}, 3.0f, number);
    preview.SetSize({3.8f, 1.8f});
    preview.SetPivot({0, 0.5f});
    preview.gameObject().SetActive(false);
    sm.DamageDragText = preview.gameObject().ref();

    // The equipment and the consumables stand above the log (the HUD's slots).
    // The title ends before the help mode's switch beside it (HudPanels.cpp), and a long
    // translation is drawn smaller rather than under the switch.
    auto& logTitle = Label(world, panel, "Combat log title", {kLogX, 2.2f, 0}, 2.8f, title);
    logTitle.SetText(i18n::GetByProperty("hud_combat_log"));
    logTitle.SetSize({1.6f, 0.5f});
    logTitle.SetWordWrap(false);
    logTitle.SetAutoSize(true, 1.2f, 2.8f);
    // The log's text is set large and scaled down, so that its size tags (the turn lines'
    // "+4") keep their proportion.
    constexpr float kLogScale = 0.25f;
    auto& log = Label(world, panel, "Combat log", {kLogX, 1.9f, 0}, 7.0f, number);
    log.transform().SetLocalScale({kLogScale, kLogScale, 1});
    log.SetSize({3.6f / kLogScale, 4.5f / kLogScale});
    log.SetPivot({0, 1});
    log.SetAlignment(eng::TextAlign::Left, eng::VerticalAlign::Bottom);
    log.SetWordWrap(true);
    context.combatLog.NumberOfEntriesToShow = 11;
    log.gameObject().AddComponent<CombatLogPanel>().log = &context.combatLog;

    // Laid out above around a board whose middle is the world's origin; the board stands
    // lower (the screen fitting's place for it), and the widgets follow it.
    for (eng::Transform* child : panel.transform().children())
        child->SetPosition(child->position() + eng::Vec3(0, kBoardCentreY, 0));

    // A tall window shows the same columns above the board. They cover, as laid out, the
    // log's column on the left to the numbers' right ends, and the log's title down to the
    // status-effect ring under the loot bar.
    auto& placement = panel.AddComponent<HudPlacement>();
    if (eng::Camera* cam = eng::Camera::Main(world))
        placement.camera = cam->gameObject().GetRef<eng::Camera>();
    placement.contentMin = {kLogX - 0.1f, -4.0f - 1.6f + kBoardCentreY};
    placement.contentMax = {x + barLength + 1.1f, 4.3f + 0.3f + kBoardCentreY};
    placement.boardTop = kBoardCentreY + 3.75f;

    // A gain floats up from the right end of its number's row, clear of the number, its
    // maximum and its per cent sign (which reach 1.2 units and a little beyond).
    hud.anchorOffset = {2.5f, 0, 0};
    sm.hudAnchor = [&hud](ev::TextAnchor anchor) { return hud.AnchorPosition(anchor); };
    // Four times the tile's pixels: the chest grows by three as it flies.
    sm.hiresChest = SpriteLoader(world, kTileWorldSize, 4 * kPixels);
    sm.hudIcon = [&hud](ev::FlightGoal goal, ev::TextAnchor anchor) {
        return hud.IconPosition(goal, anchor);
    };
    return panel;
}

}  // namespace

namespace {

// Tells in the log when the game scene's first frame is drawn, the mark bench/startup.sh
// times a start to the board by.
class GameSceneFirstFrameMark final : public eng::Component {
  public:
    void Start() override { StartRoutine(Mark()); }

  private:
    eng::Routine Mark() {
        co_await eng::EndOfFrame{};
        eng::Log::Info("Game scene: first frame");
    }
};

}  // namespace

// The game scene's high scores, volume panel and screenshot key (below).
void BuildGameSceneRecords(eng::World& world, ShapesManager& sm, GameScreen& screen);

void BuildMainGameScene(eng::World& world) {
    if (!world.TryGet<CloseOnEscape>()) world.Emplace<CloseOnEscape>();
    RegisterLastingManagers(world);
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(
            std::vector<std::string>{"i18n", kSpriteManagerTag, kAudioManagerTag},
            std::vector<std::string>{i18n::kTag, kSpriteManagerTag, kAudioManagerTag});

    auto& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<eng::Camera>();
    cam.orthographicSize = 5.04f;
    camObj.transform().SetPosition({0, kBoardCentreY, -10});
    cam.backgroundColor = eng::Color(0.11f, 0.09f, 0.13f, 1);
    camObj.AddComponent<CameraShaker>();  // hits on the Grusk shake the view

    auto& background = world.CreateObject("Board background");
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.SetSortingOrder(-1);
    background.transform().SetPosition({0, kBoardCentreY, 0});
    if (auto* cache = world.TryGet<eng::TextureCache>()) {
        auto tex = cache->LoadSvg("Board/background", 512, 512);
        bg.SetSprite(
            eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / (6.3f * kCell)));
    }

    auto& game = world.CreateObject("Game");
    game.transform().SetPosition({kBoardOrigin, kBoardOrigin + kBoardCentreY, 0});
    game.AddComponent<GameSceneFirstFrameMark>();
    auto& context = game.AddComponent<GameSceneContext>();
    Monster& monster = context.grusk;
    // The online components live on the persistent social object; the first scene makes it.
    game.AddComponent<SocialCreator>();
    QuarnellGamesService::GetInstance(world).translate = [](std::string_view field) {
        return i18n::GetByProperty(field);
    };
    // The achievements outlive the scene; the online reports queue what they are handed
    // while nobody is signed in.
    AchievementsOf(world).reportOnline = [&world](std::string_view code) {
        if (auto* reports = SocialControls::GetAchievementsObject(world))
            reports->UnlockAchievement(code);
    };
    auto& sm = game.AddComponent<ShapesManager>();
    auto& gm = game.AddComponent<GameManager>();
    auto& input = game.AddComponent<EngineBoardInput>();
    auto& tiles = world.CreateObject("Tiles", &game);
    // The tile templates and the tile pool live with the game scene.
    auto& pools = world.CreateObject("Pools", &game);
    auto& prefabManager = pools.AddComponent<PrefabManager>();
    auto& pool = pools.AddComponent<PoolingManager>();
    const nlohmann::json& manifest = ReadManifest(world);
    auto loadSprite = SpriteLoader(world, kTileWorldSize, kPixels, /*packed=*/false);
    prefabManager.LoadFromManifest(manifest, SpriteLoader(world, kTileWorldSize), loadSprite);
    auto& effects = pools.AddComponent<EffectPrefabs>();
    auto named = manifest.value("namedEffects", nlohmann::json::object());
    auto effect = [&](const char* key) -> std::shared_ptr<Prefab> {
        auto it = named.find(key);
        if (it == named.end() || !it->is_string()) return nullptr;
        auto p = std::make_shared<Prefab>();
        p->name = key;
        if (loadSprite) p->sprite = loadSprite(it->get<std::string>());
        p->sortingOrder = 5;
        return p;
    };
    effects.ShamanTransformEffect = effect("ShamanTransformEffect");
    effects.BatEffect = effect("BatEffect");
    auto& line = BuildChainLine(world, sm, manifest, SpriteLoader(world, kCell));

    auto* prefs = world.TryGet<eng::Prefs>();
    // The lasting unlock state is loaded before the Grusk is made, which reads the bought
    // blueprints.
    context.unlockables.prefs = prefs;
    context.unlockables.achievements = &AchievementsOf(world);
    context.unlockables.loadAllUnlockables();
    sm.ShapeSize = {kCell, kCell};
    sm.gameManager = &gm;
    sm.monster = &monster;
    sm.difficultyAI = &context.difficultyAI;
    sm.unlockables = &context.unlockables;
    // The achievements outlive the scene; the scene lends them its Vigrun, log and screen.
    Achievements& achievements = AchievementsOf(world);
    achievements.prefs = prefs;
    sm.achievements = &achievements;
    sm.cloudProgress = context.cloudProgress;
    sm.combatLog = &context.combatLog;
    sm.colors = &game.AddComponent<Colors>();
    sm.questManager = &QuestsOf(world);
    sm.prefs = prefs;
    sm.input = &input;
    sm.lineDragging = &line;
    sm.ShapeContainer = tiles.ref();
    sm.prefabManager = &prefabManager;
    sm.poolingManager = &pool;
    prefabManager.ReloadSelectedTilesetSetting(prefs);
    sm.onTileCreated = [&world, pm = &prefabManager](eng::GameObject& tile) {
        auto& look = tile.AddComponent<TileLook>();
        look.outlineFor = [&world, pm](const Shape& s) -> std::shared_ptr<eng::Sprite> {
            if (const auto* e = dynamic_cast<const Enemy*>(&s)) {
                const auto* sprites = world.TryGet<SpriteManager>();
                return sprites ? sprites->GetEnemyOutline(e->TypeOfEnemy) : nullptr;
            }
            return pm->GetOutline(s.Type);
        };
        look.kindLookFor = [&world](const Shape& s) -> std::shared_ptr<eng::Sprite> {
            const auto* e = dynamic_cast<const Enemy*>(&s);
            const auto* sprites = world.TryGet<SpriteManager>();
            return e && sprites ? sprites->GetEnemySprite(e->TypeOfEnemy) : nullptr;
        };
        look.blinkFor = [&world](const Shape& s) -> std::shared_ptr<eng::Sprite> {
            const auto* e = dynamic_cast<const Enemy*>(&s);
            const auto* sprites = world.TryGet<SpriteManager>();
            return e && sprites ? sprites->GetEnemyBlinking(e->TypeOfEnemy) : nullptr;
        };
    };
    input.board = sm.gameObject().GetRef<ShapesManager>();
    if (auto* sprites = world.TryGet<SpriteManager>())
        sprites->scenePrefabs = pools.GetRef<PrefabManager>();

    gm.myself = &monster;
    gm.shapes = &sm;
    gm.files = world.TryGet<eng::FileSystem>();
    gm.prefs = prefs;
    gm.events = &sm.events;

    // What the rules report is heard by the scene's listeners and the HUD.
    game.AddComponent<GameEventListeners>(sm);
    game.AddComponent<EnemyStrikeView>(sm);  // the enemies' strikes and projectiles
    game.AddComponent<BoardEffectView>(sm);  // the board effects' looks and routines
    auto& hud = game.AddComponent<GameHud>();
    hud.game = &gm;
    hud.shapes = &sm;
    hud.ListenTo(sm.events);
    auto& screen = game.AddComponent<GameScreen>();
    screen.game = &gm;
    screen.unlockables = &context.unlockables;
    sm.screen = &screen;

    // The side panel, the settings and the fitting of board and panels to the window.
    BuildGameSceneUi(world, cam, sm);
    eng::GameObject& hudPanel = BuildHud(world, sm, gm, hud, context);
    BuildTurnSequenceUi(world, sm);
    HudSlotCursor& slotCursor = BuildHudSlots(world, sm, hudPanel, BuildHudPanels(world, sm));
    // The pad goes up from the board's top row onto the HUD's slots and comes back with B.
    slotCursor.backToBoard = [ref = game.GetRef<EngineBoardInput>()] {
        if (auto* in = ref.get()) in->TakePadBack();
    };
    input.padElsewhere = [ref = slotCursor.gameObject().GetRef<HudSlotCursor>()] {
        auto* c = ref.get();
        return c && c->HadPadThisFrame();
    };
    input.leaveUp = [ref = slotCursor.gameObject().GetRef<HudSlotCursor>()](int column) {
        auto* c = ref.get();
        if (!c || !c->gameObject().activeInHierarchy()) return false;
        c->Enter(HudSlotCursor::EntryFromBoard(column, ShapesArray::Columns));
        return true;
    };
    BuildWaveBreakDialogs(world, sm, gm);
    // The game screen's canvas, on which the achievement toasts appear.
    GameAchievements::RegisterToastTemplate(world);
    eng::Canvas& screenCanvas = eng::ui::CreateCanvas(world, "Game screen", {1280, 720}, 0.5f, 10);
    auto& toasts = game.AddComponent<GameAchievements>();
    toasts.achievements = &achievements;
    toasts.unlockables = &context.unlockables;
    toasts.combatLog = &context.combatLog;
    toasts.canvas = screenCanvas.gameObject().GetRef<eng::Canvas>();

    monster.waveBonus = &gm.values.wavebonus;
    monster.prefs = prefs;
    monster.events = &sm.events;
    // The Grusk of a new Vigrun; a saved one is read over it when the board starts.
    GruskSetUpInput setUp;
    setUp.prefs = prefs;
    setUp.unlockables = &context.unlockables;
    setUp.boughtUpgrades = context.unlockables.BoughtBlueprints();
    SetUpNewGrusk(monster, setUp, world.random());
    monster.run = &gm;
    context.combatLog.turn = &gm.values.Turn;
    monster.CalculateMaxmiumArmorAndDamage();
    monster.ResetArmor();

    auto& saves = game.AddComponent<SaveGameManager>();
    saves.shapesManager = &sm;
    saves.gameManager = &gm;
    saves.context = &context;
    saves.files = world.TryGet<eng::FileSystem>();
    saves.showError = [](const std::string& title, const std::string& text) {
        MessageBox::ShowText(title, text);
    };
    sm.saveGameManager = &saves;
    gm.saveRun = [&saves] { saves.Save(); };
    screen.saveRun = [&saves] { saves.Save(); };

    // The pause panel, the end-of-run panel and the crash report.
    BuildGamePanels(world, sm, gm, screen, saves, context.unlockables);
    BuildGameSceneRecords(world, sm, screen);
}

void BuildGameSceneRecords(eng::World& world, ShapesManager& sm, GameScreen& screen) {
    // The high scores (F1, the end-of-run panel) with the Vigrun that just ended marked.
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Records Canvas", {1920, 1080}, 0.5f, 25);
    eng::Canvas& details = eng::ui::CreateCanvas(world, "Details Canvas", {1920, 1080}, 0.5f, 26);
    AddFocusFrame(canvas.gameObject());
    AddFocusFrame(details.gameObject());
    RecordsDialog records = BuildRecordsDialog(canvas.gameObject(), details.gameObject(), style);
    records.scores->latestRank = [ref = sm.gameObject().GetRef<ShapesManager>()] {
        const ShapesManager* s = ref.get();
        return s ? s->lastAchievedRank : 0;
    };
    screen.highScorePanel = records.layer->ref();
    screen.openHighScores = [layer = records.layer->ref()] {
        OpenRecords(layer, RecordsDialog::kScoresPage);
    };
    // While they show, the board takes no press.
    sm.menuPanels.push_back(records.layer->ref());
    if (auto* settings = world.FindObjectOfType<QualitySettingsDialog>(true))
        if (auto* holder = settings->gameObject().parent())
            BuildVolumePanel(*holder, *settings, style);
    world.CreateObject("Screenshot key").AddComponent<EditorScreenshot>();
    // With the debug lines on, a light in the corner tells whether the turn engine is idle.
    if (eng::Log::DebugOn()) {
        auto& light = eng::ui::CreatePanel(canvas.gameObject(), "State display", eng::UiStyle{},
                                           eng::Color::White());
        auto* rt = eng::RectTransform::Of(light.gameObject());
        rt->SetAnchors({1, 1}, {1, 1});
        rt->SetPivot({1, 1});
        rt->SetSizeDelta({24, 24});
        rt->SetAnchoredPosition({-8, -8});
        light.raycastTarget = false;
        auto& state = light.gameObject().AddComponent<StateDisplay>();
        state.image = light.gameObject().GetRef<eng::UiImage>();
        state.shapes = &sm;
    }
}

eng::GameObject& BuildTileSelectionOutsideTheGame(eng::GameObject& holder,
                                                  eng::GameObject& canvasObject) {
    eng::World& world = holder.world();
    auto& templates = holder.AddComponent<PrefabManager>();
    templates.LoadFromManifest(ReadManifest(world), SpriteLoader(world, kTileWorldSize));
    return BuildTileSelectionDialog(canvasObject, templates, GameStyle());
}

void RegisterGameScenes(eng::World& world) {
    RegisterLastingManagers(world);
    world.scenes().Register("mainGame", BuildMainGameScene);
    // The start-up scene, the menu, the credits and the tutorials.
    RegisterFrontDoorScenes(world);
    // The choices, the slot machine and the scavengers before a Vigrun; the unlockables.
    RegisterEquipmentScene(world);
    world.scenes().Register("showcave", [](eng::World& w) {
        if (!w.TryGet<CloseOnEscape>()) w.Emplace<CloseOnEscape>();
        RegisterLastingManagers(w);
        w.CreateObject("ManagerCreation")
            .AddComponent<ManagerCreation>(
                std::vector<std::string>{"i18n", kSpriteManagerTag, kAudioManagerTag},
                std::vector<std::string>{i18n::kTag, kSpriteManagerTag, kAudioManagerTag});
        CaveUpgrades::CaveSounds sounds;
        sounds.click = [&w] {
            if (auto* audio = w.TryGet<AudioManager>()) audio->PlayRandomClickSound();
        };
        sounds.ui = [&w](SoundEffects effect) {
            if (auto* audio = w.TryGet<AudioManager>()) audio->PlayRandomUISound(effect, 1.0f);
        };
        sounds.startMusic = [&w] {
            if (auto* audio = w.TryGet<AudioManager>()) audio->SetScene(MusicScene::Cave, true);
        };
        CaveUpgrades::BuildCaveScene(w, std::move(sounds));
    });
}

nlohmann::json ParseManifest(const std::optional<std::string>& text) {
    nlohmann::json m = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!m.is_object()) {
        eng::Log::Warn("The resources manifest is missing or unreadable; tiles are drawn bare");
        m = nlohmann::json::object();
    }
    return m;
}

void KeepManifest(eng::World& world, nlohmann::json manifest) {
    if (world.TryGet<ParsedManifest>()) return;
    world.Emplace<ParsedManifest>(ParsedManifest{std::move(manifest)});
}

}  // namespace grusk
