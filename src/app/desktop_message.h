#pragma once
// A short message for the player before (or instead of) the game's window:
// a small message box of its own where a display is, and a line on standard
// error for a terminal.
#include <string>

namespace zarnok {

/// Shows `text` and waits until the player closes the box (no display: the
/// line on standard error only).
void tellThePlayer(const std::string& text);

}  // namespace zarnok
