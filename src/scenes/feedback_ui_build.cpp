/*
 * Puts together the pieces of game UI that answer the player: the turn notices with the rolled
 * number, the winner's buttons and the Dice page. Each builder creates its objects under a parent
 * the caller passes in, then hands the texts and panels that change later to a component, which
 * fills them during play. The winner's row and the Dice page are built inactive, so something else
 * has to switch them on. Button presses go straight to the engine or the page's handler through
 * captured references, so both must outlive the buttons.
 */
#include "scenes/feedback_ui.h"

#include <memory>
#include <string>

#include "dice/dicePage.h"
#include "game/gameEngine.h"
#include "game/noticeBoard.h"
#include "menu/menuFit.h"
#include "menu/touchRowFit.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/art/palette.h"
#include "scenes/ui_kit.h"
#include "scenes/scene_names.h"

namespace zarnok {

namespace {

const zk::Vec2 kCentre{0.5f, 0.5f};
const zk::Color kPanel{0.13f, 0.16f, 0.22f, 0.92f};
const zk::Color kInk{0.16f, 0.13f, 0.11f, 1};

// Creates the label through the UI kit, then places its rectangle again so that `at` is an offset
// from the parent's middle, with y growing upward, and `box` is its size.
zk::Text* placedLabel(zk::Scene& s, const std::string& name, zk::GameObject* parent, const std::string& text,
                      int size, zk::Vec2 at, zk::Vec2 box, zk::Color colour = {1, 1, 1, 1}) {
    zk::Text* t = ui::label(s, name, parent, text, size, colour);
    t->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, at, box);
    return t;
}

// Takes only the colour channels of the palette entry and forces full opacity. The index is not
// checked, so t must be a valid team number.
zk::Color teamColour(int t) {
    const zk::Vec4& c = art::kTeamColours[static_cast<size_t>(t)];
    return {c.x, c.y, c.z, 1};
}

}  // namespace

void buildNotices(zk::Scene& s, zk::GameObject* canvas) {
    zk::GameObject* layer = ui::filler(s, "noticeLayer", canvas);
    auto* board = layer->addComponent<noticeBoard>();
    zk::GameObject* cluster = ui::element(s, "noticeCluster", layer, kCentre, {0, 10}, {440, 200});

    zk::GameObject* roll = ui::element(s, "rollNumber", cluster, kCentre, {0, 10}, {150, 150});
    // The tile is only a picture: as a raycast target it would swallow presses meant for the board
    // behind it.
    ui::image(roll, "die_tile")->raycastTarget = false;
    board->m_rollText = placedLabel(s, "rollNumberText", roll, "6", 104, {0, 2}, {150, 150}, kInk);
    board->m_roll = roll;

    // The bar stands low on the screen, clear of the dome, so a turn's notice
    // may stay up while that turn's die flies.
    zk::GameObject* dock = ui::element(s, "noticeDock", layer, {0.5f, 0}, {0, 70}, {440, 100});
    // The bar is a child of the dock at no offset: the board is given the bar while the fit below
    // is given the dock, so each works on an object of its own.
    zk::GameObject* bar = ui::element(s, "notice", dock, kCentre, {0, 0}, {360, 76});
    ui::image(bar, "bar", kPanel)->raycastTarget = false;
    // Both lines share the 76-high bar: the main one spans y -8 to 32 and the smaller one -32 to
    // -6, within the bar's -38 to 38.
    board->m_noticeText = placedLabel(s, "noticeText", bar, "", 28, {0, 12}, {340, 40});
    board->m_noticeSub = placedLabel(s, "noticeSub", bar, "", 19, {0, -19}, {340, 26});
    board->m_notice = bar;
    // Indexed by team number, so the order must stay that of the palette.
    for (int t = 0; t < 4; ++t) board->m_teamAccents[static_cast<size_t>(t)] = teamColour(t);

    // A game with friends: the card that asks to hand the device on.
    zk::GameObject* cue = ui::element(s, "passCue", cluster, kCentre, {0, 0}, {420, 180});
    ui::image(cue, "panel", kPanel)->raycastTarget = false;
    // The icon takes x -195 to -75 of a card reaching from -210 to 210; the texts beside it start
    // at -80.
    zk::GameObject* icon = ui::element(s, "passCueIcon", cue, kCentre, {-135, 0}, {120, 120});
    ui::image(icon, "icon_pass")->raycastTarget = false;
    placedLabel(s, "passCueTitle", cue, "Pass the device", 30, {55, 30}, {270, 44});
    board->m_passCueName = placedLabel(s, "passCueName", cue, "", 36, {55, -28}, {270, 50});
    board->m_passCue = cue;

    // Narrow screens shrink the cluster as a whole.
    auto* fit = layer->addComponent<menuFit>();
    // The cluster and the dock are each 440 wide, so a design width of 460 leaves 10 on either
    // side.
    fit->m_designSize = {460, 540};
    fit->m_targets = {cluster, dock};
}

void buildWinnerChoices(zk::Scene& s, gameEngine& g, zk::GameObject* winContent) {
    // Under the unlock banner, growing downward on a phone.
    const float rowTop = -180;
    const zk::Vec2 rowSize{440, 60}, buttonSize{210, 58};
    // Elements are placed by their middle, so half the height is taken off to put the top edge on
    // rowTop: -180 - 30 = -210.
    zk::GameObject* row =
        ui::element(s, names::kWinnerChoices, winContent, kCentre, {0, rowTop - rowSize.y / 2}, rowSize);
    // At 112 either side of the middle, buttons 210 wide leave a gap of 14 and end at 217, just
    // inside the row's half width of 220.
    zk::Button* again = ui::button(s, "button_playAgain", row, kCentre, {-112, 0}, buttonSize, "button_green",
                                   "Play again", [&g] { g.playAgain(); });
    zk::Button* menu = ui::button(s, "button_winnerMenu", row, kCentre, {112, 0}, buttonSize, "button_plain", "Menu",
                                  [&g] { g.backToMenu(); });
    // A finger's size and clear of the edge on every screen shape.
    auto* reach = row->addComponent<touchRowFit>();
    reach->m_rowTop = rowTop;
    reach->m_rowSize = rowSize;
    // These offsets and sizes repeat the ones the buttons were created with; change both together.
    reach->m_items = {{again->gameObject(), {-112, 0}, buttonSize}, {menu->gameObject(), {112, 0}, buttonSize}};
    // They come up once the winner has been seen, on real time.
    auto hidden = std::make_shared<zk::AnimationClip>("hidden", zk::WrapMode::ClampForever);
    hidden->scale({{0, {0, 0, 1}}});
    auto reveal = std::make_shared<zk::AnimationClip>("reveal", zk::WrapMode::ClampForever);
    // The two zero keys hold the row invisible for 1.2 s; without the second it would start
    // growing at once. It then overshoots to 1.08 at 1.5 s and settles at full size at 1.65 s.
    reveal->scale({{0, {0, 0, 1}}, {1.2f, {0, 0, 1}}, {1.5f, {1.08f, 1.08f, 1}}, {1.65f, {1, 1, 1}}});
    auto* a = row->addComponent<zk::Animator>();
    a->updateMode = zk::AnimatorUpdateMode::UnscaledTime;
    a->addState("hidden").setClip(hidden).addTransition("shown").when("win");
    a->addState("shown").setClip(reveal);
    // Activating the row is not enough to show it: in the "hidden" state its scale is zero until
    // "win" moves the animator on.
    row->setActive(false);
}

// The handler sits on an object of its own, not under the shade, so it stays active while the page
// is hidden and the button can still call it to open.
zk::GameObject* buildDicePage(zk::Scene& s, zk::GameObject* canvas, zk::GameObject* settingsPanel) {
    auto* handler = s.createObject("dicePage")->addComponent<dicePage>();
    // Like the new-game question, it dims the screen and catches every press around it.
    zk::GameObject* shade = ui::filler(s, "dicePageShade", canvas);
    ui::image(shade, "", {0.02f, 0.03f, 0.05f, 0.6f});
    // Narrow enough that an upright phone shows its smallest line at a readable size.
    zk::GameObject* page = ui::element(s, "dicePanel", shade, kCentre, {0, 0}, {500, 530});
    // Opaque, unlike kPanel, so the settings panel underneath does not show through the figures.
    ui::image(page, "panel", {0.13f, 0.16f, 0.22f, 1});
    placedLabel(s, "diceTitle", page, "Dice", 30, {0, 228}, {300, 40});
    ui::button(s, "button_diceClose", page, {1, 1}, {-36, -36}, {52, 52}, "icon_close", "",
               [handler] { handler->close(); });

    const char* rows[3] = {"You", "Computer", "Six guarantee"};
    // Used in object names only, so the visible row titles can change without renaming the cells.
    const char* rowKeys[3] = {"player", "computer", "guaranteed"};
    const float top = 175, step = 40;
    // Columns 0 to 5 are the die's faces and 6 is the total, set 15 further off: face 1 stands at
    // -50, face 6 at 150, the total at 205.
    auto column = [](int f) { return -50.f + 40.f * static_cast<float>(f) + (f == 6 ? 15.f : 0.f); };
    for (int f = 0; f < 7; ++f)
        placedLabel(s, "diceHead" + std::to_string(f + 1), page, f < 6 ? std::to_string(f + 1) : "All", 20,
                    {column(f), top}, {56, 30}, {1.f, 0.84f, 0.36f, 1});
    for (int r = 0; r < 3; ++r) {
        // Row 0 of the table is the header at 175, so the three rows fall at 135, 95 and 55.
        const float y = top - step * static_cast<float>(r + 1);
        zk::Text* name = placedLabel(s, std::string("diceRow_") + rowKeys[r], page, rows[r], 20, {-160, y}, {150, 30});
        name->alignment = zk::TextAnchor::MiddleLeft;
        // The first index follows rowKeys and the second the columns, with the total last;
        // whatever writes the cells has to use the same order.
        for (int f = 0; f < 7; ++f)
            handler->m_cells[static_cast<size_t>(r)][static_cast<size_t>(f)] = placedLabel(
                s, std::string("diceCount_") + rowKeys[r] + "_" + (f < 6 ? std::to_string(f + 1) : "all"), page, "0",
                20, {column(f), y}, {56, 30});
    }
    const zk::Color quiet{0.8f, 0.82f, 0.86f, 1};
    handler->m_playerVerdict = placedLabel(s, "diceVerdictPlayer", page, "", 20, {0, 2}, {470, 54});
    handler->m_playerFigure = placedLabel(s, "diceFigurePlayer", page, "", 18, {0, -36}, {470, 26}, quiet);
    handler->m_computerVerdict = placedLabel(s, "diceVerdictComputer", page, "", 20, {0, -78}, {470, 54});
    handler->m_computerFigure = placedLabel(s, "diceFigureComputer", page, "", 18, {0, -116}, {470, 26}, quiet);
    // The text only describes the rule and nothing here applies it, so it has to be kept in step
    // with the code that does.
    placedLabel(s, "diceGuaranteeNote", page,
                "The six guarantee, on the easy level: after two of your throws without a six, while none of your "
                "pawns is on the track, your next throw is made a six. Those throws have a row of their own and stay "
                "out of the fairness check.",
                18, {0, -196}, {470, 104}, quiet);
    auto* fit = shade->addComponent<menuFit>();
    fit->m_designSize = {510, 540};
    fit->m_spans = {shade};
    shade->setActive(false);
    // The handler gets the shade, not the inner panel, so the dimming goes with the page.
    handler->m_page = shade;

    zk::Button* open = ui::button(s, "button_dice", settingsPanel, {0, 1}, {76, -36}, {110, 50}, "button_plain",
                                  "Dice", [handler] { handler->open(); });
    // Relies on the button's label being its first child.
    open->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 23;  // as the panel's other buttons
    return shade;
}

}  // namespace zarnok
