/*
 * Places UI objects on the screen and lists what to draw. Placement starts at a root canvas and
 * goes down parent by parent, each step composing a child's transform onto its parent's;
 * uiPlacement() does so for one object, collect() for a whole tree. The resulting draw items carry
 * their own transform to pixels, so corners and hit tests need no further walk.
 */
#include "platform/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui_graphic.h"
#include "platform/ui_rect.h"

namespace zk {

float Canvas::scaleFactor() const { return screenSize().y / referenceHeight; }

// A 1920 x 1080 screen has factor 2, so the canvas is 960 x 540 units.
Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

// The walk starts at the parent, so the object's own canvas does not count against it.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

Affine2 UiPlacement::toScreen() const {
    return canvas ? Affine2::scaling(Vec2(canvas->scaleFactor())) * toCanvas : toCanvas;
}

// Keeps climbing after a hit, so the outermost canvas wins.
Canvas* rootCanvasOf(const GameObject* obj) {
    Canvas* root = nullptr;
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) root = c;
    return root;
}

namespace {
/// The object's own turn (about z) and scale (x, y), about its pivot.
Affine2 turnAndScale(const GameObject* o) {
    // Measures the turn by where the x axis lands in the x-y plane.
    Vec3 x = o->localRotation() * Vec3(1, 0, 0);
    float degrees = glm::degrees(std::atan2(x.y, x.x));
    Vec3 s = o->localScale();
    return Affine2::rotation(degrees) * Affine2::scaling({s.x, s.y});
}

UiPlacement canvasPlacement(Canvas* c) {
    Vec2 size = c->size();
    // The pivot is the centre: a 960 x 540 canvas spans -480..480 by -270..270, and the shift by
    // (480, 270) puts its bottom-left corner at the origin.
    return {{-size * 0.5f, size * 0.5f}, Affine2::translation(size * 0.5f), c};
}

bool isRootCanvasObject(const GameObject* o) {
    auto* c = o->getComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

UiPlacement uiChildPlacement(const UiPlacement& parent, const GameObject* child) {
    if (!parent) return {};
    const auto* rt = child->getComponent<RectTransform>();
    // Without a RectTransform the child takes over its parent's rectangle.
    if (!rt) return {parent.rect, parent.toCanvas * turnAndScale(child), parent.canvas};
    Vec2 size = rt->sizeIn(parent.rect);
    // Puts the pivot at the origin: size 100 x 40 with pivot (0.5, 0) gives x from -50 to 50 and y
    // from 0 to 40.
    Rect rect{-rt->pivot * size, (Vec2(1) - rt->pivot) * size};
    // Applies right to left: scale and turn about the pivot, move the pivot to its place in the
    // parent, then follow the parent's own transform.
    Affine2 toCanvas = parent.toCanvas * Affine2::translation(rt->pivotPositionIn(parent.rect)) * turnAndScale(child);
    return {rect, toCanvas, parent.canvas};
}

UiPlacement uiPlacement(const GameObject* obj) {
    if (!obj) return {};
    if (isRootCanvasObject(obj)) return canvasPlacement(obj->getComponent<Canvas>());
    // The top was reached without a canvas; the empty placement passes down through every child.
    if (!obj->parent()) return {};
    return uiChildPlacement(uiPlacement(obj->parent()), obj);
}

void UiDrawItem::corners(Vec2 out[4]) const {
    out[0] = toScreen.apply(rect.min);
    out[1] = toScreen.apply({rect.max.x, rect.min.y});
    out[2] = toScreen.apply(rect.max);
    out[3] = toScreen.apply({rect.min.x, rect.max.y});
}

bool UiDrawItem::contains(Vec2 pixel) const {
    auto local = toScreen.inverseApply(pixel);
    // No local point counts as a miss.
    return local && rect.contains(*local);
}

std::vector<Canvas*> drawnCanvases() {
    std::vector<Canvas*> out;
    Engine* e = Engine::current();
    if (!e) return out;
    for (Scene* s : e->scenes().all())
        for (const auto& o : s->objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            auto* c = o->getComponent<Canvas>();
            if (c && c->enabled() && c->isRootCanvas()) out.push_back(c);
        }
    // Must be stable, so canvases with equal sortOrder keep their scene order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

namespace {
// Adds an object's graphics before its children's, which gives back to front order. It does not
// test whether o itself is active; callers do that first.
void collect(const GameObject* o, const UiPlacement& at, std::vector<UiDrawItem>& out) {
    const Affine2 toScreen = at.toScreen();
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            out.push_back({g, at.rect, toScreen, g->displayedColor()});
    // Skipping an inactive child drops its whole subtree; activeSelf is enough, since the
    // ancestors have already passed.
    for (const GameObject* child : o->children())
        if (child->activeSelf() && !child->isDestroyed()) collect(child, uiChildPlacement(at, child), out);
}
}  // namespace

void uiDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    for (Canvas* c : drawnCanvases()) collect(c->gameObject(), canvasPlacement(c), out);
}

std::vector<UiDrawItem> uiDrawList() {
    std::vector<UiDrawItem> out;
    uiDrawList(out);
    return out;
}

}  // namespace zk
