/*
 * Keeps the heads-up display in step with the run. Update polls the game's values each frame and
 * sends them to counters and labels, while the turn number, the floating texts and the armour jolt
 * come from events through Emit, once ListenTo has been called. Gold and loot are shown as
 * percentages of the next reward's threshold, and a chain being drawn previews its gain in them.
 * The GetCurrentAnimated functions give fractions based on what the counters show at the moment,
 * so whatever draws them can move along with the numbers.
 */
#include "scene/GameHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "progression/Quest.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "shell/visual/AnimatedCounter.h"

namespace grusk {

// Leaves the old fan-out first, so the HUD is never registered with two, nor twice with the same
// one. Only a pointer is kept: the fan-out must live until OnDestroy or the next call.
void GameHud::ListenTo(EventFanOut& events) {
    if (events_) events_->Remove(*this);
    events_ = &events;
    events_->Add(*this);
}

void GameHud::OnDestroy() {
    if (events_) events_->Remove(*this);
    events_ = nullptr;
}

void GameHud::Emit(const GameEvent& event) {
    if (std::holds_alternative<ev::TurnAdvanced>(event))
        SetTurnText();
    else if (const auto* text = std::get_if<ev::FloatingText>(&event))
        ShowFloatingText(*text);
    else if (const auto* board = std::get_if<ev::BoardText>(&event))
        ShowBoardText(*board);
    else if (const auto* lost = std::get_if<ev::ArmorLost>(&event))
        ShowArmorLost(*lost);
}

eng::Color GameHud::ColorOf(ev::PaletteColor color) const {
    // Uses shapes without a check; the callers in this file return early when it is null.
    return shapes->palette().Of(color);
}

void GameHud::ShowFloatingText(const ev::FloatingText& text) {
    const std::optional<eng::Vec3> at = AnchorPosition(text.at);
    if (!shapes || !at) return;
    std::string message;
    float rise = 1;
    if (text.field.empty()) {
        // A gain: "+n", or the bare number sinking when nothing was gained.
        message = text.number < 1 ? std::to_string(text.number) : "+" + std::to_string(text.number);
        // The factor of -1 turns the standard vector round, so a "0" sinks where a "+3" would
        // rise.
        if (text.number < 1) rise = -1;
    } else if (text.plural) {
        message = i18n::GetPlurals(std::string(text.field)).Get(text.number);
    } else {
        message = i18n::Replace(i18n::GetByProperty(std::string(text.field)), text.number);
    }
    shapes->ShowBonusText(*at, shapes->GetStandardBonusTextVector(rise), ColorOf(text.color),
                          message);
}

std::optional<eng::Vec3> GameHud::AnchorPosition(ev::TextAnchor anchor) const {
    eng::GameObject* label = nullptr;
    switch (anchor) {
        case ev::TextAnchor::HealthLabel:
            label = healthText.get();
            break;
        case ev::TextAnchor::ArmorLabel:
            label = armorText.get();
            break;
        case ev::TextAnchor::GoldLabel:
            label = goldText.get();
            break;
        case ev::TextAnchor::LootLabel:
            label = lootText.get();
            break;
        case ev::TextAnchor::XPLabel:
            label = xpText.get();
            break;
    }
    // A label that was never set or has been destroyed has no position, and the caller then shows
    // no text.
    if (!label) return std::nullopt;
    // The offset is laid out at the HUD's own size; a tall window shows the HUD smaller.
    const eng::GameObject* hud = label->parent();
    // Only the x scale is read, so the HUD is expected to be scaled evenly. At a scale of 0.8 an
    // offset of 0.5 becomes 0.4.
    const float scale = hud ? hud->transform().localScale().x : 1.0f;
    return label->transform().position() + anchorOffset * scale;
}

void GameHud::ShowBoardText(const ev::BoardText& text) {
    if (!shapes) return;
    const eng::Vec3 origin = shapes->transform().position();
    // Column and row count in tiles from the board's origin: with the origin at -4 and tiles 1.5
    // wide, column 3 lies at -4 + 4.5 = 0.5.
    const eng::Vec3 at{origin.x + shapes->ShapeSize.x * text.column,
                       origin.y + shapes->ShapeSize.y * text.row, 0};
    // A straight rise is exactly 1 long; the standard one varies a little from text to text.
    const eng::Vec3 rise =
        text.straightUp ? eng::Vec3{0, 1, 0} : shapes->GetStandardBonusTextVector(1);
    shapes->ShowBonusText(
        at, rise, ColorOf(text.color),
        text.field.empty()
            ? "+" + std::to_string(text.number)
            : i18n::Replace(i18n::GetByProperty(std::string(text.field)), text.number));
}

void HudQuestIcon::Update() {
    const ShapesManager* sm = board.get();
    // The id -1 stands for no board or no quest, and the renderer is touched only when the id
    // differs from the last one seen.
    const int id = sm && sm->CurrentQuest ? sm->CurrentQuest->id : -1;
    if (id == shown_) return;
    shown_ = id;
    auto* picture = gameObject().GetComponent<eng::SpriteRenderer>();
    if (!picture) return;
    picture->SetSprite(id >= 0 && pictureOf ? pictureOf(id) : nullptr);
    // Switched off when there is no picture, either because no quest runs or because the lookup
    // gave none.
    picture->SetEnabled(picture->sprite() != nullptr);
}

// Finds where a flying object should land. The XP label has no icon, and goals other than the two
// handled here give no position either, so callers must be ready for an empty result.
std::optional<eng::Vec3> GameHud::IconPosition(ev::FlightGoal goal, ev::TextAnchor anchor) const {
    const eng::ObjectRef* icon = nullptr;
    if (goal == ev::FlightGoal::QuestIcon) {
        icon = &questIcon;
    } else if (goal == ev::FlightGoal::Icon) {
        switch (anchor) {
            case ev::TextAnchor::HealthLabel:
                icon = &healthBall;
                break;
            case ev::TextAnchor::ArmorLabel:
                icon = &armorIcon;
                break;
            case ev::TextAnchor::GoldLabel:
                icon = &goldIcon;
                break;
            case ev::TextAnchor::LootLabel:
                icon = &lootIcon;
                break;
            case ev::TextAnchor::XPLabel:
                break;
        }
    }
    const eng::GameObject* go = icon ? icon->get() : nullptr;
    if (!go) return std::nullopt;
    return go->transform().position();
}

void GameHud::ShowArmorLost(const ev::ArmorLost& lost) {
    eng::GameObject* icon = armorText.get();
    if (!shapes || !icon || lost.lost <= 0) return;
    // The loss sinks away from the armour number, which takes the blow with a jolt that is
    // the stronger the larger the share of the armour lost.
    shapes->ShowBonusText(icon->transform(), {0, 0, 0}, {0, -1, 0},
                          ColorOf(ev::PaletteColor::ArmorBonus), "-" + std::to_string(lost.lost));
    auto& tweens = eng::Tweens::Of(world());
    // The old jolt is ended before the rest position is read below. Otherwise a second hit could
    // take a shaken position for the resting one, and the number would creep away hit by hit.
    if (armorIconTween_.IsActive()) armorIconTween_.Kill(true);
    // Losing 5 of 20 gives a share of 0.25 and a shake of 0.05; the cap holds the shake at 0.2.
    // The turn of 30 in the sequence is the same for any loss.
    const float share = std::min(
        static_cast<float>(lost.lost) / static_cast<float>(std::max(1, lost.maxArmor)), 1.0f);
    const float s = share * 0.2f;
    const eng::Vec3 rest = icon->transform().localPosition();
    armorIconTween_ = tweens.Sequence();
    armorIconTween_.Append(tweens.PunchRotation(icon->transform(), {0, 0, 30}, 1.0f));
    // Join runs the shake alongside the turn instead of after it.
    armorIconTween_.Join(tweens.ShakePosition(icon->transform(), 1.0f, {s, s, 0}));
    // Puts the number back exactly where it was, through a handle, since the label may be gone by
    // then.
    armorIconTween_.OnComplete([ref = icon->ref(), rest] {
        if (eng::GameObject* o = ref.get()) o->transform().SetLocalPosition(rest);
    });
}

void GameHud::Start() {
    if (game)
        SetLabel(turnText,
                 i18n::CurrentCulture().Format(static_cast<long long>(game->values.Turn), "n0"));
    // The counters begin at 0, so the first Update makes them run up to the current values.
    for (const eng::ObjectRef* label : {&healthText, &goldText, &armorText, &xpText, &lootText})
        if (AnimatedCounter* c = Counter(*label)) c->SetValue(0);
}

void GameHud::Update() {
    UpdateHealthText();
    UpdateGoldText();
    UpdateArmorText();
    UpdateXPText();
    UpdateWaveText();
    UpdateLootText();
}

void GameHud::UpdateWaveText() {
    // The wave is remembered only when there is a label to write to, so a label that is set later
    // still gets the current wave.
    if (!game || game->values.CurrentWave == oldWave_ || !waveText.get()) return;
    oldWave_ = game->values.CurrentWave;
    SetLabel(waveText, std::to_string(oldWave_));
}

AnimatedCounter* GameHud::Counter(const eng::ObjectRef& label) const {
    eng::GameObject* go = label.get();
    return go ? go->GetComponent<AnimatedCounter>() : nullptr;
}

void GameHud::SetLabel(const eng::ObjectRef& label, const std::string& text) const {
    eng::GameObject* go = label.get();
    // A label may be a canvas text or a text in the world, so both kinds are tried and whichever
    // is there is written.
    if (auto* t = go ? go->GetComponent<eng::Text>() : nullptr) t->text = text;
    if (auto* t = go ? go->GetComponent<eng::TextRenderer>() : nullptr) t->SetText(text);
}

// Called when a turn advances, not each frame; the icon's small punch would otherwise restart
// constantly.
void GameHud::SetTurnText() {
    if (!game) return;
    SetLabel(turnText,
             i18n::CurrentCulture().Format(static_cast<long long>(game->values.Turn), "n0"));
    if (eng::GameObject* icon = turnImage.get())
        eng::Tweens::Of(world()).PunchRotation(icon->transform(), {0, 0, 3}, 2.0f);
}

namespace {
// Null without a game, so a caller that has got a Monster from here may use game without checking
// it again.
const Monster* GruskOf(const GameManager* game) {
    return game ? game->myself : nullptr;
}
}  // namespace

void GameHud::UpdateHealthText() {
    const Monster* m = GruskOf(game);
    if (!m) return;
    if (auto* c = Counter(healthText)) c->CountTo(static_cast<float>(m->Health_ACT));
    // The maximum is rewritten only when it changes, and is remembered only once its label exists.
    // The armour maximum follows the same rule.
    if (m->Health_MAX != oldHealthMax_ && healthMaxText.get()) {
        oldHealthMax_ = m->Health_MAX;
        SetLabel(healthMaxText, "/ " + std::to_string(m->Health_MAX));
    }
}

void GameHud::UpdateArmorText() {
    const Monster* m = GruskOf(game);
    if (!m) return;
    if (auto* c = Counter(armorText)) c->CountTo(static_cast<float>(m->Armor_ACT));
    if (m->Armor_MAX != oldMaxArmor_ && armorMaxText.get()) {
        oldMaxArmor_ = m->Armor_MAX;
        SetLabel(armorMaxText, "/ " + std::to_string(m->Armor_MAX));
    }
}

namespace {
// A counter of a share of a threshold in percent: it counts to what the Grusk holds, and
// while a chain being drawn would gain some it jumps to the share the chain would reach.
void CountShare(AnimatedCounter& c, int have, int threshold, int preview, float previewShare) {
    // Holding 30 of 120 counts to 25. The floor of 1 guards against a threshold of 0.
    if (preview <= 0)
        c.CountTo(static_cast<float>(have) / static_cast<float>(std::max(1, threshold)) * 100.0f);
    else
        c.SetValue(static_cast<int>(previewShare * 100.0f));
}
}  // namespace

void GameHud::UpdateGoldText() {
    AnimatedCounter* c = Counter(goldText);
    const Monster* m = GruskOf(game);
    if (!m || !c) return;
    // Without a board the preview is -1, which CountShare treats like 0: no gain is being
    // previewed.
    const int preview = shapes ? shapes->oldGoldDragTextValue : -1;
    CountShare(*c, m->Gold, game->GoldRequiredForUpdate(), preview,
               preview > 0 ? GetCurrentAnimatedGoldFraction(preview) : 0.0f);
}

// Decides what the loot counter does this frame without touching anything. Take a threshold of 40
// and a loot of 10, already counted as 25. A preview of 10 shows 50 at once. If the chain is
// dropped and the preview returns to 0, it counts back to 25 without a punch; if the loot has
// become 20, it counts to 50 with one.
GameHud::LootStep GameHud::LootCounterStep(int loot, int threshold, int preview, int counted,
                                           bool previewShown) {
    // Cut to a whole percent, so a gain too small to move the number starts no new count.
    const auto percent = [t = static_cast<float>(std::max(1, threshold))](int have) {
        return static_cast<int>(static_cast<float>(have) / t * 100.0f);
    };
    if (preview > 0) return {LootStep::Kind::Show, percent(preview + loot), false};
    const int p = percent(loot);
    // A preview that ends with the loot unchanged (a chain dropped) counts back all the same.
    if (p == counted && !previewShown) return {};
    // The icon is punched only for a changed percentage with a preview of exactly 0; the -1 that
    // stands for no board counts quietly.
    return {LootStep::Kind::Count, p, p != counted && preview == 0};
}

void GameHud::UpdateLootText() {
    AnimatedCounter* c = Counter(lootText);
    const Monster* m = GruskOf(game);
    if (!m || !c) return;
    const int preview = shapes ? shapes->oldLootDragTextValue : -1;
    const LootStep step = LootCounterStep(m->LootValue, game->LootRequiredForUpdate(), preview,
                                          lootCounted_, lootPreviewShown_);
    if (step.kind == LootStep::Kind::Show) {
        c->SetValue(step.percent);
        // Only the flag changes during a preview. lootCounted_ keeps the last real percentage,
        // which the next step needs to tell a dropped chain from a gain.
        lootPreviewShown_ = true;
        return;
    }
    if (step.kind == LootStep::Kind::None) return;
    c->CountTo(static_cast<float>(step.percent));
    lootCounted_ = step.percent;
    lootPreviewShown_ = false;
    eng::GameObject* icon = lootIcon.get();
    if (!step.punch || !icon) return;
    // The running punch is finished first, so the new one does not start from a half-stretched
    // icon.
    if (lootIconTween_.IsActive()) lootIconTween_.Complete();
    lootIconTween_ = eng::Tweens::Of(world()).PunchScale(icon->transform(), {1.2f, 1.2f, 0}, 2.0f);
}

void GameHud::UpdateXPText() {
    const Monster* m = GruskOf(game);
    // XP is counted as the plain amount, unlike gold and loot, so its fraction is worked out from
    // the level limits further down.
    if (auto* c = Counter(xpText); c && m) c->CountTo(static_cast<float>(m->XP));
}

namespace {
// The share of a threshold that a gain would fill, or that the counter shows now.
float AnimatedFraction(int gain, int have, int threshold, const AnimatedCounter* counter) {
    const float t = static_cast<float>(std::max(1, threshold));
    // A gain is added to the real amount, not to the shown one, and is not capped: 100 held and 50
    // gained of 120 give 1.25.
    if (gain > 0) return static_cast<float>(gain + have) / t;
    // With nothing held the answer is 0 at once, even if the counter is still running down.
    if (have == 0) return 0;
    // The counter holds a percentage, so 45 becomes 0.45. Without a counter the real share stands
    // in for it.
    float shown = counter ? counter->GetAnimatedValue() / 100.0f : static_cast<float>(have) / t;
    return std::min(1.0f, shown);
}
}  // namespace

float GameHud::GetCurrentAnimatedGoldFraction(int gain) const {
    const Monster* m = GruskOf(game);
    if (!m) return 0;
    return AnimatedFraction(gain, m->Gold, game->GoldRequiredForUpdate(), Counter(goldText));
}

float GameHud::GetCurrentAnimatedLootFraction(int gain) const {
    const Monster* m = GruskOf(game);
    if (!m) return 0;
    return AnimatedFraction(gain, m->LootValue, game->LootRequiredForUpdate(), Counter(lootText));
}

float GameHud::GetCurrentAnimatedXPFraction(int gain) const {
    const Monster* m = GruskOf(game);
    if (!m || m->XP == 0) return 0;
    const AnimatedCounter* c = Counter(xpText);
    const float shown = c ? c->GetAnimatedValue() : static_cast<float>(m->XP);
    // The span of the current level runs from b to a. With limits of 100 and 200, a shown 150
    // gives 0.5, and a gain of 25 on 150 XP gives 0.75.
    const float a = game->XPRequiredForLevelUp(), b = game->XPRequiredForPreviousLevel();
    // Tested before the gain, so a counter that has reached the limit gives a full bar whatever
    // the gain.
    if (shown >= a) return 1;
    if (gain <= 0) return (shown - b) / (a - b);
    return (static_cast<float>(gain + m->XP) - b) / (a - b);
}

// Adds the change to the health shown, not to the real value, so a preview stays in line with a
// running counter. The result is not clamped: 40 shown, 20 added and a maximum of 50 give 1.2.
float GameHud::GetCurrentAnimatedHealthFraction(int add) const {
    const Monster* m = GruskOf(game);
    if (!m || m->Health_MAX == 0) return 0;
    const AnimatedCounter* c = Counter(healthText);
    const float shown = c ? c->GetAnimatedValue() : static_cast<float>(m->Health_ACT);
    return (shown + static_cast<float>(add)) / static_cast<float>(m->Health_MAX);
}

}  // namespace grusk
