#pragma once
/// The platform's log: plain text lines. The game writes its exact log texts
/// here; tests and tools capture them and read them back.
#include <string>
#include <string_view>
#include <vector>

namespace zk {

/// Writes one line to the log.
void log(std::string_view text);

class Log {
public:
    /// Keeps written lines in memory (tests and tools). Off by default.
    static void setCapture(bool on);
    /// Also prints each line to standard error.
    static void setEcho(bool on);
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static int count(std::string_view text);  ///< lines equal to text
    static void clear();
    static void write(std::string_view text);
};

}  // namespace zk
