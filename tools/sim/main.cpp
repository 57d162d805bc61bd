// zarnok-sim: the game headless, for measurements, soak tests and benchmarks.
// Each mode lives in its own file; main only picks one.
#include <csignal>
#include <cstdio>

#include "args.h"
#include "dice_mode.h"
#include "fast_mode.h"
#include "game_mode.h"
#include "platform/stop_signal.h"

namespace {

void usage(const char* problem) {
    if (problem && *problem) std::fprintf(stderr, "zarnok-sim: %s\n", problem);
    std::fprintf(stderr,
                 "usage:\n"
                 "  zarnok-sim --dice N [--seed S] [--steer] [--time-scale X] [--tune key=value ...]\n"
                 "      throws the die N times through the dome and prints one JSON line\n"
                 "      (--tune keys: %s)\n"
                 "  zarnok-sim [--games N] [--seed S] [--opponents 1|2|3] [--color Blue|Green|Red|Yellow]\n"
                 "             [--difficulty easy|strategic|hard|expert] [--player easy|strategic|hard|expert|random]\n"
                 "             [--speed 0|1|2]\n"
                 "             [--data-dir DIR] [--script FILE] [--max-game-seconds T] [--trace] [--monkey]\n"
                 "             [--scene zarnok|menu] [--frame-time S] [--friends Blue,Red|mix]\n"
                 "      plays whole games in the real scene and prints one JSON line per game and a summary;\n"
                 "      with --script, runs the scene as the store leaves it and follows the script;\n"
                 "      --scene menu opens on the main menu as a player does (the autopilot presses New game);\n"
                 "      --frame-time runs every frame as S seconds of real time (a slow device: 0.125);\n"
                 "      --friends plays games with friends from the menu: these people (the autopilot plays\n"
                 "      them) and --opponents computer teams at the free colours (0 to 4 minus the people),\n"
                 "      or mix: every seating of people and computers in turn\n"
                 "  zarnok-sim --fast --games N [--seed S] [--opponents K] [--difficulty D] [--player P]\n"
                 "             [--color C] [--trace] [--check] [--think]\n"
                 "      whole games by the rules alone (a fair die, no scene): for research and measurement;\n"
                 "      D: easy, strategic, hard, expert or random; P: those levels, random or hint\n",
                 sim::diceTuningKeys().c_str());
}

/// The mode's exit code; a run stopped by a signal ends by that signal once
/// it has cleaned up (its temporary store folder is gone by then).
int finish(int rc) {
    if (const int sig = zk::stopSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    sim::Args args(argc, argv);
    if (args.has("--fast")) {
        int rc = sim::runFastMode(args);
        if (rc == 2) usage(args.error().c_str());
        return rc;
    }
    // The modes that play the scene keep a store: a signal stops them at a frame.
    zk::stopOnSignals();
    if (args.has("--dice")) {
        int rc = sim::runDiceMode(args);
        if (rc == 2) usage(args.error().c_str());
        return finish(rc);
    }
    int rc = sim::runGameMode(args);
    if (rc == 2) usage(args.error().c_str());
    return finish(rc);
}
