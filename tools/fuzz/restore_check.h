#pragma once
// One restore of a stored game from arbitrary key values, checked: the game
// never crashes and never shows a broken board. Shared by the fuzzer and by
// the test suite's replay of its corpus.
#include <string>
#include <string_view>

namespace fuzz {

/// The stored game's keys, in the order an input's lines fill them; the
/// last, "friends_Colors" (a game with friends), only by a line that is not empty.
extern const char* const kStoredKeys[11];

/// Restores the game from `input` (one key value per line) in a headless game
/// scene and returns a fault text, or empty when the game came up whole: the
/// restored board holds, or the stored game was discarded into the set-up.
std::string restoreAndCheck(std::string_view input);

}  // namespace fuzz
