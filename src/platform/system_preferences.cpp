/*
 * Keeps one process-wide instance, built with its defaults on first use.
 */
#include "platform/system_preferences.h"

namespace zk {

SystemPreferences& systemPreferences() {
    static SystemPreferences preferences;
    return preferences;
}

}  // namespace zk
