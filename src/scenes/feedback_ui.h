#pragma once
// The game canvas's feedback: the notices with the large rolled number, the
// winner's Play again and Menu, and the settings panel's Dice page.
namespace zk {
class GameObject;
class Scene;
}  // namespace zk

namespace zarnok {

class gameEngine;

/// The notices and the rolled number, in the middle of the screen; they never catch a press.
void buildNotices(zk::Scene& s, zk::GameObject* canvas);
/// Play again and Menu under the winner's bar, hidden until a team has won.
void buildWinnerChoices(zk::Scene& s, gameEngine& g, zk::GameObject* winContent);
/// The Dice page over the settings panel (returned: its screen-wide shade), and the panel's button that opens it.
zk::GameObject* buildDicePage(zk::Scene& s, zk::GameObject* canvas, zk::GameObject* settingsPanel);

}  // namespace zarnok
