#include "scenes/dome_fragment.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/soundPlayerZuppdrum.h"
#include "audio/sound_clips.h"
#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/text_mesh.h"
#include "scenes/scene_names.h"

namespace zarnok {

namespace {

using zk::Vec3;

constexpr float kPi = 3.14159265358979f;

// The press targets lie just outside the glass, so a ray from the camera
// meets them before the glass the die bounces off.
constexpr float kTargetGap = 0.08f;
// The inner target covers the dome from its top down to this angle from the
// vertical: a ray aimed at the dome's centre enters it from any camera
// higher than 90 - 62 = 28 degrees above the board.
constexpr float kInsideDegrees = 62;
constexpr float kOutsideFlare = 0.05f;  // the outer ring reaches a little past the glass
constexpr float kSkirt = 0.1f;          // the glass reaches below the floor: no seam at its rim
constexpr float kTextAbove = 1.3f;      // result text over the dome's top
constexpr float kTextScale = 1.5f;

/// Triangle soup for colliders and renderers.
struct Shape {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    uint32_t add(const Vec3& p, const Vec3& n) {
        vertices.push_back(p);
        normals.push_back(n);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    /// Two triangles a-b-c and a-c-d; cross(b - a, c - a) is the side they face.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
};

/// A band of a sphere about the y axis between two angles from the vertical (degrees).
void sphereBand(Shape& s, float radius, float fromDeg, float toDeg, int segments, int rings) {
    uint32_t first = static_cast<uint32_t>(s.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float polar = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(r) / static_cast<float>(rings));
        for (int k = 0; k <= segments; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
            Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            s.add(n * radius, n);
        }
    }
    auto at = [&](int r, int k) { return first + static_cast<uint32_t>(r * (segments + 1) + k); };
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < segments; ++k) {
            if (r == 0 && fromDeg == 0) {
                // At the pole the first ring is one point: one triangle, no sliver.
                s.indices.insert(s.indices.end(), {at(0, k), at(1, k + 1), at(1, k)});
            } else {
                s.quad(at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k));
            }
        }
    }
}

/// A ring in a horizontal plane at height y, from radius r0 out to r1 (or a
/// wall from y0 to y1 at one radius when r0 == r1).
void ring(Shape& s, float r0, float y0, float r1, float y1, int segments) {
    uint32_t first = static_cast<uint32_t>(s.vertices.size());
    for (int k = 0; k <= segments; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        Vec3 dir(std::cos(a), 0, std::sin(a));
        Vec3 n = r0 == r1 ? dir : Vec3(0, 1, 0);
        s.add(dir * r0 + Vec3(0, y0, 0), n);
        s.add(dir * r1 + Vec3(0, y1, 0), n);
    }
    for (int k = 0; k < segments; ++k) {
        uint32_t a = first + static_cast<uint32_t>(2 * k);
        s.quad(a, a + 2, a + 3, a + 1);
    }
}

/// A box of one edge length, centred on the origin, with flat faces.
std::shared_ptr<zk::Mesh> cubeMesh(float edge, const std::string& name) {
    auto m = std::make_shared<zk::Mesh>();
    m->name = name;
    float h = edge / 2;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            Vec3 n = axes[axis] * sign;
            Vec3 u = axes[(axis + 1) % 3] * h, v = axes[(axis + 2) % 3] * h;
            if (sign < 0) std::swap(u, v);
            uint32_t first = static_cast<uint32_t>(m->vertices.size());
            for (zk::Vec2 c : {zk::Vec2{-1, -1}, zk::Vec2{1, -1}, zk::Vec2{1, 1}, zk::Vec2{-1, 1}}) {
                m->vertices.push_back(n * h + u * c.x + v * c.y);
                m->normals.push_back(n);
                m->uvs.push_back({(c.x + 1) / 2, (c.y + 1) / 2});
            }
            // cross(u, v) points along n: a, b, c counter-clockwise about n, as the mesh wants outward.
            m->indices.insert(m->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return m;
}

std::shared_ptr<zk::Mesh> toMesh(const Shape& s, const std::string& name) {
    auto m = std::make_shared<zk::Mesh>();
    m->name = name;
    m->vertices = s.vertices;
    m->normals = s.normals;
    m->indices = s.indices;
    return m;
}

void addMeshCollider(zk::GameObject* o, const Shape& s) {
    o->addComponent<zk::MeshCollider>()->setMesh(s.vertices, s.indices);
}

zk::GameObject* domePart(zk::Scene& scene, const std::string& name, zk::GameObject* parent, const Vec3& pivot) {
    zk::GameObject* o = scene.createObject(name, parent);
    o->setTag(names::kDomeTag);
    o->setPosition(pivot);
    return o;
}

zk::GameObject* makeShell(zk::Scene& scene, zk::GameObject* parent, const Vec3& pivot, float radius,
                          const DomeTuning& t) {
    zk::GameObject* o = domePart(scene, names::kDomeTag, parent, pivot);
    Shape glass;
    sphereBand(glass, radius, 0, 90, 48, 16);
    ring(glass, radius, 0, radius, -kSkirt, 48);
    auto* c = o->addComponent<zk::MeshCollider>();
    c->setMesh(glass.vertices, glass.indices);
    c->material() = {t.wallBounciness, t.wallFriction};
    auto* r = o->addComponent<zk::MeshRenderer>();
    r->mesh = toMesh(glass, "dome_glass");
    auto m = zk::makeMaterial("dome_glass", {0.85f, 0.93f, 1.f, 0.22f});
    m->transparent = true;
    r->setSharedMaterial(m);
    r->castShadows = false;
    return o;
}

void makePressTargets(zk::Scene& scene, zk::GameObject* parent, const Vec3& pivot, float radius,
                      DomeFragment& out) {
    float r = radius + kTargetGap;
    out.inside = domePart(scene, "kupu_inside", parent, pivot);
    Shape cap;
    sphereBand(cap, r, 0, kInsideDegrees, 32, 8);
    addMeshCollider(out.inside, cap);

    out.outside = domePart(scene, "kupu_outside", parent, pivot);
    Shape band;
    sphereBand(band, r, kInsideDegrees, 90, 32, 4);
    ring(band, r, 0, r + kOutsideFlare, 0, 32);
    addMeshCollider(out.outside, band);
}

zk::GameObject* makeFloor(zk::Scene& scene, zk::GameObject* parent, const Vec3& centre, float radius,
                          const DomeTuning& t) {
    const float thickness = 0.2f;
    zk::GameObject* o = scene.createObject("diceFloor", parent);
    o->setPosition(centre - Vec3(0, thickness / 2, 0));
    auto* c = o->addComponent<zk::BoxCollider>();
    c->setSize({2 * radius + 0.2f, thickness, 2 * radius + 0.2f});  // just past the glass's rim
    c->material() = {t.wallBounciness, t.wallFriction};
    return o;
}

zk::GameObject* makeDie(zk::Scene& scene, const Vec3& centre, const DomeTuning& t, DomeFragment& out) {
    const float edge = t.dieEdge;
    zk::GameObject* die = scene.createObject(names::kDie);
    out.restHeight = centre.y + edge / 2;
    out.dieEdge = edge;
    die->setPosition({centre.x, out.restHeight, centre.z});

    auto* box = die->addComponent<zk::BoxCollider>();
    box->setSize(Vec3(edge));
    box->material() = {0.5f, t.dieFriction};
    auto* body = die->addComponent<zk::RigidBody>();
    body->setMass(t.dieMass);
    body->setContinuousCollision(t.ccdThresholdEdges * edge, t.ccdRadiusEdges * edge);
    body->setSleepThresholds(t.sleepLinear, t.sleepAngular);

    auto* look = die->addComponent<zk::MeshRenderer>();
    look->mesh = cubeMesh(edge, "die");
    look->setSharedMaterial(zk::makeMaterial("die", {0.97f, 0.97f, 0.95f, 1}));

    out.dice = die->addComponent<zuppDice>();
    // Face order: the marker of face i + 1 at element i. Opposite faces add up
    // to seven; the six lies on +x, so a quarter turn about z brings it up.
    const Vec3 faces[6] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        zk::GameObject* marker = scene.createObject(std::to_string(i + 1), die);
        marker->setLocalPosition(faces[i] * (edge * 0.48f));
        out.dice->m_dicesides.push_back(marker);
    }
    return die;
}

zk::GameObject* makeResultText(zk::Scene& scene, zk::GameObject* parent, const Vec3& centre, float radius) {
    zk::GameObject* o = scene.createObject("diceNumber", parent);
    o->setPosition(centre + Vec3(0, radius + kTextAbove, 0));
    o->setEulerAngles({40, 0, 0});  // faces a camera behind the board looking down on it
    // It tells the roll while the die, small on a phone, rests: large enough
    // to read at arm's length on an upright phone.
    o->setLocalScale({kTextScale, kTextScale, kTextScale});
    auto* text = o->addComponent<zk::TextMesh>();
    text->fontSize = 96;
    text->setEnabled(false);
    // The second text sits just behind the first: its dark outline.
    zk::GameObject* shadow = scene.createObject("diceNumberShadow", o);
    shadow->setLocalPosition({0.03f, -0.03f, 0.02f});
    auto* back = shadow->addComponent<zk::TextMesh>();
    back->fontSize = 96;
    back->color = {0.1f, 0.1f, 0.12f, 1};
    back->setEnabled(false);
    return o;
}

zk::GameObject* makeSoundBank(zk::Scene& scene, zk::GameObject* parent) {
    zk::GameObject* bank = scene.createObject("zuppdrumSounds", parent);
    for (int id = 0; id < kDomeSoundCount; ++id) {
        std::string name = "zuppdrum_" + std::string(id < 10 ? "0" : "") + std::to_string(id);
        scene.createObject(name, bank)->addComponent<zk::AudioSource>();
    }
    attachClipsByName(bank);
    bank->addComponent<soundPlayerZuppdrum>();
    return bank;
}

}  // namespace

DomeFragment addDomeFragment(zk::Scene& scene, const zk::Vec3& centre, const DomeTuning& tuning) {
    DomeFragment out;
    const float radius = tuning.domeRadiusEdges * tuning.dieEdge;
    zk::physics().setDeactivationTime(tuning.deactivationTime);

    out.root = scene.createObject("dome");
    out.root->setPosition(centre);
    out.shell = makeShell(scene, out.root, centre, radius, tuning);
    makePressTargets(scene, out.root, centre, radius, out);
    out.floor = makeFloor(scene, out.root, centre, radius, tuning);
    out.die = makeDie(scene, centre, tuning, out);
    out.resultText = makeResultText(scene, out.root, centre, radius);
    out.soundBank = makeSoundBank(scene, out.root);

    out.dome = out.root->addComponent<forcer>();
    out.dome->m_bottomCollider = out.floor;
    out.dome->m_dice = out.die;
    out.dome->m_diceNumberTextureTarget = out.resultText;
    return out;
}

}  // namespace zarnok
