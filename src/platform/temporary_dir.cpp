/*
 * Makes a uniquely named folder with mkdtemp; a failure comes back as an empty path plus a
 * message.
 */
#include "platform/temporary_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zk {

std::string makeTemporaryDir(const std::string& prefix, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        const char* tmp = std::getenv("TMPDIR");
        error = "the temporary folder " + std::string(tmp ? tmp : "/tmp") + " cannot be used: " + ec.message();
        return "";
    }
    // mkdtemp writes over the six X's in this buffer, so afterwards pattern holds the real path,
    // say run-a1B2c3 for prefix "run".
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "no folder can be made in the temporary folder " + base.string() + ": " + std::strerror(errno);
        return "";
    }
    return pattern;
}

}  // namespace zk
