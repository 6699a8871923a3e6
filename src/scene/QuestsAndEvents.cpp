/*
 * Supplies the quest and event managers of a world and carries out on the scene what an event's
 * effects ask for. The first request for a manager creates it as a world service and fills it from
 * a text resource, and later requests find that same object. Context() hands the event rules the
 * run, the preferences, the log and this host, and the rules' calls then come back through the
 * host to the board or the run.
 */
#include "scene/QuestsAndEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "progression/QuestManager.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/audio/SoundTable.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
// Creates the resource service on first use, so callers need no set-up order. An empty optional
// means there was no text to read.
std::optional<std::string> DefinitionsText(eng::World& world, const char* path) {
    const auto* resources = world.TryGet<eng::Resources>();
    if (!resources) resources = &world.Emplace<eng::Resources>();
    return resources->LoadText(path);
}

// Finds a sound by name without regard to letter case, or gives nullopt for an unknown name. The
// lengths are compared first because this form of std::equal takes no end for the second range and
// would read past a shorter name.
std::optional<SoundEffects> SoundNamed(std::string_view name) {
    for (const auto& entry : SoundTable()) {
        std::string_view known = SoundEffectName(entry.effect);
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                // The cast matters: std::tolower is undefined for a negative char other than EOF.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return entry.effect;
    }
    return std::nullopt;
}
}  // namespace

Quests::QuestManager& QuestsOf(eng::World& world) {
    if (auto* q = world.TryGet<Quests::QuestManager>()) return *q;
    auto& quests = world.Emplace<Quests::QuestManager>();
    // The manager is registered before its text is read, so when there is no text it stays as
    // constructed, and later calls return it without trying again.
    if (auto text = DefinitionsText(world, "Quests/quests")) quests.LoadFromJson(*text);
    return quests;
}

Events::EventManager& EventsOf(eng::World& world) {
    if (auto* e = world.TryGet<Events::EventManager>()) return *e;
    auto& events = world.Emplace<Events::EventManager>();
    if (auto text = DefinitionsText(world, "Events/events")) events.LoadFromJson(*text, SoundNamed);
    return events;
}

int SceneEventHost::GoldRequiredForUpdate() const {
    return run_.GoldRequiredForUpdate();
}
int SceneEventHost::LootRequiredForUpdate() const {
    return run_.LootRequiredForUpdate();
}
float SceneEventHost::XPRequiredForLevelUp() const {
    return run_.XPRequiredForLevelUp();
}
float SceneEventHost::XPRequiredForPreviousLevel() const {
    return run_.XPRequiredForPreviousLevel();
}
void SceneEventHost::StoreAndSaveTentacles() {
    run_.StoreAndSaveTentacles();
}

// Turns up to n random one-cell tiles into magic swords, sparing enemies and existing magic
// swords. With 3 candidates and n = 5, three are placed; n of zero or less changes nothing.
void SceneEventHost::SpawnMagicSwords(int n) {
    std::vector<Shape*> candidates;
    for (Shape* s : board_.shapes.GetAll())
        if (s && s->Type != TileType::Enemy && s->Type != TileType::SwordMagic && s->Width == 1 &&
            s->Height == 1)
            candidates.push_back(s);
    eng::Random& random = board_.world().random();
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())));
        Shape* s = candidates[at];
        // Taking the pick out of the list keeps a tile from being drawn twice, which would remove
        // it twice.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        // The cell is copied first because the tile must not be read once it has left the scene.
        const int row = s->Row, column = s->Column;
        board_.RemoveFromScene(s);
        board_.PlaceNewShape(row, column, TileType::SwordMagic, 1, 1, false);
    }
}

void SceneEventHost::SpawnEnemies(int n, std::optional<EnemyType> kind, bool strong) {
    if (kind)
        board_.SpawnEnemies(n, *kind, strong);
    else
        board_.SpawnEnemies(n, strong);
}

void SceneEventHost::SpawnBigEnemy() {
    board_.SpawnBigEnemyAtRandomPosition(EnemyType::BigDemon);
}

void SceneEventHost::RemoveEnemies(EnemyType kind) {
    board_.RemoveEnemies(kind);
}

void SceneEventHost::ShowUnlock(const std::string& featureId) {
    board_.StartRoutine(board_.ShowUnlockFeature(featureId));
}

// The context holds a plain pointer to this host, so it must not be used after the host is gone.
Events::EventContext SceneEventHost::Context() {
    Events::EventContext ctx;
    ctx.run = run_.run();
    ctx.prefs = board_.prefs;
    ctx.log = board_.combatLog;
    ctx.host = this;
    return ctx;
}

}  // namespace grusk
