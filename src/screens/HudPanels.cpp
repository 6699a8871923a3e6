#include "screens/HudPanels.h"

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "player/Monster.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "screens/EnemyIntroduction.h"
#include "screens/InfoPanels.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "tile/Shape.h"

namespace grusk {

void HudPanels::ShowInfoWindow(std::shared_ptr<eng::Sprite> sprite, const std::string& name,
                               const std::string& description, const std::string& quote) const {
    if (TileDetails* d = tileDetails.get())
        d->ShowDetails(std::move(sprite), name, description, quote);
}

void HudPanels::ShowTile(eng::World& world, const ShapesManager& sm, Shape& tile) const {
    TileNumbers numbers;
    if (const Monster* m = sm.monster) {
        numbers.weapon = m->GetWeaponTileDamage();
        numbers.armor = m->GetArmorTileEfficiency();
        numbers.potion = m->GetPotionTileEfficiency();
        numbers.gold = m->GetGoldTileEfficiency();
    }
    if (const auto* enemy = dynamic_cast<const Enemy*>(&tile)) {
        EnemyIntroduction* intro = enemyIntroduction.get();
        const auto* sprites = world.TryGet<SpriteManager>();
        if (intro)
            intro->ShowDetails(
                enemy, enemy->TypeOfEnemy,
                sprites ? sprites->GetEnemyDescriptionSprite(enemy->TypeOfEnemy) : nullptr,
                enemy->GetName(), enemy->GetDescription(numbers), enemy->GetQuote());
        return;
    }
    std::shared_ptr<eng::Sprite> look;
    if (const eng::GameObject* go = sm.ObjectOf(&tile))
        if (const auto* r = go->GetComponent<eng::SpriteRenderer>()) look = r->sprite();
    ShowInfoWindow(look, tile.GetName(), tile.GetDescription(numbers) + tile.GetStatusDescription(),
                   tile.GetQuote());
}

HudPanels BuildHudPanels(eng::World& world, ShapesManager& sm) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Info panels", {1920, 1080}, 1, 12);
    HudPanels panels;
    panels.tileDetails = BuildDetailsPanel(canvas.gameObject(), style, "Tile details")
                             .gameObject()
                             .GetRef<TileDetails>();
    panels.statDetails = BuildDetailsPanel(canvas.gameObject(), style, "Stat details")
                             .gameObject()
                             .GetRef<TileDetails>();
    EnemyIntroduction& intro = BuildEnemyIntroduction(canvas.gameObject(), style);
    if (Controller* c = world.FindObjectOfType<Controller>())
        intro.controller = c->gameObject().GetRef<Controller>();
    panels.enemyIntroduction = intro.gameObject().GetRef<EnemyIntroduction>();
    for (const eng::ObjectRef& ref :
         {panels.tileDetails.get()->gameObject().ref(),
          panels.statDetails.get()->gameObject().ref(), intro.gameObject().ref()})
        sm.infoPanels.push_back(ref);
    sm.onShowTileDetails = [&world, &sm, panels](Shape& tile) { panels.ShowTile(world, sm, tile); };
    return panels;
}

}  // namespace grusk
