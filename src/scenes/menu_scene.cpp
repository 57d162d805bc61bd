#include "scenes/menu_scene.h"

#include <memory>
#include <string>

#include "audio/AnimatorPlaySound.h"
#include "game/accessSettings.h"
#include "game/inputLimiter.h"
#include "menu/menuFit.h"
#include "menu/menuHandler.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/key_focus_build.h"
#include "platform/scene_manager.h"
#include "scenes/save_notice_build.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

namespace {

using Clip = std::shared_ptr<zk::AnimationClip>;

const zk::Vec2 kCentre{0.5f, 0.5f};
const zk::Vec2 kTop{0.5f, 1};
const zk::Vec2 kBottom{0.5f, 0};
const zk::Color kBase{0.16f, 0.27f, 0.42f, 1};
const zk::Color kPanel{0.13f, 0.16f, 0.22f, 0.78f};
const zk::Color kBoxPanel{0.13f, 0.16f, 0.22f, 0.97f};  // nothing behind it shows through its text
const zk::Color kClear{1, 1, 1, 0};
const zk::Color kOpaque{1, 1, 1, 1};
const zk::Vec3 kOne{1, 1, 1};
// The menu's column: the logo, the panel of New game and Continue, Play with friends.
const zk::Vec2 kFrame{410, 620};

Clip clip(const char* name) { return std::make_shared<zk::AnimationClip>(name, zk::WrapMode::ClampForever); }

zk::Vec3 flat(float s) { return {s, s, 1}; }

// --- buttons ---

/// Presses squash the button a little and click through the sound registry.
void addPressAnimator(zk::GameObject* face) {
    Clip normal = clip("normal");
    normal->scale({{0, kOne}});
    Clip pressed = clip("pressed");
    pressed->scale({{0, kOne}, {0.08f, flat(0.94f)}});
    auto* a = face->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("Normal").setClip(normal).addTransition("Pressed").when("Pressed");
    a->addState("Pressed", "pressed")
        .setClip(pressed)
        .addBehaviour<AnimatorPlaySound>()
        .addTransition("Normal")
        .when("Normal")
        .blend(0.08f);
}

/// A button whose look follows its animator's states.
zk::Button* menuButton(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 anchor,
                       zk::Vec2 pivot, zk::Vec2 position, zk::Vec2 size, const std::string& sprite,
                       const std::string& text, int textSize) {
    zk::GameObject* face = ui::element(s, name, parent, anchor, position, size, pivot);
    ui::image(face, sprite);
    auto* b = face->addComponent<zk::Button>();
    b->transition = zk::SelectableTransition::Animation;
    ui::label(s, name + "_label", face, text, textSize);
    addPressAnimator(face);
    return b;
}

/// The holder of one menu button, filling the panel: waits as built until
/// its trigger, then fades and grows the button in after `delay` seconds.
zk::GameObject* entryHolder(zk::Scene& s, const std::string& name, zk::GameObject* panel, const std::string& face,
                            const char* trigger, float delay) {
    zk::GameObject* holder = ui::filler(s, name, panel);
    Clip entry = clip("entry");
    entry->scale({{0, flat(0.85f)}, {delay, flat(0.85f)}, {delay + 0.3f, flat(1.04f)}, {delay + 0.45f, kOne}});
    for (const std::string& path : {face, face + "/" + face + "_label"})
        entry->color({{0, kClear}, {delay, kClear}, {delay + 0.25f, kOpaque}}, zk::Interpolation::Smooth, path);
    auto* a = holder->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("waiting").addTransition("entry").when(trigger);
    a->addState("entry").setClip(entry).addTransition("shown").atExitTime();
    a->addState("shown");
    return holder;
}

/// Shrinks the element away (after a small swell) on "a_exit".
void addExitState(zk::Animator* a) {
    Clip exit = clip("exit");
    exit->scale({{0, kOne}, {0.15f, flat(1.06f)}, {0.5f, flat(0)}});
    a->addState("exit").setClip(exit);
    a->addAnyStateTransition("exit").when("a_exit");
}

// --- the pieces ---

void buildButtonPanel(zk::Scene& s, menuHandler& h, zk::GameObject* frame) {
    // Laid out for two buttons; the compact layout shrinks it about its middle
    // to 350 x 220 and drops the New game button to the middle of that.
    zk::GameObject* panel = ui::element(s, "menuContent", frame, kBottom, {0, 281}, {350, 330});
    ui::image(panel, "panel", kPanel)->raycastTarget = false;
    auto* a = panel->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("idle");
    addExitState(a);

    zk::GameObject* newGame = entryHolder(s, "menuNewGame", panel, "button_menuNewGame", "entry1", 0.15f);
    menuButton(s, "button_menuNewGame", newGame, kTop, kTop, {0, -40}, {290, 110}, "button_green", "New game", 36)
        ->onClick.addListener([&h] { h.clickedNewGame(); });
    zk::GameObject* cont = entryHolder(s, "menuContinue", panel, "button_menuContinue", "entry2", 0.3f);
    menuButton(s, "button_menuContinue", cont, kTop, kTop, {0, -180}, {290, 110}, "button_plain", "Continue", 36)
        ->onClick.addListener([&h] { h.clickedContinue(); });

    h.m_content = panel;
    h.m_contentButtonNewGame = newGame;
    h.m_contentButtonContinue = cont;
}

/// Play with friends, under the panel: a holder of its own, so the compact
/// layout's resize of the panel leaves it whole; it comes in after the
/// panel's buttons and leaves with them.
void buildFriendsButton(zk::Scene& s, menuHandler& h, zk::GameObject* frame) {
    zk::GameObject* holder = ui::element(s, "menuFriends", frame, kBottom, {0, 62}, {350, 100});
    Clip entry = clip("entry");
    const float delay = 0.4f;
    entry->scale({{0, flat(0.85f)}, {delay, flat(0.85f)}, {delay + 0.3f, flat(1.04f)}, {delay + 0.45f, kOne}});
    for (const std::string path : {"button_menuFriends", "button_menuFriends/button_menuFriends_label"})
        entry->color({{0, kClear}, {delay, kClear}, {delay + 0.25f, kOpaque}}, zk::Interpolation::Smooth, path);
    auto* a = holder->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("waiting").addTransition("entry").when("entry_friends");
    a->addState("entry").setClip(entry).addTransition("shown").atExitTime();
    a->addState("shown");
    addExitState(a);
    menuButton(s, "button_menuFriends", holder, kCentre, kCentre, {0, 0}, {290, 84}, "button_blue",
               "Play with friends", 30)
        ->onClick.addListener([&h] { h.clickedFriends(); });
    h.m_contentButtonFriends = holder;
}

zk::GameObject* logoPart(zk::Scene& s, const char* name, zk::GameObject* logo, zk::Vec2 at, zk::Vec2 size) {
    zk::GameObject* part = ui::element(s, name, logo, kCentre, at, size);
    ui::image(part, name)->raycastTarget = false;
    return part;
}

void buildLogo(zk::Scene& s, menuHandler& h, zk::GameObject* frame) {
    // The compact layout moves the four parts down 35 and draws the pawn and
    // the die in 35 towards the name.
    zk::GameObject* logo = ui::element(s, "logo", frame, kTop, {0, -95}, {400, 130});
    logoPart(s, "logo_part1", logo, {0, 0}, {400, 130});     // the burst behind the name
    logoPart(s, "logo_part2", logo, {0, 0}, {360, 100});     // the name
    logoPart(s, "logo_part3", logo, {-110, -45}, {64, 80});  // a pawn at its foot
    logoPart(s, "logo_part4", logo, {160, 50}, {64, 64});    // the die on top

    Clip entry = clip("entry");
    entry->scale({{0, flat(0.8f)}, {0.35f, flat(1.05f)}, {0.5f, kOne}});
    for (const char* part : {"logo_part1", "logo_part2", "logo_part3", "logo_part4"})
        entry->color({{0, kClear}, {0.3f, kOpaque}}, zk::Interpolation::Smooth, part);
    Clip idle = clip("idle");
    idle->eulerAngles({{0, {0, 0, -6}}, {1.5f, {0, 0, 6}}, {3, {0, 0, -6}}}, zk::Interpolation::Smooth, "logo_part4");
    idle->scale({{0, kOne}, {1.5f, {1.04f, 1.04f, 1}}, {3, kOne}}, zk::Interpolation::Smooth, "logo_part3");

    auto* a = logo->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("entry").setClip(entry).addTransition("idle").atExitTime();
    a->addState("idle").setClip(idle).setLoop();
    addExitState(a);
    h.m_logoObj = logo;
}

zk::GameObject* buildConfirmBox(zk::Scene& s, menuHandler& h, zk::GameObject* canvas) {
    // A dim sheet over the whole menu: presses beside the box reach nothing.
    zk::GameObject* box = ui::filler(s, "menuConfirmBox", canvas);
    ui::image(box, "", {0, 0, 0, 0.6f});
    zk::GameObject* panel = ui::element(s, "menuConfirmPanel", box, kCentre, {0, 0}, {380, 270});
    ui::image(panel, "panel", kBoxPanel);
    ui::label(s, "menuConfirmTitle", ui::element(s, "menuConfirmHead", panel, kTop, {0, -44}, {340, 48}),
              "New game?", 34);
    ui::label(s, "menuConfirmText", ui::element(s, "menuConfirmNote", panel, kCentre, {0, 18}, {340, 80}),
              "The saved game\nwill be lost.", 28);
    menuButton(s, "button_menuConfirmOK", panel, kBottom, kBottom, {-85, 24}, {150, 76}, "button_green", "OK", 32)
        ->onClick.addListener([&h] { h.clickedConfirmOK(); });
    menuButton(s, "button_menuConfirmNO", panel, kBottom, kBottom, {85, 24}, {150, 76}, "button_plain", "No", 32)
        ->onClick.addListener([&h] { h.clickedConfirmNO(); });
    box->setActive(false);
    h.m_confirmBox = box;
    return panel;
}

void buildCanvas(zk::Scene& s, menuHandler& h) {
    zk::GameObject* canvas = ui::canvas(s, "menuCanvas");
    ui::image(ui::filler(s, "menuBase", canvas), "", kBase)->raycastTarget = false;
    zk::GameObject* bg = ui::element(s, "menuBackground", canvas, kCentre, {0, 0}, {1400, 1400});
    ui::image(bg, "menu_background")->raycastTarget = false;
    h.m_bgTRSP = bg;

    // Everything but the background is laid out in one column a little taller
    // than the 540-unit canvas and shrinks as a whole to fit every screen.
    zk::GameObject* frame = ui::element(s, "menuFrame", canvas, kCentre, {0, 0}, kFrame);
    buildButtonPanel(s, h, frame);
    buildFriendsButton(s, h, frame);
    buildLogo(s, h, frame);
    zk::GameObject* confirmPanel = buildConfirmBox(s, h, canvas);

    auto* fit = canvas->addComponent<menuFit>();
    fit->m_designSize = kFrame;
    fit->m_targets = {frame, confirmPanel};
    fit->m_cover = bg;
}

}  // namespace

void buildMenuScene(zk::Scene& s) {
    buildSoundRegistry(s);

    zk::GameObject* cam = s.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<zk::Camera>();

    zk::GameObject* events = s.createObject("EventSystem");
    auto* eventSystem = events->addComponent<zk::EventSystem>();
    events->addComponent<inputLimiter>()->m_EventSystem = eventSystem;

    auto* menu = s.createObject("menuHandler")->addComponent<menuHandler>();
    buildCanvas(s, *menu);
    buildSaveNotice(s);
    buildKeyFocus(s);
    s.createObject("accessSettings")->addComponent<accessSettings>();  // the larger text, for the menu too
}

void registerMenuScene(zk::SceneManager& scenes) { scenes.registerScene("menu", buildMenuScene); }

}  // namespace zarnok
