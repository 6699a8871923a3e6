/*
 * Gives the skill handlers their view of the board and their way of reporting. Looks, sounds and
 * log lines leave as events on the turn context, so a handler draws and writes nothing itself. The
 * cells change in two ways here: a replacement is handed to the turn's filler, while a swap
 * rewrites both tiles' coordinates and the grid directly and then announces it.
 */
#include "turn/enemyphase/skills/SkillSupport.h"

#include "enemies/Enemy.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardFiller.h"
#include "turn/ChainAttack.h"

namespace grusk::EnemySkills {

// Pairs are row first, though columns form the outer loop. The corner (0, 0) yields (1, 0), (0,
// 1), (1, 1), in that order.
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
    // Both tests are needed: an enemy may be marked for deletion without having been killed, as
    // when it flees.
    return e && !e->Killed() && !e->MarkedForDeletion;
}

bool IsBig(const Shape& s) {
    return s.Width > 1 || s.Height > 1;
}

// Needs turn.board to be set. The reference is to the live grid, so a write through it changes the
// board.
ShapesArray& Cells(TurnContext& turn) {
    return turn.board->shapes;
}

void FloatAt(TurnContext& turn, const Shape& s, ev::PaletteColor color, std::string_view field,
             int number, bool straightUp) {
    // A big tile is drawn over all its cells: the text starts in its middle.
    const eng::Vec2 off = s.GetPositionOffset();
    Emit(turn.events,
         ev::BoardText{static_cast<float>(s.Row) + off.y, static_cast<float>(s.Column) + off.x,
                       color, field, number, straightUp});
}

void EffectAt(TurnContext& turn, EffectPrefab which, const Shape& s, float seconds) {
    Emit(turn.events, ev::EffectShown{which, &s, s.Row, s.Column, seconds, false});
}

void Play(TurnContext& turn, SoundEffects effect) {
    Emit(turn.events, ev::Sound{effect, ev::SoundChannel::Combat});
}

void LogNamed(TurnContext& turn, std::string_view field, const Enemy& actor) {
    Emit(turn.events, ev::LogText{CombatLog::TextType::EnemySkill, field, LogNameField(actor),
                                  CombatLog::Color::Blue});
}

void LogCount(TurnContext& turn, std::string_view field, int count, CombatLog::Color color,
              const Enemy& actor) {
    Emit(turn.events, ev::LogLine{CombatLog::TextType::EnemySkill, field, count, color,
                                  LogNameField(actor), CombatLog::Color::Blue});
}

void LogPair(TurnContext& turn, std::string_view field, const Enemy& actor, const Enemy& other) {
    Emit(turn.events, ev::LogPairLine{CombatLog::TextType::EnemySkill, field, LogNameField(actor),
                                      LogNameField(other)});
}

void LogPairCount(TurnContext& turn, std::string_view field, int count, CombatLog::Color color,
                  const Enemy& actor, const Enemy& other) {
    Emit(turn.events, ev::LogPairLine{CombatLog::TextType::EnemySkill, field, LogNameField(actor),
                                      LogNameField(other), true, count, color});
}

Shape* ReplaceTile(TurnContext& turn, Shape& old, TileType to) {
    // Null when the turn has no filler; the old tile then stays untouched.
    return turn.filler ? turn.filler->ReplaceTile(old, to) : nullptr;
}

bool SwapCells(TurnContext& turn, Shape& a, Shape& b) {
    // A cell-for-cell swap cannot carry a tile that covers several cells.
    if (IsBig(a) || IsBig(b) || a.Fixed || b.Fixed || &a == &b) return false;
    // a's cell is saved first, because the next two lines overwrite it. With a at (2, 3) and b at
    // (2, 4), b still gets (2, 3).
    const int ar = a.Row, ac = a.Column;
    a.Row = b.Row;
    a.Column = b.Column;
    b.Row = ar;
    b.Column = ac;
    // The coordinates are already exchanged, so each tile is written into its new cell and the
    // grid agrees with both before the event goes out.
    Cells(turn)(a.Row, a.Column) = &a;
    Cells(turn)(b.Row, b.Column) = &b;
    Emit(turn.events, ev::TilesSwapped{&a, &b});
    return true;
}

}  // namespace grusk::EnemySkills
