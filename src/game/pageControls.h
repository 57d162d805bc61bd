#pragma once
// The buttons a press could reach now, each with the words a screen reader
// says for it: the web page repeats them as real buttons of its own, and a
// press of one clicks the game's button as a finger would.
#include <string>
#include <vector>

namespace zarnok {

struct PageControl {
    std::string name;   ///< the button's object name
    std::string label;  ///< what it says or, for an icon, what it does
};

/// The reachable buttons in reading order.
std::vector<PageControl> pageControls();
/// Clicks the reachable button of this name. False when there is none now.
bool pressPageControl(const std::string& name);

}  // namespace zarnok
