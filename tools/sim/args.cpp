#include "args.h"

#include <algorithm>
#include <cstdlib>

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
    for (size_t i = 0; i + 1 < words_.size(); ++i)
        if (words_[i] == option) out.push_back(words_[i + 1]);
    return out;
}

long long Args::integer(std::string_view option, long long fallback, long long min, long long max) {
    if (!has(option)) return fallback;
    auto text = value(option);
    auto n = text ? parseNumber(*text) : std::nullopt;
    if (!n || *n != static_cast<double>(static_cast<long long>(*n)) || *n < static_cast<double>(min) ||
        *n > static_cast<double>(max)) {
        fail(std::string(option) + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return static_cast<long long>(*n);
}

void Args::allowOnly(const std::vector<std::string_view>& switches, const std::vector<std::string_view>& options) {
    auto in = [](const std::vector<std::string_view>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (size_t i = 0; i < words_.size(); ++i) {
        if (in(switches, words_[i])) continue;
        if (in(options, words_[i])) {
            if (i + 1 == words_.size()) fail(words_[i] + " needs a value");
            ++i;
            continue;
        }
        fail("unknown argument: " + words_[i]);
    }
}

void Args::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

}  // namespace sim
