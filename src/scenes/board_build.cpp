// The board: base, spaces, pawns and the target markers.
#include "platform/animation.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/glow.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "rules/board.h"
#include "game/board/currentColorHandler.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "scenes/board_layout.h"
#include "scenes/zarnok_parts.h"
#include "game/scene_names.h"

namespace zarnok {

namespace {

// Track and goal spaces pass clickable as true and get the tag and a collider; pits pass false and
// get neither. The nodeCheck goes on every space, because addPawn writes the pawn into the one on
// its pit. The caller owns the choice of look, and spaces given the same material share it.
zk::GameObject* addSpace(zk::Scene& s, zk::GameObject* parent, const std::string& name, const zk::Vec3& at,
                         bool clickable, std::shared_ptr<zk::Material> look) {
    zk::GameObject* o = s.createObject(name, parent);
    o->setPosition(at);
    o->addComponent<nodeCheck>();
    o->addComponent<zk::MeshRenderer>()->setSharedMaterial(std::move(look));
    if (clickable) {
        o->setTag(names::kSpaceTag);
        // A tall column: the lifted pawn one space nearer the camera must not
        // hide its whole target from the finger.
        auto* c = o->addComponent<zk::CapsuleCollider>();
        c->setRadius(0.45f);
        c->setHeight(2.4f);
        c->setCenter({0, 0.75f, 0});
        c->setEnabled(false);  // the targeting switches on what may be clicked
    }
    return o;
}

std::shared_ptr<const zk::AnimationClip> selectedClip() {
    // A slow turn while selected; it starts and ends on the resting pose.
    auto c = std::make_shared<zk::AnimationClip>("pawnSelected", zk::WrapMode::Loop);
    // Linear keys keep the turn even, 360 degrees in 4 seconds or 90 a second, so the loop's seam
    // doesn't show as a change of speed.
    c->eulerAngles({{0, {0, 0, 0}}, {4, {0, 360, 0}}}, zk::Interpolation::Linear);
    return c;
}

std::shared_ptr<const zk::AnimationClip> eatenClip() {
    // A startled wobble as the pawn is knocked home.
    auto c = std::make_shared<zk::AnimationClip>("pawnEaten", zk::WrapMode::Once);
    // The second angle makes one full turn in 0.8 seconds while the third tips 18 degrees one way,
    // then 14 the other. 360 is the same pose as 0, so the clip, played once, ends upright.
    c->eulerAngles({{0, {0, 0, 0}}, {0.15f, {0, 90, 18}}, {0.4f, {0, 200, -14}}, {0.8f, {0, 360, 0}}});
    return c;
}

// The index counts from 0 but the name from 1, so index 0 gives a name ending in 1. The pit must
// already carry a nodeCheck, which addSpace gives it.
zk::GameObject* addPawn(zk::Scene& s, zk::GameObject* parent, int team, int index, zk::GameObject* pit) {
    const std::string colour(rules::teamName(team));
    zk::GameObject* p = s.createObject("p" + colour + std::to_string(index + 1), parent);
    p->setTag(names::kPawnTag);
    zk::Vec3 at = pit->position();
    // Only x and z come from the pit; the height is the pawn's own resting height.
    p->setPosition({at.x, kPawnRestY, at.z});

    zk::Color c = teamDisplayColor(team);
    auto rest = zk::makeMaterial(colour + "Pawn", c);
    // Six tenths of the team colour plus four tenths white: a channel of 0 becomes 0.4, 0.5
    // becomes 0.7 and 1 stays 1, so none can pass 1.
    auto selected = zk::makeMaterial(colour + "PawnSelected", {c.r * 0.6f + 0.4f, c.g * 0.6f + 0.4f, c.b * 0.6f + 0.4f, 1});
    selected->emission = true;
    p->addComponent<zk::MeshRenderer>()->setSharedMaterial(rest);
    auto* glow = p->addComponent<zk::Glow>();
    glow->color = {c.r, c.g, c.b, 0.85f};

    auto* anim = p->addComponent<zk::Animation>();
    anim->addClip(selectedClip());
    anim->addClip(eatenClip());

    auto* col = p->addComponent<zk::CapsuleCollider>();
    col->setRadius(0.3f);
    col->setHeight(0.95f);
    col->setCenter({0, 0.27f, 0});
    // Off from the start, like the colliders of the spaces.
    col->setEnabled(false);

    auto* h = p->addComponent<pawnHandler>();
    // Pawn and pit are linked both ways, here and through m_visitingPawn below. Code that moves a
    // pawn has to keep the two in step.
    h->m_currentNode = pit;
    // Two looks of this pawn's own team: resting at index 0, selected at index 1.
    h->m_pawnMaterialsBGRY = {rest, selected};
    pit->getComponent<nodeCheck>()->m_visitingPawn = p;
    return p;
}

// Gives the address of the engine's own field, so the caller fills it in place. The order blue,
// green, red, yellow is the team numbering, and team must be 0 to 3, as nothing checks it.
PawnArray* pawnField(gameEngine& g, int team) {
    PawnArray* fields[4] = {&g.m_pawnBlue, &g.m_pawnGreen, &g.m_pawnRed, &g.m_pawnYellow};
    return fields[team];
}

PawnArray* goalField(gameEngine& g, int team) {
    PawnArray* fields[4] = {&g.m_goalNodeBlue, &g.m_goalNodeGreen, &g.m_goalNodeRed, &g.m_goalNodeYellow};
    return fields[team];
}

// One pointer deeper than the two above, since the field is itself a single object pointer that
// the caller assigns.
zk::GameObject** startField(gameEngine& g, int team) {
    zk::GameObject** fields[4] = {&g.m_startNodeBlue, &g.m_startNodeGreen, &g.m_startNodeRed, &g.m_startNodeYellow};
    return fields[team];
}

}  // namespace

// The track is laid first because the team loop finds each start space by name among the spaces
// already made. Every team then gets its goal lane, and its pits with a pawn on each.
void buildBoard(zk::Scene& s, gameEngine& g, zk::GameObject* boardRoot) {
    zk::GameObject* base = s.createObject(names::kBoardBase, boardRoot);
    base->setPosition({0, layout::kSpaceY, 0});
    // The same numbers as art::kBoardTint, which the board's texture is painted relative to;
    // change both together.
    base->addComponent<zk::MeshRenderer>()->setSharedMaterial(zk::makeMaterial("board", {0.96f, 0.9f, 0.78f, 1}));

    auto trackLook = zk::makeMaterial("space", {0.98f, 0.96f, 0.92f, 1});
    for (int n = 1; n <= rules::kTrackSpaces; ++n)
        addSpace(s, boardRoot, rules::trackName(n), layout::trackSpace(n), true, trackLook);

    for (int t = 0; t < rules::kTeams; ++t) {
        zk::Color c = teamDisplayColor(t);
        auto teamLook = zk::makeMaterial(std::string(rules::teamName(t)) + "Space", c);
        // The goal lane and the pit carry the team's emblem in their inlay: a look of their own.
        auto homeLook = zk::makeMaterial(std::string(rules::teamName(t)) + "Home", c);
        const char L = rules::teamLetter(t);
        zk::GameObject* start = s.findAny(rules::trackName(rules::kStartTracks[static_cast<size_t>(t)]));
        // Swaps the material on this one renderer; the other track spaces go on sharing trackLook.
        start->getComponent<zk::MeshRenderer>()->setSharedMaterial(teamLook);
        *startField(g, t) = start;
        // Spaces are numbered from 1 and array slots from 0, so goal space 1 lands in slot 0. The
        // pawns below follow the same rule.
        for (int k = 1; k <= rules::kGoalSpaces; ++k)
            (*goalField(g, t))[static_cast<size_t>(k - 1)] =
                addSpace(s, boardRoot, std::string("goal") + L + std::to_string(k), layout::goalSpace(t, k), true, homeLook);
        for (int p = 1; p <= rules::kPawnsPerTeam; ++p) {
            // The pit comes before its pawn, which takes its place from it and registers itself
            // there.
            zk::GameObject* pit =
                addSpace(s, boardRoot, std::string("pit") + L + std::to_string(p), layout::pitSpace(t, p), false, homeLook);
            (*pawnField(g, t))[static_cast<size_t>(p - 1)] = addPawn(s, boardRoot, t, p - 1, pit);
        }
    }
}

// Returns the four outer objects, each with a child that carries the renderer. Only the child is
// switched off, so showing or hiding a mark means toggling the child, not the object returned.
std::array<zk::GameObject*, 4> buildMarkers(zk::Scene& s, zk::GameObject* boardRoot) {
    std::array<zk::GameObject*, 4> markers{};
    auto look = zk::makeMaterial("marker", {1, 1, 1, 0.85f});
    look->additive = true;
    for (int i = 0; i < 4; ++i) {
        zk::GameObject* m = s.createObject("targetMarker" + std::to_string(i + 1), boardRoot);
        m->setPosition({0, -1.8f, 0});
        zk::GameObject* shown = s.createObject("marker", m);
        shown->addComponent<zk::MeshRenderer>()->setSharedMaterial(look);
        shown->setActive(false);
        markers[static_cast<size_t>(i)] = m;
    }
    return markers;
}

}  // namespace zarnok
