#include "platform/tween/TweenService.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One frame of a busy screen: ten thousand float tweens, each writing its own value.
void BM_TickTenThousandFloatTweens(benchmark::State& state) {
    hh::TweenService tweens;
    std::vector<float> values(10000);
    for (float& v : values) tweens.FromTo(0.0f, 1.0f, 1.0e6f, [&v](float x) { v = x; });
    for (auto _ : state) {
        tweens.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_TickTenThousandFloatTweens);

// Churn: short tweens made, played out and dropped, as fades and count-ups come and go.
void BM_MakeAndFinishShortTweens(benchmark::State& state) {
    hh::TweenService tweens;
    float value = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) tweens.FromTo(0.0f, 1.0f, 0.05f, [&value](float x) { value = x; });
        for (int i = 0; i < 4; ++i) tweens.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MakeAndFinishShortTweens);

}  // namespace
