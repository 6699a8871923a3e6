/*
 * Draws a doll in two stages: a source gives placement rows, mostly looked up by look key and
 * place, and each row becomes a piece with its sub-pieces. Start, OnEnable and Update choose the
 * source, and a score that can be shown wins over the live Grusk. The loaders clear the old pieces
 * first, except AddItems, and record the new ones in `createdItems_`, from which ClearItems hides
 * and destroys them. The functions at the end build a ready portrait and a scene of random ones.
 */
#include "shell/menus/DollMaker.h"

#include <algorithm>
#include <exception>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "player/Monster.h"
#include "progression/SeasonalOptions.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/ManagerCreation.h"
#include "turn/RunSave.h"

namespace grusk {

namespace {

constexpr float kNewItemEffectSeconds = 2;
// The line of the run save that holds the Grusk (1-based).
constexpr int kGruskSaveLine = 38;

std::optional<std::string> LineOfText(const std::string& text, int number) {
    size_t start = 0;
    for (int i = 1; i < number; ++i) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) return std::nullopt;
        start = nl + 1;
    }
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

eng::GameObject* DollMaker::Parent() const {
    eng::GameObject* p = DollItemParent.get();
    return p ? p : &gameObject();
}

// --- lifecycle -------------------------------------------------------------------------------

void DollMaker::Start() {
    // A doll with a Grusk or a score is drawn by UpdateDoll, and a manual one waits for AddItems,
    // so only the remaining dolls pick a saved or random look here.
    if (monster || EquipManually) return;
    if (score && score->CanDollBeShown()) return;
    if (loadSavegame)
        LoadItemsFromSavegame();
    else
        CreateRandomItems();
}

void DollMaker::OnEnable() {
    // `monsterSource` is asked before UpdateDoll, which draws from `monster`. Resetting
    // `fixedOnce_` lets Update redraw an interface doll once more after each enabling.
    if (useUI) fixedOnce_ = false;
    if (monsterSource) monster = monsterSource();
    UpdateDoll();
}

void DollMaker::Update() {
    if (!useUI || fixedOnce_ || EquipManually) return;
    const eng::Vec3 now = transform().position();
    auto same = [](eng::Vec3 a, eng::Vec3 b) {
        const eng::Vec3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
    };
    // A zero vector means that no position was noted yet: the first position seen becomes the one
    // to compare with and does not itself cause a redraw.
    if (same(oldPosition_, {})) oldPosition_ = now;
    if (same(now, oldPosition_)) return;
    // The layout moved the doll after its first drawing: draw it once more where it landed.
    fixedOnce_ = true;
    oldPosition_ = now;
    if (score && score->CanDollBeShown())
        LoadItemsFromScore();
    else if (!monster)
        loadSavegame ? LoadItemsFromSavegame() : CreateRandomItems();
    else
        LoadFromMonster();
}

void DollMaker::OnDestroy() {
    // Pieces may hang under `DollItemParent`, outside this object, so they need not go with it;
    // clearing also gives their sprites back.
    ClearItems();
}

// --- sources ---------------------------------------------------------------------------------

void DollMaker::UpdateDoll() {
    // With both sources set, LoadItemsFromScore clears what LoadFromMonster drew, so the score's
    // pieces stay visible; `oldMonsterItems_` is still brought up to date.
    if (monster) LoadFromMonster();
    if (score && score->CanDollBeShown()) LoadItemsFromScore();
}

void DollMaker::LoadFromMonster() {
    ClearItems();
    if (!monster) return;
    // One entry per place, so pieces can be made in a fixed order whatever the order of the items.
    // If two items share a place, the later one takes it.
    std::array<const DollItem*, kDollPositionCount> placed{};
    std::vector<const DollItem*> fresh;
    std::vector<std::string> looks;
    for (size_t i = 0; i < monster->items.size(); ++i) {
        const Item* item = monster->items[i].get();
        if (!item) continue;
        auto look = CurrentLook(item->level, item->spriteNames);
        if (!look) continue;
        const DollPosition pos = DollPositionFromItemIndex(static_cast<int>(i));
        const DollItem* row = GetItemWithBasename(KeyOfLook(*look), pos);
        placed[static_cast<size_t>(pos)] = row;
        // New means a look absent from the last drawing. With {a, b} before and {a, c} now, only c
        // counts as new. An empty old list marks nothing as new, so the first drawing shows no
        // effects.
        const bool isNew = !oldMonsterItems_.empty() &&
                           std::find(oldMonsterItems_.begin(), oldMonsterItems_.end(), *look) ==
                               oldMonsterItems_.end();
        if (row && isNew) fresh.push_back(row);
        looks.push_back(*look);
    }
    oldMonsterItems_ = std::move(looks);
    using P = DollPosition;
    for (P pos : {P::Finger, P::LeftHand, P::Feet, P::Body, P::RightHand, P::Head})
        if (const DollItem* row = placed[static_cast<size_t>(pos)]) {
            if (eng::GameObject* piece = CreateDollItem(row, createdItems_))
                createdItems_.push_back(piece->ref());
        }
    if (ShowEffectWhenNewItems && !NewItemEffectSprite.empty())
        for (const DollItem* row : fresh) ShowNewItemEffect(*row);
    if (useUI) FixOrderOfUI();
}

void DollMaker::LoadItemsFromScore() {
    ClearItems();
    if (!score) return;
    using P = DollPosition;
    const std::pair<const std::string*, P> order[] = {
        {&score->jewelryItemName, P::Finger},      {&score->leftHandItemName, P::LeftHand},
        {&score->feetItemName, P::Feet},           {&score->armorItemName, P::Body},
        {&score->rightHandItemName, P::RightHand}, {&score->headItemName, P::Head}};
    std::vector<const DollItem*> rows;
    for (const auto& [name, pos] : order) {
        if (name->find_first_not_of(" \t\r\n") == std::string::npos) continue;
        rows.push_back(GetItemWithBasename(SplitNameOfScoreBasename(*name), pos));
    }
    MakeInOrder(rows);
}

void DollMaker::AddItems(const std::vector<int>& index,
                         const std::vector<std::optional<std::string>>& spriteName) {
    std::vector<const DollItem*> rows;
    // Stops at the shorter of the two lists. `index` holds item kinds here, not the item slots
    // that LoadFromMonster and the save use, hence the different conversion.
    for (size_t i = 0; i < index.size() && i < spriteName.size(); ++i) {
        if (!spriteName[i]) continue;
        if (const DollItem* row =
                GetItemWithBasename(KeyOfLook(*spriteName[i]), DollPositionFromItemType(index[i])))
            rows.push_back(row);
    }
    MakeSorted(std::move(rows));
}

void DollMaker::LoadItemsFromSavegame() {
    ClearItems();
    std::optional<std::string> line;
    if (savegameLine) {
        line = savegameLine();
    } else if (auto* files = world().TryGet<eng::FileSystem>()) {
        if (auto path = files->InWriteRoot(RunSave::kRelativePath);
            path && eng::FileSystem::IsFile(*path)) {
            auto text = eng::FileSystem::ReadText(*path);
            line = text ? LineOfText(*text, kGruskSaveLine) : std::nullopt;
            if (!line) line = std::string();  // present but unreadable: a parse failure below
        }
    }
    if (!line) {
        LoadDefaultItems();
        return;
    }
    try {
        std::vector<const DollItem*> rows;
        for (const SavedDollLook& look : ReadSavedDollLooks(*line))
            if (const DollItem* row =
                    GetItemWithBasename(look.key, DollPositionFromItemIndex(look.slot)))
                rows.push_back(row);
        MakeSorted(std::move(rows));
    } catch (const std::exception& e) {
        eng::Log::Write(eng::LogLevel::Warning, std::string("Exception: ") + e.what());
        LoadDefaultItems();
    }
}

const DollItem* DollMaker::GetRandomItemFor(DollPosition pos) {
    // Picks rows directly, without GetItemWithBasename, so `seasonalNameFor` is not asked for a
    // random doll. A place without rows gives null, which MakeSorted drops.
    auto rows = NonSeasonalDollItems(DollItems(), pos);
    if (rows.empty()) return nullptr;
    return rows[static_cast<size_t>(
        world().cosmeticRandom().Range(0, static_cast<int>(rows.size())))];
}

void DollMaker::CreateRandomItems() {
    ClearItems();
    if (AudioManager::instance)
        AudioManager::instance->PlayRandomUISound(SoundEffects::DiceRoll, 1);
    using P = DollPosition;
    std::vector<const DollItem*> rows;
    for (P pos : {P::Finger, P::LeftHand, P::Feet, P::Body, P::RightHand, P::Head})
        rows.push_back(GetRandomItemFor(pos));
    MakeSorted(std::move(rows));
}

void DollMaker::LoadDefaultItems() {
    ClearItems();
    std::vector<const DollItem*> rows;
    for (const auto& [key, pos] : DefaultDollLooks()) rows.push_back(GetItemWithBasename(key, pos));
    MakeInOrder(rows);
}

void DollMaker::MakeSorted(std::vector<const DollItem*> rows) {
    // Nulls go first because CompareByLayer reads both rows. The stable sort keeps rows of equal
    // layer in the order given: layers 3, 1, 3 become 1, 3, 3 with the first 3 still ahead of the
    // second.
    rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
    std::stable_sort(rows.begin(), rows.end(), CompareByLayer);
    MakeInOrder(rows);
}

void DollMaker::MakeInOrder(const std::vector<const DollItem*>& rows) {
    for (const DollItem* row : rows)
        if (eng::GameObject* piece = CreateDollItem(row, createdItems_))
            createdItems_.push_back(piece->ref());
    if (useUI) FixOrderOfUI();
}

// A seasonal name replaces the key of whatever is worn at the place; an empty one leaves the key
// alone. If the seasonal name has no row, there is no second lookup by `basename`.
const DollItem* DollMaker::GetItemWithBasename(const std::string& basename,
                                               DollPosition position) const {
    std::string key = basename;
    if (UseSeasonalImages && seasonalNameFor) {
        std::string seasonal = seasonalNameFor(position);
        if (!seasonal.empty()) key = std::move(seasonal);
    }
    return FindDollItem(DollItems(), key, position);
}

// --- pieces ----------------------------------------------------------------------------------

float DollMaker::Fit() const {
    const eng::UiImage* image = GruskImage.get();
    if (!image || !Grusk || Grusk->rect.w <= 0 || Grusk->rect.h <= 0) return 1;
    const auto* rt = eng::RectTransform::Of(image->gameObject());
    if (!rt) return 1;
    const eng::Rect r = rt->rect();
    // The smaller ratio keeps the whole body inside: a 400 by 800 sprite in a 200 by 200 rectangle
    // gives min(0.5, 0.25) = 0.25.
    return std::min(r.w / Grusk->rect.w, r.h / Grusk->rect.h);
}

std::shared_ptr<eng::Sprite> DollMaker::LoadPiece(const std::string& dollName, bool logMissing) {
    auto* cache = world().TryGet<eng::TextureCache>();
    if (!cache) return nullptr;
    const std::string path = "Doll/" + dollName;
    auto sprite = cache->LoadSprite(path);
    // The cache can answer with its placeholder texture; that counts as missing, so the doll does
    // not wear the placeholder picture.
    if (!sprite || sprite->texture == cache->placeholder()) {
        if (logMissing) eng::Log::Error("Can't load: " + dollName);
        return nullptr;
    }
    return sprite;
}

// Adds the sub-pieces to `addTo` but only returns the piece itself; the caller must record it, or
// ClearItems will not remove it.
eng::GameObject* DollMaker::CreateDollItem(const DollItem* item,
                                           std::vector<eng::ObjectRef>& addTo) {
    if (!item) return nullptr;
    eng::GameObject* parent = Parent();
    if (useUI) {
        const float f = Fit();
        const float r = referencePixelsPerUnit;
        // 100 pixels per unit is the neutral case: a row with 50 is drawn at scale 2, one with 200
        // at 0.5. Offsets are in units, so 0.5 units with `r` 100 and `f` 0.5 make 25 pixels.
        const float s = 100.f / item->pixelsPerUnit;
        auto makeImage = [&](eng::GameObject& under, const std::string& name, float scale,
                             eng::Vec2 at) -> eng::GameObject& {
            eng::GameObject& go = eng::ui::CreateRect(under, name);
            auto& img = go.AddComponent<eng::UiImage>();
            img.sprite = LoadPiece(name, true);
            img.raycastTarget = false;
            auto* rt = eng::RectTransform::Of(go);
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            const eng::Vec2 px =
                img.sprite ? eng::Vec2{img.sprite->rect.w, img.sprite->rect.h} : eng::Vec2{0, 0};
            rt->SetSizeDelta({px.x * f, px.y * f});
            rt->SetAnchoredPosition(at);
            go.transform().SetLocalScale({scale, scale, scale});
            return go;
        };
        eng::GameObject& piece = makeImage(*parent, item->itemDollName, s,
                                           {item->xOffset * r * f, item->yOffset * r * f});
        for (const DollSubItem& sub : item->subs) {
            // The child inherits the piece's scale, so its own scale and offset are divided by
            // `s`. With a piece at 50 pixels per unit and a sub-piece at 200, `s` is 2 and the
            // child's scale is 0.5 / 2 = 0.25, which comes out as 0.5 under the piece.
            eng::GameObject& child =
                makeImage(piece, sub.subItemImageName, (100.f / sub.pixelsPerUnit) / s,
                          {sub.xOffset * r * f / s, sub.yOffset * r * f / s});
            addTo.push_back(child.ref());
        }
        return &piece;
    }
    // World pieces use their unit offsets unchanged and rely on sorting orders, so they need
    // neither Fit nor FixOrderOfUI. Missing sprites are not logged in this mode.
    auto makeSprite = [&](eng::GameObject& under, const std::string& name, int layer,
                          eng::Vec3 at) -> eng::GameObject& {
        eng::GameObject& go = world().CreateObject(name, &under);
        auto& sr = go.AddComponent<eng::SpriteRenderer>();
        sr.SetSprite(LoadPiece(name, false));
        sr.SetSortingOrder(layer);
        go.transform().SetLocalPosition(at);
        return go;
    };
    eng::GameObject& piece =
        makeSprite(*parent, item->itemDollName, item->layer, {item->xOffset, item->yOffset, 0});
    for (const DollSubItem& sub : item->subs)
        addTo.push_back(
            makeSprite(piece, sub.subItemImageName, sub.layer, {sub.xOffset, sub.yOffset, 0})
                .ref());
    return &piece;
}

void DollMaker::ShowNewItemEffect(const DollItem& row) {
    eng::GameObject* parent = Parent();
    auto* cache = world().TryGet<eng::TextureCache>();
    eng::GameObject* effect = nullptr;
    if (useUI) {
        const float f = Fit(), r = referencePixelsPerUnit;
        effect = &eng::ui::CreateRect(*parent, "NewItemEffect");
        auto& img = effect->AddComponent<eng::UiImage>();
        if (cache) img.sprite = cache->LoadSprite(NewItemEffectSprite);
        img.raycastTarget = false;
        auto* rt = eng::RectTransform::Of(*effect);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (img.sprite) rt->SetSizeDelta({img.sprite->rect.w * f, img.sprite->rect.h * f});
        rt->SetAnchoredPosition({row.xOffset * r * f, row.yOffset * r * f});
    } else {
        effect = &world().CreateObject("NewItemEffect", parent);
        auto& sr = effect->AddComponent<eng::SpriteRenderer>();
        if (cache) sr.SetSprite(cache->LoadSprite(NewItemEffectSprite));
        sr.SetSortingOrder(10);
        effect->transform().SetLocalPosition({row.xOffset, row.yOffset, 0});
    }
    effect->transform().SetLocalScale({2, 2, 2});
    // The effect is not put in `createdItems_`, so it survives a redraw by ClearItems and goes by
    // itself after two seconds.
    world().Destroy(effect, kNewItemEffectSeconds);
}

void DollMaker::FixOrderOfUI() {
    eng::GameObject* parent = Parent();
    // Collected first because SetParent changes the child lists being walked.
    std::vector<eng::Transform*> subs;
    for (eng::Transform* child : parent->transform().children()) {
        if (!child->gameObject().activeSelf()) continue;  // cleared, goes at the frame's end
        for (eng::Transform* grandchild : child->children()) subs.push_back(grandchild);
    }
    for (eng::Transform* t : subs) {
        t->SetParent(&parent->transform(), true);
        // Each sub-piece goes before the ones moved earlier: pieces P and Q with sub-pieces a and
        // b end as b, a, P, Q. The pieces keep their own order.
        t->SetAsFirstSibling();
    }
}

void DollMaker::ClearItems() {
    auto* cache = world().TryGet<eng::TextureCache>();
    for (const eng::ObjectRef& ref : createdItems_) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        if (UnloadSprites && cache) {
            // The texture path is rebuilt from the object's name, which CreateDollItem sets to the
            // image name; renaming a piece would unload the wrong path. The component drops its
            // sprite before the cache is told to unload it.
            if (auto* img = go->GetComponent<eng::UiImage>()) {
                img->sprite.reset();
                cache->Unload("Doll/" + go->name());
            } else if (auto* sr = go->GetComponent<eng::SpriteRenderer>()) {
                sr->SetSprite(nullptr);
                cache->Unload("Doll/" + go->name());
            }
        }
        // Hidden at once: the drawing that follows in this frame must not find it.
        go->SetActive(false);
        world().Destroy(go);
    }
    createdItems_.clear();
}

void DollMaker::Check() {
    auto* cache = world().TryGet<eng::TextureCache>();
    if (!cache) return;
    auto check = [cache](const std::string& name) {
        const std::string path = "Doll/" + name;
        auto sprite = cache->LoadSprite(path);
        if (!sprite || sprite->texture == cache->placeholder())
            eng::Log::Error("Failed to get doll image of " + name);
        cache->Unload(path);
    };
    for (const DollItem& row : DollItems()) {
        check(row.itemDollName);
        for (const DollSubItem& sub : row.subs) check(sub.subItemImageName);
    }
}

eng::Routine DollMaker::Showcase() {
    while (true) {
        // Waits before drawing, so the doll made by Start stays for the first second. The wait is
        // also what hands control back in this endless loop.
        co_await eng::WaitSeconds{1};
        CreateRandomItems();
    }
}

// --- the view --------------------------------------------------------------------------------

SeasonalOptions GameSeasons(const eng::Calendar* calendar) {
    using S = SeasonalOptions::DollPosition;
    SeasonalOptions seasons;
    seasons.calendar = calendar;
    seasons.halloweenObjects = {{"season_halloween_pumpkin", S::Head}};
    seasons.xmasObjects = {{"season_xmas_hat", S::Head}, {"season_xmas_necklace", S::Finger}};
    seasons.valentinesObjects = {{"season_valentine_flowers", S::RightHand}};
    return seasons;
}

void DressForSeasons(DollMaker& doll, SeasonalOptions seasons) {
    doll.UseSeasonalImages = true;
    // The function owns its `seasons`, but the calendar inside is a plain pointer and must outlive
    // the doll. No seasonal look becomes an empty string, which tells GetItemWithBasename to keep
    // the key.
    doll.seasonalNameFor = [seasons = std::move(seasons)](DollPosition pos) {
        // Both number the places as the placement table does.
        return seasons.GetNameFor(static_cast<SeasonalOptions::DollPosition>(pos))
            .value_or(std::string());
    };
}

DollMaker& BuildDollView(eng::GameObject& parent, eng::Vec2 size) {
    eng::GameObject& root = eng::ui::CreateRect(parent, "Portrait");
    eng::RectTransform::Of(root)->SetSizeDelta(size);
    eng::GameObject& body = eng::ui::CreateRect(root, "Body");
    eng::RectTransform::Of(body)->Stretch();
    auto& image = body.AddComponent<eng::UiImage>();
    image.raycastTarget = false;
    // Made after the body, so the pieces lie over it. Both are centred in the same root, so the
    // doll's origin is the body's centre.
    eng::GameObject& pieces = eng::ui::CreateRect(root, "Pieces");
    eng::RectTransform::Of(pieces)->Stretch();
    auto& doll = root.AddComponent<DollMaker>();
    doll.useUI = true;
    doll.DollItemParent = pieces.ref();
    doll.GruskImage = body.GetRef<eng::UiImage>();
    DressForSeasons(doll, GameSeasons(root.world().TryGet<eng::Calendar>()));
    if (auto* cache = root.world().TryGet<eng::TextureCache>()) {
        doll.Grusk = cache->LoadSprite("Doll/grusk_body");
        image.sprite = doll.Grusk;
        // The body keeps its proportions inside the area it was given.
        if (doll.Grusk && doll.Grusk->rect.w > 0 && doll.Grusk->rect.h > 0) {
            // For a 400 by 800 body in an area of 560 by 680, `f` is min(1.4, 0.85) = 0.85 and the
            // image becomes 340 by 680, so Fit later finds the same ratio in both directions. With
            // both anchors in the centre, the size delta is the image's actual size, unlike under
            // Stretch.
            const float f = std::min(size.x / doll.Grusk->rect.w, size.y / doll.Grusk->rect.h);
            auto* br = eng::RectTransform::Of(body);
            br->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            br->SetSizeDelta({doll.Grusk->rect.w * f, doll.Grusk->rect.h * f});
        }
    }
    return doll;
}

void BuildDollShowcase(eng::World& world) {
    if (!world.HasTemplate("i18n")) i18n::RegisterTemplate(world);
    world.CreateObject("ManagerCreation")
        .AddComponent<ManagerCreation>(std::vector<std::string>{"i18n"},
                                       std::vector<std::string>{i18n::kTag});
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>().backgroundColor = eng::Color{0.11f, 0.09f, 0.13f, 1};
    cam.transform().SetPosition({0, 0, -10});
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
    DollMaker& doll = BuildDollView(canvas.gameObject(), {560, 680});
    // Lets Start draw a random doll instead of reading the save; Showcase then replaces it every
    // second.
    doll.loadSavegame = false;
    doll.StartRoutine(doll.Showcase());
}

}  // namespace grusk
