#pragma once
// The settings panel's Dice page: every throw made on this device counted per
// face (the player's, the computer's, and the six guarantee's steered throws
// apart), with a verdict in a player's words for each, and the figure of its
// chi-square test on a line under it.
#include <array>

#include "platform/component.h"

namespace zk {
class Text;
}

namespace zarnok {

class dicePage : public zk::Cloneable<dicePage> {
public:
    // --- scene content ---
    zk::GameObject* m_page = nullptr;
    /// Rows: the player, the computer, the steered throws; columns: faces 1 to 6, then the total.
    std::array<std::array<zk::Text*, 7>, 3> m_cells{};
    zk::Text* m_playerVerdict = nullptr;   ///< in a player's words
    zk::Text* m_computerVerdict = nullptr;
    zk::Text* m_playerFigure = nullptr;    ///< the test's figure under it, for those who want it
    zk::Text* m_computerFigure = nullptr;

    void start() override;
    /// Shows the page with the counts as the store holds them now.
    void open();
    void close();
    void refresh();
};

}  // namespace zarnok
