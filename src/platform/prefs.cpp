// Placeholder until the SQLite store lands: an in-memory store with the same interface.
#include "platform/prefs.h"

#include <cstdlib>

namespace zk {

Prefs::~Prefs() { close(); }
bool Prefs::open(const std::string& path) { path_ = path; return true; }
void Prefs::close() {}
std::string Prefs::getString(const std::string& key, const std::string& def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : def;
}
int Prefs::getInt(const std::string& key, int def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}
float Prefs::getFloat(const std::string& key, float def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : def;
}
void Prefs::setString(const std::string& key, const std::string& v) { cache_[key] = v; }
void Prefs::setInt(const std::string& key, int v) { cache_[key] = v; }
void Prefs::setFloat(const std::string& key, float v) { cache_[key] = v; }
bool Prefs::hasKey(const std::string& key) const { return cache_.count(key) > 0; }
void Prefs::deleteKey(const std::string& key) { cache_.erase(key); }
void Prefs::deleteAll() { cache_.clear(); }
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/zarnok";
    const char* h = std::getenv("HOME");
    return std::string(h ? h : ".") + "/.local/share/zarnok";
}

}  // namespace zk
