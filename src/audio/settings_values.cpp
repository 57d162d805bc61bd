/*
 * Decides which stored values count as valid settings, from one table of key, type and inclusive
 * range. storedSetting() in the header looks up the row with settingRange(), then tests the value
 * with settingHolds().
 */
#include "audio/settings_values.h"
#include "game/store_keys.h"

#include <cmath>

namespace zarnok {

namespace {

const SettingRange kSettings[] = {
    {settings_keys::kVolume, zk::Prefs::Type::Float, 0, 1},
    {settings_keys::kSpeed, zk::Prefs::Type::Int, 0, 2},
    {settings_keys::kMutedMusic, zk::Prefs::Type::Int, 0, 1},
    {settings_keys::kCamMove, zk::Prefs::Type::Int, 0, 1},
};

}  // namespace

const SettingRange* settingRange(const std::string& key) {
    for (const SettingRange& s : kSettings)
        if (key == s.key) return &s;
    return nullptr;
}

// The type must match before the range counts: for the speed, int 2 passes, int 3 fails and float
// 1 fails too. Both number types are widened to double to share one range check.
bool settingHolds(const SettingRange& range, const zk::Prefs::Value& value) {
    if (zk::Prefs::typeOf(value) != range.type) return false;
    double v = 0;
    if (const int* i = std::get_if<int>(&value)) v = *i;
    if (const float* f = std::get_if<float>(&value)) v = static_cast<double>(*f);
    return std::isfinite(v) && v >= range.min && v <= range.max;
}

}  // namespace zarnok
