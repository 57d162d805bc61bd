#pragma once
// What the player reads about the searching levels and the hint, in one
// place: each a whole sentence, never built from pieces.
namespace zarnok::level_texts {

inline constexpr const char* kHard = "Hard";
inline constexpr const char* kExpert = "Expert";

/// Under the set-up's locked Strategic button.
inline constexpr const char* kStrategicLock = "Win a game against three opponents\nto unlock the Strategic level.";
/// Under the set-up's locked Hard button (it opens with the Strategic level).
inline constexpr const char* kHardLock = "Win a game against three opponents\nto unlock the Hard level.";
/// Under the set-up's locked Expert button.
inline constexpr const char* kExpertLock = "Beat three Hard opponents\nto unlock the Expert level.";
/// The set-up with friends: a locked level's rule, on one line.
inline constexpr const char* kFriendsHardLock = "Win a game against three opponents to unlock it.";
inline constexpr const char* kFriendsExpertLock = "Beat three Hard opponents to unlock it.";
/// The winner screen's banner when the win opened the Expert level.
inline constexpr const char* kExpertUnlocked = "Expert level unlocked!";

/// The hint's button on a person's turn, and what it says.
inline constexpr const char* kHintButton = "Hint";
inline constexpr const char* kHintBest = "This move looks best.";
inline constexpr const char* kHintEven = "Both moves are about as good";
/// The settings' switch for it, as it stands.
inline constexpr const char* kHintsOn = "Hints on";
inline constexpr const char* kHintsOff = "Hints off";

}  // namespace zarnok::level_texts
