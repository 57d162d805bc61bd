#pragma once
/// Numbers read from text typed by a person: the tools' and the app's
/// options, script lines, values for the store. One reader for all of them,
/// strict, so that "5abc", "1e3" for a count, "nan" or "0,25" are refused
/// rather than read as something else, and bounded, so that no value makes a
/// run hang or fill the memory. The ranges are 64-bit on every build.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

/// A whole number written out in full: digits with an optional sign ("12",
/// "-3"). Nothing for "5abc", "1e3", "0x10", " 7", "" or a number outside
/// [min, max].
std::optional<int64_t> readWhole(std::string_view text, int64_t min, int64_t max);
/// A finite number written out in full ("0.25", "-3", "1e-3"). Nothing for
/// "nan", "inf", "0,25", "5abc", " 1", hexadecimal, or a number outside [min, max].
std::optional<double> readReal(std::string_view text, double min, double max);

/// What the reader wants, for a usage message: "a whole number from 1 to 16".
std::string wholeWanted(int64_t min, int64_t max);
/// "a number from 0.25 to 10".
std::string realWanted(double min, double max);
/// The usage message for a value that does not read: `--msaa needs a whole
/// number from 1 to 16, not "1e3"`.
std::string wholeProblem(std::string_view what, std::string_view text, int64_t min, int64_t max);
std::string realProblem(std::string_view what, std::string_view text, double min, double max);

}  // namespace zk
