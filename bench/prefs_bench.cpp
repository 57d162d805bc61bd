// Cost of the preference store: a write is one committed SQLite statement,
// a read is a lookup in the cache. The store lives in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs.h"
#include "platform/temporary_dir.h"

namespace {

namespace fs = std::filesystem;

/// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string why;
        dir_ = zk::makeTemporaryDir("zk_prefs_bench", why);
        // Never a store in some other folder (the root, with an empty one).
        if (dir_.empty()) {
            std::fprintf(stderr, "prefs benchmark: no store for the run: %s\n", why.c_str());
            std::exit(1);
        }
        prefs.open(dir_ + "/prefs.sqlite3");
    }
    ~BenchStore() {
        prefs.close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::string path() const { return dir_ + "/prefs.sqlite3"; }
    zk::Prefs prefs;

private:
    std::string dir_;
};

void fill(zk::Prefs& p, int keys) {
    for (int i = 0; i < keys; ++i) p.setInt("setting." + std::to_string(i), i);
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store;
    fill(store.prefs, 100);
    int v = 0;
    for (auto _ : state) store.prefs.setInt("audio.volume", ++v);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetString200(benchmark::State& state) {
    BenchStore store;
    fill(store.prefs, 100);
    std::string value(200, 'a');
    size_t i = 0;
    for (auto _ : state) {
        value[i++ % value.size()] ^= 1;  // a different value each time, as a real save would be
        store.prefs.setString("game.saved", value);
    }
}
BENCHMARK(BM_PrefsSetString200);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store;
    fill(store.prefs, 100);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.getInt("setting.50", -1));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsOpen100Keys(benchmark::State& state) {
    BenchStore store;
    fill(store.prefs, 100);
    store.prefs.close();
    zk::Prefs p;
    for (auto _ : state) {
        p.open(store.path());
        benchmark::DoNotOptimize(p.all().size());
    }
}
BENCHMARK(BM_PrefsOpen100Keys);

}  // namespace
