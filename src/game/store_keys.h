#pragma once
// Every key the game keeps in the preference store, in one place. The texts
// are the stored format: a store written by an earlier build is read through
// the same texts, so none of them may change.
#include <array>
#include <string>
#include <string_view>

namespace zarnok::keys {

// The stored game.
inline constexpr const char* kPlayerColor = "player_Color";    ///< the player's colour, or "none": no stored game
inline constexpr const char* kCurrentColor = "currentColor";   ///< the colour whose turn is due
inline constexpr const char* kDifficulty = "AI_difficulty";    ///< the difficulty text
/// The opponent slots: colours in team order, "color" for an empty slot.
inline constexpr std::array<const char*, 3> kOpponentSlots{"AI_1", "AI_2", "AI_3"};
/// A game with friends: the people besides the player, colours in team order
/// joined by "," ("" for none); missing in a single player's game.
inline constexpr const char* kFriendsColors = "friends_Colors";
inline constexpr const char* kPawnsPrefix = "pawns_";          ///< + colour: that team's pawn records, or "none"
/// The pawn records' key of a colour: "pawns_Blue".
inline std::string pawnsOf(std::string_view colour) { return kPawnsPrefix + std::string(colour); }

// The player's progress.
inline constexpr const char* kTutorialStart = "tutorialStart";          ///< 1: the game scene starts the tutorial
inline constexpr const char* kUnlockedStrategic = "unlocked_strategic"; ///< present once three opponents are beaten
inline constexpr const char* kUnlockedExpert = "unlocked_expert";       ///< present once three hard opponents are beaten

// The dice counts on the dice page.
inline constexpr const char* kDicePlayer = "dice_player";          ///< the player's throws by face
inline constexpr const char* kDiceComputer = "dice_computer";      ///< the computer's throws by face
inline constexpr const char* kDiceGuaranteed = "dice_guaranteed";  ///< the sixes the guarantee gave

}  // namespace zarnok::keys

// The settings panel's keys.
namespace zarnok::settings_keys {

inline constexpr const char* kVolume = "s_volume";        ///< the volume slider's value
inline constexpr const char* kSpeed = "s_speed";          ///< the game speed index 0, 1 or 2
inline constexpr const char* kMutedMusic = "mutedMusic";  ///< 1: the music is muted
inline constexpr const char* kCamMove = "camMove";        ///< 0 while the top view is on
/// The language chosen in the settings ("hi", "pt_BR"); missing: the system's.
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kHints = "s_hints";          ///< 0: no hint on a person's turn (missing: hints on)
// The game's own switches for players who need them; missing until first switched.
inline constexpr const char* kReducedMotion = "s_reducedMotion";  ///< 1: less movement, 0: full; missing: the system's wish
inline constexpr const char* kLargerText = "s_largerText";        ///< 1: texts and their boxes 1.3 times as large

}  // namespace zarnok::settings_keys
