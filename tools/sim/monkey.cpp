/*
 * Feeds a running game random input, one call to act() at a time, drawing every choice from one
 * seeded generator. A call may toggle the pointer at a random point and then press at most one
 * button through the session's driver.
 */
#include "monkey.h"

#include <vector>

#include "game_session.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace sim {

namespace {
std::vector<zk::GameObject*> showingButtons() {
    std::vector<zk::GameObject*> out;
    for (zk::Scene* scene : zk::scenes().all())
        for (auto& o : scene->objects())
            if (o->activeInHierarchy() && o->getComponent<zk::Button>()) out.push_back(o.get());
    return out;
}
}  // namespace

void Monkey::act(GameSession& s) {
    zk::Vec2 size = zk::screenSize();
    if (chance(0.04)) {
        // A press or a release somewhere: on the board, the dome, a panel, nothing.
        float x = std::uniform_real_distribution<float>(0, size.x)(rng_);
        float y = std::uniform_real_distribution<float>(0, size.y)(rng_);
        // Presses and releases alternate, so a press may be held over many frames and let go
        // somewhere else.
        if (holding_)
            zk::pointer().release(x, y);
        else
            zk::pointer().press(x, y);
        holding_ = !holding_;
    }
    // A player who opened the settings closes them again after a while.
    zk::GameObject* panel = zk::find("settingsBG");
    zk::GameObject* confirm = zk::find("confirmationWindow");
    if (confirm && chance(0.01)) {
        s.drive().ui(chance(0.2) ? "button_confirmAccept" : "button_confirmCancel");
        return;
    }
    // The panel is left alone while the confirmation window is up.
    if (panel && !confirm && chance(0.008)) {
        s.drive().ui("button_settingsClose");
        return;
    }
    if (chance(0.003)) {
        std::vector<zk::GameObject*> buttons = showingButtons();
        // With no buttons, size() - 1 would wrap round to a huge index.
        if (!buttons.empty()) {
            zk::GameObject* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng_)];
            s.drive().ui(b->name());
        }
    }
}

}  // namespace sim
