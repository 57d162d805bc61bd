/*
 * Drives the engine with frames of a fixed length, so time passes by frame count and not by the
 * wall clock. The constructor sets up the log, the random seed and the store before any scene
 * starts; the run methods then repeat frame() until their limit is met.
 */
#include "platform/headless/headless_engine.h"

#include <filesystem>

#include "platform/log.h"
#include "platform/temporary_dir.h"

namespace zk {

namespace fs = std::filesystem;

HeadlessEngine::HeadlessEngine(HeadlessOptions options) : options_(std::move(options)) {
    Log::setCapture(true);
    Log::setEcho(options_.echoLog);
    Log::clear();
    random().seed(options_.seed);
    if (options_.dataDir.empty()) {
        dataDir_ = makeTemporaryDir("zarnok", storeProblem_);
        // Set just for a folder made here; one named in the options is never removed.
        ownsDataDir_ = !dataDir_.empty();
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
    }
    // Never a folder of somebody else's: without its own the store stays in memory.
    if (dataDir_.empty())
        log("No folder for the store (" + storeProblem_ + "): it lives in memory");
    else
        prefs().open((fs::path(dataDir_) / "prefs.sqlite3").string());
}

HeadlessEngine::~HeadlessEngine() {
    // Closes the store before its folder is deleted below.
    shutdown();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void HeadlessEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) frame(options_.frameSeconds);
}

void HeadlessEngine::runRealSeconds(float seconds) {
    // Rounds to the nearest frame: 1 s at 1/60 s per frame runs 60.
    long frames = static_cast<long>(seconds / options_.frameSeconds + 0.5f);
    for (long i = 0; i < frames; ++i) frame(options_.frameSeconds);
}

void HeadlessEngine::runGameSeconds(float seconds, long maxFrames) {
    double end = time().time + seconds - 1e-6;
    // The frame limit ends the loop when a time scale of 0 holds game time still.
    for (long i = 0; i < maxFrames && time().time < end; ++i) frame(options_.frameSeconds);
}

bool HeadlessEngine::runUntil(const std::function<bool()>& done, float maxRealSeconds) {
    double end = time().unscaledTime + maxRealSeconds;
    // Tested before the first frame, so a condition that already holds runs none.
    while (!done()) {
        if (time().unscaledTime >= end) return false;
        frame(options_.frameSeconds);
    }
    return true;
}

Scene* HeadlessEngine::start(const std::string& scene) { return scenes().loadNow(scene); }

uint32_t HeadlessEngine::ticksMs() const {
    // A virtual tick counter: replays stay deterministic for a given seed.
    return options_.seed * 7919u + static_cast<uint32_t>(currentTime().unscaledTime * 1000.0);
}

}  // namespace zk
