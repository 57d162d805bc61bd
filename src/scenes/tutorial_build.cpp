// The tutorial's scene content: the component and its UI on the canvas (the
// line of text, hourglass, hand pointer and continue button), and its 3D
// pieces below its own object, so they go when it goes: the demonstration
// die, the presentation pawns, the four signs and the camera's look target.
//
// Everything is placed from the board layout around Blue's corner and the
// near side of the track (spaces 22 to 28), where the demonstrations play.
#include <cmath>

#include "menu/menuFit.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "game/board/currentColorHandler.h"
#include "game/board/pawnHandler.h"
#include "scenes/board_layout.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"
#include "tutorial/tutorialTime.h"

namespace zarnok {

namespace {

constexpr float kDieEdge = 0.6f;      // big enough to read its pips from the camera
constexpr float kDieRestY = layout::kSpaceY + kDieEdge / 2;
constexpr float kDieDrop = 7.f;                    // the die falls in from above the view
const zk::Vec3 kSixUp{0, 0, 90};                   // the die's +x face (six pips) turned up
constexpr float kArrowY = layout::kSpaceY + 0.4f;  // low over the track, between the pawns at its ends
constexpr float kSignY = layout::kSpaceY + 1.35f;  // over the head of the pawn it marks

zk::Vec3 onGround(const zk::Vec3& p, float y) { return {p.x, y, p.z}; }
zk::Vec3 space(int n) { return layout::trackSpace(n); }

/// A 3D piece the art dresses by its name: a mesh renderer with its own look.
zk::GameObject* piece(zk::Scene& s, const std::string& name, zk::GameObject* parent, const zk::Vec3& at,
                      zk::Color colour) {
    zk::GameObject* o = s.createObject(name, parent);
    o->setPosition(at);
    o->addComponent<zk::MeshRenderer>()->setSharedMaterial(zk::makeMaterial(name, colour));
    return o;
}

// --- the demonstration die ---

/// Where the die lands: just outside the ring between Blue's pit and its starting space.
zk::Vec3 dieRestSpot() {
    const float a = glm::radians(300.f);
    const float r = layout::kPitRadius - 0.1f;
    return {r * std::cos(a), kDieRestY, r * std::sin(a)};
}

std::shared_ptr<zk::AnimationClip> dieHeld(const zk::Vec3& rest) {
    auto c = std::make_shared<zk::AnimationClip>("tutorialDiceUp", zk::WrapMode::ClampForever);
    c->position({{0, rest + zk::Vec3(0, kDieDrop, 0)}});
    c->eulerAngles({{0, {0, 0, 0}}});  // square to the world, so a shift of the model stays where it was put
    return c;
}

std::shared_ptr<zk::AnimationClip> dieFall(const zk::Vec3& rest) {
    // Falls as under gravity, lands tumbling out and bounces once.
    auto c = std::make_shared<zk::AnimationClip>("tutorialDiceFall", zk::WrapMode::Once);
    std::vector<zk::Vec3Key> keys;
    constexpr float kLand = 0.45f;
    for (float t : {0.f, 0.15f, 0.25f, 0.33f, 0.4f, kLand})
        keys.push_back({t, rest + zk::Vec3(0, kDieDrop * (1 - (t / kLand) * (t / kLand)), 0)});
    keys.push_back({0.55f, rest + zk::Vec3(0, 0.3f, 0)});
    keys.push_back({0.65f, rest});
    c->position(keys, zk::Interpolation::Linear);
    c->eulerAngles({{0, {250, 160, 90}}, {kLand, {0, 0, 0}}}, zk::Interpolation::Linear);
    return c;
}

std::shared_ptr<zk::AnimationClip> dieRise(const zk::Vec3& rest) {
    // Lifts off, hangs a moment turning, then leaves upward out of the view.
    auto c = std::make_shared<zk::AnimationClip>("tutorialDiceRise", zk::WrapMode::ClampForever);
    c->position({{0, rest},
                 {0.8f, rest + zk::Vec3(0, 1.6f, 0)},
                 {1.2f, rest + zk::Vec3(0, 2.f, 0)},
                 {2.f, rest + zk::Vec3(0, kDieDrop, 0)}});
    c->eulerAngles({{0, {0, 0, 0}}, {2.f, {0, 270, 0}}});
    return c;
}

zk::GameObject* buildDemoDie(zk::Scene& s, zk::GameObject* root) {
    const zk::Vec3 rest = dieRestSpot();
    zk::GameObject* die = s.createObject("tutorialDice", root);
    die->setPosition(rest + zk::Vec3(0, kDieDrop, 0));
    // The model lies six up (the die's six is on its +x face): step 2 says
    // "When you click a six". Turned about its own x axis later, it spins
    // about the vertical and still lies flat, six up.
    zk::GameObject* model = piece(s, "tutorialDiceModel", die, die->position(), {1, 1, 1, 1});
    model->setLocalEulerAngles(kSixUp);
    // Risen out of the view it stays drawn: it must not shade the board from there.
    model->getComponent<zk::MeshRenderer>()->castShadows = false;
    auto* a = die->addComponent<zk::Animator>();
    a->addState("up").setClip(dieHeld(rest));
    a->addState("fall1").setClip(dieFall(rest));
    a->addState("rise").setClip(dieRise(rest));
    a->addState("reset").setClip(dieHeld(rest));
    for (const char* trigger : {"fall1", "rise", "reset"}) a->addAnyStateTransition(trigger).when(trigger);
    return die;
}

// --- the presentation pawns ---

std::shared_ptr<zk::AnimationClip> pawnHop(const std::string& body) {
    // Two happy hops and a turn in its own goal lane.
    auto c = std::make_shared<zk::AnimationClip>("tutorialPawnMove", zk::WrapMode::Once);
    c->position({{0, {0, 0, 0}}, {0.3f, {0, 0.8f, 0}}, {0.6f, {0, 0, 0}}, {0.85f, {0, 0.45f, 0}}, {1.1f, {0, 0, 0}}},
                zk::Interpolation::Smooth, body);
    c->eulerAngles({{0, {0, 0, 0}}, {1.1f, {0, 360, 0}}}, zk::Interpolation::Smooth, body);
    return c;
}

std::shared_ptr<zk::AnimationClip> pawnCrouch(const std::string& body) {
    // Ducks before the pawns sink into the board.
    auto c = std::make_shared<zk::AnimationClip>("tutorialPawnDown", zk::WrapMode::ClampForever);
    c->scale({{0, {1, 1, 1}}, {0.35f, {1.08f, 0.8f, 1.08f}}}, zk::Interpolation::Smooth, body);
    return c;
}

void addPresenterAnimator(zk::GameObject* pawn, const std::string& body) {
    // The clips move the body, so the tween that sinks the pawn is left alone.
    auto* a = pawn->addComponent<zk::Animator>();
    a->addState("idle");
    a->addState("move").setClip(pawnHop(body)).addTransition("idle").atExitTime();
    a->addState("down").setClip(pawnCrouch(body));
    for (const char* trigger : {"move", "down"}) a->addAnyStateTransition(trigger).when(trigger);
}

/// Four blue pawns standing in Blue's goal lane: where the game is won.
std::vector<zk::GameObject*> buildPresenters(zk::Scene& s, zk::GameObject* root) {
    std::vector<zk::GameObject*> pawns;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "tutorialPawn" + std::to_string(k);
        zk::GameObject* p = s.createObject(name, root);
        p->setPosition(onGround(layout::goalSpace(0, k), kPawnRestY));
        piece(s, name + "Body", p, p->position(), teamDisplayColor(0));
        pawns.push_back(p);
    }
    addPresenterAnimator(pawns[0], pawns[0]->child(0)->name());
    return pawns;
}

// --- the signs ---

/// An arrow lying over the track from one space to another (it points along its local +z).
zk::GameObject* arrow(zk::Scene& s, const std::string& name, zk::GameObject* root, int from, int to, float outward) {
    const zk::Vec3 a = space(from), b = space(to);
    zk::Vec3 mid = (a + b) * 0.5f;
    mid += glm::normalize(zk::Vec3(mid.x, 0, mid.z)) * outward;  // over the bend of the track, not its chord
    zk::GameObject* o = piece(s, name, root, onGround(mid, kArrowY), {1.f, 0.85f, 0.4f, 1});
    o->setEulerAngles({0, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0});
    return o;
}

void buildSigns(zk::Scene& s, tutorialTime& t, zk::GameObject* root) {
    // Six from 22 ends on Blue's own pawn on 28: refused. Three from 22 lands on Green's pawn on 25: allowed.
    t.m_tutArrowLong = arrow(s, "tutorialArrowLong", root, 22, 28, 0.55f);
    t.m_tutArrow = arrow(s, "tutorialArrow", root, 22, 25, 0.25f);
    t.m_tutDenied = piece(s, "tutorialDenied", root, onGround(space(28), kSignY), {0.91f, 0.1f, 0.1f, 1});
    t.m_tutAccepted = piece(s, "tutorialAccepted", root, onGround(space(25), kSignY), {0.3f, 0.81f, 0, 1});
    // Signs sent back up stay drawn, high over the board: they must not shade it from there.
    for (zk::GameObject* sign : {t.m_tutArrowLong, t.m_tutArrow, t.m_tutDenied, t.m_tutAccepted})
        sign->getComponent<zk::MeshRenderer>()->castShadows = false;
}

/// Child 0 sits over the presentation pawns by as much as the step looks below it.
zk::GameObject* buildCamTargets(zk::Scene& s, zk::GameObject* root) {
    zk::GameObject* targets = s.createObject("tutorialCamTargets", root);
    zk::Vec3 lane = (layout::goalSpace(0, 1) + layout::goalSpace(0, 4)) * 0.5f;
    s.createObject("tutorialCamTargetAim", targets)->setPosition(onGround(lane, kPawnRestY + 0.3f + 1.25f));
    return targets;
}

// --- the UI ---

constexpr float kTextInsetLeft = 32;
constexpr float kButtonLane = 160;  // the bottom-right corner holds the continue button
const zk::Vec2 kCornerButton{-84, 80};

void buildTextBar(zk::Scene& s, tutorialTime& t, zk::GameObject* content) {
    // Along the bottom, stretching with the screen, clear of the continue button.
    zk::GameObject* bar = s.createObject("tutorialTextBar", content);
    auto* rt = bar->addComponent<zk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {-(kTextInsetLeft + kButtonLane), 164};
    rt->anchoredPosition = {(kTextInsetLeft - kButtonLane) * 0.5f, 24};
    ui::image(bar, "bar", {0.13f, 0.16f, 0.22f, 0.86f})->raycastTarget = false;
    // 26: 12 CSS pixels or more where an upright phone shows the tutorial smaller.
    zk::Text* text = ui::label(s, "tutorialText", bar, "", 26);
    text->gameObject()->getComponent<zk::RectTransform>()->stretch(22, 10, 22, 10);
    t.m_tutText = text->gameObject();
}

void buildTutorialUi(zk::Scene& s, tutorialTime& t) {
    zk::GameObject* content = ui::filler(s, "tutorialContent", s.find("Canvas"));
    buildTextBar(s, t, content);
    zk::GameObject* hourglass = ui::element(s, "tutorialHourglass", content, {1, 0}, kCornerButton, {56, 56});
    t.m_UIhourglass = ui::image(hourglass, "hourglass");
    t.m_UIhourglass->raycastTarget = false;
    zk::Button* next = ui::button(s, "button_tutorialContinue", content, {1, 0}, kCornerButton, {96, 96},
                                  "button_continue", "", [tut = &t] { tut->buttonPress(); });
    t.m_UIaccept = next->gameObject()->getComponent<zk::Image>();
    zk::GameObject* hand = ui::element(s, "tutorialHand", content, {1, 0}, kCornerButton + zk::Vec2(0, 92), {64, 64});
    t.m_UIhand = ui::image(hand, "icon_hand");
    t.m_UIhand->raycastTarget = false;
    // The way out for a player who knows the game: the same first game as the tutorial's own end.
    zk::Button* skip = ui::button(s, "button_tutorialSkip", content, {1, 1}, {-130, -52}, {220, 62}, "button_plain",
                                  "Skip tutorial", [tut = &t] { tut->skipTutorial(); });
    skip->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 26;
    t.m_UItutorialContent = content;
    // Laid out for a screen at least 760 units across; narrower ones (a phone
    // held upright) show it all, smaller.
    auto* fit = content->addComponent<menuFit>();
    fit->m_designSize = {760, 540};
    fit->m_spans = {content};
    // Shown by the game controller when the tutorial runs.
    content->setActive(false);
}

}  // namespace

void buildTutorial(zk::Scene& s, gameEngine& g) {
    zk::GameObject* root = s.createObject("tutorial");
    auto* t = root->addComponent<tutorialTime>();
    t->m_bluePawns = g.m_pawnBlue;
    t->m_greenPawns = g.m_pawnGreen;
    t->m_redPawns = g.m_pawnRed;
    t->m_yellowPawns = g.m_pawnYellow;
    t->m_tutDice = buildDemoDie(s, root);
    t->m_tutPawns = buildPresenters(s, root);
    buildSigns(s, *t, root);
    t->m_camTargets = buildCamTargets(s, root);
    buildTutorialUi(s, *t);
}

}  // namespace zarnok
