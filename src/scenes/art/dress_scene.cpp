// Gives a built scene its meshes and textures by the names of its objects.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "scenes/art/art.h"
#include "scenes/art/board_art.h"
#include "scenes/art/die_art.h"
#include "scenes/art/marker_art.h"
#include "scenes/art/palette.h"
#include "scenes/art/pawn_art.h"
#include "scenes/art/sign_art.h"
#include "game/scene_names.h"

namespace zarnok::art {

namespace {

// Picks a mesh for a scene's renderers, largely by the names of their objects, and names a texture
// where the material has none. dressScene hands every MeshRenderer to dress, which swaps the
// placeholder die first, leaves other renderers that already have a mesh alone, then tries the
// known names in turn. A renderer whose name matches nothing stays as it was, so renaming an
// object in the scene's builder can leave it without a mesh. Pawn meshes are chosen by a team
// number, read from the name or, for the tutorial's pawns, from the colour.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

/// "node07", "goalB2", "pitY4": a prefix, an optional team letter, then digits only.
bool spaceName(const std::string& s, const char* prefix, bool letter) {
    if (!startsWith(s, prefix)) return false;
    size_t i = std::char_traits<char>::length(prefix);
    if (letter) {
        // With "goalB2" and the prefix "goal", i is 4 and s[4] is 'B', so the digit check starts
        // at the '2'.
        if (i >= s.size() || std::string("BGRY").find(s[i]) == std::string::npos) return false;
        ++i;
    }
    // Without this a bare "node" would pass, as the loop below would have nothing to reject.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The tag alone is enough; otherwise a name such as "pRed2" must start with "p", hold a team's
// word and end in a digit. back() is reached after the prefix test, so the name is not empty
// there.
bool isPawn(const zk::GameObject& o) {
    return o.tag() == names::kPawnTag || (startsWith(o.name(), "p") && teamInName(o.name()) >= 0 &&
                                    std::isdigit(static_cast<unsigned char>(o.name().back())));
}

// Fills an empty texture name and keeps one already set. The write goes into the material itself,
// so other renderers holding the same one see it too.
void texture(zk::MeshRenderer& r, const char* name) {
    if (auto m = r.sharedMaterial(); m && m->texture.empty()) m->texture = name;
}

/// "goalB2" -> "space_inlay_B": the inlay with the team's emblem; `at` is where the letter stands.
const char* teamInlay(const std::string& name, size_t at) {
    switch (name[at]) {
    case 'B': return "space_inlay_B";
    case 'G': return "space_inlay_G";
    case 'R': return "space_inlay_R";
    default: return "space_inlay_Y";
    }
}

/// Light added onto a light board hardly shows: marks are blended over it,
/// unlit, in their own colours.
void markOnTheBoard(zk::MeshRenderer& r) {
    if (auto m = r.sharedMaterial()) {
        m->additive = false;
        m->transparent = true;
        m->emission = true;
    }
}

/// The tutorial's big demonstration die.
constexpr float kTutorialDieEdge = 0.6f;

/// The team whose display colour is nearest the renderer's material.
int teamOfColour(const zk::MeshRenderer& r) {
    const auto m = r.sharedMaterial();
    if (!m) return 0;
    int best = 0;
    float bestDistance = 1e9f;
    for (int t = 0; t < 4; ++t) {
        const zk::Vec4& c = kTeamColours[static_cast<size_t>(t)];
        // Alpha is left out of the comparison. On a tie the strict < below keeps the lower team
        // number.
        const float d = glm::length(zk::Vec3(c) - zk::Vec3(m->color.r, m->color.g, m->color.b));
        if (d < bestDistance) bestDistance = d, best = t;
    }
    return best;
}

/// The placeholder cube the dome's builder gives the die.
bool isPlainDie(const zk::MeshRenderer& r) { return r.mesh && r.mesh->name == "die"; }

float edgeOf(const zk::Mesh& m) {
    float lo = 0, hi = 0;
    for (const zk::Vec3& v : m.vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
    return hi - lo;
}

void dress(zk::GameObject& o, zk::MeshRenderer& r) {
    const std::string& name = o.name();
    if (isPlainDie(r)) {
        r.mesh = dieMesh(edgeOf(*r.mesh));
        texture(r, "die_faces");
        return;
    }
    if (r.mesh) return;
    if (name == names::kBoardBase) {
        r.mesh = boardMesh();
        texture(r, "board_top");
    } else if (spaceName(name, "node", false)) {
        r.mesh = trackSpaceMesh();
        texture(r, "space_inlay");
    } else if (spaceName(name, "goal", true)) {
        r.mesh = goalTileMesh();
        texture(r, teamInlay(name, 4));
    } else if (spaceName(name, "pit", true)) {
        r.mesh = pitMesh();
        texture(r, teamInlay(name, 3));
    } else if (isPawn(o)) {
        r.mesh = pawnMesh(teamInName(name));
    } else if (name == "marker") {
        r.mesh = markerMesh();
        texture(r, "marker_glow");
        markOnTheBoard(r);
        r.castShadows = false;
    } else if (startsWith(name, "tutorialPawn") && name.size() > 4 && name.compare(name.size() - 4, 4, "Body") == 0) {
        r.mesh = pawnMesh(teamOfColour(r));
    } else if (name == "tutorialDiceModel") {
        r.mesh = dieMesh(kTutorialDieEdge);
        texture(r, "die_faces");
    } else if (name == "tutorialArrowLong" || name == "tutorialArrow") {
        // Spanning six spaces of the track, or three.
        r.mesh = arrowMesh(name == "tutorialArrowLong" ? 5.2f : 2.6f);
    } else if (name == "tutorialDenied") {
        r.mesh = crossSignMesh();
    } else if (name == "tutorialAccepted") {
        r.mesh = tickSignMesh();
    } else if (name == "readyRing") {
        r.mesh = readyRingMesh();
        texture(r, "ready_ring");
        r.castShadows = false;
    }
}

}  // namespace

// Returns 0 to 3 in the order of the array, or -1 if no team's word occurs. The search is
// case-sensitive and takes a word anywhere in the name: "pRed2" gives 2.
int teamInName(const std::string& name) {
    const char* names[4] = {"Blue", "Green", "Red", "Yellow"};
    for (int t = 0; t < 4; ++t)
        if (name.find(names[t]) != std::string::npos) return t;
    return -1;
}

void dressScene(zk::Scene& scene) {
    for (const auto& obj : scene.objects())
        for (zk::MeshRenderer* r : obj->getComponents<zk::MeshRenderer>()) dress(*obj, *r);
}

}  // namespace zarnok::art
