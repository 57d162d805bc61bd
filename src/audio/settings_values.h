#pragma once
// The values the settings panel can hold, by stored key. The panel keeps a
// stored value only when it is one of them (a damaged or hand-written one
// keeps the default), and the tools refuse any other in --set.
#include <string>

#include "platform/prefs.h"

namespace zarnok {

struct SettingRange {
    const char* key;
    zk::Prefs::Type type;
    double min, max;
};

/// The range of a stored setting ("s_volume", "s_speed", "mutedMusic",
/// "camMove"); null for a key that is not a setting.
const SettingRange* settingRange(const std::string& key);
/// The value has the setting's type and lies in its range (a finite number).
bool settingHolds(const SettingRange& range, const zk::Prefs::Value& value);
/// The stored value of `key` when the setting holds it; else nothing.
template <class T>
std::optional<T> storedSetting(const zk::Prefs& prefs, const std::string& key) {
    const SettingRange* range = settingRange(key);
    auto it = prefs.all().find(key);
    if (!range || it == prefs.all().end() || !settingHolds(*range, it->second)) return std::nullopt;
    const T* v = std::get_if<T>(&it->second);
    return v ? std::optional<T>(*v) : std::nullopt;
}

}  // namespace zarnok
