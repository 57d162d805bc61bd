/*
 * Passes each text to one replaceable listener, keeping the latest.
 */
#include "platform/announcer.h"

namespace zk {

namespace {
Announcer g_announcer;
std::string g_last;
}  // namespace

void setAnnouncer(Announcer a) { g_announcer = std::move(a); }

void announce(const std::string& text) {
    g_last = text;
    // Calling an empty std::function would throw.
    if (g_announcer) g_announcer(text);
}

const std::string& lastAnnouncement() { return g_last; }

}  // namespace zk
