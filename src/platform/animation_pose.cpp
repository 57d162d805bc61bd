/*
 * Gathers weighted track values from several clips and writes them to the objects in one go. add()
 * sums each track into the entry for its target and property, and apply() turns each entry into a
 * final value, filling weight short of 1 from the object's present state. Nothing is written
 * before apply(), so the clips of one pose do not see each other's results.
 */
#include "platform/animation_pose.h"

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui_graphic.h"

namespace zk {

namespace {
Vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

Vec4 currentValue(GameObject* o, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition: return Vec4(o->localPosition(), 0);
        case AnimatedProperty::LocalScale: return Vec4(o->localScale(), 0);
        case AnimatedProperty::Color: return toVec(animatedColor(o));
        case AnimatedProperty::LocalEulerAngles: break;
    }
    // Rotations do not get here: apply() blends them as quaternions and moves on before it asks
    // for a present value.
    return Vec4(0);
}
}  // namespace

Color animatedColor(GameObject* obj) {
    if (auto* g = obj->getComponent<Graphic>()) return g->color;
    if (auto* t = obj->getComponent<TextMesh>()) return t->color;
    if (auto* r = obj->getComponent<MeshRenderer>())
        if (auto m = r->sharedMaterial()) return m->color;
    return {};
}

// Looks for components in the same order as animatedColor(), so a blend reads and writes the same
// one; an object with none of them is left alone.
void setAnimatedColor(GameObject* obj, const Color& c) {
    if (auto* g = obj->getComponent<Graphic>()) {
        g->color = c;
    } else if (auto* t = obj->getComponent<TextMesh>()) {
        t->color = c;
    } else if (auto* r = obj->getComponent<MeshRenderer>()) {
        if (Material* m = r->material()) m->color = c;
    }
}

PoseBlender::Entry& PoseBlender::entry(GameObject* target, AnimatedProperty p) {
    // Sharing one entry lets clips that drive the same property add up instead of the last one
    // winning.
    for (auto& e : entries_)
        if (e.target == target && e.property == p) return e;
    entries_.push_back(Entry{target, p});
    return entries_.back();
}

void PoseBlender::add(const AnimationClip& clip, float t, float weight) {
    if (weight <= 0) return;
    for (const auto& track : clip.tracks) {
        GameObject* target = track.path.empty() ? root_ : root_->findChild(track.path);
        // An empty track samples as zero, so adding it would drag the property towards 0.
        if (!target || track.keys.empty()) continue;
        Entry& e = entry(target, track.property);
        Vec4 v = track.sample(t);
        if (track.property == AnimatedProperty::LocalEulerAngles) {
            Quat q = fromEuler(Vec3(v));
            // q and -q are the same turn, but summing opposite signs would cancel them out; the
            // flip keeps the sum on one side.
            if (e.weight > 0 && glm::dot(e.rot, q) < 0) q = -q;
            e.rot = e.rot + q * weight;
        } else {
            e.sum += v * weight;
        }
        e.weight += weight;
    }
}

void PoseBlender::apply() {
    for (auto& e : entries_) {
        GameObject* o = e.target;
        if (e.property == AnimatedProperty::LocalEulerAngles) {
            Quat q = glm::normalize(e.rot);
            // A weight of 0.25 turns the object a quarter of the way from its present rotation to
            // the blended one.
            if (e.weight < 1) q = slerp(o->localRotation(), q, e.weight);
            o->setLocalRotation(q);
            continue;
        }
        // For a clip value of 10 at weight 0.3 and a present value of 2, the result is 3 + 1.4 =
        // 4.4. From a total of 1 up the present value has no part, and dividing keeps a total of
        // 1.5 from overshooting.
        Vec4 v = e.weight >= 1 ? e.sum / e.weight : e.sum + currentValue(o, e.property) * (1 - e.weight);
        switch (e.property) {
            case AnimatedProperty::LocalPosition: o->setLocalPosition(Vec3(v)); break;
            case AnimatedProperty::LocalScale: o->setLocalScale(Vec3(v)); break;
            case AnimatedProperty::Color: setAnimatedColor(o, toColor(v)); break;
            case AnimatedProperty::LocalEulerAngles: break;
        }
    }
    entries_.clear();
}

}  // namespace zk
