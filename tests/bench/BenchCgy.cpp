// bench_cgy: per-frame choreography queries of the pond scene and the cost of building the dance and the tunnel.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "cde/NimbrelObstacleMap.h"
#include "cgy/BlendChoreography.h"
#include "cgy/DanceChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "cgy/SingleChoreography.h"
#include "cgy/TunnelChoreography.h"

namespace {

// All 53 positionAt calls of one pond frame (blend 1, camera 2, single 20, dance 30), walking through
// the scene's 105 s so that every state of every chain is visited.
void BM_PondFrameQueries(benchmark::State& st) {
    cde::NimbrelObstacleMap map;
    cgy::BlendChoreography blend;
    cgy::NimbrelCameraChoreography camera;
    cgy::SingleChoreography single;
    cgy::DanceChoreography dance(&map);
    double ms = 0.0;
    for (auto _ : st) {
        const double s = ms / 1000.0;
        benchmark::DoNotOptimize(blend.positionAt(0, s / 10 + 0.15));
        benchmark::DoNotOptimize(camera.positionAt(0, s));
        benchmark::DoNotOptimize(camera.positionAt(1, s));
        for (int k = 0; k < 20; ++k) benchmark::DoNotOptimize(single.positionAt(k, s));
        for (int k = 0; k < 30; ++k) benchmark::DoNotOptimize(dance.positionAt(k, ms / 100.0));
        ms += 16.7;
        if (ms > 105000.0) ms = 0.0;
    }
}
BENCHMARK(BM_PondFrameQueries)->Unit(benchmark::kMicrosecond);

void BM_DanceConstruction(benchmark::State& st) {
    cde::NimbrelObstacleMap map;
    for (auto _ : st) {
        cgy::DanceChoreography dance(&map);
        benchmark::DoNotOptimize(dance.stateCount());
    }
}
BENCHMARK(BM_DanceConstruction)->Unit(benchmark::kMillisecond);

// Reads the committed data/splinepoints.txt.
void BM_TunnelConstruction(benchmark::State& st) {
    if (chdir(NIMBREL_DATA_DIR) != 0) {
        st.SkipWithError("cannot enter the data folder");
        return;
    }
    for (auto _ : st) {
        cgy::TunnelChoreography tunnel;
        benchmark::DoNotOptimize(tunnel.duration(0));
    }
}
BENCHMARK(BM_TunnelConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
