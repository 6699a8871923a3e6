#include "board/Scenes.h"

#include "board/EngineBoardInput.h"
#include "board/GameManager.h"
#include "board/GameSceneContext.h"
#include "board/LineDraggingRenderer.h"
#include "board/Shape.h"
#include "board/ShapesManager.h"
#include "board/TileView.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "player/Monster.h"
#include "shell/input/CloseOnEscape.h"

namespace grusk {

namespace {
constexpr float kCell = 1.28f;
// The board's lower-left cell centre, so that the 6 x 6 board is centred on the origin.
constexpr float kBoardOrigin = -2.5f * kCell;
}  // namespace

void BuildMainGameScene(eng::World& world) {
    if (!world.TryGet<CloseOnEscape>()) world.Emplace<CloseOnEscape>();

    auto& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<eng::Camera>();
    cam.orthographicSize = 4.6f;
    cam.backgroundColor = eng::Color(0.11f, 0.09f, 0.13f, 1);

    auto& background = world.CreateObject("Board background");
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.SetSortingOrder(0);
    if (auto* cache = world.TryGet<eng::TextureCache>()) {
        auto tex = cache->LoadSvg("Board/background", 512, 512);
        bg.SetSprite(
            eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / (6.3f * kCell)));
    }

    auto& grusk = world.CreateObject("Grusk");
    grusk.SetTag("Monster");
    auto& monster = grusk.AddComponent<Monster>();

    auto& game = world.CreateObject("Game");
    game.transform().SetPosition({kBoardOrigin, kBoardOrigin, 0});
    auto& context = game.AddComponent<GameSceneContext>();
    auto& sm = game.AddComponent<ShapesManager>();
    auto& gm = game.AddComponent<GameManager>();
    auto& input = game.AddComponent<EngineBoardInput>();
    auto& tiles = world.CreateObject("Tiles", &game);
    auto& lineObj = world.CreateObject("Chain line");
    auto& line = lineObj.AddComponent<LineDraggingRenderer>();

    auto* prefs = world.TryGet<eng::Prefs>();
    sm.ShapeSize = {kCell, kCell};
    sm.gameManager = &gm;
    sm.monster = &monster;
    sm.difficultyAI = &context.difficultyAI;
    sm.unlockables = &context.unlockables;
    sm.achievements = &context.achievements;
    sm.combatLog = &context.combatLog;
    sm.questManager = &context.questManager;
    sm.prefs = prefs;
    sm.input = &input;
    sm.lineDragging = &line;
    sm.ShapeContainer = tiles.ref();
    sm.onTileCreated = [](Shape& s) { s.gameObject().AddComponent<TileView>(); };

    gm.myself = &monster;
    gm.shapes = &sm;
    gm.files = world.TryGet<eng::FileSystem>();
    gm.prefs = prefs;

    monster.waveBonus = &gm.values.wavebonus;
    monster.achievements = &context.achievements;
    monster.CalculateMaxmiumArmorAndDamage();
    monster.ResetArmor();
}

void RegisterGameScenes(eng::World& world) {
    world.scenes().Register("mainGame", BuildMainGameScene);
}

}  // namespace grusk
