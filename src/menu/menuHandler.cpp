#include "menu/menuHandler.h"

#include <memory>

#include "audio/settings_values.h"
#include "audio/soundHandler.h"
#include "game/friendsRequest.h"
#include "game/inputLimiter.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "game/store_keys.h"
#include "rules/board.h"

namespace zarnok {

namespace {

void setAnchoredPosition(zk::GameObject* o, zk::Vec2 at) {
    if (!o) return;
    if (auto* rt = o->getComponent<zk::RectTransform>()) rt->anchoredPosition = at;
}

/// Where the compact layout puts the Play with friends button (the full layout's place is the scene's).
constexpr zk::Vec2 kCompactFriends{0, 128};

zk::GameObject* childOf(zk::GameObject* o, int index) { return o ? o->child(index) : nullptr; }

zk::Animator* animatorOf(zk::GameObject* o) { return o ? o->getComponent<zk::Animator>() : nullptr; }

void fire(zk::Animator* a, const char* trigger) {
    if (a) a->setTrigger(trigger);
}

/// No game to continue and the tutorial already seen (or never asked for):
/// one button, so the logo and the panel close up.
bool wantsCompactLayout() {
    const zk::Prefs& p = zk::prefs();
    if (!p.hasKey(keys::kPlayerColor)) return true;
    return p.getString(keys::kPlayerColor) == "none" && p.getInt(keys::kTutorialStart, 0) == 0;
}

void applyMusicSettings() {
    zk::Prefs& p = zk::prefs();
    if (!p.hasKey(settings_keys::kMutedMusic)) {
        p.setInt(settings_keys::kMutedMusic, 0);
        return;
    }
    const bool muted = p.getInt(settings_keys::kMutedMusic) == 1;
    soundHandler::setVolume("music0", muted ? 0.f : 0.45f);
    soundHandler::setVolume("music1", muted ? 0.f : 1.f);
    soundHandler::setVolume("music2", muted ? 0.f : 1.f);
}

}  // namespace

bool menuHandler::storedGameExists() {
    return zk::prefs().hasKey(keys::kPlayerColor) && zk::prefs().getString(keys::kPlayerColor) != "none";
}

void menuHandler::start() {
    m_IL = gameObject()->scene() ? gameObject()->scene()->findObjectOfType<inputLimiter>() : nullptr;

    if (wantsCompactLayout()) {
        setAnchoredPosition(childOf(m_logoObj, 0), {0, -35});
        setAnchoredPosition(childOf(m_logoObj, 1), {0, -35});
        setAnchoredPosition(childOf(m_logoObj, 2), {-75, -80});
        setAnchoredPosition(childOf(m_logoObj, 3), {125, 15});
        setAnchoredPosition(childOf(m_contentButtonNewGame, 0), {0, -55});
        if (auto* rt = m_content ? m_content->getComponent<zk::RectTransform>() : nullptr) rt->setSize({350, 220});
        if (m_contentButtonContinue) m_contentButtonContinue->setActive(false);
        // Play with friends closes up under the one button left.
        setAnchoredPosition(m_contentButtonFriends, kCompactFriends);
    }
    doEntryAnimStuff();

    soundHandler::playSound("music0", 0);
    soundHandler::playSound("music2", 0);
    applyMusicSettings();

    const zk::Prefs& p = zk::prefs();
    // A stored volume the settings panel could not hold counts as missing.
    zk::audio().setListenerVolume(storedSetting<float>(p, settings_keys::kVolume).value_or(0.9f));
}

void menuHandler::update() {
    // Keeps turning in every phase, until the menu scene is gone.
    if (m_bgTRSP) m_bgTRSP->rotate({0, 0, 1}, 4.f * zk::time().deltaTime, zk::Space::Self);
}

void menuHandler::doEntryAnimStuff() {
    anim1 = animatorOf(m_contentButtonNewGame);
    fire(anim1, "entry1");
    fire(animatorOf(m_contentButtonFriends), "entry_friends");
    if (!storedGameExists()) return;
    anim2 = animatorOf(m_contentButtonContinue);
    fire(anim2, "entry2");
}

void menuHandler::doExitAnimStuff() {
    if (auto* img = m_bgTRSP ? m_bgTRSP->getComponent<zk::Image>() : nullptr)
        zk::tweens().color(m_bgTRSP, img->color, {1, 1, 1, 0}, 1.f, [img](const zk::Color& c) { img->color = c; });
    anim1 = animatorOf(m_logoObj);
    fire(anim1, "a_exit");
    anim2 = animatorOf(m_content);
    fire(anim2, "a_exit");
    fire(animatorOf(m_contentButtonFriends), "a_exit");
}

void menuHandler::clickedNewGame() {
    zk::Prefs& p = zk::prefs();
    if (storedGameExists()) {
        m_friendsAsked = false;
        if (m_confirmBox) m_confirmBox->setActive(true);
        return;
    }
    // A first run leaves the flag missing: the game scene then starts the tutorial.
    if (p.hasKey(keys::kPlayerColor) || p.hasKey(keys::kTutorialStart)) p.setInt(keys::kTutorialStart, 0);
    zk::startRoutine(this, loadZarnok());
}

void menuHandler::clickedContinue() { zk::startRoutine(this, loadZarnok()); }

void menuHandler::clickedConfirmOK() {
    // The other keys of the old game stay; "none" makes the game scene ignore them.
    zk::prefs().setString(keys::kPlayerColor, "none");
    if (m_friendsAsked)
        requestFriends();
    else
        zk::prefs().setInt(keys::kTutorialStart, 0);
    zk::startRoutine(this, loadZarnok());
    if (m_confirmBox) m_confirmBox->setActive(false);
}

void menuHandler::clickedConfirmNO() {
    m_friendsAsked = false;
    if (m_confirmBox) m_confirmBox->setActive(false);
}

void menuHandler::clickedFriends() {
    if (storedGameExists()) {
        m_friendsAsked = true;
        if (m_confirmBox) m_confirmBox->setActive(true);
        return;
    }
    requestFriends();
    zk::startRoutine(this, loadZarnok());
}

void menuHandler::requestFriends() {
    if (zk::findObjectOfType<friendsRequest>()) return;
    zk::GameObject* keep = gameObject()->scene()->createObject("friendsRequest");
    keep->addComponent<friendsRequest>();
    zk::keepAcrossLoads(keep);
}

zk::Routine menuHandler::loadZarnok() {
    // Input goes off before the handler that started this returns, so a
    // second press cannot start a second hand-over.
    if (m_IL) m_IL->toggleInput(false);
    doExitAnimStuff();
    co_await zk::waitSeconds(1.5f);
    std::shared_ptr<zk::AsyncLoad> load = zk::scenes().loadSceneAsync("zarnok", zk::LoadMode::Replace);
    while (!load->isDone()) co_await zk::nextFrame();
    zk::startRoutine(this, unloadMe());
}

zk::Routine menuHandler::unloadMe() {
    co_await zk::nextFrame();
    // The replacing load has usually removed the menu already; asking again is harmless.
    zk::scenes().unloadSceneAsync("menu");
}

void menuHandler::wipePrefs() {
    // Every key of the game but "camMove", in this order.
    std::vector<std::string> wiped{keys::kUnlockedStrategic, keys::kTutorialStart, keys::kPlayerColor,
                                   settings_keys::kSpeed, settings_keys::kVolume};
    wiped.insert(wiped.end(), keys::kOpponentSlots.begin(), keys::kOpponentSlots.end());
    wiped.push_back(keys::kDifficulty);
    for (int t = 0; t < rules::kTeams; ++t) wiped.push_back(keys::pawnsOf(rules::teamName(t)));
    wiped.push_back(keys::kCurrentColor);
    wiped.push_back(settings_keys::kMutedMusic);
    // A game with friends keeps its people beside the single player's keys.
    wiped.push_back(keys::kFriendsColors);
    wiped.push_back(keys::kUnlockedExpert);
    for (const std::string& key : wiped) zk::prefs().deleteKey(key);
}

}  // namespace zarnok
