#pragma once
/// The engine with no window and no sound card: fixed real-time frames run
/// as fast as the CPU allows, a temporary data folder, a captured log and a
/// seeded random source. Tests and tools drive the real scenes with it.
#include <functional>
#include <string>

#include "platform/engine.h"

namespace zk {

struct HeadlessOptions {
    float frameSeconds = 1.f / 60.f;  ///< real time of one frame
    uint32_t seed = 1;
    /// Keeps the store here; empty: a fresh temporary folder, removed at the
    /// end (when none can be made the store lives in memory: see storeProblem()).
    std::string dataDir;
    bool echoLog = false;  ///< also print log lines to standard error
};

class HeadlessEngine : public Engine {
public:
    explicit HeadlessEngine(HeadlessOptions options = {});
    ~HeadlessEngine() override;

    /// Runs `frames` frames.
    void step(int frames = 1);
    /// Runs frames for this much real time.
    void runRealSeconds(float seconds);
    /// Runs frames until this much game time has passed (or maxFrames ran).
    void runGameSeconds(float seconds, long maxFrames = 10'000'000);
    /// Runs frames until `done` holds; false if it did not within maxRealSeconds.
    bool runUntil(const std::function<bool()>& done, float maxRealSeconds);

    /// Starts a registered scene now, as the application would.
    Scene* start(const std::string& scene);

    const std::string& dataDir() const { return dataDir_; }
    /// Why the store has no folder (no temporary folder could be made); empty when it has one.
    const std::string& storeProblem() const { return storeProblem_; }
    const HeadlessOptions& options() const { return options_; }
    uint32_t ticksMs() const override;

private:
    HeadlessOptions options_;
    std::string dataDir_;
    std::string storeProblem_;
    bool ownsDataDir_ = false;
};

}  // namespace zk
