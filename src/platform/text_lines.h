#pragma once
/// A small text file typed by a person (a tool's script), read whole with
/// limits: a directory, a device that never ends (/dev/zero) or a file far
/// larger than any script is refused with a reason, never read forever.
#include <string>
#include <vector>

namespace zk {

struct TextLimits {
    size_t maxBytes = 1u << 20;
    size_t maxLineChars = 1000;
};

/// The file's lines (without their line ends); false with `error` set when
/// it cannot be read or breaks a limit.
bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error,
                   const TextLimits& limits = {});

}  // namespace zk
