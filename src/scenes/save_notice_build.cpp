#include "scenes/save_notice_build.h"

#include "game/saveNotice.h"
#include "menu/menuFit.h"
#include "platform/game_object.h"
#include "scenes/ui_kit.h"

namespace zarnok {

namespace {
// The set-up panels' colours.
const zk::Color kPanel{0.13f, 0.16f, 0.22f, 0.92f};
const zk::Color kWarm{1.f, 0.83f, 0.35f, 1};
}  // namespace

void buildSaveNotice(zk::Scene& s) {
    zk::GameObject* canvas = ui::canvas(s, "saveNoticeCanvas", 50);
    // Low on the screen, clear of the team indicator and the corner controls.
    zk::GameObject* banner = ui::element(s, "saveNotice", canvas, {0.5f, 0}, {0, 38}, {500, 62});
    zk::Image* back = ui::image(banner, "panel", kPanel);
    back->raycastTarget = false;  // taps go on to the game
    zk::GameObject* title = ui::element(s, "saveNotice_title", banner, {0.5f, 1}, {0, -19}, {480, 24});
    zk::Text* head = ui::label(s, "saveNotice_titleText", title, "Progress can't be saved", 20, kWarm);
    zk::GameObject* line = ui::element(s, "saveNotice_line", banner, {0.5f, 0}, {0, 17}, {480, 20});
    zk::Text* body =
        ui::label(s, "saveNotice_lineText", line, "Play on: nothing is kept once you close the game.", 15);

    auto* notice = canvas->addComponent<saveNotice>();
    notice->m_banner = banner;
    notice->m_images = {back};
    notice->m_texts = {head, body};
    // A phone held upright is narrower than the banner: it shrinks to fit.
    auto* fit = canvas->addComponent<menuFit>();
    fit->m_designSize = {560, 540};
    fit->m_targets = {banner};
}

}  // namespace zarnok
