// Scene start and the new-game set-up.
#include "game/gameEngine.h"

#include "audio/settingsHandler.h"
#include "audio/soundHandler.h"
#include "camera/cameraAligner.h"
#include "dice/forcer.h"
#include "dice/zuppDice.h"
#include "game/friendsRequest.h"
#include "game/inputLimiter.h"
#include "game/noticeBoard.h"
#include "game/scene_helpers.h"
#include "game/stored_game.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "game/board/AI_move.h"
#include "game/board/currentColorHandler.h"
#include "game/board/scene_board.h"
#include "game/board/targetingHandler.h"
#include "tutorial/tutorialTime.h"
#include "game/store_keys.h"
#include "scenes/scene_names.h"

namespace zarnok {

// Masking with 3 keeps the index inside the table, so team 4 reads as team 0. The table's order
// must match m_teamColorArray: Blue, Green, Red, Yellow. The reference points at the engine's own
// member, so it lasts only as long as the engine.
const PawnArray& gameEngine::pawnsOf(int team) const {
    const PawnArray* teams[4] = {&m_pawnBlue, &m_pawnGreen, &m_pawnRed, &m_pawnYellow};
    return *teams[team & 3];
}

const PawnArray& gameEngine::goalNodesOf(int team) const {
    const PawnArray* teams[4] = {&m_goalNodeBlue, &m_goalNodeGreen, &m_goalNodeRed, &m_goalNodeYellow};
    return *teams[team & 3];
}

zk::GameObject* gameEngine::startNodeOf(int team) const {
    zk::GameObject* const teams[4] = {m_startNodeBlue, m_startNodeGreen, m_startNodeRed, m_startNodeYellow};
    return teams[team & 3];
}

void gameEngine::setReadyRing(bool on) {
    if (m_readyToRollCircle && m_readyToRollCircle->child(0)) setRenderer(m_readyToRollCircle->child(0)->child(0), on);
}

// Uses m_currentTeamNumber as an index without masking, so it must already be 0 to 3. start()
// hides this image; the first turn hand-over brings it back.
void gameEngine::showTeamIndicator() {
    if (!m_playerImg) return;
    m_playerImg->setEnabled(true);
    m_playerImg->sprite = m_playerImageColors[static_cast<size_t>(m_currentTeamNumber)];
}

// Picks one way into the scene, in this order: a game with friends, the tutorial, the stored game,
// a replay of the last set-up, a new set-up. The companions are looked up before the branches
// because each of them uses some.
void gameEngine::start() {
    zk::tweens().stopAll();
    // Taken whichever way the scene goes, so it never outlives this start.
    const std::optional<playAgainRequest> replay = takePlayAgainRequest();
    const std::optional<friendsRequest> friends = takeFriendsRequest();
    m_forcer = zk::findObjectOfType<forcer>();
    m_settings = zk::findObjectOfType<settingsHandler>();
    m_cameraAligner = zk::findObjectOfType<cameraAligner>();
    m_inputLimiter = zk::findObjectOfType<inputLimiter>();
    m_targetingHandler = zk::findObjectOfType<targetingHandler>();
    m_currentColorHandler = zk::findObjectOfType<currentColorHandler>();
    m_AI_move = zk::findObjectOfType<AI_move>();
    m_tutorialTime = zk::findObjectOfType<tutorialTime>();
    m_notices = zk::findObjectOfType<noticeBoard>();
    m_die = zk::findObjectOfType<zuppDice>();
    m_ableToClick = true;

    if (m_playerImg) m_playerImg->setEnabled(false);
    setImage(m_playerGlow, false);
    setImage(m_hourglass, false);
    if (m_targetingHandler)
        for (zk::GameObject* marker : m_targetingHandler->m_targetMarkers)
            if (marker && marker->child(0)) marker->child(0)->setActive(false);
    setReadyRing(false);

    soundHandler::stopSound("music0");
    soundHandler::stopSound("music2");
    soundHandler::playSound("music0", 0);
    soundHandler::playSound("music1", 0);

    difficulty = zk::prefs().getString(keys::kDifficulty, "easy");
    tutorialStart = tutorialFlag(zk::prefs());
    if (friends || (replay && replay->withFriends)) {
        // A game with friends goes straight to its set-up (or plays again with
        // the same teams) whatever the tutorial flag: the first New game still gets the tutorial.
        // The settings button comes with the first turn: on a phone held upright the set-up needs its corner.
        if (m_tutorialTime) m_tutorialTime->toggleTutorialActive(false);
        // A replay goes before a set-up request. replaySetup returns false only without a request;
        // then the set-up with friends opens, with the requested seats if there are any.
        if (!replaySetup(replay)) newFriendsGame(friends ? friends->seats : std::nullopt);
        randomDieOrientation();
        return;
    }
    // The tutorial's close would write its first game over a stored game with friends.
    if (tutorialStart == 1 && !storedWithFriends()) {
        if (m_tutorialTime) {
            m_tutorialTime->toggleTutorialActive(true);
            m_tutorialTime->changeState(0);
        }
        return;
    }
    if (m_tutorialTime) m_tutorialTime->toggleTutorialActive(false);
    if (m_settings && m_settings->m_settingsButton) m_settings->m_settingsButton->setActive(true);

    bool stored = storedGameExists(zk::prefs());
    if (stored) {
        // A damaged store must never restore a broken board: set it aside and start anew.
        if (auto fault = storedGameFault(zk::prefs())) {
            zk::log(*fault);
            // The same "none" that reloadForNewGame and setupBack write when there is no game to
            // continue. Clearing the local flag as well sends this start on to the replay or the
            // new set-up.
            zk::prefs().setString(keys::kPlayerColor, "none");
            stored = false;
        }
    }
    if (stored) {
        // Opponents are stored packed, so a slot's number is not a team number: k runs from 1 to 3
        // and reads slot k - 1, and "color" marks an empty one. The colour name finds the team:
        // "Red" in the first slot sets entry 2 of m_inGameOpponentsArray.
        for (int k = 1; k < static_cast<int>(m_inGameOpponentsArray.size()); ++k) {
            std::string slot = zk::prefs().getString(keys::kOpponentSlots[static_cast<size_t>(k - 1)], "color");
            if (slot == "color") continue;
            zk::log("Found Enemy: AI_" + std::to_string(k) + " --> " + slot);
            for (int t = 0; t < 4; ++t)
                if (m_teamColorArray[static_cast<size_t>(t)] == slot) {
                    m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
                    break;
                }
        }
        // Comes before loadGame starts, so that the friends' teams already count as people when
        // the board is restored.
        restoreFriends();
        if (m_settings && m_settings->m_playerIcon) m_settings->m_playerIcon->setActive(true);
        zk::startRoutine(this, loadGame());
    } else if (!replaySetup(replay)) {
        // Reached only with no usable stored game and no replay: the condition above also acts,
        // since replaySetup schedules the replayed set-up when it gets a request.
        newGame();
    }
    randomDieOrientation();
}

void gameEngine::randomDieOrientation() {
    // Every angle is a multiple of 90 degrees, so a die lying flat stays flat. The turn is
    // relative to how the die lies now, and r = 0 leaves it untouched.
    static const zk::Vec3 turns[4] = {{0, 0, 0}, {180, 90, 0}, {270, 180, 90}, {90, 0, 90}};
    int r = zk::random().range(0, 4);
    if (zk::GameObject* die = zk::find(names::kDie); die && r != 0) die->rotate(turns[r], zk::Space::Self);
}

// Opens the chain difficulty, colour, number of opponents, in which each choice schedules the next
// panel. The dome is locked first, and the difficulty panel waits the same 2.5 that the camera
// alignment is given.
void gameEngine::newGame() {
    if (m_forcer) m_forcer->canPress = false;
    if (m_cameraAligner) {
        m_cameraAligner->alignCamera(4, zk::find(names::kBoardBase)->position(), 2.5f);
        m_cameraAligner->changeFOV(65, 3);
    }
    zk::invoke(this, "enableDifficultySelection", 2.5f, [this] { enableDifficultySelection(); });
}

void gameEngine::enableDifficultySelection() {
    m_difficultySelectionObj->setActive(true);
    zk::GameObject* strat = m_difficultySelectionObj->findChild(names::kStrategicButton);
    if (!strat) return;
    // Only the key's presence counts; its value is not read. Child 1 of the button shows while the
    // level is locked, child 0 carries the label that is greyed.
    bool unlocked = zk::prefs().hasKey(keys::kUnlockedStrategic);
    if (strat->child(1)) strat->child(1)->setActive(!unlocked);
    if (auto* img = strat->getComponent<zk::Image>()) img->sprite = unlocked ? stratButtRed : stratButtGrey;
    if (auto* b = strat->getComponent<zk::Button>()) b->interactable = unlocked;
    if (strat->child(0))
        if (auto* label = strat->child(0)->getComponent<zk::Text>())
            label->color = unlocked ? zk::Color{1, 1, 1, 1} : zk::Color{0.4f, 0.4f, 0.4f, 1};
}

void gameEngine::difficultyChosen(const std::string& value) {
    difficulty = value;
    zk::log("DIFFICULTY: " + value);
    m_difficultySelectionObj->setActive(false);
    zk::invoke(this, "enableColorSelection", 0.5f, [this] { enableColorSelection(); });
}

void gameEngine::enableColorSelection() { m_colorSelectionObj->setActive(true); }

// The team comes from the pressed object's name, which must contain one of the lower-case colour
// words: "red" gives team 2 and stores "Red". The loop does not stop at a match, so with two
// colour words in a name the later team would win.
void gameEngine::colorChosen(zk::GameObject* obj) {
    static const char* words[4] = {"blue", "green", "red", "yellow"};
    const std::string& name = obj->name();
    for (int t = 0; t < 4; ++t) {
        if (name.find(words[t]) == std::string::npos) continue;
        const std::string& colour = colourOf(t);
        storePlayerColour(colour);
        m_playerTeamNumber = t;
        zk::log("selected: " + colour);
    }
    // Only a placeholder: opponentAmountSelection puts the drawn starting team here before the
    // first turn.
    m_currentTeamNumber = 0;
    m_colorSelectionObj->setActive(false);
    zk::invoke(this, "enableOpponentAmountSelection", 0.5f, [this] { enableOpponentAmountSelection(); });
}

void gameEngine::enableOpponentAmountSelection() { m_opponentSelectionObj->setActive(true); }

namespace {
/// Whether a computer team plays, by the number of opponents chosen: all
/// three, all but the left-out team, or the left-out team alone.
bool seatsOpponent(int opponentAmount, int team, int leftOut) {
    switch (opponentAmount) {
        case 3: return true;
        case 2: return team != leftOut;
        case 1: return team == leftOut;
        default: return false;
    }
}
}  // namespace

// leftOut must not be a person's team, or the count comes out wrong. With Blue as the player and
// leftOut 2, three opponents seat teams 1, 2 and 3, two seat 1 and 3, and one seats 2 alone.
// Entries are only ever set here, so the array must start out all false.
void gameEngine::seatOpponents(int opponentAmount, int leftOut) {
    for (int t = 0; t < rules::kTeams; ++t)
        if (!isPlayerTeam(t) && seatsOpponent(opponentAmount, t, leftOut)) m_inGameOpponentsArray[static_cast<size_t>(t)] = true;
    // Runs after the seating because isTeamInPlay reads the entries just set. People's pawns are
    // left alone.
    for (zk::GameObject* p : zk::findWithTag(names::kPawnTag)) {
        auto ref = pawnRefOf(p);
        if (!ref || isPlayerTeam(ref->team)) continue;
        if (!isTeamInPlay(ref->team)) p->setActive(false);
        // A lone opponent's pawns start unclickable, as they always have.
        else if (opponentAmount == 1) setClickable(p, false);
    }
}

void gameEngine::opponentAmountSelection(int opponentAmount) {
    auto& rng = zk::random();
    // Drawn before the generator is seeded anew, and only provisional: if the team turns out not
    // to be seated, it is drawn again below. That loop ends because the player's team is in play.
    int startingTeam = rng.range(0, rules::kTeams);
    rng.seed(zk::engine().ticksMs());
    int leftOut = 0;
    do leftOut = rng.range(0, rules::kTeams);
    while (isPlayerTeam(leftOut));

    // Brings back every pawn first; seatOpponents then hides those of the teams that stay out.
    for (zk::GameObject* p : zk::findWithTag(names::kPawnTag)) p->setActive(true);
    if (opponentAmount >= 1 && opponentAmount <= 3) {
        seatOpponents(opponentAmount, leftOut);
        while (!isTeamInPlay(startingTeam)) startingTeam = rng.range(0, rules::kTeams);
    }

    // The slots, the board and the starting team go to the store as one commit.
    zk::Prefs::Batch batch(zk::prefs());
    // All slots are emptied first, so that with fewer than three opponents the unused ones read
    // "color", which start() skips.
    for (const char* slot : keys::kOpponentSlots) zk::prefs().setString(slot, "color");
    // Fills the slots without gaps in team order: opponents Green and Yellow go to the first and
    // second slot, and the third stays "color". The player's team is not seated, so k never passes
    // the last slot.
    int k = 1;
    for (int t = 0; t < 4; ++t) {
        if (!m_inGameOpponentsArray[static_cast<size_t>(t)]) continue;
        const std::string& c = colourOf(t);
        zk::log("Set PlayerPref: AI_" + std::to_string(k) + " --> " + c);
        zk::prefs().setString(keys::kOpponentSlots[static_cast<size_t>(k - 1)], c);
        ++k;
    }
    m_opponentSelectionObj->setActive(false);
    // Must be set before beginFirstTurn, whose hand-over gives the turn to whichever team stands
    // here.
    m_currentTeamNumber = startingTeam;
    // The stored game is whole from here on: leaving before the first turn
    // change must not restore records an earlier game left.
    saveGame();
    zk::prefs().setString(keys::kCurrentColor, colourOf(startingTeam));
    beginFirstTurn();
    zk::log("Selected opponent Amount.");
}

void gameEngine::beginFirstTurn() {
    if (m_cameraAligner) {
        m_cameraAligner->alignCamera(6, zk::find(names::kBoardBase)->position(), 2.5f);
        m_cameraAligner->enableIdleCam();
        m_cameraAligner->changeFOV(60, 2);
    }
    turnHandOver();
    // A game with friends leaves start() before the button is shown, so this is where it appears;
    // for a single player it is already on.
    if (m_settings && m_settings->m_settingsButton) m_settings->m_settingsButton->setActive(true);
    showPlayerIcon();
}

void gameEngine::startNewGame() {
    zk::tweens().stopAll();
    const bool tutorial = m_settings && m_settings->ngStartTutorial;
    // Friends asking for a new game get their own set-up again, with their
    // seats; the tutorial asked for is the single player's, as ever.
    if (m_withFriends && !tutorial) {
        requestFriendsSetup();
        reloadForNewGame();
        return;
    }
    // Written for both answers, so a plain new game also clears an earlier 1. start() reads the
    // flag after the reload and chooses the tutorial by it.
    zk::prefs().setInt(keys::kTutorialStart, tutorial ? 1 : 0);
    reloadForNewGame();
}

// The stored colour must be "none" before the scene loads, or the next start() would find the old
// game and restore it instead of offering a set-up. The six counts go too, since the easy level's
// guarantee depends on them.
void gameEngine::reloadForNewGame() {
    zk::tweens().stopAll();
    if (auto* die = zk::findObjectOfType<zuppDice>()) die->resetSixCounts();
    zk::prefs().setString(keys::kPlayerColor, "none");
    zk::scenes().loadScene("zarnok");
}

// Expects m_currentTeamNumber to be final, as everything here reads it. Exactly one turn routine
// starts, and a friend's turn takes the person's branch too. Glow and hourglass are switched as a
// pair so that only one shows; the ring is only switched on here, not off.
void gameEngine::turnHandOver() {
    if (events) events->onTurn(m_currentTeamNumber);
    if (isPlayersTurn()) {
        setReadyRing(true);
        zk::startRoutine(this, player_turn());
        setImage(m_playerGlow, true);
        setImage(m_hourglass, false);
    } else {
        zk::startRoutine(this, ai_turn());
        setImage(m_playerGlow, false);
        setImage(m_hourglass, true);
    }
    showTeamIndicator();
    tellTurn();
}

}  // namespace zarnok
