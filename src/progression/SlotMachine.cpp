/*
 * Turns three reel faces into winnings and books them in the preference store. The table kKinds
 * ties each bonus kind to its symbol, amounts, text fields and colour, and the lookups go through
 * it. Evaluate only computes a payout; Accounts takes the price and stores the gains. A single
 * spin is paid by PaySpin and then paid out by Collect, while SpinAll does both itself. The reel's
 * scrolling stands apart and touches no account.
 */
#include "progression/SlotMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "progression/Fez.h"

namespace grusk::Machine {

namespace {

// One kind's data; amounts[0] is for one matching symbol, amounts[2] for three.
struct KindRow {
    BonusType type;
    const char* kind;
    SlotValue symbol;
    std::array<int, 3> amounts;
    const char* wonField;
    const char* listField;
    std::array<int, 3> colour;
};

constexpr std::array<KindRow, 6> kKinds{{
    {BonusType::START_LOOT,
     "LOOT",
     SlotValue::SLOT_LOOT,
     {200, 500, 1000},
     "won_bonus_loot_",
     "bonus_start_loot",
     {154, 109, 11}},
    {BonusType::HEALTH_PLUS,
     "HEALTH",
     SlotValue::SLOT_HEALTH,
     {5, 15, 25},
     "won_bonus_health_",
     "bonus_start_health",
     {212, 107, 107}},
    {BonusType::START_ARMOR,
     "ARMOR",
     SlotValue::SLOT_ARMOR,
     {1, 3, 5},
     "won_bonus_armor_",
     "bonus_start_armor",
     {193, 193, 193}},
    {BonusType::START_GOLD,
     "GOLD",
     SlotValue::SLOT_GOLD,
     {200, 500, 1000},
     "won_bonus_gold_",
     "bonus_start_gold",
     {236, 247, 72}},
    {BonusType::EXTRA_DAMAGE,
     "DAMAGE",
     SlotValue::SLOT_DAMAGE,
     {1, 3, 5},
     "won_bonus_damage_",
     "bonus_start_damage",
     {193, 193, 193}},
    {BonusType::START_XP,
     "XP",
     SlotValue::SLOT_XP,
     {200, 500, 1000},
     "won_bonus_xp_",
     "bonus_start_xp",
     {164, 187, 241}},
}};

// Null for a value outside the table; each lookup below then answers with its own neutral default.
const KindRow* RowOf(BonusType type) {
    for (const KindRow& r : kKinds)
        if (r.type == type) return &r;
    return nullptr;
}

}  // namespace

std::string_view ToSaveString(BonusType type) {
    const KindRow* r = RowOf(type);
    return r ? r->kind : "???";
}

std::string KeyOf(BonusType type) {
    return "BONUS/" + std::string(ToSaveString(type));
}

SlotValue SymbolOf(BonusType type) {
    const KindRow* r = RowOf(type);
    return r ? r->symbol : SlotValue::SLOT_FEZ;
}

int AmountFor(BonusType type, int symbols) {
    const KindRow* r = RowOf(type);
    if (!r || symbols < 1 || symbols > 3) return 0;
    return r->amounts[static_cast<size_t>(symbols - 1)];
}

std::string WonTextField(BonusType type, int symbols) {
    const KindRow* r = RowOf(type);
    if (!r || symbols < 1 || symbols > 3) return {};
    return r->wonField + std::to_string(symbols);
}

std::string_view BonusTextField(BonusType type) {
    const KindRow* r = RowOf(type);
    return r ? r->listField : "";
}

std::array<int, 3> ColourOf(BonusType type) {
    const KindRow* r = RowOf(type);
    return r ? r->colour : std::array<int, 3>{255, 255, 255};
}

int GetNumberOfSymbols(const Faces& faces, SlotValue symbol) {
    return static_cast<int>(std::count(faces.begin(), faces.end(), symbol));
}

// Gold, gold, loot pays 500 gold at reel 0 and 200 loot at reel 1: the reel is the win's rank in
// kPayoutOrder, not where the symbol stopped.
Payout Evaluate(const Faces& faces) {
    Payout p;
    p.faces = faces;
    // No kind uses the Fez symbol, so one or two of them pay nothing.
    if (GetNumberOfSymbols(faces, SlotValue::SLOT_FEZ) == kReels) p.fez = kFezJackpot;
    int reel = 0;
    for (BonusType type : kPayoutOrder) {
        const int n = GetNumberOfSymbols(faces, SymbolOf(type));
        if (n < 1) continue;
        p.wins.push_back({type, n, AmountFor(type, n), reel++});
    }
    return p;
}

int StoredBonus(const eng::Prefs& prefs, BonusType type) {
    return prefs.GetInt(KeyOf(type), 0);
}

int AddBonus(eng::Prefs& prefs, BonusType type, int value) {
    const int total = StoredBonus(prefs, type) + value;
    prefs.SetInt(KeyOf(type), total);
    prefs.Save();
    return total;
}

int SpinsLeft(const eng::Prefs& prefs) {
    return prefs.GetInt(NUMBER_OF_SPINS_KEY, DEFAULT_NUMBER_OF_SPINS);
}

void ResetSpins(eng::Prefs& prefs) {
    prefs.SetInt(NUMBER_OF_SPINS_KEY, DEFAULT_NUMBER_OF_SPINS);
    prefs.Save();
}

int Accounts::spinsLeft() const {
    return SpinsLeft(prefs_);
}

int Accounts::fez() const {
    return Fez::Read(prefs_);
}

int Accounts::SpinAllCount() const {
    return std::max(0, std::min(spinsLeft(), fez()));
}

bool Accounts::PaySpin() {
    if (!CanSpin()) return false;
    prefs_.SetInt(NUMBER_OF_SPINS_KEY, spinsLeft() - 1);
    Fez::Add(prefs_, -1);  // flushes the spins with it
    return true;
}

Payout Accounts::Collect(const Faces& faces) {
    Payout p = Evaluate(faces);
    if (p.fez > 0) Fez::Add(prefs_, p.fez);
    for (const auto& w : p.wins) AddBonus(prefs_, w.type, w.amount);
    return p;
}

std::vector<Payout> Accounts::SpinAll(eng::Random& random) {
    // Fixed before the first spin, so Fez won on the way do not lengthen the run. With 10 spins
    // and 4 Fez, four spins are made; one jackpot among them leaves 4 + 20 - 4 = 20 Fez.
    const int n = SpinAllCount();
    std::vector<Payout> out;
    if (n <= 0) return out;
    for (int i = 0; i < n; ++i) out.push_back(Collect(RandomFaces(random)));
    prefs_.SetInt(NUMBER_OF_SPINS_KEY, spinsLeft() - n);
    Fez::Add(prefs_, -n);
    return out;
}

Faces RandomFaces(eng::Random& random) {
    Faces f{};
    // Relies on Range leaving out its upper bound, as kSymbols itself is no SlotValue.
    for (auto& s : f) s = static_cast<SlotValue>(random.Range(0, kSymbols));
    return f;
}

// The copy of the last symbol fills the strip's first element, hence the shift by one: y = 0 gives
// -1, which the modulo turns into 6, and y = 950 gives 2.
int Reel::CurrentElement() const {
    const int t = static_cast<int>(std::trunc((y - ElementHeight) / ElementHeight));
    return ((kSymbols + t) % kSymbols + kSymbols) % kSymbols;
}

// The double modulo accepts any k, negative ones too: -1 becomes symbol 6.
void Reel::SetCurrentElement(int k) {
    y = Gap() + ElementHeight +
        ElementHeight * static_cast<float>(((k % kSymbols) + kSymbols) % kSymbols);
}

float Reel::SnapTarget(int k) const {
    return ElementHeight + ElementHeight * static_cast<float>(k) - Gap() + reelHeight * 0.5f;
}

// A wrap takes off seven elements, 2100 at the default height, so y = 2400 goes on from 300 with
// the same symbol in view. The test uses the old y, so the strip may pass the seam for one frame,
// and a stopped reel beyond it is still brought back.
void Reel::Advance(float dt) {
    if (y < WrapValue() && speed == 0) return;
    float next = y + dt * speed;
    if (y >= WrapValue()) next -= WrapValue() - ElementHeight;
    y = next;
}

}  // namespace grusk::Machine
