// The set-up of a game with friends: one row per colour (its picture and
// name, who plays it, a person's and the computer's seat), the computer's
// level, Back and Start. One column, so it reads the same held upright and
// sideways; it shrinks as a whole to fit.
#include "game/friendsSetup.h"
#include "game/level_texts.h"
#include "menu/menuFit.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "rules/board.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

namespace {

const zk::Vec2 kCentre{0.5f, 0.5f};
// Also the base of the fit's design size, so a change here carries through to the scaling; the
// offsets of the rows and buttons are fixed numbers and do not follow.
const zk::Vec2 kPanelSize{380, 700};
const zk::Color kPanel{0.13f, 0.16f, 0.22f, 0.9f};
const zk::Color kRow{0.2f, 0.24f, 0.32f, 0.95f};
const zk::Color kDim{0.8f, 0.82f, 0.86f, 1};

// Places a label by its offset from the parent's middle. The alignment matters for the
// left-aligned texts, which start at the left edge of `box` and not at `at`.
zk::Text* placed(zk::Scene& s, const std::string& name, zk::GameObject* parent, const std::string& text, int size,
                 zk::Vec2 at, zk::Vec2 box, zk::TextAnchor align = zk::TextAnchor::MiddleCenter,
                 zk::Color colour = {1, 1, 1, 1}) {
    zk::Text* t = ui::label(s, name, parent, text, size, colour);
    t->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, at, box);
    t->alignment = align;
    return t;
}

// The button gets no caption; its picture is a child that ignores presses, so the whole 80 by 72
// face belongs to the button.
zk::Button* iconButton(zk::Scene& s, const std::string& name, zk::GameObject* parent, zk::Vec2 at,
                       const std::string& icon, std::function<void()> onClick) {
    zk::Button* b = ui::button(s, name, parent, kCentre, at, {80, 72}, "button_plain", "", std::move(onClick));
    zk::GameObject* mark = ui::element(s, name + "_icon", b->gameObject(), kCentre, {0, 0}, {44, 44});
    ui::image(mark, icon)->raycastTarget = false;
    return b;
}

// Fills team's slot in each of the setup's arrays, so `team` must be 0 to 3 and the same number
// must mean the same colour everywhere. The click handlers keep a reference to `f`, which has to
// live as long as the buttons, and their own copy of `team`.
void buildRow(zk::Scene& s, friendsSetup& f, zk::GameObject* panel, int team, float y) {
    // Goes into the object names as well as the visible label, which keeps the names of the four
    // rows apart.
    const std::string colour(rules::teamName(team));
    zk::GameObject* row = ui::element(s, "friendsRow" + colour, panel, kCentre, {0, y}, {356, 84});
    ui::image(row, "bar", kRow)->raycastTarget = false;
    zk::GameObject* badge = ui::element(s, "friendsBadge" + colour, row, kCentre, {-140, 0}, {58, 58});
    f.m_badges[static_cast<size_t>(team)] = ui::image(badge, kTeamSprites[static_cast<size_t>(team)]);
    f.m_badges[static_cast<size_t>(team)]->raycastTarget = false;
    placed(s, "friendsName" + colour, row, colour, 27, {-42, 12}, {120, 36}, zk::TextAnchor::MiddleLeft);
    // Starts empty; the setup keeps the pointer so it can write who plays this colour.
    f.m_seatTexts[static_cast<size_t>(team)] =
        placed(s, "friendsSeat" + colour, row, "", 18, {-42, -19}, {120, 26}, zk::TextAnchor::MiddleLeft, kDim);
    // The two buttons span x 3 to 83 and 89 to 169, which leaves 6 between them and 9 to the row's
    // edge at 178.
    f.m_personButtons[static_cast<size_t>(team)] =
        iconButton(s, "button_friends" + colour + "Person", row, {43, 0}, "icon_person",
                   [&f, team] { f.chooseSeat(team, Seat::Person); });
    f.m_computerButtons[static_cast<size_t>(team)] =
        iconButton(s, "button_friends" + colour + "Computer", row, {129, 0}, "icon_computer",
                   [&f, team] { f.chooseSeat(team, Seat::Computer); });
    f.m_tiles[static_cast<size_t>(team)] = row;
}

/// Over a locked level's button: the press it cannot take says how the level is unlocked.
zk::GameObject* levelLock(zk::Scene& s, friendsSetup& f, zk::Button* button, const std::string& name,
                          rules::Level level) {
    // As a child filling the button, the lock lies over it and takes the press first, so the level
    // is not chosen while the lock is active.
    zk::GameObject* lock = ui::filler(s, name, button->gameObject());
    // Fully transparent, yet still needed: the image is what a press hits.
    ui::image(lock, "", {1, 1, 1, 0});
    auto* why = lock->addComponent<zk::Button>();
    // No tint or other reaction, as the lock should not look like a button of its own.
    why->transition = zk::SelectableTransition::None;
    why->onClick.addListener([&f, level] { f.explainLockedLevel(level); });
    // Anchor and pivot are both the top right corner, so the icon lies 4 units inside it whatever
    // the button's size.
    zk::GameObject* icon = ui::element(s, name + "Icon", lock, {1, 1}, {-4, -4}, {24, 24}, {1, 1});
    ui::image(icon, "icon_lock")->raycastTarget = false;
    return lock;
}

// The handler stores the `level` pointer, not a copy of the text, so callers must pass a string
// that lives as long as the button; the literals used below do.
zk::Button* levelButton(zk::Scene& s, friendsSetup& f, zk::GameObject* row, const std::string& name, zk::Vec2 at,
                        const std::string& text, const char* level) {
    zk::Button* b = ui::button(s, name, row, kCentre, at, {122, 72}, "button_plain", text,
                               [&f, level] { f.chooseLevel(level); });
    b->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 18;
    return b;
}

/// The computer's level: the first game's pair above, the searching pair below.
void buildLevelRow(zk::Scene& s, friendsSetup& f, zk::GameObject* panel) {
    // Spans y -232 to -82, just under the last colour row, which ends at -78. The buttons inside
    // are 122 by 72 with gaps of 4 both ways.
    zk::GameObject* row = ui::element(s, "friendsLevel", panel, kCentre, {0, -157}, {356, 150});
    placed(s, "friendsLevelText", row, "Computer", 18, {-128, 0}, {96, 40}, zk::TextAnchor::MiddleLeft, kDim);
    f.m_easyButton = levelButton(s, f, row, "button_friendsEasy", {-10, 38}, "Easy", "easy");
    f.m_stratButton = levelButton(s, f, row, "button_friendsStrat", {116, 38}, "Strategic", "strategic");
    f.m_hardButton = levelButton(s, f, row, "button_friendsHard", {-10, -38}, level_texts::kHard, "hard");
    f.m_expertButton = levelButton(s, f, row, "button_friendsExpert", {116, -38}, level_texts::kExpert, "expert");
    // Easy has no lock, so one level can be chosen at any time. The locks are built active and the
    // setup keeps them to switch them.
    f.m_stratLock = levelLock(s, f, f.m_stratButton, "friendsLock", rules::Level::Strategic);
    f.m_hardLock = levelLock(s, f, f.m_hardButton, "friendsHardLock", rules::Level::Hard);
    f.m_expertLock = levelLock(s, f, f.m_expertButton, "friendsExpertLock", rules::Level::Expert);
    f.m_levelRow = row;
}

}  // namespace

// The component lives on an object outside the canvas, so it does not depend on the panel being
// active. It is created first because the rows and buttons write into it and capture it.
void buildFriendsSetup(zk::Scene& s, zk::GameObject* canvas) {
    auto* f = s.createObject("friendsSetup")->addComponent<friendsSetup>();
    zk::GameObject* layer = ui::filler(s, "friendsLayer", canvas);
    zk::GameObject* panel = ui::element(s, "friendsPanel", layer, kCentre, {0, 0}, kPanelSize);
    ui::image(panel, "panel", kPanel);
    placed(s, "friendsTitle", panel, "Play with friends", 30, {0, 313}, {340, 44});
    // Rows are 84 high and 92 apart, which leaves 8 between them: their middles fall at 240, 148,
    // 56 and -36.
    for (int t = 0; t < 4; ++t) buildRow(s, *f, panel, t, 240.f - 92.f * static_cast<float>(t));
    buildLevelRow(s, *f, panel);
    f->m_hint = placed(s, "friendsHint", panel, "", 18, {0, -252}, {360, 28});
    // Back ends at x -20 and Start begins at 0, so the gap of 20 keeps a finger from catching
    // both. Their tops, at -266, meet the bottom of the hint line.
    zk::Button* back = ui::button(s, "button_friendsBack", panel, kCentre, {-95, -302}, {150, 72}, "button_plain",
                                  "Back", [f] { f->back(); });
    back->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 24;
    f->m_startButton = ui::button(s, "button_friendsStart", panel, kCentre, {85, -302}, {170, 72}, "button_green",
                                  "Start", [f] { f->startGame(); });
    // Needs the label to be the button's first child, as for Back and the level buttons.
    f->m_startButton->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 26;
    f->m_panel = panel;
    auto* fit = layer->addComponent<menuFit>();
    // Ten units of margin on each side: the 380 by 700 panel is fitted as if it were 400 by 720.
    fit->m_designSize = {kPanelSize.x + 20, kPanelSize.y + 20};
    fit->m_targets = {panel};
}

}  // namespace zarnok
