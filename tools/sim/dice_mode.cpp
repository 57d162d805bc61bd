/*
 * Drives a die through a simulated dome scene, many times over, and prints the counts and timings
 * as one JSON line. The entry point checks the arguments, builds one engine and stage, and lets a
 * single thrower press, hold and release the pointer for each throw. All the throws share that
 * engine and stage, so per-throw state has to be reset before each press. A failed throw ends the
 * run, yet the throws finished before it are still tallied and printed.
 */
#include "dice_mode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "args.h"
#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "dice_stage.h"
#include "game/gameEngine.h"
#include "game/press_gate.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/stop_signal.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/input.h"
#include "platform/log.h"

namespace sim {

namespace {

// Searched for in the log to tell a timed-out roll from one that settled. If the logged wording
// changes, the time-out count drops to zero without an error.
constexpr const char* kTimeOutLine = "COULDN'T GET DICE ROLL! ... RE ROLLING! ... or getting dice count... idk...";
constexpr float kGiveUpSeconds = 12;  // well past the dome's own 8-second time-out

// Pairs a command-line name with a pointer to the field it sets, so one assignment in applyTuning
// serves all the keys.
struct TuningKey {
    const char* name;
    float zarnok::DomeTuning::*field;
};
// A new row here is enough for --tune to accept the key and for the error text to list it.
constexpr TuningKey kTuningKeys[] = {
    {"edge", &zarnok::DomeTuning::dieEdge},
    {"mass", &zarnok::DomeTuning::dieMass},
    {"friction", &zarnok::DomeTuning::dieFriction},
    {"dome_edges", &zarnok::DomeTuning::domeRadiusEdges},
    {"wall_friction", &zarnok::DomeTuning::wallFriction},
    {"wall_bounce", &zarnok::DomeTuning::wallBounciness},
    {"sleep_linear", &zarnok::DomeTuning::sleepLinear},
    {"sleep_angular", &zarnok::DomeTuning::sleepAngular},
    {"deactivation", &zarnok::DomeTuning::deactivationTime},
    {"ccd_edges", &zarnok::DomeTuning::ccdThresholdEdges},
    {"ccd_radius_edges", &zarnok::DomeTuning::ccdRadiusEdges},
};

struct Throw {
    int face = 0;
    bool timedOut = false;
    // Game seconds from launch to the first frame with readDice off; stays 0 if the result comes
    // while it is still on.
    double settle = 0;
    // Highest lift above the resting height, in die edges. It starts at 0, so a die that never
    // rises reads 0, not a negative number.
    double apex = 0;
};

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle
// pair: {3, 1, 2, 10} sorts to 1, 2, 3, 10 and gives 2.5. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Throws the die through the dome as a player does: press on the dome's
/// screen point, hold, release.
class Thrower {
public:
    Thrower(zk::HeadlessEngine& engine, DiceStage& stage, bool steer) : engine_(engine), st_(stage), steer_(steer) {}

    // Each pointer change is followed by a frame before the dome's flags are checked, because the
    // dome can react only when a frame runs. On false, `error` holds the reason and `out` may be
    // half filled, so the caller must drop it.
    bool throwOnce(Throw& out, std::string& error) {
        prepare();
        zk::Vec3 screen = st_.camera->worldToScreenPoint(st_.dome.inside->position());
        if (zarnok::uiTakesPress(st_.game, {screen.x, screen.y}))
            return fail(error, "the UI takes presses at the dome (a panel is open over it)");
        zk::pointer().press(screen.x, screen.y);
        engine_.step();
        if (!st_.dome.dome->moveBottomDown) return fail(error, "the press did not reach the dome");
        // The hold varies from throw to throw and is cut down to whole frames: 0.31 s at 0.02 s a
        // frame is 15.5, so 15 frames.
        int holdFrames = static_cast<int>(zk::random().range(0.15f, 0.45f) / engine_.options().frameSeconds);
        // The step after the press was already one frame of the hold, hence one less. The max
        // covers a frame longer than the hold, where the count would be -1.
        engine_.step(std::max(0, holdFrames - 1));
        zk::pointer().release(screen.x, screen.y);
        engine_.step();
        if (!st_.dome.dome->waitingForDice) return fail(error, "the release did not throw the die");
        return follow(out, error);
    }

private:
    void prepare() {
        zarnok::gameEngine& g = *st_.game;
        st_.dome.dome->canPress = true;  // whatever the controller's own set-up decided
        // Zero means "no result yet" to follow; a face left from the last throw would end its loop
        // before a single frame ran. Clearing the log likewise keeps an earlier time-out from
        // being charged to this throw.
        g.diceResult = 0;
        zk::Log::clear();
        // Set again before each throw, so the steering conditions hold whatever the last roll left
        // behind. The max lifts the count to 2 but keeps a higher one.
        if (steer_) {
            g.difficulty = "easy";
            g.m_currentTeamNumber = g.m_playerTeamNumber = 0;
            st_.dome.dice->noPlayerSixCount = std::max(st_.dome.dice->noPlayerSixCount, 2);
        } else {
            g.difficulty = "strategic";
        }
    }

    // Steps frames until the game posts a face, measuring after each step so that the frame
    // bringing the result counts too. The limit is in game seconds, so it does not depend on the
    // time scale.
    bool follow(Throw& out, std::string& error) {
        const double launched = zk::time().time;
        const float edge = st_.dome.dieEdge;
        bool settled = false;
        while (st_.game->diceResult == 0) {
            if (zk::time().time - launched > kGiveUpSeconds) return fail(error, "no result within 12 s of a throw");
            engine_.step();
            double lift = (st_.dome.die->position().y - st_.dome.restHeight) / edge;
            out.apex = std::max(out.apex, lift);
            if (!settled && !st_.dome.dice->readDice) {
                settled = true;
                out.settle = zk::time().time - launched;
            }
        }
        out.face = st_.game->diceResult;
        out.timedOut = zk::Log::contains(kTimeOutLine);
        return true;
    }

    static bool fail(std::string& error, const char* what) {
        error = what;
        return false;
    }

    zk::HeadlessEngine& engine_;
    DiceStage& st_;
    bool steer_;
};

// Faces must be 1 to 6, as they index the arrays directly. Throws of 6, 6, 2 give faces[5] = 2,
// faces[1] = 1, and one transition each in [5][5] and [5][1]; the first throw has no predecessor,
// so transitions add up to one less than throws.
void tally(DiceReport& r, const std::vector<Throw>& throws) {
    std::vector<double> settles, apexes;
    int previous = 0;
    for (const Throw& t : throws) {
        r.faces[static_cast<size_t>(t.face - 1)]++;
        if (previous) r.transitions[static_cast<size_t>(previous - 1)][static_cast<size_t>(t.face - 1)]++;
        previous = t.face;
        r.timeouts += t.timedOut;
        settles.push_back(t.settle);
        apexes.push_back(t.apex);
    }
    r.throws = static_cast<long>(throws.size());
    r.medianSettle = median(settles);
    r.apexEdges = median(apexes);
    // With 60 throws each face is expected 10 times, and a face seen 13 times adds 9 / 10 = 0.9.
    // With no throws the expectation is 0 and the division is skipped.
    double expected = static_cast<double>(r.throws) / 6;
    for (long c : r.faces) {
        double off = static_cast<double>(c) - expected;
        if (expected > 0) r.chi2 += off * off / expected;
    }
}

}  // namespace

DiceReport runDice(const DiceRun& run) {
    DiceReport report;
    zk::HeadlessOptions options;
    options.seed = run.seed;
    zk::HeadlessEngine engine(options);
    // The controller's scene start then takes the new-game way, not the tutorial.
    zk::prefs().setInt("tutorialStart", 0);
    zk::prefs().setString("AI_difficulty", run.steer ? "easy" : "strategic");
    DiceStage stage;
    // The builder fills `stage` through the reference, so its pointers are usable only after the
    // scene has started.
    engine.scenes().registerScene("dice", [&](zk::Scene& s) { buildDiceStage(s, stage, run.tuning); });
    engine.start("dice");
    zk::time().timeScale = run.timeScale;
    engine.runGameSeconds(1);  // the die settles where the scene start turned it
    // The stage's controller only takes the die's readings: its new-game set-up
    // would open the difficulty panel 2.5 s in, and an open panel takes every
    // press, the dome's too.
    zk::cancelInvoke(stage.game);

    std::vector<Throw> throws;
    throws.reserve(static_cast<size_t>(run.throws));
    Thrower thrower(engine, stage, run.steer);
    // A stop request is honoured between throws and leaves the error empty, so a shortened run
    // still counts as a success; `throws` in the report tells how many were made.
    for (long i = 0; i < run.throws && !zk::stopRequested(); ++i) {
        Throw t;
        if (!thrower.throwOnce(t, report.error)) {
            report.error += " (throw " + std::to_string(i + 1) + ")";
            break;
        }
        throws.push_back(t);
    }
    tally(report, throws);
    return report;
}

// The error text is not part of the JSON; runDiceMode sends it to stderr.
std::string toJson(const DiceReport& r) {
    auto list = [](const std::array<long, 6>& a) {
        std::string s = "[";
        for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + std::to_string(a[i]);
        return s + "]";
    };
    std::string rows = "[";
    for (size_t i = 0; i < r.transitions.size(); ++i) rows += (i ? "," : "") + list(r.transitions[i]);
    rows += "]";
    char tail[160];
    std::snprintf(tail, sizeof tail, "\"timeouts\":%ld,\"median_settle_s\":%.3f,\"apex_edges\":%.2f,\"chi2\":%.3f}",
                  r.timeouts, r.medianSettle, r.apexEdges, r.chi2);
    return "{\"throws\":" + std::to_string(r.throws) + ",\"faces\":" + list(r.faces) + ",\"transitions\":" + rows +
           "," + tail;
}

std::string diceTuningKeys() {
    std::string s;
    for (const TuningKey& k : kTuningKeys) s += (s.empty() ? "" : ", ") + std::string(k.name);
    return s;
}

namespace {

// For "mass=0.3" the '=' is at 4, so "mass" is looked up and "0.3" is read as the number. A
// repeated key keeps its last value. The first bad pair stops the loop, and the recorded error
// keeps the run from starting.
void applyTuning(Args& args, zarnok::DomeTuning& tuning) {
    for (const std::string& kv : args.values("--tune")) {
        size_t eq = kv.find('=');
        auto number = eq == std::string::npos ? std::nullopt : zk::readReal(kv.substr(eq + 1), -1e6, 1e6);
        const TuningKey* key = nullptr;
        for (const TuningKey& k : kTuningKeys)
            if (eq != std::string::npos && kv.compare(0, eq, k.name) == 0 && eq == std::string(k.name).size()) key = &k;
        if (!key || !number) {
            args.fail("--tune wants key=number (" + zk::realWanted(-1e6, 1e6) + ") with a key of: " + diceTuningKeys());
            return;
        }
        tuning.*(key->field) = static_cast<float>(*number);
    }
}

}  // namespace

int runDiceMode(Args& args) {
    args.allowOnly({"--steer"}, {"--dice", "--seed", "--tune", "--time-scale"});
    DiceRun run;
    run.throws = args.integer("--dice", 0, 1, 10'000'000);
    run.seed = static_cast<uint32_t>(args.integer("--seed", 1, 0, 4'294'967'295LL));
    run.steer = args.has("--steer");
    // Far below the game's own speeds the die would take hours of frames to settle.
    run.timeScale = static_cast<float>(args.real("--time-scale", run.timeScale, 0.25, 10));
    applyTuning(args, run.tuning);
    // An absent --dice yields the fallback 0, which would pass as a run of no throws, so its
    // presence is checked separately.
    if (!args.has("--dice") || !args.value("--dice")) args.fail("--dice needs the number of throws");
    if (!args.ok()) return 2;
    DiceReport report = runDice(run);
    // Printed before the error check, so a run that broke off still delivers its partial counts
    // along with exit code 1.
    std::printf("%s\n", toJson(report).c_str());
    if (!report.error.empty()) {
        std::fprintf(stderr, "zarnok-sim --dice: %s\n", report.error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sim
