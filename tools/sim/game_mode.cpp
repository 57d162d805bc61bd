#include "game_mode.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "args.h"
#include "platform/audio_recorder.h"
#include "game/friends_teams.h"
#include "game/gameEngine.h"
#include "rules/ai_choice.h"
#include "game_session.h"
#include "monkey.h"
#include "platform/json.h"
#include "menu/menuHandler.h"
#include "platform/log.h"
#include "platform/stop_signal.h"
#include "platform/ui.h"
#include "rules/board.h"
#include "script.h"

namespace sim {

using zk::Json;

namespace {

struct GameConfig {
    long games = 1;
    uint32_t seed = 1;
    int opponents = 3;
    std::string colour;  // empty: each game takes the next colour
    std::string difficulty = "easy";
    driver::Policy player = driver::Policy::Easy;
    int speed = 0;
    std::string dataDir;
    std::string script;
    double maxGameSeconds = 4 * 3600;
    bool trace = false;
    std::string scene = "zarnok";  // "menu": each run opens on the main menu
    bool monkey = false;            // random presses and button presses while the game plays
    std::string recordWav;          // records the first game's mix for this many real seconds
    double recordSeconds = 60;
    float frameSeconds = 1.f / 60;  // the real time of every frame: a slow device runs long ones
    // A game with friends: the people's colours ("Blue,Red"), or "mix" for
    // every seating in turn; empty: the single player's game.
    std::string friends;
};

/// Every seating of a game with friends (a person, the computer or nobody at
/// each colour; two to four colours, at least one person), in a fixed order.
std::vector<zarnok::FriendsTeams> everySeating() {
    std::vector<zarnok::FriendsTeams> out;
    for (int code = 0; code < 81; ++code) {
        zarnok::FriendsTeams teams;
        for (int t = 0, c = code; t < 4; ++t, c /= 3) teams.seats[static_cast<size_t>(t)] = static_cast<zarnok::Seat>(c % 3);
        if (teams.valid()) out.push_back(teams);
    }
    return out;
}

/// The seating of game `index`: the people and computer count asked for, or
/// the next of every seating, counted on from the seed (runs side by side
/// with seeds a game count apart cover them all).
zarnok::FriendsTeams seatingOf(const GameConfig& c, long index) {
    zarnok::FriendsTeams teams;
    if (c.friends == "mix") {
        static const std::vector<zarnok::FriendsTeams> all = everySeating();
        teams = all[(static_cast<size_t>(c.seed) + static_cast<size_t>(index)) % all.size()];
    } else {
        teams = driver::friendsSeating(c.friends, c.opponents, c.difficulty).value_or(teams);
    }
    teams.difficulty = c.difficulty;
    return teams;
}

std::string seatList(const zarnok::FriendsTeams& teams, zarnok::Seat seat) {
    std::array<bool, 4> at{};
    for (int t = 0; t < 4; ++t) at[static_cast<size_t>(t)] = teams.seats[static_cast<size_t>(t)] == seat;
    return zarnok::colourList(at);
}

bool readConfig(Args& a, GameConfig& c) {
    a.allowOnly({"--trace", "--monkey"}, {"--games", "--seed", "--opponents", "--color", "--difficulty", "--player", "--speed",
                              "--data-dir", "--script", "--max-game-seconds", "--scene", "--record-wav",
                              "--record-seconds", "--frame-time", "--friends"});
    c.games = a.integer("--games", 1, 1, 10'000'000);
    c.seed = static_cast<uint32_t>(a.integer("--seed", 1, 0, 4294967295LL));
    c.friends = a.value("--friends").value_or("");
    if (a.has("--friends") && c.friends.empty()) a.fail("--friends needs the people's colours (Blue,Red) or mix");
    if (c.friends.empty()) {
        c.opponents = static_cast<int>(a.integer("--opponents", 3, 1, 3));
    } else if (c.friends != "mix") {
        // Beside the people, the computer teams take the free colours in team order.
        std::array<bool, 4> people{};
        if (!zarnok::readColourList(c.friends, people))
            a.fail("--friends takes colours once each, joined by commas (Blue,Red), or mix");
        int free = 4;
        for (bool b : people) free -= b;
        c.opponents = static_cast<int>(a.integer("--opponents", 0, 0, free));
        if (free - c.opponents == 3) a.fail("--friends with one person needs --opponents 1 to 3");
    } else if (a.has("--opponents")) {
        a.fail("--friends mix takes every seating in turn: leave out --opponents");
    }
    c.speed = static_cast<int>(a.integer("--speed", 0, 0, 2));
    c.colour = a.value("--color").value_or("");
    if (!c.colour.empty() && !rules::teamFromName(c.colour)) a.fail("--color must be Blue, Green, Red or Yellow");
    c.difficulty = a.value("--difficulty").value_or("easy");
    if (!rules::isLevelText(c.difficulty)) a.fail("--difficulty must be easy, strategic, hard or expert");
    auto policy = driver::policyFromText(a.value("--player").value_or("easy"));
    if (!policy) a.fail("--player must be easy, strategic, hard, expert or random");
    c.player = policy.value_or(driver::Policy::Easy);
    c.dataDir = a.value("--data-dir").value_or("");
    if (a.has("--data-dir") && c.dataDir.empty()) a.fail("--data-dir needs a folder");
    c.script = a.value("--script").value_or("");
    if (a.has("--script") && c.script.empty()) a.fail("--script needs a file");
    if (!c.script.empty())
        if (std::string why = checkScript(c.script); !why.empty()) a.fail(why);
    c.maxGameSeconds = a.real("--max-game-seconds", c.maxGameSeconds, 1, 1e6);
    c.scene = a.value("--scene").value_or("zarnok");
    if (c.scene != "zarnok" && c.scene != "menu") a.fail("--scene must be zarnok or menu");
    // Friends come in through the main menu, as people do.
    if (!c.friends.empty()) {
        if (a.has("--scene") && c.scene != "menu") a.fail("--friends starts from the menu");
        if (a.has("--script")) a.fail("--friends plays whole games; a script sets up its own");
        c.scene = "menu";
    }
    c.trace = a.has("--trace");
    c.monkey = a.has("--monkey");
    c.recordWav = a.value("--record-wav").value_or("");
    c.recordSeconds = a.real("--record-seconds", c.recordSeconds, 0.1, 3600);
    c.frameSeconds = static_cast<float>(a.real("--frame-time", c.frameSeconds, 0.001, 1));
    return a.ok();
}

/// The player in the main menu: once it has settled, New game, and OK when
/// it asks about a stored game. Nothing while the menu hands over (its input is off).
void answerMenu(GameSession& s, bool friends) {
    auto* menu = zk::findObjectOfType<zarnok::menuHandler>();
    if (!menu || !zk::EventSystem::current() || s.engine().time().unscaledTime < 1.0) return;
    const bool asking = menu->m_confirmBox && menu->m_confirmBox->activeInHierarchy();
    s.drive().ui(asking ? "button_menuConfirmOK" : friends ? "button_menuFriends" : "button_menuNewGame");
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

/// Another copy of the game (or of a tool) holds the store of --data-dir: a
/// run on it would play in memory and leave nothing, or mix two games.
bool storeInUse(GameSession& s, const GameConfig& c) {
    if (s.engine().prefs().mode() != zk::Prefs::Mode::InUse) return false;
    std::fprintf(stderr, "zarnok-sim: the store in %s is in use by another copy of the game\n", c.dataDir.c_str());
    return true;
}

struct GameResult {
    bool failed = false;  // the run could not start (no store folder, or the store in use)
    bool restarted = false;
    int winner = -1;
    long violations = 0;
    long frames = 0;
    double cpu = 0;
};

GameResult playOne(const GameConfig& c, long index) {
    SessionOptions o;
    o.seed = c.seed + static_cast<uint32_t>(index);
    o.dataDir = c.dataDir;
    o.trace = c.trace;
    o.scene = c.scene;
    o.frameSeconds = c.frameSeconds;
    GameSession s(o);
    if (!s.engine().storeProblem().empty()) {
        std::fprintf(stderr, "zarnok-sim: no store for the game: %s\n", s.engine().storeProblem().c_str());
        return {.failed = true};
    }
    if (storeInUse(s, c)) return {.failed = true};
    zk::Prefs& prefs = s.engine().prefs();
    prefs.setInt("tutorialStart", 0);
    prefs.setString("player_Color", "none");
    prefs.setInt("s_speed", c.speed);
    prefs.setFloat("s_volume", 0.9f);  // with a stored speed the panel takes the stored volume
    // A player who asks for the strategic level has earned it.
    if (c.difficulty != "easy") prefs.setString("unlocked_strategic", "unlocked");
    if (c.difficulty == "expert") prefs.setString("unlocked_expert", "unlocked");
    const std::string colour = c.colour.empty() ? std::string(rules::teamName(static_cast<int>(index % 4))) : c.colour;
    driver::GameDriver::Setup setup{c.difficulty, colour, c.opponents};
    const bool friends = !c.friends.empty();
    const zarnok::FriendsTeams seating = seatingOf(c, index);
    if (friends) s.expectSeating(seating);

    zk::AudioRecorder* recorder = nullptr;
    if (!c.recordWav.empty() && index == 0) {
        recorder = zk::recordAudio();
        if (!recorder) std::fprintf(stderr, "zarnok-sim: this OpenAL cannot record (no loopback)\n");
    }
    double cpu0 = cpuSeconds();
    s.start();
    long frames = 0;
    double end = c.maxGameSeconds;
    Monkey monkey(o.seed * 2654435761u);
    // Real time bounds a game too: an open settings panel stops game time.
    while (s.winner < 0 && s.engine().time().time < end && s.engine().time().unscaledTime < 2 * end &&
           !zk::stopRequested()) {
        if (recorder && s.engine().time().unscaledTime >= c.recordSeconds) break;
        if (c.monkey) {
            if (s.restarts > 0) break;  // the monkey started a new game through the settings
            monkey.act(s);
        }
        if (!s.game())
            answerMenu(s, friends);
        else if (friends ? !s.drive().answerFriendsSetup(seating) : !s.drive().answerSetup(setup))
            s.drive().pilot(c.player);
        s.frame();
        frames = s.engine().time().frameCount;
    }
    double cpu = cpuSeconds() - cpu0;
    if (recorder && !recorder->writeWav(c.recordWav))
        std::fprintf(stderr, "zarnok-sim: cannot write %s\n", c.recordWav.c_str());

    Json j;
    j.beginObject().key("game").value(index).key("seed").value(static_cast<long>(o.seed));
    j.key("winner");
    if (s.winner >= 0)
        j.value(rules::teamName(s.winner));
    else
        j.null();
    if (friends)
        j.key("people").value(seatList(seating, zarnok::Seat::Person)).key("computers").value(seatList(seating, zarnok::Seat::Computer));
    else
        j.key("player").value(colour).key("opponents").value(c.opponents);
    j.key("turns").value(s.rollsCount);
    j.key("rolls").beginArray();
    for (long f : s.faces) j.value(f);
    j.endArray();
    j.key("game_seconds").value(s.engine().time().time).key("frames").value(frames);
    j.key("violations").value(s.violations);
    if (c.monkey) j.key("restarted").value(s.restarts > 0);
    if (s.violations) j.key("first_violation").value(s.firstViolation);
    j.key("cpu_us_per_frame").value(frames ? cpu * 1e6 / static_cast<double>(frames) : 0.0);
    std::printf("%s\n", j.endObject().str().c_str());
    std::fflush(stdout);
    return {false, s.restarts > 0, s.winner, s.violations, frames, cpu};
}

int runScripted(const GameConfig& c) {
    SessionOptions o;
    o.seed = c.seed;
    o.dataDir = c.dataDir;
    o.trace = c.trace;
    o.scene = c.scene;
    o.frameSeconds = c.frameSeconds;
    GameSession s(o);
    if (!s.engine().storeProblem().empty()) {
        std::fprintf(stderr, "zarnok-sim: no store for the script: %s\n", s.engine().storeProblem().c_str());
        return 1;
    }
    if (storeInUse(s, c)) return 1;
    s.start();
    int rc = runScript(s, c.script);
    if (s.violations) std::fprintf(stderr, "zarnok-sim: board invariant broken: %s\n", s.firstViolation.c_str());
    return rc != 0 ? rc : (s.violations ? 1 : 0);
}

}  // namespace

int runGameMode(Args& args) {
    GameConfig c;
    if (!readConfig(args, c)) return 2;
    if (!c.script.empty()) return runScripted(c);

    std::array<long, 4> wins{};
    long violations = 0, frames = 0, unfinished = 0, restarted = 0;
    double cpu = 0;
    for (long i = 0; i < c.games && !zk::stopRequested(); ++i) {
        GameResult r = playOne(c, i);
        if (r.failed) return 1;
        if (r.winner >= 0)
            ++wins[static_cast<size_t>(r.winner)];
        else if (r.restarted)
            ++restarted;
        else
            ++unfinished;
        violations += r.violations;
        frames += r.frames;
        cpu += r.cpu;
    }
    Json j;
    j.beginObject().key("games").value(c.games).key("wins").beginObject();
    for (int t = 0; t < 4; ++t) j.key(rules::teamName(t)).value(wins[static_cast<size_t>(t)]);
    j.endObject().key("unfinished").value(unfinished).key("violations").value(violations);
    if (c.monkey) j.key("restarted").value(restarted);
    j.key("cpu_us_per_frame").value(frames ? cpu * 1e6 / static_cast<double>(frames) : 0.0);
    std::printf("%s\n", j.endObject().str().c_str());
    return violations || unfinished ? 1 : 0;
}

}  // namespace sim
