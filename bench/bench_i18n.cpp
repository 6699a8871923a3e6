// Cost of the text lookups every screen makes, often every frame: the selected record, a
// field by name, a plural text with its number, and a whole language switch (parse once,
// then cached) with listeners redrawing.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/i18n/TranslationListener.h"
#include "shell/i18n/i18n.h"

namespace {

using grusk::i18n;

struct Localised {
    eng::World world;
    eng::Resources resources;
    i18n* loc;
    Localised() {
        eng::Log::SetEcho(false);
        loc = &world.CreateObject("i18n").AddComponent<i18n>(
            grusk::I18nPlatform::FromEngine(resources, nullptr));
        loc->SwitchLanguage("en");
    }
    ~Localised() { eng::Log::SetEcho(true); }
};

void BM_SelectedRecord(benchmark::State& state) {
    Localised l;
    for (auto _ : state) benchmark::DoNotOptimize(i18n::st());
}
BENCHMARK(BM_SelectedRecord);

void BM_TextByName(benchmark::State& state) {
    Localised l;
    for (auto _ : state) benchmark::DoNotOptimize(i18n::GetByProperty("tile_description_chest"));
}
BENCHMARK(BM_TextByName);

void BM_PluralTextOfANumber(benchmark::State& state) {
    Localised l;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(i18n::GetPlurals("time_ago_days").Get(++n % 400, "G"));
}
BENCHMARK(BM_PluralTextOfANumber);

class Quiet final : public grusk::TranslationListener {
  public:
    void Retranslate() override { benchmark::DoNotOptimize(i18n::Get(i18n::Key::MAIN_MENU_PLAY)); }
};

void BM_SwitchWithCachedRecordAnd500Listeners(benchmark::State& state) {
    Localised l;
    std::vector<Quiet> listeners(500);
    for (auto& q : listeners) l.loc->RegisterTranslator(&q);
    for (auto _ : state) l.loc->SwitchLanguage("en");
}
BENCHMARK(BM_SwitchWithCachedRecordAnd500Listeners);

}  // namespace
