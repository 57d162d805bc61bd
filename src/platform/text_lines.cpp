/*
 * Reads a file byte by byte into lines and checks both limits before it stores a byte, so memory
 * stays bounded even when the input never ends. After a failure, lines may still hold what was
 * read before it.
 */
#include "platform/text_lines.h"

#include <filesystem>
#include <fstream>

namespace zk {

bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error,
                   const TextLimits& limits) {
    lines.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    size_t bytes = 0;
    std::string line;
    for (char c; in.get(c);) {
        if (++bytes > limits.maxBytes) {
            error = path + " is longer than " + std::to_string(limits.maxBytes) + " bytes";
            return false;
        }
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        // A carriage return counts here, as it is dropped only at the end; the line feed does not.
        if (line.size() >= limits.maxLineChars) {
            error = path + ":" + std::to_string(lines.size() + 1) + ": a line longer than " +
                    std::to_string(limits.maxLineChars) + " characters";
            return false;
        }
        line += c;
    }
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // Keeps a last line that has no line feed: "a\nb" and "a\nb\n" both give two lines.
    if (!line.empty()) lines.push_back(std::move(line));
    // A CR LF file reads as its lines.
    for (std::string& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    return true;
}

}  // namespace zk
