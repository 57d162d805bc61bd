#pragma once
// Short notices that say what is happening (whose turn it is, a six's extra
// roll, a roll without a move), the rolled number shown large, and in a game
// with friends the cue to pass the device to the person who plays next.
// They run on real time, so they fade alike at every game speed and while the
// game is paused; none catches a press, and none shows over an open panel.
//
// What is shown is always about now: a newer notice takes the place of the
// one shown at once (nothing waits in a queue), the next team's turn takes
// down whatever was told about another team, and a throw takes down what
// stands over the dome while the die flies.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zk {
class Graphic;
class Text;
}  // namespace zk

namespace zarnok {

class gameEngine;

class noticeBoard : public zk::Cloneable<noticeBoard> {
public:
    // --- scene content ---
    zk::GameObject* m_notice = nullptr;  ///< the notice's bar
    zk::Text* m_noticeText = nullptr;
    zk::Text* m_noticeSub = nullptr;     ///< the smaller second line, in the team's colour
    zk::GameObject* m_roll = nullptr;    ///< the large number's tile
    zk::Text* m_rollText = nullptr;
    std::array<zk::Color, 4> m_teamAccents{};  ///< team colours, in team order
    zk::GameObject* m_passCue = nullptr;  ///< the card that asks to pass the device
    zk::Text* m_passCueName = nullptr;    ///< its line naming the colour, in the team's colour

    /// Real seconds a notice stays whole unless something newer comes first.
    static constexpr float kHold = 2.0f;
    /// Real seconds the rolled number stays whole.
    static constexpr float kRollHold = 1.7f;
    /// Real seconds the pass cue stays whole.
    static constexpr float kPassHold = 2.6f;

    // --- what the game tells ---
    /// "Your turn" for the player, else "Green's turn", with `sub` under it.
    void turnNotice(int team, const std::string& colour, bool player, const std::string& sub = "");
    /// "Pass the device" to the person of this colour; it stands for that turn's notice.
    void passCue(int team, const std::string& colour);
    void sixNotice(int team, const std::string& colour, bool player);
    void noMoveNotice(int team, const std::string& colour, bool player, int die);
    void rollNotice(int team, int die);

    // --- what the game does ---
    /// A team's turn begins: what was told about any other team is taken down.
    void turnBegins(int team);
    /// A throw begins: the last number and the pass cue are taken down; the dome is clear.
    void throwBegins();
    /// Everything taken down at once: the player chooses a move, a team has won.
    void clear();

    /// The notice drawn now ("" when none) and the team it is about (-1 when none).
    std::string shownText() const;
    std::string shownSub() const;
    int shownTeam() const;
    /// The large number drawn now, or 0, and the team that rolled it.
    int shownRoll() const;
    int shownRollTeam() const;
    /// The colour the pass cue names while it is up, else "".
    std::string shownPassCue() const;
    /// Anything of the notices drawn now (none while a panel is open over them).
    bool anyShown() const;

    void start() override;
    void update() override;

private:
    struct Notice {
        std::string text, sub;
        int team = -1;
        zk::Color accent{1, 1, 1, 1};
    };
    /// A piece that fades in, stays, fades out, on real time.
    struct Fader {
        zk::GameObject* root = nullptr;
        std::vector<std::pair<zk::Graphic*, float>> graphics;  // and their own alpha
        float age = -1;  // real seconds shown; negative: hidden
        float hold = 0;
        int team = -1;   // the team it is about
        bool shown() const { return age >= 0; }
        void collect();
        void begin(float holdSeconds, int aboutTeam);
        /// Hidden at once.
        void takeDown();
        /// Moves on; false once it has faded out.
        bool advance(float dt);
    };
    void show(const Notice& n);
    zk::Color accentOf(int team) const;

    gameEngine* game_ = nullptr;
    Fader notice_, roll_, pass_;
    std::string passColour_;
    Notice current_;
    int rollValue_ = 0;
};

}  // namespace zarnok
