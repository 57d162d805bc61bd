/*
 * Sorts the camera's aspect ratio into a table of named screen shapes and moves the settings
 * button and player icon to the places listed for that shape. moveAspect() does this once per call
 * and logs the result; ratioName() gives the name alone.
 */
#include "camera/aspectRatioHandler.h"

#include <charconv>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace zarnok {

namespace {
struct Row {
    double bound;
    const char* name;
    bool moves;
    zk::Vec2 settings;
    zk::Vec2 icon;
};
// Bounds must stay in descending order, because rowOf() takes the first one reached. A ratio of
// 1.78 stops at 1.7 (16:9), 1.33 passes down to 1.3 (4:3), and a square 1.0 lands in the 0.7 row
// (3:4). Rows with moves false leave the controls where they are.
const Row kRows[] = {
    {1.7, "16:9", true, {-425, 226}, {425, 225}},   {1.63, "5:3", true, {-400, 227}, {400, 225}},
    {1.6, "16:10", true, {-375, 228}, {375, 225}},  {1.5, "3:2", true, {-350, 229}, {350, 225}},
    {1.3, "4:3", true, {-325, 230}, {325, 230}},    {1.2, "5:4", false, {}, {}},
    {0.7, "3:4", false, {}, {}},                    {0.65, "2:3", false, {}, {}},
    {0.62, "10:16", false, {}, {}},                 {0.59, "3:5", false, {}, {}},
    {0.55, "9:16", false, {}, {}},
};

/// The first row whose bound the ratio reaches; none below the last.
const Row* rowOf(float aspect) {
    for (const Row& r : kRows) {
        // 1.5 is compared in single precision, the others after widening (1.5 is exact either way).
        bool reaches = r.bound == 1.5 ? aspect >= 1.5f : static_cast<double>(aspect) >= r.bound;
        if (reaches) return &r;
    }
    return nullptr;
}

void place(zk::GameObject* o, zk::Vec2 at) {
    if (!o) return;
    if (auto* rt = o->getComponent<zk::RectTransform>()) rt->setLocalPosition(at);
}

// Gives the fewest digits that read back as the same float, so 1.5 prints as "1.5". to_chars
// writes no terminating zero, hence the end taken from res.ptr.
std::string shortest(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

const char* aspectRatioHandler::ratioName(float aspect) {
    const Row* r = rowOf(aspect);
    return r ? r->name : "smaller portrait than ever";
}

void aspectRatioHandler::moveAspect() {
    zk::Camera* cam = zk::Camera::main();
    // Without a main camera the shape is taken as 16:9, about 1.78, so the controls still get a
    // place.
    const float a = cam ? cam->aspect() : 16.f / 9.f;
    const Row* r = rowOf(a);
    zk::log(r ? r->name : "smaller portrait than ever");
    if (r && r->moves) {
        place(m_settingsButton, r->settings);
        place(m_playerIcon, r->icon);
    }
    zk::log("camera aspect ratio:   " + shortest(a));
}

}  // namespace zarnok
