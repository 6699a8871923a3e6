// The enemy introduction: a full panel with an enemy kind's large portrait, its name on a
// band of the kind's colour, its quote and description, and for an enemy on the board its
// health, armour and damage as they are now. It owns the portrait it shows: the picture is
// loaded when the panel shows a kind and released when it hides or shows another. Any
// press closes it and does nothing else.
#pragma once

#include <memory>
#include <string>

#include "core/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Sprite;
class Text;
class UiImage;
struct UiStyle;
}  // namespace eng

namespace grusk {

class Controller;
class Enemy;
namespace EnemyConfigurations {
class EnemyConfig;
}

class EnemyIntroduction final : public eng::Component {
  public:
    eng::Ref<eng::UiImage> Background, HeaderBackground, CharacterImage;
    eng::Ref<eng::Text> Header, Description, HealthText, ArmorText, DamageText;
    eng::ObjectRef StatusPanel, Window;
    /// Its hint hides while the panel is shown; may be empty.
    eng::Ref<Controller> controller;
    EnemyType currentEnemyType = EnemyType::Peasant;

    /// An enemy on the board (with its figures) or a kind alone (`enemy` null: no figures).
    void ShowDetails(const Enemy* enemy, EnemyType enemyType, std::shared_ptr<eng::Sprite> image,
                     const std::string& text, const std::string& description,
                     const std::string& quote);
    /// A kind from its configuration, with its large portrait.
    void ShowEnemy(EnemyType enemyType, const EnemyConfigurations::EnemyConfig& config);
    void Hide();

    static eng::Color GetHeaderColorFor(EnemyType type);
    static eng::Color GetBackgroundColorFor(EnemyType type);
    /// The quote in yellow over the description.
    static std::string DescriptionText(const std::string& quote, const std::string& description);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetPortrait(std::shared_ptr<eng::Sprite> image);
    void Present(EnemyType type);
};

/// A hidden panel on the canvas.
EnemyIntroduction& BuildEnemyIntroduction(eng::GameObject& canvasObject, const eng::UiStyle& style);

}  // namespace grusk
