/*
 * Sends each line to an in-memory list, to spdlog, or to both, as two independent switches say.
 * The free log() and the static methods share one state, so a capture switched on anywhere sees
 * the lines from everywhere.
 */
#include "platform/log.h"

#include <spdlog/spdlog.h>

namespace zk {
namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<std::string> lines;
};
LogState& state() {
    // Built on first use, so logging also works while other globals are still being initialised.
    static LogState s;
    return s;
}
// A long soak must not grow the captured log without bound.
constexpr size_t kMaxCaptured = 200000;
}  // namespace

void log(std::string_view text) { Log::write(text); }

void Log::setCapture(bool on) { state().capture = on; }
void Log::setEcho(bool on) { state().echo = on; }
const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view text) {
    for (auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Log::count(std::string_view text) {
    int n = 0;
    // Whole lines must match here, while contains() accepts a part of a line.
    for (auto& l : state().lines) n += (l == text);
    return n;
}

void Log::write(std::string_view text) {
    auto& s = state();
    if (s.capture) {
        // At 200000 lines the oldest 100000 go at once, so the costly shift of the rest happens
        // rarely.
        if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
        s.lines.emplace_back(text);
    }
    if (s.echo) spdlog::info("{}", text);
}

}  // namespace zk
