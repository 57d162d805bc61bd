/*
 * Reads numbers strictly and words the messages for those refused. Both readers check the form of
 * the text first, then convert it, then require that the conversion used up the whole text and
 * that the result lies within the bounds, which are inclusive. The message functions build on the
 * same bounds, so a caller passes the values it gave the reader.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// At `i`: one or more digits; moves past them.
bool digits(std::string_view t, size_t& i) {
    // The start is remembered so that an empty run can be told from a real one.
    const size_t from = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i > from;
}

/// [sign] digits [. digits] [e [sign] digits], or [sign] . digits [exponent]: nothing else.
bool looksReal(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const bool whole = digits(t, i);
    bool fraction = false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        fraction = digits(t, i);
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, a lone "." does not.
    if (!whole && !fraction) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark must have digits after it, so "1e" and "1e+" are refused.
        if (!digits(t, i)) return false;
    }
    return i == t.size();
}

/// A bound as a person writes it: 10, 0.25, 1e-06.
std::string bound(double v) {
    char s[32];
    // Whole values below 1e15 fit long long and are written in full: 1000000, where %g would give
    // 1e+06.
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(s, sizeof s, "%lld", static_cast<long long>(v));
    else
        std::snprintf(s, sizeof s, "%g", v);
    return s;
}

std::string quoted(std::string_view text) {
    // A screenful of junk is not worth repeating.
    constexpr size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace

std::optional<int64_t> readWhole(std::string_view text, int64_t min, int64_t max) {
    std::string_view t = text;
    const bool plus = !t.empty() && t.front() == '+';
    if (plus) t.remove_prefix(1);  // from_chars takes no plus
    const bool minus = !plus && !t.empty() && t.front() == '-';
    // A digit must come right after the sign. This refuses "", "-" and also "+-5", whose minus
    // from_chars would otherwise accept once the plus is gone.
    if (t.size() <= (minus ? 1u : 0u) || !isDigit(t[minus ? 1 : 0])) return std::nullopt;
    int64_t v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A number too big for 64 bits sets error; "5abc" stops the conversion at the "a", short of
    // the end.
    if (error != std::errc() || end != t.data() + t.size() || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<double> readReal(std::string_view text, double min, double max) {
    // strtod alone would also take "nan", "inf", hexadecimal and leading spaces.
    if (!looksReal(text)) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string t(text);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The form check lets "1e999" through; it overflows to infinity and is refused here.
    if (end != t.c_str() + t.size() || !std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

std::string wholeWanted(int64_t min, int64_t max) {
    return "a whole number from " + std::to_string(static_cast<long long>(min)) + " to " +
           std::to_string(static_cast<long long>(max));
}

std::string realWanted(double min, double max) { return "a number from " + bound(min) + " to " + bound(max); }

std::string wholeProblem(std::string_view what, std::string_view text, int64_t min, int64_t max) {
    return std::string(what) + " needs " + wholeWanted(min, max) + ", not " + quoted(text);
}

std::string realProblem(std::string_view what, std::string_view text, double min, double max) {
    return std::string(what) + " needs " + realWanted(min, max) + ", not " + quoted(text);
}

}  // namespace zk
