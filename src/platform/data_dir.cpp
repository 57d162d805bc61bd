// Where the per-user data folder is, by the XDG base directory rules.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace zk {

namespace {

/// A variable's value when it is an absolute path (the rules ignore any other).
const char* absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? v : nullptr;
}

/// The home folder of the user database's entry for this user.
std::string passwdHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    return found->pw_dir[0] == '/' ? found->pw_dir : "";
}

}  // namespace

std::string defaultDataDir() {
    if (const char* xdg = absoluteEnv("XDG_DATA_HOME")) return std::string(xdg) + "/zarnok";
    const char* home = absoluteEnv("HOME");
    const std::string base = home ? home : passwdHome();
    return base.empty() ? "" : base + "/.local/share/zarnok";
}

}  // namespace zk
