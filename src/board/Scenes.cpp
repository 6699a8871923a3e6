/*
 * Builds the main game scene in code: camera, background, board, pools, HUD and achievement
 * toasts, with the managers wired to one another mostly through plain pointers. Two lifetimes meet
 * here. The sprites, audio, translations, manifest and achievements survive a scene, while the
 * board, the game manager and the Grusk go with it, so what the scene hands to the lasting ones
 * must not leave them holding a dead object. RegisterGameScenes makes the scene known under its
 * name, and the builder then runs for each scene made.
 */
#include "board/Scenes.h"

#include <nlohmann/json.hpp>

#include "board/Colors.h"
#include "board/EffectPrefabs.h"
#include "board/EngineBoardInput.h"
#include "board/GameAchievements.h"
#include "board/GameEventListeners.h"
#include "board/GameHud.h"
#include "board/GameManager.h"
#include "board/GameSceneContext.h"
#include "board/GameScreen.h"
#include "board/LineDraggingRenderer.h"
#include "board/PoolingManager.h"
#include "board/PrefabManager.h"
#include "board/ShapesManager.h"
#include "board/SpriteManager.h"
#include "board/TileLook.h"
#include "board/tile/Shape.h"
#include "core/ManagerCreation.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/visual/CameraShaker.h"

namespace grusk {

namespace {
// One board cell in world units. The origin below comes to -2.5 * 1.28 = -3.2, so the cell centres
// run from -3.2 to 3.2 on both axes.
constexpr float kCell = 1.28f;
// The board's lower-left cell centre, so that the 6 x 6 board is centred on the origin.
constexpr float kBoardOrigin = -2.5f * kCell;
// Pictures are rasterised at this many pixels and drawn this large (a cell is 1.28).
constexpr int kPixels = 128;
constexpr float kTileWorldSize = 1.15f;

// Serves both as the template's name and as the tag on the object made from it.
constexpr const char* kSpriteManagerTag = "SpriteManager";
constexpr const char* kAudioManagerTag = "AudioManager";

// The parsed manifest, kept for the process: the lasting managers and every game scene read
// it, and parsing it again for each would slow the start.
struct ParsedManifest {
    nlohmann::json json;
};

// The returned reference points into the copy kept by the world. Missing text and text that does
// not parse both end as a value that is no object, since parsing is told not to throw; an empty
// object is then stored in its place, so later calls find that one and do not warn again.
const nlohmann::json& ReadManifest(eng::World& world) {
    if (const auto* parsed = world.TryGet<ParsedManifest>()) return parsed->json;
    auto* resources = world.TryGet<eng::Resources>();
    if (!resources) resources = &world.Emplace<eng::Resources>();
    auto text = resources->LoadText("manifest");
    nlohmann::json m = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!m.is_object()) {
        eng::Log::Warn("The resources manifest is missing or unreadable; tiles are drawn bare");
        m = nlohmann::json::object();
    }
    return world.Emplace<ParsedManifest>(ParsedManifest{std::move(m)}).json;
}

/// Loads a picture of the game's resources at tile size; without a texture cache (tests)
/// there are no pictures.
std::function<std::shared_ptr<eng::Sprite>(const std::string&)> SpriteLoader(eng::World& world,
                                                                             float worldSize) {
    eng::TextureCache* cache = world.TryGet<eng::TextureCache>();
    // An empty function, not one that yields null, so code that calls the loader has to test it
    // first, as the effect builder below does.
    if (!cache) return {};
    return [cache, worldSize](const std::string& path) -> std::shared_ptr<eng::Sprite> {
        auto tex = cache->LoadSvg(path, kPixels, kPixels);
        // The second argument is pixels per world unit: 128 pixels over 1.15 give about 111, which
        // draws the picture 1.15 wide.
        auto sprite = eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / worldSize);
        sprite->name = path;
        return sprite;
    };
}

/// The managers that outlive a scene, each made once by the scene's creation object.
void RegisterLastingManagers(eng::World& world) {
    // Runs at registration and again for every scene built, hence the check before each template.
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

void BuildMainGameScene(eng::World& world) {
    if (!world.TryGet<CloseOnEscape>()) world.Emplace<CloseOnEscape>();
    RegisterLastingManagers(world);
    // Entries at the same position belong together: the template's name in the first list, the tag
    // its object carries in the second.
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(
            std::vector<std::string>{"i18n", kSpriteManagerTag, kAudioManagerTag},
            std::vector<std::string>{i18n::kTag, kSpriteManagerTag, kAudioManagerTag});

    auto& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<eng::Camera>();
    cam.orthographicSize = 4.6f;
    cam.backgroundColor = eng::Color(0.11f, 0.09f, 0.13f, 1);
    camObj.AddComponent<CameraShaker>();  // hits on the Grusk shake the view

    auto& background = world.CreateObject("Board background");
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.SetSortingOrder(-1);
    if (auto* cache = world.TryGet<eng::TextureCache>()) {
        auto tex = cache->LoadSvg("Board/background", 512, 512);
        // 6.3 cells are about 8.06 units against 7.68 for six, which leaves a rim of some 0.19
        // around the board.
        bg.SetSprite(
            eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / (6.3f * kCell)));
    }

    auto& game = world.CreateObject("Game");
    game.transform().SetPosition({kBoardOrigin, kBoardOrigin, 0});
    auto& context = game.AddComponent<GameSceneContext>();
    // The Grusk lives inside the context component, so the pointers to it handed out below are
    // good as long as that component is.
    Monster& monster = context.grusk;
    // The online components live on the persistent social object; the first scene makes it.
    game.AddComponent<SocialCreator>();
    QuarnellGamesService::GetInstance(world).translate = [](std::string_view field) {
        return i18n::GetByProperty(field);
    };
    // The achievements outlive the scene; the online reports queue what they are handed
    // while nobody is signed in.
    Achievements::Of(world).reportOnline = [&world](std::string_view code) {
        // Looked up per report, since the social object may be absent. The function holds the
        // world and nothing of the scene, because the achievements keep it after the scene is
        // gone.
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
    prefabManager.LoadFromManifest(manifest, SpriteLoader(world, kTileWorldSize));
    auto& effects = pools.AddComponent<EffectPrefabs>();
    auto named = manifest.value("namedEffects", nlohmann::json::object());
    auto loadSprite = SpriteLoader(world, kTileWorldSize);
    // A missing or non-text entry gives no prefab, so the effect fields below can be null. Without
    // a picture loader the prefab is still made, but its objects get no renderer from the sprite,
    // since Prefab::Make adds one just when a sprite is set.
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
    auto& lineObj = world.CreateObject("Chain line");
    auto& line = lineObj.AddComponent<LineDraggingRenderer>();

    auto* prefs = world.TryGet<eng::Prefs>();
    sm.ShapeSize = {kCell, kCell};
    sm.gameManager = &gm;
    sm.monster = &monster;
    sm.difficultyAI = &context.difficultyAI;
    sm.unlockables = &context.unlockables;
    // The achievements outlive the scene; the scene lends them its Vigrun, log and screen.
    Achievements& achievements = Achievements::Of(world);
    achievements.prefs = prefs;
    sm.achievements = &achievements;
    sm.cloudProgress = context.cloudProgress;
    sm.combatLog = &context.combatLog;
    sm.colors = &game.AddComponent<Colors>();
    sm.questManager = &context.questManager;
    sm.prefs = prefs;
    sm.input = &input;
    sm.lineDragging = &line;
    sm.ShapeContainer = tiles.ref();
    sm.prefabManager = &prefabManager;
    sm.poolingManager = &pool;
    prefabManager.ReloadSelectedTilesetSetting(prefs);
    // The look is attached from here, so a board set up without this hook has tiles without a
    // TileLook.
    sm.onTileCreated = [](eng::GameObject& tile) { tile.AddComponent<TileLook>(); };
    input.board = sm.gameObject().GetRef<ShapesManager>();
    // The sprite manager outlives this scene, so it gets a reference and not a plain pointer to
    // the scene's prefabs.
    if (SpriteManager::instance)
        SpriteManager::instance->scenePrefabs = pools.GetRef<PrefabManager>();

    gm.myself = &monster;
    gm.shapes = &sm;
    gm.files = world.TryGet<eng::FileSystem>();
    gm.prefs = prefs;
    // One event object serves the scene: the board owns it, and the game manager, the HUD and the
    // Grusk are tied to the same one.
    gm.events = &sm.events;

    // What the rules report is heard by the scene's listeners and the HUD.
    game.AddComponent<GameEventListeners>(sm);
    auto& hud = game.AddComponent<GameHud>();
    hud.game = &gm;
    hud.shapes = &sm;
    hud.ListenTo(sm.events);
    auto& screen = game.AddComponent<GameScreen>();
    screen.game = &gm;
    screen.unlockables = &context.unlockables;
    sm.screen = &screen;

    // The game screen's canvas, on which the achievement toasts appear.
    GameAchievements::RegisterToastTemplate(world);
    eng::Canvas& screenCanvas = eng::ui::CreateCanvas(world, "Game screen", {1280, 720}, 0.5f, 10);
    auto& toasts = game.AddComponent<GameAchievements>();
    toasts.achievements = &achievements;
    toasts.unlockables = &context.unlockables;
    toasts.combatLog = &context.combatLog;
    toasts.canvas = screenCanvas.gameObject().GetRef<eng::Canvas>();

    // Points into the game manager's values, so the Grusk relies on that component staying alive;
    // GameValues::FromSaveString fills the bonus in place, which keeps the pointer good.
    monster.waveBonus = &gm.values.wavebonus;
    monster.prefs = prefs;
    monster.events = &sm.events;
    // The maxima come first and the armour reset second, after the bonus, preferences and events
    // are wired.
    monster.CalculateMaxmiumArmorAndDamage();
    monster.ResetArmor();
}

void RegisterGameScenes(eng::World& world) {
    // Puts the manager templates in place before the scene can be asked for by name.
    RegisterLastingManagers(world);
    world.scenes().Register("mainGame", BuildMainGameScene);
}

}  // namespace grusk
