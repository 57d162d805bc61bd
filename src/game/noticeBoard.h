#pragma once
// Short notices that say what is happening (whose turn it is, a six's extra
// roll, a roll without a move), the rolled number shown large, and in a game
// with friends the cue to pass the device to the person who plays next.
// Both run on real time, so they stay readable at every game speed and while
// the game is paused; neither catches a press.
//
// A notice stays whole at least kMinShown seconds (a turn's, which the team
// badge also tells, kMinTurnShown) before a newer one takes its place; newer
// ones wait in order, so a quick turn change at a high speed never wipes out
// a notice before it can be read. A newer turn's notice replaces a waiting
// one, and notices that have waited kStale seconds are dropped, so what is
// shown never lags far behind the game.
#include <array>
#include <deque>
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

    /// Real seconds a notice stays whole, and the least before a newer one replaces it.
    static constexpr float kHold = 2.0f;
    static constexpr float kMinShown = 1.5f;
    static constexpr float kMinTurnShown = 0.6f;
    static constexpr float kStale = 2.5f;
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

    /// The notice drawn now ("" when none), and the one waiting for its turn.
    std::string shownText() const;
    std::string shownSub() const;
    std::string waitingText() const { return waiting_.empty() ? "" : waiting_.front().text; }
    /// The large number drawn now, or 0.
    int shownRoll() const;
    /// The colour the pass cue names while it is up, else "".
    std::string shownPassCue() const;

    void start() override;
    void update() override;

private:
    struct Notice {
        std::string text, sub;
        zk::Color accent{1, 1, 1, 1};
        bool turn = false;   // whose turn it is
        double posted = 0;   // real time it was posted
    };
    /// A piece that fades in, stays, fades out, on real time.
    struct Fader {
        zk::GameObject* root = nullptr;
        std::vector<std::pair<zk::Graphic*, float>> graphics;  // and their own alpha
        float age = -1;  // real seconds shown; negative: hidden
        float hold = 0;
        bool shown() const { return age >= 0; }
        void collect();
        void begin(float holdSeconds);
        /// Moves on; false once it has faded out.
        bool advance(float dt);
    };
    void post(Notice n);
    void showNextIfDue();
    void show(const Notice& n);
    zk::Color accentOf(int team) const;

    Fader notice_, roll_, pass_;
    std::string passColour_;
    Notice current_;
    float shownFor_ = 0;  // real seconds the current text has been up
    std::deque<Notice> waiting_;
    int rollValue_ = 0;
};

}  // namespace zarnok
