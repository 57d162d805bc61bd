// The game scene's canvas: set-up panels, team indicator, winner screen and
// the corner controls.
#include "audio/settingsHandler.h"
#include "camera/aspectRatioHandler.h"
#include "effects/pumpum.h"
#include "effects/startPumpum.h"
#include "game/keyboardPlay.h"
#include "game/inputLimiter.h"
#include "game/language_choice.h"
#include "camera/indicatorPlacement.h"
#include "menu/menuFit.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/catalogue.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/key_focus_build.h"
#include "scenes/feedback_ui.h"
#include "scenes/ui_kit.h"
#include "scenes/zarnok_parts.h"
#include "game/level_texts.h"
#include "game/scene_names.h"

namespace zarnok {

// Indexed by team number and shared with the friends set-up's rows, which is why it stands outside
// the unnamed namespace. The order has to match the button names in buildSetupPanels, or a button
// would show another team's picture.
const std::array<std::string, 4> kTeamSprites{"team_blue", "team_green", "team_red", "team_yellow"};

namespace {

const zk::Vec2 kCentre{0.5f, 0.5f};
const zk::Color kPanel{0.13f, 0.16f, 0.22f, 0.86f};

// Makes a titled box that starts inactive. Whoever wants it visible has to activate it, as
// buildConfirmation does with its inner panel. The title hangs from the top edge and is 40 units
// narrower than the box, so it follows any size.
zk::GameObject* panel(zk::Scene& s, const std::string& name, zk::GameObject* parent, const std::string& title,
                      zk::Vec2 size) {
    zk::GameObject* p = ui::element(s, name, parent, kCentre, {0, -20}, size);
    ui::image(p, "panel", kPanel);
    zk::GameObject* head = ui::element(s, name + "_title", p, {0.5f, 1}, {0, -34}, {size.x - 40, 40});
    ui::label(s, name + "_titleText", head, title, 28);
    p->setActive(false);
    return p;
}

/// Hidden until "win" (or "unlocked_strategic"): the element grows in with a small overshoot.
void addRevealAnimator(zk::GameObject* o, const std::string& trigger) {
    auto hidden = std::make_shared<zk::AnimationClip>("hidden", zk::WrapMode::ClampForever);
    hidden->scale({{0, {0, 0, 1}}});
    auto reveal = std::make_shared<zk::AnimationClip>("reveal", zk::WrapMode::ClampForever);
    // Grows from nothing to 1.12 in 0.45 seconds and is back at 1 by 0.7. The winner's buttons
    // wait until 1.2, so at normal game speed they follow once these elements have settled.
    reveal->scale({{0, {0, 0, 1}}, {0.45f, {1.12f, 1.12f, 1}}, {0.7f, {1, 1, 1}}});
    auto* a = o->addComponent<zk::Animator>();
    a->addState("hidden").setClip(hidden).addTransition("shown").when(trigger);
    a->addState("shown").setClip(reveal);
}

/// The set-up's way back, at the foot of a panel.
void backButton(zk::Scene& s, gameEngine& g, zk::GameObject* panel) {
    // The button is named after its panel, such as "difficultyPanel_back", which keeps the three
    // Back buttons apart. Inside this function `panel` is the parameter and hides the helper of
    // the same name.
    zk::Button* b = ui::button(s, panel->name() + "_back", panel, {0.5f, 0}, {0, 38}, {150, 50}, "button_plain",
                               "Back", [&g] { g.setupBack(); });
    b->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = 20;
}

/// Over the locked button: the press it cannot take says how the level is unlocked.
void lockMarker(zk::Scene& s, gameEngine& g, zk::GameObject* strat, rules::Level level = rules::Level::Strategic,
                const char* name = "lock") {
    zk::GameObject* lock = ui::filler(s, name, strat);
    ui::image(lock, "", {1, 1, 1, 0});
    auto* why = lock->addComponent<zk::Button>();
    why->transition = zk::SelectableTransition::None;
    why->onClick.addListener([&g, level] { g.explainLockedLevel(level); });
    zk::GameObject* icon = ui::element(s, "lockIcon", lock, {1, 1}, {-6, -6}, {30, 30}, {1, 1});
    ui::image(icon, "icon_lock")->raycastTarget = false;
}

void buildSetupPanels(zk::Scene& s, gameEngine& g, zk::GameObject* canvas) {
    // Four levels, two by two: the first game's pair above, the searching pair below.
    zk::GameObject* diff = panel(s, "difficultyPanel", canvas, "Choose the difficulty", {460, 400});
    ui::button(s, "button_easy", diff, kCentre, {-110, 85}, {190, 76}, "button_green", "Easy",
               [&g] { g.difficultyChosen("easy"); });
    zk::Button* strat = ui::button(s, names::kStrategicButton, diff, kCentre, {110, 85}, {190, 76}, g.stratButtGrey,
                                   "Strategic", [&g] { g.difficultyChosen("strategic"); });
    lockMarker(s, g, strat->gameObject());
    zk::Button* hard = ui::button(s, names::kHardButton, diff, kCentre, {-110, 0}, {190, 76}, g.stratButtGrey,
                                  level_texts::kHard, [&g] { g.difficultyChosen("hard"); });
    lockMarker(s, g, hard->gameObject(), rules::Level::Hard, "lockHard");
    zk::Button* expert = ui::button(s, names::kExpertButton, diff, kCentre, {110, 0}, {190, 76}, g.stratButtGrey,
                                    level_texts::kExpert, [&g] { g.difficultyChosen("expert"); });
    lockMarker(s, g, expert->gameObject(), rules::Level::Expert, "lockExpert");
    zk::GameObject* hint = ui::element(s, names::kLockHint, diff, kCentre, {0, -76}, {440, 44});
    ui::label(s, "lockHintText", hint, level_texts::kStrategicLock, 17, {1.f, 0.84f, 0.36f, 1});
    hint->setActive(false);
    backButton(s, g, diff);
    g.m_difficultySelectionObj = diff;

    zk::GameObject* colours = panel(s, "colorPanel", canvas, "Choose your colour", {560, 320});
    const char* names[4] = {"blue", "green", "red", "yellow"};
    for (int t = 0; t < 4; ++t) {
        float x = -195.f + 130.f * static_cast<float>(t);
        zk::Button* b = ui::button(s, std::string("button_") + names[t], colours, kCentre, {x, 0}, {112, 112},
                                   kTeamSprites[static_cast<size_t>(t)], "", nullptr);
        zk::GameObject* self = b->gameObject();
        b->onClick.addListener([&g, self] { g.colorChosen(self); });
    }
    backButton(s, g, colours);
    g.m_colorSelectionObj = colours;

    zk::GameObject* opp = panel(s, "opponentPanel", canvas, "How many opponents?", {460, 320});
    for (int n = 1; n <= 3; ++n) {
        float x = -140.f + 140.f * static_cast<float>(n - 1);
        ui::button(s, "button_opp" + std::to_string(n), opp, kCentre, {x, 5}, {112, 96}, "button_plain",
                   std::to_string(n), [&g, n] { g.opponentAmountSelection(n); });
    }
    backButton(s, g, opp);
    g.m_opponentSelectionObj = opp;
}

void buildIndicators(zk::Scene& s, gameEngine& g, zk::GameObject* canvas) {
    // Top middle: the corners belong to the settings button and the player's icon.
    zk::GameObject* glow = ui::element(s, "playerGlow", canvas, {0.5f, 1}, {0, -62}, {116, 116});
    ui::image(glow, "glow")->raycastTarget = false;
    g.m_playerGlow = glow;
    // Shares its centre with the glow, which reaches 20 units past it on each side. The hourglass
    // starts 10 units to the right of this picture.
    zk::GameObject* team = ui::element(s, "playerImg", canvas, {0.5f, 1}, {0, -62}, {76, 76});
    g.m_playerImg = ui::image(team, kTeamSprites[0]);
    g.m_playerImg->raycastTarget = false;
    // The whole list goes to the engine in team order, so an index into it is a team number, as
    // with the first picture set above.
    g.m_playerImageColors = kTeamSprites;
    zk::GameObject* hourglass = ui::element(s, "hourglass", canvas, {0.5f, 1}, {70, -62}, {44, 44});
    ui::image(hourglass, "hourglass")->raycastTarget = false;
    g.m_hourglass = hourglass;
    auto* placement = canvas->addComponent<indicatorPlacement>();
    // All three are listed so that they are placed as one group. An indicator added here but left
    // out of the list would keep its fixed spot.
    placement->m_targets = {glow, team, hourglass};
}

void buildWinnerScreen(zk::Scene& s, gameEngine& g, zk::GameObject* canvas) {
    zk::GameObject* win = ui::filler(s, "winContent", canvas);
    auto* fireworks = win->addComponent<startPumpum>();
    zk::GameObject* burst = ui::element(s, "pum", win, kCentre, {0, 0}, {150, 150});
    auto* burstImage = ui::image(burst, "firework_burst", {1.f, 0.86f, 0.45f, 1});
    burstImage->raycastTarget = false;
    burst->addComponent<pumpum>()->targetImg = burstImage;
    burst->setActive(false);  // the template; the launcher shows copies
    fireworks->pum = burst;
    // From the top: the crown on the winner's colour, the bar with its one or
    // two lines, the unlock banner, then the choices, kept clear of the edge.
    const zk::Vec2 barAt{0, -78}, bigAt{0, 62};
    zk::GameObject* bar = ui::element(s, names::kWinnerBar, win, kCentre, barAt, {620, 100});
    ui::image(bar, "bar", {0.13f, 0.16f, 0.22f, 0.9f})->raycastTarget = false;
    ui::label(s, "winnerText", bar, "Winner!", 40)
        ->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {0, 0}, {600, 48});
    addRevealAnimator(bar, "win");
    zk::GameObject* big = ui::element(s, names::kWinnerColor, win, kCentre, bigAt, {170, 170});
    ui::image(big, kTeamSprites[0])->raycastTarget = false;
    addRevealAnimator(big, "win");
    // The colour's own line, shown when the computer won: the bar's second line.
    zk::Text* lost = ui::label(s, "computerWonText", big, "The computer won this time", 24);
    lost->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, barAt - bigAt + zk::Vec2(0, -24),
                                                                 {560, 36});
    lost->setEnabled(false);
    zk::GameObject* crown = ui::element(s, names::kWinnerCrown, win, kCentre, {0, 180}, {120, 80});
    ui::image(crown, "crown")->raycastTarget = false;
    addRevealAnimator(crown, "win");
    zk::GameObject* unlocked = ui::element(s, names::kUnlockedBanner, win, kCentre, {0, -154}, {560, 44});
    ui::image(unlocked, "bar", {0.55f, 0.1f, 0.12f, 0.92f})->raycastTarget = false;
    ui::label(s, "unlockedText", unlocked, "Strategic level unlocked!", 23);
    addRevealAnimator(unlocked, "unlocked_strategic");
    buildWinnerChoices(s, g, win);
    g.winContent = win;
}

zk::Slider* volumeSlider(zk::Scene& s, zk::GameObject* parent) {
    zk::GameObject* o = ui::element(s, names::kVolumeSlider, parent, kCentre, {30, 110}, {300, 44});
    ui::image(o, "slider_track", {1, 1, 1, 0.25f});
    auto* slider = o->addComponent<zk::Slider>();
    zk::GameObject* area = ui::filler(s, "fillArea", o);
    zk::GameObject* fill = ui::filler(s, "fill", area);
    ui::image(fill, "slider_fill", {1.f, 0.85f, 0.4f, 1})->raycastTarget = false;
    zk::GameObject* handleArea = ui::filler(s, "handleArea", o);
    zk::GameObject* handle = ui::element(s, "handle", handleArea, {0, 0.5f}, {0, 0}, {36, 36});
    ui::image(handle, "slider_handle")->raycastTarget = false;
    slider->fillRect = fill->getComponent<zk::RectTransform>();
    slider->handleRect = handle->getComponent<zk::RectTransform>();
    return slider;
}

// The panel's smaller texts: 12 CSS pixels or more on an upright phone, where the panel shows smaller.
constexpr int kSettingsText = 23;

/// The language button, beside the hint's switch. It shows the language's own
/// name, which a player finds whatever language is shown.
void placeLanguageRow(zk::GameObject* button) {
    button->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {136, -160}, {262, 46});
}

/// Keeps the language row's name and sides with the language shown, which
/// may change a while after the press (a font the web page fetches first).
class languageRowFollower : public zk::Cloneable<languageRowFollower> {
public:
    zk::Text* name = nullptr;
    zk::GameObject* button = nullptr;
    std::string shown;
    void update() override {
        if (shown == zk::catalogue().code()) return;
        shown = zk::catalogue().code();
        name->text = zk::catalogue().name();
        placeLanguageRow(button);
    }
};

/// The language row: its name, and a button with the language's own name
/// that moves on to the next language.
void buildLanguageRow(zk::Scene& s, zk::GameObject* bg) {
    zk::Button* next = ui::button(s, "button_language", bg, kCentre, {136, -160}, {262, 46}, "button_plain", "", {});
    zk::Text* name = ui::label(s, "button_language_label", next->gameObject(), zk::catalogue().name(), kSettingsText);
    placeLanguageRow(next->gameObject());
    auto* follower = next->gameObject()->addComponent<languageRowFollower>();
    follower->name = name;
    follower->button = next->gameObject();
    follower->shown = zk::catalogue().code();
    next->onClick.addListener([&s, follower] {
        if (!chooseLanguage(zk::prefs(), nextLanguage(chosenLanguage()), &s)) return;
        follower->update();
    });
}

void buildSettingsPanel(zk::Scene& s, settingsHandler& h, zk::GameObject* canvas) {
    zk::GameObject* bg = panel(s, "settingsBG", canvas, "Settings", {560, 500});
    h.m_settingsBG = bg;
    ui::button(s, "button_settingsClose", bg, {1, 1}, {-36, -36}, {52, 52}, "icon_close", "",
               [&h] { h.closeSettings(); });

    zk::GameObject* icon = ui::element(s, "volumeIcon", bg, kCentre, {-170, 110}, {32, 22});
    h.m_volumeIcon = ui::image(icon, "icon_volume3");
    h.m_volumeIcon->raycastTarget = false;
    h.m_volIcons = {"icon_volume0", "icon_volume1", "icon_volume2", "icon_volume3"};
    zk::Slider* slider = volumeSlider(s, bg);
    slider->onValueChanged.addListener([&h](float v) { h.slideVolume(v); });

    zk::Button* music = ui::button(s, "button_music", bg, kCentre, {-160, 28}, {96, 80}, "icon_music", "",
                                   [&h] { h.toggleMusicMute(); });
    zk::GameObject* mute = ui::element(s, "muteTexture", music->gameObject(), kCentre, {0, 0}, {70, 70});
    ui::image(mute, "icon_mute")->raycastTarget = false;
    h.muteTexture = mute;

    zk::Button* speed = ui::button(s, "button_speed", bg, kCentre, {0, 28}, {96, 80}, "icon_speed", "",
                                   [&h] { h.nextSpeed(); });
    // The speed's number under its icon, where it does not cover the arrows.
    h.m_gameSpeedText = ui::label(s, "speedLabel", speed->gameObject(), "1", 24);
    h.m_gameSpeedText->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {-9, -56}, {40, 30});
    // The number is the speed's own label; the sign after it reads it as "times".
    zk::Text* times = ui::label(s, "speedTimes", speed->gameObject(), "\u00d7", 24);
    times->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {11, -56}, {40, 30});
    ui::label(s, "musicCaption", music->gameObject(), "Music", kSettingsText)
        ->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {0, -56}, {140, 30});

    zk::Button* cam = ui::button(s, "button_camera", bg, kCentre, {160, 28}, {96, 80}, "button_plain", "",
                                 [&h] { h.toggleCameraMovement(); });
    zk::GameObject* on = ui::element(s, "camIconOn", cam->gameObject(), kCentre, {0, 0}, {64, 52});
    h.m_camIconON = ui::image(on, "icon_camera_top");
    h.m_camIconON->raycastTarget = false;
    zk::GameObject* off = ui::element(s, "camIconOff", cam->gameObject(), kCentre, {0, 0}, {64, 52});
    h.m_camIconOFF = ui::image(off, "icon_camera_follow");
    h.m_camIconOFF->raycastTarget = false;
    ui::label(s, "cameraCaption", cam->gameObject(), "Top view", kSettingsText)
        ->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {0, -56}, {140, 30});

    zk::Button* fresh = ui::button(s, "button_newGame", bg, kCentre, {-131, -98}, {250, 64}, "button_green",
                                   "New game", [&h] { h.openConfirmation(false); });
    zk::Button* taught = ui::button(s, "button_newGameTutorial", bg, kCentre, {131, -98}, {250, 64}, "button_plain",
                                    "New game + tutorial", [&h] { h.openConfirmation(true); });
    // The longer label sets the size of both.
    for (zk::Button* b : {fresh, taught})
        b->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = kSettingsText;
    buildLanguageRow(s, bg);
    buildAccessSwitches(s, bg);
}

void buildConfirmation(zk::Scene& s, gameEngine& g, settingsHandler& h, zk::GameObject* canvas) {
    // The question dims the whole screen and catches every press around it,
    // so the settings panel behind neither shows through nor takes a press.
    zk::GameObject* shade = ui::filler(s, "confirmationWindow", canvas);
    ui::image(shade, "", {0.02f, 0.03f, 0.05f, 0.55f});
    shade->setActive(false);
    zk::GameObject* w = panel(s, "confirmationPanel", shade, "Start a new game?", {500, 250});
    // panel() returns an inactive object. It is switched on here because the shade around it is
    // what gets shown and hidden; left off, the screen would dim with no question on it.
    w->setActive(true);
    // Raised from the shared 0.86, so that less of what lies behind shows through the question.
    w->getComponent<zk::Image>()->color.a = 0.97f;
    zk::GameObject* note = ui::element(s, "confirmationNote", w, kCentre, {0, 10}, {440, 50});
    ui::label(s, "confirmationText", note, "The game in progress will be lost.", 22);
    // Accepting goes straight to the engine, while Cancel goes to the settings handler, which owns
    // the window.
    ui::button(s, "button_confirmAccept", w, kCentre, {-110, -70}, {190, 64}, "button_green", "Start",
               [&g] { g.startNewGame(); });
    ui::button(s, "button_confirmCancel", w, kCentre, {110, -70}, {190, 64}, "button_plain", "Cancel",
               [&h] { h.closeConfirmation(); });
    h.m_confirmationWindow = shade;
}

void buildCornerControls(zk::Scene& s, gameEngine& g, zk::GameObject* canvas) {
    auto* settings = s.createObject("settingsHandler")->addComponent<settingsHandler>();
    // Corner places for tall screens; wide ones get theirs from the aspect-ratio layout.
    zk::Button* open = ui::button(s, "button_settings", canvas, {0, 1}, {60, -66}, {60, 60}, "icon_settings", "",
                                  [settings] { settings->openSettings(); });
    open->gameObject()->setActive(false);
    settings->m_settingsButton = open->gameObject();
    zk::GameObject* icon = ui::element(s, "playerIcon", canvas, {1, 1}, {-60, -66}, {44, 44});
    ui::image(icon, "player_icon")->raycastTarget = false;
    // It shows the player's own colour; the caption says so.
    zk::Text* you = ui::label(s, names::kPlayerIconCaption, icon, "You", 20);
    you->gameObject()->getComponent<zk::RectTransform>()->place(kCentre, kCentre, {0, -38}, {90, 28});
    icon->setActive(false);
    settings->m_playerIcon = icon;
    settings->m_cameraTopView = g.m_topCamera;
    auto* layout = s.createObject("aspectRatioHandler")->addComponent<aspectRatioHandler>();
    layout->m_settingsButton = open->gameObject();
    layout->m_playerIcon = icon;
    buildSettingsPanel(s, *settings, canvas);
    // Back to the menu mid-game: the game stays stored, and the menu's Continue takes it up again.
    zk::Button* menu = ui::button(s, "button_settingsMenu", settings->m_settingsBG, {1, 1}, {-130, -36}, {110, 50},
                                  "button_plain", "Menu", [&g, settings] {
                                      settings->closeSettings();
                                      g.backToMenu();
                                  });
    menu->gameObject()->child(0)->getComponent<zk::Text>()->fontSize = kSettingsText;
    buildDicePage(s, canvas, settings->m_settingsBG);
    buildConfirmation(s, g, *settings, canvas);
}

}  // namespace

void buildGameUi(zk::Scene& s, gameEngine& g) {
    g.stratButtRed = "button_red";
    g.stratButtGrey = "button_grey";
    zk::GameObject* events = s.createObject("EventSystem");
    auto* eventSystem = events->addComponent<zk::EventSystem>();
    events->addComponent<inputLimiter>()->m_EventSystem = eventSystem;

    zk::GameObject* canvas = ui::canvas(s, "Canvas");
    buildIndicators(s, g, canvas);
    buildNotices(s, canvas);
    buildWinnerScreen(s, g, canvas);
    buildSetupPanels(s, g, canvas);
    buildFriendsSetup(s, canvas);
    buildCornerControls(s, g, canvas);
    buildMoveHint(s, canvas, s.findAny("settingsBG"));
    buildKeyFocus(s);
    s.createObject("keyboardPlay")->addComponent<keyboardPlay>();
    // Panels laid out for 660 units across (the winner's bar is the widest)
    // shrink to fit a phone held upright.
    auto* fit = canvas->addComponent<menuFit>();
    fit->m_designSize = {660, 540};
    for (const char* panelName : {"difficultyPanel", "colorPanel", "opponentPanel", "settingsBG", "winContent"})
        fit->m_targets.push_back(s.findAny(panelName));
    fit->m_spans.push_back(s.findAny("confirmationWindow"));
    // The Dice page fits itself, narrower.
}

}  // namespace zarnok
