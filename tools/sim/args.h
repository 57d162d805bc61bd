#pragma once
// The simulator's command line: a mode flag with its value ("--dice 6000"),
// options with values ("--seed 7"), repeatable options ("--tune mass=0.3")
// and switches ("--steer"). Every mode reads what it needs from one Args.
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
    /// The option's value as an integer; `fallback` when absent. A value that
    /// is not a whole number in [min, max] is recorded as an error.
    long long integer(std::string_view option, long long fallback, long long min, long long max);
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

/// A real number from text; nothing when the text is not wholly a number.
std::optional<double> parseNumber(const std::string& text);

}  // namespace sim
