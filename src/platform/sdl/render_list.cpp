/*
 * Collects what a frame draws by walking the scenes' active objects and sorting their enabled
 * components into meshes, glows, texts and the key light. Meshes are resolved through the GPU
 * cache on the way and get world bounds, from which the shadow box is made once the walk is over.
 * The list holds plain pointers to components, materials and GPU meshes and owns none of them, so
 * it must be gathered again after any of these go away.
 */
#include "platform/sdl/render_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/glow.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/sdl/gl_mesh_cache.h"
#include "platform/text_mesh.h"

namespace zk {

// Needs a material; addMesh lets no item without one into the list.
bool MeshItem::sorted() const { return material->transparent || material->additive; }

void RenderList::clear() {
    meshes.clear();
    glows.clear();
    texts.clear();
    light = KeyLight{};
    camera = nullptr;
    shadowMin = Vec3(1);
    shadowMax = Vec3(-1);
}

namespace {

// The first three columns are the images of the unit axes, so their lengths are the scales along
// them: scaling by 1, 2 and 3 gives 3. Taking the largest keeps a scaled sphere round the whole
// mesh.
float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void addMesh(const MeshRenderer* r, GameObject* o, GlMeshCache& cache, RenderList& out) {
    const Material* mat = r->sharedMaterial().get();
    if (!mat || !r->mesh) return;
    const GpuMesh* gpu = cache.get(r->mesh);
    if (!gpu) return;
    MeshItem item;
    item.renderer = r;
    item.material = mat;
    item.gpu = gpu;
    item.model = o->localToWorld();
    const Vec3 mid = (gpu->boundsMin + gpu->boundsMax) * 0.5f;
    item.centre = Vec3(item.model * Vec4(mid, 1));
    item.radius = glm::length(gpu->boundsMax - mid) * maxScale(item.model);
    item.boundsMin = Vec3(1e9f);
    item.boundsMax = Vec3(-1e9f);
    // The bits of k pick the minimum or maximum on each axis. All eight corners are transformed
    // because after a rotation any of them can be the outermost.
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner(k & 1 ? gpu->boundsMax.x : gpu->boundsMin.x, k & 2 ? gpu->boundsMax.y : gpu->boundsMin.y,
                          k & 4 ? gpu->boundsMax.z : gpu->boundsMin.z);
        const Vec3 w(item.model * Vec4(corner, 1));
        item.boundsMin = glm::min(item.boundsMin, w);
        item.boundsMax = glm::max(item.boundsMax, w);
    }
    out.meshes.push_back(item);
}

void addGlow(const Glow* g, GameObject* o, GlMeshCache& cache, RenderList& out) {
    // The ring lies at the bottom of the object's mesh (a pawn's base), or at its origin.
    float base = 0;
    if (auto* r = o->getComponent<MeshRenderer>())
        if (const GpuMesh* gpu = cache.get(r->mesh)) base = gpu->boundsMin.y;
    const Mat4 m = o->localToWorld();
    GlowItem item;
    item.glow = g;
    // The base goes through the object's matrix, but the height is added afterwards, straight up
    // in world units, so the object's tilt and scale do not affect it.
    item.centre = Vec3(m * Vec4(0, base, 0, 1)) + Vec3(0, g->height, 0);
    item.radius = g->radius * glm::length(Vec3(m[0]));
    out.glows.push_back(item);
}

void addText(const TextMesh* t, GameObject* o, RenderList& out) {
    if (t->text.empty()) return;
    TextItem item;
    item.text = t;
    item.model = glm::scale(o->localToWorld(), Vec3(t->characterSize));
    out.texts.push_back(item);
}

// found is needed because the default light already has shadows on and would otherwise turn the
// first real light away. With lights A (no shadows), B and C (both with shadows), B replaces A and
// C is ignored.
void takeLight(const Light* l, GameObject* o, bool& found, RenderList& out) {
    if (l->type != LightType::Directional) return;
    // The first directional light is the key; one that casts shadows wins over one that does not.
    if (found && (out.light.shadows || !l->shadows)) return;
    found = true;
    out.light.toLight = -glm::normalize(o->forward());
    out.light.color = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    out.light.shadows = l->shadows;
}

Camera* cameraSeen() {
    Camera* best = nullptr;
    for (Camera* c : Camera::allEnabled()) {
        if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
        if (!best || c->depth() >= best->depth()) best = c;  // equal depth: the later one draws on top
    }
    return best;
}

void fitShadowBox(RenderList& out) {
    for (const MeshItem& m : out.meshes) {
        if (m.sorted()) continue;
        // Min above max marks the box as still empty. The first opaque item replaces it; merging
        // instead would stretch an item spanning 10 to 12 into 1 to 12.
        if (out.shadowMin.x > out.shadowMax.x) {
            out.shadowMin = m.boundsMin;
            out.shadowMax = m.boundsMax;
        }
        out.shadowMin = glm::min(out.shadowMin, m.boundsMin);
        out.shadowMax = glm::max(out.shadowMax, m.boundsMax);
    }
}

}  // namespace

void gatherRenderList(Engine& engine, GlMeshCache& cache, RenderList& out) {
    out.clear();
    bool lightFound = false;
    for (Scene* s : engine.scenes().all()) {
        for (const auto& obj : s->objects()) {
            GameObject* o = obj.get();
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                if (!c->enabled()) continue;
                Component* comp = c.get();
                if (auto* r = dynamic_cast<MeshRenderer*>(comp))
                    addMesh(r, o, cache, out);
                else if (auto* g = dynamic_cast<Glow*>(comp))
                    addGlow(g, o, cache, out);
                else if (auto* t = dynamic_cast<TextMesh*>(comp))
                    addText(t, o, out);
                else if (auto* l = dynamic_cast<Light*>(comp))
                    takeLight(l, o, lightFound, out);
            }
        }
    }
    // The default direction is slightly longer than 1 (about 1.0025), so it is made unit here;
    // takeLight has already done so for a light that was found.
    if (!lightFound) out.light.toLight = glm::normalize(out.light.toLight);
    out.camera = cameraSeen();
    // Comes last, since it reads the bounds of all the meshes gathered above.
    fitShadowBox(out);
}

}  // namespace zk
