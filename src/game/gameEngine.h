#pragma once
// The game controller: scene start, the new-game set-up, the turn cycle, the
// stored game and the board input. One component on one object of "zarnok".
#include <array>
#include <optional>
#include <string>

#include "platform/camera.h"
#include "game/friends_teams.h"
#include "game/game_events.h"
#include "game/playAgainRequest.h"
#include "game/press_gate.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "platform/zk_assert.h"
#include "rules/ai_choice.h"

namespace zarnok {

class forcer;
class settingsHandler;
class cameraAligner;
class inputLimiter;
class targetingHandler;
class currentColorHandler;
class AI_move;
class tutorialTime;
class noticeBoard;
class friendsRequest;
class zuppDice;

using PawnArray = std::array<zk::GameObject*, 4>;

class gameEngine : public zk::Component {
public:
    // --- scene content ---
    zk::Camera* m_mainCamera = nullptr;
    zk::Camera* m_topCamera = nullptr;
    PawnArray m_pawnBlue{}, m_pawnGreen{}, m_pawnRed{}, m_pawnYellow{};
    zk::GameObject* m_startNodeBlue = nullptr;
    zk::GameObject* m_startNodeGreen = nullptr;
    zk::GameObject* m_startNodeRed = nullptr;
    zk::GameObject* m_startNodeYellow = nullptr;
    PawnArray m_goalNodeBlue{}, m_goalNodeGreen{}, m_goalNodeRed{}, m_goalNodeYellow{};

    // --- the game ---
    int m_currentTeamNumber = 0;
    int m_playerTeamNumber = 0;
    std::array<std::string, 4> m_teamColorArray{"Blue", "Green", "Red", "Yellow"};
    std::array<bool, 4> m_inGameOpponentsArray{};

    // --- indicators ---
    zk::GameObject* m_playerGlow = nullptr;
    zk::Image* m_playerImg = nullptr;
    std::array<std::string, 4> m_playerImageColors{};
    zk::GameObject* m_hourglass = nullptr;
    zk::GameObject* m_readyToRollCircle = nullptr;

    zk::GameObject* m_currentPawn = nullptr;

    // --- set-up panels ---
    zk::GameObject* m_difficultySelectionObj = nullptr;
    zk::GameObject* m_colorSelectionObj = nullptr;
    zk::GameObject* m_opponentSelectionObj = nullptr;

    std::string difficulty;
    /// The computer opponents' level, by the difficulty text.
    rules::Level level() const { return rules::levelFromText(difficulty); }
    int tutorialStart = 0;
    int diceResult = 0;

    zk::GameObject* winContent = nullptr;
    std::string stratButtRed;
    std::string stratButtGrey;

    /// Told what happens in the game; null in play.
    GameEvents* events = nullptr;

    // --- a game with friends ---
    /// The teams besides the player's that people play (the friends), by team number.
    std::array<bool, 4> m_friendTeams{};
    /// The game was set up with friends (even with one person): notices and
    /// the winner name the colours, and no win unlocks the strategic level.
    bool m_withFriends = false;
    /// Opens the set-up of a game with friends (the main menu's Play with
    /// friends, or a new game asked for during one: then with its seats).
    void newFriendsGame(const std::optional<FriendsTeams>& seats = std::nullopt);
    /// Starts a game with these teams; the first turn goes to a team in play at random.
    void startFriendsGame(const FriendsTeams& teams);
    /// The teams of the game in play, as a set-up with friends would choose them.
    FriendsTeams friendsTeams() const;
    /// A single player's stored game begins with this colour: the people of
    /// an older game with friends ("friends_Colors") go in the same commit.
    static void storePlayerColour(const std::string& colour);

    // --- companions, found at scene start ---
    inputLimiter* m_inputLimiter = nullptr;
    cameraAligner* m_cameraAligner = nullptr;

    // --- scene start and set-up ---
    void start() override;
    void newGame();
    void difficultyChosen(const std::string& value);
    void colorChosen(zk::GameObject* obj);
    void opponentAmountSelection(int opponentAmount);
    void startNewGame();

    // --- after a game, and back through the set-up ---
    /// A new game with the finished one's difficulty, colour and number of opponents.
    void playAgain();
    /// Back to the main menu (the stored game stays as it is).
    void backToMenu();
    /// The set-up's Back: the colour panel goes back to the difficulty, the
    /// opponent panel to the colour (which is chosen afresh), the difficulty to the menu.
    void setupBack();
    /// The locked strategic level was pressed: say how it is unlocked.
    void explainLockedLevel();
    /// A locked level's button was pressed: say how that level is unlocked.
    void explainLockedLevel(rules::Level level);
    /// A team has won: the winner screen is up.
    bool isGameOver() const { return m_gameOver; }

    // --- turn cycle ---
    zk::Routine player_turn();
    zk::Routine ai_turn();
    void getDiceResult(int result);
    zk::Routine nextTurn(float givenTime);
    /// The turn change that nextTurn runs after its wait.
    void changeTurn();
    void startPlayerTurn();
    std::string diceColorPawns();

    // --- stored game ---
    void saveGame();
    zk::Routine loadGame();

    // --- board input ---
    void update() override;

    /// The turn hand-over: gives the turn to m_currentTeamNumber.
    void turnHandOver();
    /// After a set-up: the camera over the whole board, the first turn handed
    /// over, the settings button shown.
    void beginFirstTurn();
    const PawnArray& pawnsOf(int team) const;
    const PawnArray& goalNodesOf(int team) const;
    zk::GameObject* startNodeOf(int team) const;
    /// The team is played by a person at the device (the others by the
    /// computer): the player, or a friend in a game with friends.
    bool isPlayerTeam(int team) const {
        ZK_ASSERT(team >= 0 && team < rules::kTeams);
        return team == m_playerTeamNumber || m_friendTeams[static_cast<size_t>(team)];
    }
    /// How the expert search expects each team to reply: the computer teams
    /// as the level the set-up shows, the people by its own valuation.
    rules::ReplyModels replyModels() const {
        std::array<std::optional<rules::Level>, rules::kTeams> seats{};
        for (int t = 0; t < rules::kTeams; ++t)
            if (!isPlayerTeam(t)) seats[static_cast<size_t>(t)] = level();
        return rules::replyModels(seats);
    }
    /// A person plays the turn now running.
    bool isPlayersTurn() const { return isPlayerTeam(m_currentTeamNumber); }
    /// The team takes part in this game: the person's team or a computer opponent.
    bool isTeamInPlay(int team) const {
        return isPlayerTeam(team) || m_inGameOpponentsArray[static_cast<size_t>(team)];
    }
    /// The colour name of a team, as the store, the logs and the texts write it.
    const std::string& colourOf(int team) const {
        ZK_ASSERT(team >= 0 && team < rules::kTeams);
        return m_teamColorArray[static_cast<size_t>(team)];
    }
    /// The ready-to-roll ring over the dome (its first child's first child draws it).
    void setReadyRing(bool on);
    /// The team indicator shows the team whose turn it is.
    void showTeamIndicator();
    /// Turns the die "ZuppD6dice" to one of its four resting orientations at random.
    void randomDieOrientation();
    /// A panel or a question is open (the set-up, the settings and its Dice
    /// page, the new-game question): no press reaches the board or the dome meanwhile.
    bool panelOpen() const;
    /// The player may click a marked pawn or its target for the current roll.
    bool isChoosingMove() const { return m_choosingMove; }
    /// The current roll's move options, as the targeting listed them.
    const rules::Options& rollOptions() const;
    /// Selects a marked pawn of the team in turn as a press on it would (the hint's pick).
    void pickPawn(zk::GameObject* pawn);
    /// Clicks may choose a move now (none has just started).
    bool isAbleToClick() const { return m_ableToClick; }
    /// The current team's pawn i may move with this roll.
    bool isMarkedPawn(int i) const { return m_markedPawn[static_cast<size_t>(i & 3)]; }
    /// A press and release on a pawn or a space, as a click on the board makes them (the keys' way in).
    void clickOnBoard(zk::GameObject* obj) {
        checkGUIHitTargetDOWN(obj);
        checkGUIHitTargetUP(obj);
    }

    // Read by tests and tools.
    bool receivedDiceResultForTests() const { return receivedDiceResult; }
    bool ableToClickForTests() const { return m_ableToClick; }

    /// A throw begins: the notices make way for the die.
    void tellThrow();

private:
    void enableDifficultySelection();
    /// A level's button on the difficulty panel, locked or open.
    void showLevelLock(zk::GameObject* button, bool unlocked);
    /// The player's win against three hard (or expert) teams opens the expert level.
    zk::Routine unlockExpert();
    void enableColorSelection();
    void enableOpponentAmountSelection();
    /// The computer teams for the number of opponents chosen; the others' pawns leave the board.
    void seatOpponents(int opponentAmount, int leftOut);
    std::string checkPawnAvailability(const std::string& teamcolor);
    zk::Routine winnerScreen();
    /// The winner's picture with its "win" animations and the fireworks.
    void revealWinner(const std::string& winner);
    /// A computer's win gets its label; the player's against three unlocks the strategic level.
    zk::Routine winnerOutcome();
    void checkGUIHitTargetDOWN(zk::GameObject* aObj);
    void checkGUIHitTargetUP(zk::GameObject* aObj);
    void enableClicking();
    void handleBoardPointer();
    PressGate m_boardPress;  // presses on the UI never reach the board
    zk::GameObject* selectedPawnTarget() const;
    /// What a press along the ray takes: the object it meets first, or the
    /// selected pawn's target when the pawn hides it (see gameEngine_input.cpp).
    zk::GameObject* pressedObject(const zk::Camera& cam, const zk::Ray& ray) const;

    void restoreUnlock(bool live);
    /// The roll has been read: counted for the dice page and shown large.
    void tellRoll(bool guaranteed);
    void tellNoMove();
    void tellTurn();
    /// The winner's bar lifts its first line over the second ("The computer won this time").
    void raiseWinnerLine();
    /// The player's colour icon in its corner, in a new game as in a restored one.
    void showPlayerIcon();
    /// The notices say "You" for this team (the player, in a game without friends).
    bool saysYou(int team) const { return !m_withFriends && team == m_playerTeamNumber; }
    /// The main menu's Play with friends, taken (and removed) at scene start.
    static std::optional<friendsRequest> takeFriendsRequest();
    /// The store holds a game with friends ("friends_Colors" beside a stored game).
    static bool storedWithFriends();
    /// A stored game with friends: its people come back beside the player.
    void restoreFriends();
    /// Keeps a request for the set-up with friends, with this game's seats, across the reload.
    void requestFriendsSetup();
    /// Discards the stored game and loads the game scene anew (the tutorial flag as it is).
    void reloadForNewGame();
    bool m_passCuePending = false;  // a new game with friends: its first person is asked for the device
    /// The player's throw about to be made is steered by the easy level's six guarantee.
    bool sixGuaranteeSteers() const;
    /// The winner's Play again and Menu come up.
    void offerWinnerChoices();
    /// The last game's Play again, taken (and removed) at scene start.
    static std::optional<playAgainRequest> takePlayAgainRequest();
    /// With a request the set-up answers itself with its choices; false without one.
    bool replaySetup(const std::optional<playAgainRequest>& request);
    bool m_gameOver = false;
    noticeBoard* m_notices = nullptr;
    zuppDice* m_die = nullptr;
    bool m_choosingMove = false;             // a roll's targeting found a move and none has started
    std::array<bool, 4> m_markedPawn{};      // the current team's pawns that roll may move

    std::string clickedName;
    bool m_ableToClick = false;
    bool receivedDiceResult = false;

    forcer* m_forcer = nullptr;
    targetingHandler* m_targetingHandler = nullptr;
    currentColorHandler* m_currentColorHandler = nullptr;
    AI_move* m_AI_move = nullptr;
    settingsHandler* m_settings = nullptr;
    tutorialTime* m_tutorialTime = nullptr;
};

/// Whether `front` stands before the middle of `back` as the camera sees it.
bool hides(const zk::Camera& cam, const zk::GameObject* front, const zk::GameObject* back);

}  // namespace zarnok
