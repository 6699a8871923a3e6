#include "turn/enemyphase/skills/SkillSupport.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyKindTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"

namespace grusk::EnemySkills {

std::vector<std::pair<int, int>> RingCells(int row, int col) {
    std::vector<std::pair<int, int>> cells;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if ((dc != 0 || dr != 0) && ShapesArray::OnBoard(row + dr, col + dc))
                cells.emplace_back(row + dr, col + dc);
    return cells;
}

Enemy* EnemyIn(Shape* s) {
    return s && s->Type == TileType::Enemy ? dynamic_cast<Enemy*>(s) : nullptr;
}

bool IsTarget(const Enemy* e) {
    return e && !e->Killed() && !e->MarkedForDeletion;
}

bool IsBig(const Shape& s) {
    return s.Width > 1 || s.Height > 1;
}

std::string NameField(const Enemy& e) {
    if (e.Config) return "enemy_" + e.Config->GetTextKey() + "_name";
    auto kind = EnemyConfigurations::FindEnemyKind(e.TypeOfEnemy);
    return kind ? "enemy_" + std::string(kind->translationKey) + "_name" : std::string();
}

eng::Vec3 PositionOf(const ShapesManager& sm, const Shape& s) {
    if (eng::GameObject* go = sm.ObjectOf(&s)) return go->transform().position();
    return sm.positionOfShape(s.Row, s.Column);
}

void FloatAt(ShapesManager& sm, const Shape& s, eng::Color color, const std::string& text) {
    sm.ShowBonusText(PositionOf(sm, s), sm.GetStandardBonusTextVector(1), color, text);
}

void EffectAt(ShapesManager& sm, EffectPrefab which, const Shape& s, float seconds) {
    const Prefab* p = sm.prefabManager ? sm.prefabManager->GetEffect(which) : nullptr;
    if (!p) return;
    sm.world().Destroy(&p->Make(sm.world(), PositionOf(sm, s), nullptr), seconds);
}

void Play(ShapesManager& sm, SoundEffects effect) {
    sm.events.Emit(ev::Sound{effect, ev::SoundChannel::Combat});
}

void LogNamed(ShapesManager& sm, std::string_view field, const Enemy& actor) {
    if (sm.combatLog)
        sm.combatLog->AddNamed(CombatLog::TextType::EnemySkill, std::string(field),
                               NameField(actor), CombatLog::Color::Blue);
}

void LogCount(ShapesManager& sm, std::string_view field, int count, CombatLog::Color color,
              const Enemy& actor) {
    if (sm.combatLog)
        sm.combatLog->AddPlural(CombatLog::TextType::EnemySkill, std::string(field), count, color,
                                NameField(actor), CombatLog::Color::Blue);
}

void LogPair(ShapesManager& sm, std::string_view field, const Enemy& actor, const Enemy& other) {
    if (sm.combatLog)
        sm.combatLog->AddNamedPair(CombatLog::TextType::EnemySkill, std::string(field),
                                   NameField(actor), NameField(other), CombatLog::Color::Blue);
}

void LogPairCount(ShapesManager& sm, std::string_view field, int count, CombatLog::Color color,
                  const Enemy& actor, const Enemy& other) {
    if (sm.combatLog)
        sm.combatLog->AddPluralPair(CombatLog::TextType::EnemySkill, std::string(field), count,
                                    color, NameField(actor), NameField(other),
                                    CombatLog::Color::Blue);
}

Shape* ReplaceTile(ShapesManager& sm, Shape& old, TileType to) {
    const int row = old.Row, column = old.Column;
    eng::GameObject* oldObject = sm.ObjectOf(&old);
    const float lean = oldObject ? oldObject->transform().localRotation() : 0.0f;
    sm.AbortSelectionIfTileShuffled(&old);
    sm.shapes.Remove(&old);
    // Back to the pool; `old` may be gone from here on.
    sm.RemoveFromScene(&old, false);
    Shape* fresh = sm.InstantiateAndPlaceNewShape(row, column, to, false);
    if (eng::GameObject* go = fresh ? sm.ObjectOf(fresh) : nullptr)
        go->transform().SetLocalRotation(lean);
    return fresh;
}

bool SwapCells(ShapesManager& sm, Shape& a, Shape& b) {
    // A cell-for-cell swap cannot carry a tile that covers several cells.
    if (IsBig(a) || IsBig(b) || a.Fixed || b.Fixed || &a == &b) return false;
    sm.AbortSelectionIfTileShuffled(&a);
    sm.AbortSelectionIfTileShuffled(&b);
    const int ar = a.Row, ac = a.Column;
    a.Row = b.Row;
    a.Column = b.Column;
    b.Row = ar;
    b.Column = ac;
    sm.shapes(a.Row, a.Column) = &a;
    sm.shapes(b.Row, b.Column) = &b;
    auto& tweens = eng::Tweens::Of(sm.world());
    for (Shape* s : {&a, &b})
        if (TileView* v = sm.ViewOf(s))
            v->SetTween(tweens.Move(v->transform(), sm.positionOfShape(s->Row, s->Column), 0.5f)
                            .SetEase(eng::Ease::BounceOut));
    return true;
}

}  // namespace grusk::EnemySkills
