#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/os/Log.h"
#include "platform/store/SqliteSettingsStore.h"

// One durable SetInt on a settings file: what each coin or upgrade change costs the frame it happens in.
static void SettingsStoreSetInt(benchmark::State& state) {
    char pattern[] = "/tmp/hh-bench-store-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    {
        hh::SqliteSettingsStore store(hh::SqliteSettingsStore::FileIn(dir.string()));
        if (!store.IsPersistent()) state.SkipWithError("no settings file could be opened");
        int value = 0;
        for (auto _ : state) store.SetInt("coins", ++value);
        if (!store.LastWriteSucceeded()) state.SkipWithError("a write was refused");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(SettingsStoreSetInt)->Unit(benchmark::kMicrosecond);
