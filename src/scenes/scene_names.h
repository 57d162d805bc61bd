#pragma once
// The names and tags of the scene objects that the builders make and the
// components look up. Names only, no code: the components may include this
// one scene header. The board's spaces are named by the rules (spaceName).
namespace zarnok::names {

// The board.
inline constexpr const char* kBoardBase = "pohjakuva";  ///< the board's base plate; the cameras frame the board on it
inline constexpr const char* kPawnTag = "b_pawns";      ///< tag of every pawn
inline constexpr const char* kSpaceTag = "b_nodes";     ///< tag of every space a press can pick

// The dome and its die.
inline constexpr const char* kDomeTag = "kupu";      ///< tag of the dome's parts; the glass shell has it as its name too
inline constexpr const char* kDie = "ZuppD6dice";    ///< the die under the dome

// The winner screen, children of its content.
inline constexpr const char* kWinnerColor = "bigPlayerColor";  ///< the winner's large colour; its first child the "you lost" label
inline constexpr const char* kWinnerBar = "textBGBar";         ///< the bar behind the winner's text
inline constexpr const char* kWinnerCrown = "crown";           ///< the crown over the winner's colour
inline constexpr const char* kUnlockedBanner = "unlockedBG";   ///< the banner that tells the strategic level is unlocked
inline constexpr const char* kWinnerChoices = "winnerChoices"; ///< the row of Play again and Menu

// The panels.
inline constexpr const char* kStrategicButton = "button_strat";  ///< the difficulty panel's strategic button
inline constexpr const char* kLockHint = "lockHint";             ///< the hint under a locked strategic button
inline constexpr const char* kVolumeSlider = "volumeSlider";     ///< the settings panel's volume slider
inline constexpr const char* kPlayerIconCaption = "playerIconCaption";  ///< "You" under the player's colour icon

}  // namespace zarnok::names
