#pragma once
#include <array>
// The die: keeps it tumbling while it flies, reads the face on top once it
// rests, hands the number to the game controller and shows it, plays its
// knocks, and holds the six guarantee of the "easy" level.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace zk {
class Collider;
class RigidBody;
}  // namespace zk

namespace zarnok {

class currentColorHandler;
class forcer;
class gameEngine;

class zuppDice : public zk::Component {
public:
    zk::RigidBody* m_rb = nullptr;          ///< the die's own body, taken at scene start
    bool readDice = false;                  ///< armed by a throw: read once the die rests
    std::vector<zk::GameObject*> m_dicesides;  ///< six markers; element i on the face of i + 1 pips
    std::string diceside;                   ///< name of the marker on top at the last reading
    int noPlayerSixCount = 0;               ///< the player's counted rolls without a six
    /// The same count for each friend of a game with friends, by team number.
    std::array<int, 4> m_friendNoSixCounts{};
    /// The count of the person who plays this team (the player's for the player).
    int noSixCountOf(int team) const;
    void resetSixCounts();

    // --- companions, found at scene start ---
    forcer* m_forcer = nullptr;
    gameEngine* m_gameHandler = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;

    void start() override;
    /// The watch: tumbling, settling (maybe steered), or at rest (read).
    void update() override;
    /// The knocks of the die.
    void onCollisionEnter(const zk::Collision& c) override;

    /// Reads the die as it lies and hands the result over.
    zk::Routine GetDiceCount();

    /// Index of the highest marker; on equal heights the earlier one.
    int topSideIndex() const;

    /// Speed above which the die flies and is kept tumbling.
    static constexpr float kFastSpeed = 2.5f;

private:
    bool isSteered(float speed) const;
    void steer(float dt);
    void countSixes();
    int& sixCountOf(int team);
    void showResult(int result);

    zk::Collider* m_collider = nullptr;
};

}  // namespace zarnok
