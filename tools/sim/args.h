#pragma once
// The simulator's command line: a mode flag with its value ("--dice 6000"),
// options with values ("--seed 7"), repeatable options ("--tune mass=0.3")
// and switches ("--steer"). Every mode reads what it needs from one Args.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Args {
public:
    Args(int argc, char** argv);
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    /// The option or switch was given.
    bool has(std::string_view option) const;
    /// The word after the option's first appearance, if any.
    std::optional<std::string> value(std::string_view option) const;
    /// The words after every appearance of the option, in order.
    std::vector<std::string> values(std::string_view option) const;
    /// The option's value as a whole number; `fallback` when absent. A value
    /// that is not a whole number in [min, max] is recorded as an error that
    /// names the range (zk::readWhole).
    int64_t integer(std::string_view option, int64_t fallback, int64_t min, int64_t max);
    /// The same for a finite number in [min, max] (zk::readReal).
    double real(std::string_view option, double fallback, double min, double max);
    /// Records an error unless every word is one of `known` or the value of a known option.
    void allowOnly(const std::vector<std::string_view>& switches, const std::vector<std::string_view>& options);

    bool ok() const { return error_.empty(); }
    /// The first problem found, for the usage message.
    const std::string& error() const { return error_; }
    void fail(std::string message);

private:
    std::vector<std::string> words_;
    std::string error_;
};

}  // namespace sim
