#include "game/noticeBoard.h"

#include <algorithm>

#include "platform/announcer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.4f;
const zk::Color kGoldText{1.f, 0.84f, 0.36f, 1};

void gather(zk::GameObject* o, std::vector<std::pair<zk::Graphic*, float>>& out) {
    for (zk::Graphic* g : o->getComponents<zk::Graphic>()) out.push_back({g, g->color.a});
    for (zk::GameObject* c : o->children()) gather(c, out);
}

/// The tile pops in a little too big and settles.
float popScale(float age) {
    if (age < 0.12f) return 0.6f + 0.5f * age / 0.12f;
    if (age < 0.25f) return 1.1f - 0.1f * (age - 0.12f) / 0.13f;
    return 1;
}
}  // namespace

void noticeBoard::Fader::collect() {
    graphics.clear();
    if (root) gather(root, graphics);
}

void noticeBoard::Fader::begin(float holdSeconds) {
    // Already up, a new text takes over without blinking out.
    age = shown() ? std::min(age, kFadeIn) : 0;
    hold = holdSeconds;
    if (root) root->setActive(true);
}

bool noticeBoard::Fader::advance(float dt) {
    if (!shown()) return false;
    age += dt;
    const float end = kFadeIn + hold + kFadeOut;
    if (age >= end) {
        age = -1;
        if (root) root->setActive(false);
        return false;
    }
    float k = 1;
    if (age < kFadeIn) k = age / kFadeIn;
    else if (age > kFadeIn + hold) k = (end - age) / kFadeOut;
    for (auto& [g, alpha] : graphics) g->color.a = alpha * k;
    return true;
}

void noticeBoard::start() {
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
    post({player ? "Your turn" : colour + "'s turn", sub, accentOf(team), true});
}

void noticeBoard::passCue(int team, const std::string& colour) {
    passColour_ = colour;
    if (m_passCueName) {
        const zk::Color c = accentOf(team);
        m_passCueName->text = "to " + colour;
        m_passCueName->color = {c.r, c.g, c.b, m_passCueName->color.a};
    }
    // The cue names the team: a turn's notice waiting or shown would only repeat it.
    std::erase_if(waiting_, [](const Notice& w) { return w.turn; });
    if (notice_.shown() && current_.turn) notice_.age = std::max(notice_.age, kFadeIn + notice_.hold);
    pass_.begin(kPassHold);
}

void noticeBoard::sixNotice(int team, const std::string& colour, bool player) {
    post({"Six! Roll again", player ? "You" : colour, accentOf(team)});
}

void noticeBoard::noMoveNotice(int team, const std::string& colour, bool player, int die) {
    post({"No move", (player ? "You" : colour) + " rolled " + std::to_string(die), accentOf(team)});
}

void noticeBoard::rollNotice(int team, int die) {
    rollValue_ = die;
    if (m_rollText) {
        m_rollText->text = std::to_string(die);
        // A little darker than the team's colour: yellow on the white tile stays readable.
        const zk::Color c = accentOf(team);
        m_rollText->color = {c.r * 0.82f, c.g * 0.78f, c.b * 0.8f, m_rollText->color.a};
    }
    roll_.begin(kRollHold);
    zk::announce(std::to_string(die));  // the number, as the screen shows it
}

void noticeBoard::post(Notice n) {
    n.posted = zk::time().unscaledTime;
    if (n.turn)
        std::erase_if(waiting_, [](const Notice& w) { return w.turn; });  // only the newest turn matters
    waiting_.push_back(std::move(n));
    showNextIfDue();
}

void noticeBoard::showNextIfDue() {
    const double now = zk::time().unscaledTime;
    std::erase_if(waiting_, [now](const Notice& w) { return now - w.posted > kStale; });
    if (waiting_.empty()) return;
    const float least = current_.turn ? kMinTurnShown : kMinShown;
    if (notice_.shown() && shownFor_ < least) return;
    show(waiting_.front());
    waiting_.pop_front();
}

void noticeBoard::show(const Notice& n) {
    current_ = n;
    shownFor_ = 0;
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
    notice_.begin(kHold);
    zk::announce(n.sub.empty() ? n.text : n.text + "\n" + n.sub);  // the screen reader hears both lines
}

std::string noticeBoard::shownText() const { return notice_.shown() ? current_.text : ""; }
std::string noticeBoard::shownSub() const { return notice_.shown() ? current_.sub : ""; }
int noticeBoard::shownRoll() const { return roll_.shown() ? rollValue_ : 0; }
std::string noticeBoard::shownPassCue() const { return pass_.shown() ? passColour_ : ""; }

void noticeBoard::update() {
    const float dt = zk::time().unscaledDeltaTime;
    shownFor_ += dt;
    notice_.advance(dt);
    pass_.advance(dt);
    showNextIfDue();
    if (roll_.advance(dt) && m_roll) {
        const float s = popScale(roll_.age);
        m_roll->setLocalScale({s, s, 1});
    }
}

}  // namespace zarnok
