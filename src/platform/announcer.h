#pragma once
/// Says a text to a person who cannot see the screen: the web page hands it
/// to the screen reader (an ARIA live region). Elsewhere nothing listens, and
/// the last text is only kept (tests read it).
#include <functional>
#include <string>

namespace zk {

using Announcer = std::function<void(const std::string&)>;

/// Where announcements go from now on (the web backend sets it at start).
void setAnnouncer(Announcer a);
/// Announces a whole text (one sentence or the notice's lines, never pieces of one).
void announce(const std::string& text);
/// The text announced last.
const std::string& lastAnnouncement();

}  // namespace zk
