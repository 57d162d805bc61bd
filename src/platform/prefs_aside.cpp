// Setting damaged stores aside. The copies are ordered by a number in their
// name, never by the clock: a clock set back (or forward and back) must not
// make the newest copy look the oldest and delete it.
#include "platform/prefs_aside.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace zk::prefs_aside {

namespace {

namespace fs = std::filesystem;

// Damaged stores set aside and kept, the newest first.
constexpr size_t kKeepAside = 3;

/// Where a copy stands among the others: (number, time, same-second count).
/// Copies named by their time alone ("damaged-20250101-120000[-N]", from
/// before the numbers) are number 0, older than every numbered one.
using Rank = std::tuple<unsigned long, std::string, unsigned long>;

bool digits(std::string_view s, size_t n = 0) {
    return !s.empty() && (n == 0 || s.size() == n) && std::all_of(s.begin(), s.end(), [](char c) {
               return c >= '0' && c <= '9';
           });
}

unsigned long number(std::string_view s) {
    unsigned long n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t at = 0;;) {
        const size_t dash = s.find('-', at);
        out.push_back(s.substr(at, dash == std::string_view::npos ? std::string_view::npos : dash - at));
        if (dash == std::string_view::npos) return out;
        at = dash + 1;
    }
}

/// The rank of what follows "damaged-" in a copy's name; none for a name
/// this game did not give (such a file is never deleted).
std::optional<Rank> rankOf(std::string_view rest) {
    const auto f = fields(rest);
    if (f.size() == 3 && digits(f[0]) && digits(f[1], 8) && digits(f[2], 6) && f[0].size() < 8)
        return Rank{number(f[0]), std::string(f[1]) + std::string(f[2]), 0};
    if ((f.size() == 2 || (f.size() == 3 && digits(f[2]))) && digits(f[0], 8) && digits(f[1], 6))
        return Rank{0, std::string(f[0]) + std::string(f[1]), f.size() == 3 ? number(f[2]) : 1};
    return std::nullopt;
}

bool isJournal(std::string_view name) {
    return std::any_of(std::begin(kJournals), std::end(kJournals), [&](const char* j) { return name.ends_with(j); });
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

/// The copies set aside beside `path`, the newest first.
std::vector<std::pair<Rank, std::string>> copiesAside(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    std::vector<std::pair<Rank, std::string>> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folderOf(path), ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix) || isJournal(name)) continue;
        if (auto rank = rankOf(std::string_view(name).substr(prefix.size()))) copies.emplace_back(*rank, name);
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return copies;
}

std::string utcStamp() {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

bool present(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

/// Keeps the newest few copies; older ones (and their journals) go.
void pruneAside(const std::string& path) {
    const auto copies = copiesAside(path);
    std::error_code ec;
    for (size_t i = kKeepAside; i < copies.size(); ++i) {
        const std::string old = (fs::path(folderOf(path)) / copies[i].second).string();
        fs::remove(old, ec);
        for (const char* j : kJournals) fs::remove(old + j, ec);
    }
}

}  // namespace

bool setAside(const std::string& path) {
    const auto copies = copiesAside(path);
    const unsigned long next = (copies.empty() ? 0 : std::get<0>(copies.front().first)) + 1;
    const std::string aside = path + ".damaged-" + std::to_string(next) + "-" + utcStamp();
    std::error_code ec;
    if (present(aside)) return false;  // a name this game did not give: never replaced
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* j : kJournals)
        if (present(path + j)) fs::rename(path + j, aside + j, ec);
    pruneAside(path);
    return true;
}

}  // namespace zk::prefs_aside
