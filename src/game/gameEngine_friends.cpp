// A game with friends: two to four colours on one device, each played by a
// person or by the computer. People take the player's turns; the first
// person in team order is the game's player.
#include <vector>

#include "camera/cameraAligner.h"
#include "dice/forcer.h"
#include "game/friendsRequest.h"
#include "game/friendsSetup.h"
#include "game/gameEngine.h"
#include "game/store_keys.h"
#include "game/stored_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rules/board.h"
#include "game/scene_names.h"

namespace zarnok {

FriendsTeams gameEngine::friendsTeams() const {
    FriendsTeams teams;
    for (int t = 0; t < 4; ++t)
        teams.seats[static_cast<size_t>(t)] = isPlayerTeam(t) ? Seat::Person
                                             : m_inGameOpponentsArray[static_cast<size_t>(t)] ? Seat::Computer
                                                                                               : Seat::Empty;
    teams.difficulty = difficulty;
    return teams;
}

void gameEngine::storePlayerColour(const std::string& colour) {
    zk::Prefs::Batch batch(zk::prefs());
    zk::prefs().setString(keys::kPlayerColor, colour);
    zk::prefs().deleteKey(keys::kFriendsColors);
}

bool gameEngine::storedWithFriends() {
    return storedGameExists(zk::prefs()) && zk::prefs().hasKey(keys::kFriendsColors);
}

void gameEngine::restoreFriends() {
    const StoredGame stored = readStoredGame(zk::prefs());
    if (!stored.friendColors) return;
    // Checked whole at scene start: the key names colours once each, none of them the player's.
    m_withFriends = readColourList(*stored.friendColors, m_friendTeams);
    zk::log("Found friends: " + colourList(m_friendTeams));
}

std::optional<friendsRequest> gameEngine::takeFriendsRequest() {
    auto* request = zk::findObjectOfType<friendsRequest>();
    if (!request) return std::nullopt;
    friendsRequest taken = *request;
    zk::destroy(request->gameObject());
    return taken;
}

void gameEngine::requestFriendsSetup() {
    if (zk::findObjectOfType<friendsRequest>()) return;  // already on its way
    zk::GameObject* keep = gameObject()->scene()->createObject("friendsRequest");
    keep->addComponent<friendsRequest>()->seats = friendsTeams();
    zk::keepAcrossLoads(keep);
}

void gameEngine::newFriendsGame(const std::optional<FriendsTeams>& seats) {
    if (m_forcer) m_forcer->canPress = false;
    if (m_cameraAligner) {
        m_cameraAligner->alignCamera(4, zk::find(names::kBoardBase)->position(), 2.5f);
        m_cameraAligner->changeFOV(65, 3);
    }
    zk::invoke(this, "enableFriendsSetup", 2.5f, [seats] {
        if (auto* setup = zk::findObjectOfType<friendsSetup>()) setup->open(seats);
    });
}

namespace {

std::string describe(const FriendsTeams& teams) {
    std::string out;
    for (int t = 0; t < 4; ++t) {
        const Seat seat = teams.seats[static_cast<size_t>(t)];
        if (seat == Seat::Empty) continue;
        if (!out.empty()) out += ", ";
        out += std::string(rules::teamName(t)) + (seat == Seat::Person ? " (person)" : " (computer)");
    }
    return out;
}

}  // namespace

void gameEngine::startFriendsGame(const FriendsTeams& teams) {
    if (!teams.valid()) return;
    m_withFriends = true;
    m_passCuePending = true;
    // Without a computer team in play the level only sets the six guarantee, which helps every person alike.
    difficulty = teams.anyComputer() ? teams.difficulty : "easy";
    m_playerTeamNumber = teams.firstPerson();
    std::vector<int> playing;
    for (int t = 0; t < 4; ++t) {
        m_friendTeams[static_cast<size_t>(t)] = teams.isPerson(t) && t != m_playerTeamNumber;
        m_inGameOpponentsArray[static_cast<size_t>(t)] = teams.isComputer(t);
        if (teams.seats[static_cast<size_t>(t)] != Seat::Empty) playing.push_back(t);
    }
    for (zk::GameObject* p : zk::findWithTag(names::kPawnTag)) p->setActive(true);
    for (int t = 0; t < 4; ++t)
        if (teams.seats[static_cast<size_t>(t)] == Seat::Empty)
            for (zk::GameObject* pawn : pawnsOf(t))
                if (pawn) pawn->setActive(false);
    m_currentTeamNumber = playing[static_cast<size_t>(zk::random().range(0, static_cast<int>(playing.size())))];
    zk::log("Play with friends: " + describe(teams) + "; " +
            m_teamColorArray[static_cast<size_t>(m_currentTeamNumber)] + " starts.");
    {
        // The teams, the board and the starting team go to the store as one commit.
        zk::Prefs::Batch batch(zk::prefs());
        StoredGame seats;
        seats.playerColor = m_teamColorArray[static_cast<size_t>(m_playerTeamNumber)];
        seats.friendColors = colourList(m_friendTeams);
        size_t slot = 0;
        for (int t = 0; t < 4; ++t)
            if (m_inGameOpponentsArray[static_cast<size_t>(t)])
                seats.opponentSlots[slot++] = m_teamColorArray[static_cast<size_t>(t)];
        writeStoredSeats(zk::prefs(), seats);
        saveGame();
        zk::prefs().setString(keys::kCurrentColor, m_teamColorArray[static_cast<size_t>(m_currentTeamNumber)]);
    }
    beginFirstTurn();
}

}  // namespace zarnok
