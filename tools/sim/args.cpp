/*
 * Keeps the command line as a flat list of words and answers each query by searching it afresh, so
 * nothing is paired up in advance. The number readers hand back the fallback on a bad value and
 * record the problem instead of stopping, so a mode can read all its options first and check ok()
 * once before it acts.
 */
#include "args.h"

#include <algorithm>

#include "platform/number_text.h"

namespace sim {

Args::Args(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) words_.emplace_back(argv[i]);
}

bool Args::has(std::string_view option) const {
    return std::find(words_.begin(), words_.end(), option) != words_.end();
}

std::optional<std::string> Args::value(std::string_view option) const {
    auto all = values(option);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<std::string> Args::values(std::string_view option) const {
    std::vector<std::string> out;
    // Stops one word short of the end, so an option given as the last word yields no value here
    // although has() finds it.
    for (size_t i = 0; i + 1 < words_.size(); ++i)
        if (words_[i] == option) out.push_back(words_[i + 1]);
    return out;
}

int64_t Args::integer(std::string_view option, int64_t fallback, int64_t min, int64_t max) {
    if (!has(option)) return fallback;
    const std::string text = value(option).value_or("");
    const std::optional<int64_t> n = zk::readWhole(text, min, max);
    if (!n) fail(zk::wholeProblem(option, text, min, max));
    return n.value_or(fallback);
}

double Args::real(std::string_view option, double fallback, double min, double max) {
    if (!has(option)) return fallback;
    const std::string text = value(option).value_or("");
    const std::optional<double> n = zk::readReal(text, min, max);
    if (!n) fail(zk::realProblem(option, text, min, max));
    return n.value_or(fallback);
}

void Args::allowOnly(const std::vector<std::string_view>& switches, const std::vector<std::string_view>& options) {
    auto in = [](const std::vector<std::string_view>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (size_t i = 0; i < words_.size(); ++i) {
        if (in(switches, words_[i])) continue;
        if (in(options, words_[i])) {
            if (i + 1 == words_.size()) fail(words_[i] + " needs a value");
            // Steps over the value so that it is not judged as an argument itself: after "--seed",
            // the 7 is not looked up.
            ++i;
            continue;
        }
        fail("unknown argument: " + words_[i]);
    }
}

void Args::fail(std::string message) {
    // Later problems are dropped, as they may only follow from the first.
    if (error_.empty()) error_ = std::move(message);
}

}  // namespace sim
