#include "game/noticeBoard.h"

#include <algorithm>

#include "game/gameEngine.h"
#include "platform/catalogue.h"
#include "platform/announcer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.4f;
const zk::Color kGoldText{1.f, 0.84f, 0.36f, 1};

// Walks the whole subtree and keeps every graphic's alpha as built, so a half-transparent part
// stays in proportion during a fade.
void gather(zk::GameObject* o, std::vector<std::pair<zk::Graphic*, float>>& out) {
    for (zk::Graphic* g : o->getComponents<zk::Graphic>()) out.push_back({g, g->color.a});
    for (zk::GameObject* c : o->children()) gather(c, out);
}

/// The tile pops in a little too big and settles.
float popScale(float age) {
    // Grows from 0.6 to 1.1 by 0.12 seconds, then shrinks to 1 by 0.25; the two ramps meet at 1.1,
    // so the size never jumps.
    if (age < 0.12f) return 0.6f + 0.5f * age / 0.12f;
    if (age < 0.25f) return 1.1f - 0.1f * (age - 0.12f) / 0.13f;
    return 1;
}
}  // namespace

// Must not run in the middle of a fade: the scaled alphas would be recorded as the full ones.
void noticeBoard::Fader::collect() {
    graphics.clear();
    if (root) gather(root, graphics);
}

void noticeBoard::Fader::begin(float holdSeconds, int aboutTeam) {
    // Already up, a new text takes over without blinking out.
    age = shown() ? std::min(age, kFadeIn) : 0;
    hold = holdSeconds;
    team = aboutTeam;
    if (root) root->setActive(true);
}

void noticeBoard::Fader::takeDown() {
    age = -1;
    team = -1;
    if (root) root->setActive(false);
}

bool noticeBoard::Fader::advance(float dt) {
    if (!shown()) return false;
    age += dt;
    const float end = kFadeIn + hold + kFadeOut;
    if (age >= end) {
        takeDown();
        return false;
    }
    float k = 1;
    if (age < kFadeIn) k = age / kFadeIn;
    else if (age > kFadeIn + hold) k = (end - age) / kFadeOut;
    for (auto& [g, alpha] : graphics) g->color.a = alpha * k;
    return true;
}

void noticeBoard::start() {
    game_ = zk::findObjectOfType<gameEngine>();
    notice_.root = m_notice;
    roll_.root = m_roll;
    pass_.root = m_passCue;
    for (Fader* f : {&notice_, &roll_, &pass_}) {
        f->collect();
        if (f->root) f->root->setActive(false);
    }
}

zk::Color noticeBoard::accentOf(int team) const {
    return team >= 0 && team < 4 ? m_teamAccents[static_cast<size_t>(team)] : kGoldText;
}

void noticeBoard::turnNotice(int team, const std::string& colour, bool player, const std::string& sub) {
    show({player ? zk::tr("Your turn") : zk::fill(zk::tr("{colour}'s turn"), {{"colour", zk::tr(colour)}}),
          sub.empty() ? sub : zk::tr(sub), team, accentOf(team)});
}

void noticeBoard::passCue(int team, const std::string& colour) {
    passColour_ = colour;
    if (m_passCueName) {
        const zk::Color c = accentOf(team);
        m_passCueName->text = zk::fill(zk::tr("to {colour}"), {{"colour", zk::tr(colour)}});
        m_passCueName->color = {c.r, c.g, c.b, m_passCueName->color.a};
    }
    // The cue names the team: it takes the place of the notice.
    notice_.takeDown();
    pass_.begin(kPassHold, team);
}

void noticeBoard::sixNotice(int team, const std::string& colour, bool player) {
    show({zk::tr("Six! Roll again"), zk::tr(player ? "You" : colour), team, accentOf(team)});
}

void noticeBoard::noMoveNotice(int team, const std::string& colour, bool player, int die) {
    const std::string rolled = player ? zk::fill(zk::tr("You rolled {n}"), {{"n", std::to_string(die)}})
                                      : zk::fill(zk::tr("{colour} rolled {n}"),
                                                 {{"colour", zk::tr(colour)}, {"n", std::to_string(die)}});
    show({zk::tr("No move"), rolled, team, accentOf(team)});
}

void noticeBoard::rollNotice(int team, int die) {
    rollValue_ = die;
    if (m_rollText) {
        m_rollText->text = std::to_string(die);
        // A little darker than the team's colour: yellow on the white tile stays readable.
        const zk::Color c = accentOf(team);
        m_rollText->color = {c.r * 0.82f, c.g * 0.78f, c.b * 0.8f, m_rollText->color.a};
    }
    roll_.begin(kRollHold, team);
    zk::announce(std::to_string(die));  // the number, as the screen shows it
}

void noticeBoard::turnBegins(int team) {
    for (Fader* f : {&notice_, &roll_, &pass_})
        if (f->shown() && f->team != team) f->takeDown();
}

void noticeBoard::throwBegins() {
    // The number and the pass cue stand over the dome; the bar, low on the
    // screen, keeps a turn's notice while its die flies.
    roll_.takeDown();
    pass_.takeDown();
}

void noticeBoard::clear() {
    for (Fader* f : {&notice_, &roll_, &pass_}) f->takeDown();
}

void noticeBoard::show(const Notice& n) {
    current_ = n;
    pass_.takeDown();
    if (m_noticeText) {
        m_noticeText->text = n.text;
        // One line sits in the middle of the bar; with a second, above it.
        if (auto* rt = m_noticeText->gameObject()->getComponent<zk::RectTransform>())
            rt->anchoredPosition.y = n.sub.empty() ? 0.f : 12.f;
    }
    if (m_noticeSub) {
        m_noticeSub->text = n.sub;
        m_noticeSub->color = {n.accent.r, n.accent.g, n.accent.b, m_noticeSub->color.a};
    }
    notice_.begin(kHold, n.team);
    zk::announce(n.sub.empty() ? n.text : n.text + "\n" + n.sub);  // the screen reader hears both lines
}

std::string noticeBoard::shownText() const { return notice_.shown() ? current_.text : ""; }
std::string noticeBoard::shownSub() const { return notice_.shown() ? current_.sub : ""; }
int noticeBoard::shownTeam() const { return notice_.shown() ? notice_.team : -1; }
int noticeBoard::shownRoll() const { return roll_.shown() ? rollValue_ : 0; }
int noticeBoard::shownRollTeam() const { return roll_.shown() ? roll_.team : -1; }
std::string noticeBoard::shownPassCue() const { return pass_.shown() ? passColour_ : ""; }
bool noticeBoard::anyShown() const {
    auto drawn = [](const Fader& f) { return f.shown() && f.root && f.root->activeInHierarchy(); };
    return drawn(notice_) || drawn(roll_) || drawn(pass_);
}

void noticeBoard::update() {
    // An open panel or question has the screen to itself: the notices wait
    // hidden behind it, on their own time.
    const bool covered = game_ && game_->panelOpen();
    for (zk::GameObject* piece : {m_notice, m_roll, m_passCue})
        if (piece && piece->parent() && piece->parent() != gameObject()) piece->parent()->setActive(!covered);
    const float dt = zk::time().unscaledDeltaTime;
    notice_.advance(dt);
    pass_.advance(dt);
    if (roll_.advance(dt) && m_roll) {
        const float s = popScale(roll_.age);
        m_roll->setLocalScale({s, s, 1});
    }
}

}  // namespace zarnok
