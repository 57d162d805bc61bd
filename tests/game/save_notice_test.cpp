// The notice that progress cannot be saved: shown once a run, on screen,
// when the store could only be read or its writes fail (once a spell of
// failures, when saves worked in between); never otherwise.
#include <gtest/gtest.h>

#include "game/gameEngine.h"
#include "game/saveNotice.h"
#include "game_driver.h"
#include "platform/headless/headless_engine.h"
#include "platform/log.h"
#include "platform/prefs_fixture.h"
#include "game/board/nodeCheck.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"

namespace {

using prefs_test::Db;
using prefs_test::TempDir;
namespace fs = std::filesystem;

const char* kTold = "Progress cannot be saved: the player is told.";

/// A sound stored game: Blue against Green, Blue's first pawn on node28.
void storeGame(zk::Prefs& p) {
    p.setInt("tutorialStart", 0);
    p.setString("player_Color", "Blue");
    p.setString("AI_1", "Green");
    p.setString("AI_2", "color");
    p.setString("AI_3", "color");
    p.setString("pawns_Blue", "1,21,28;0,0,00;0,0,00;0,0,00");
    p.setString("pawns_Green", "0,0,00;0,0,00;0,0,00;0,0,00");
    p.setString("pawns_Red", "none");
    p.setString("pawns_Yellow", "none");
    p.setString("currentColor", "Blue");
}

/// The application on a store in `dir`, from the menu on.
struct App {
    explicit App(const std::string& dir) : engine(zk::HeadlessOptions{1.f / 60.f, 7, dir, false}), drive(engine) {
        zarnok::registerMenuScene(engine.scenes());
        zarnok::registerZarnokScene(engine.scenes());
    }
    zk::HeadlessEngine engine;
    driver::GameDriver drive;

    bool noticeShown() {
        zk::GameObject* banner = engine.scenes().findAny("saveNotice");
        return banner && banner->activeInHierarchy();
    }
    int notices() {
        int n = 0;
        for (zk::Scene* s : engine.scenes().all())
            for (const auto& o : s->objects()) n += !o->isDestroyed() && o->getComponent<zarnok::saveNotice>() != nullptr;
        return n;
    }
};

struct SaveNotice : ::testing::Test {
    TempDir dir;
    std::string path = dir.path() + "/prefs.sqlite3";
};

TEST_F(SaveNotice, AStoreThatCanOnlyBeReadRestoresItsGameAndTellsThePlayerOnce) {
    {
        zk::Prefs p;
        p.open(path);
        storeGame(p);
    }
    fs::create_directory(path + "-wal");  // the store can be read, never written
    App app(dir.path());
    ASSERT_EQ(app.engine.prefs().mode(), zk::Prefs::Mode::ReadOnly);
    app.engine.start("menu");
    app.engine.step(2);
    EXPECT_TRUE(app.noticeShown());
    ASSERT_TRUE(app.drive.ui("button_menuContinue"));
    ASSERT_TRUE(app.drive.runUntil([&] { return app.engine.scenes().scene("zarnok") != nullptr; }, 5));
    app.engine.runRealSeconds(1);
    zk::GameObject* node = zk::find("node28");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->getComponent<zarnok::nodeCheck>()->m_visitingPawn, nullptr) << "the stored game was not restored";
    EXPECT_EQ(app.notices(), 1);  // the game scene's copy gave way to the one of the run
    app.engine.runRealSeconds(zarnok::saveNotice::kShownSeconds);
    EXPECT_FALSE(app.noticeShown());
    app.engine.runRealSeconds(3);
    EXPECT_FALSE(app.noticeShown());
    EXPECT_EQ(zk::Log::count(kTold), 1);
}

TEST_F(SaveNotice, AStoreThatSavesNeverShowsIt) {
    App app(dir.path());
    storeGame(app.engine.prefs());
    app.engine.start("menu");
    app.engine.step(2);
    ASSERT_TRUE(app.drive.ui("button_menuContinue"));
    ASSERT_TRUE(app.drive.runUntil([&] { return app.engine.scenes().scene("zarnok") != nullptr; }, 5));
    for (int i = 0; i < 300; ++i) {
        app.engine.step();
        ASSERT_FALSE(app.noticeShown());
    }
    EXPECT_EQ(zk::Log::count(kTold), 0);
}

// Another program holds the store's write lock: the game's next save fails,
// the player is told, and the save after it writes everything still unsaved.
TEST_F(SaveNotice, ASaveThatFailsDuringPlayTellsThePlayerAndTheNextSaveCatchesUp) {
    App app(dir.path());
    zk::Prefs& prefs = app.engine.prefs();
    storeGame(prefs);
    prefs.setInt("tutorialStart", 1);
    prefs.setString("player_Color", "none");
    app.engine.start("zarnok");
    app.engine.runRealSeconds(1);
    ASSERT_FALSE(app.noticeShown());
    auto* g = zk::findObjectOfType<zarnok::gameEngine>();
    {
        Db other(path);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // As the tutorial's close: the game in progress and the flag, one commit.
        zk::Prefs::Batch close(prefs);
        prefs.setString("player_Color", "Blue");
        g->startPlayerTurn();
    }
    app.engine.step();
    EXPECT_TRUE(app.noticeShown());
    EXPECT_FALSE(prefs.canSave());
    {
        zk::Prefs::Batch turn(prefs);  // the next turn change
        g->saveGame();
        prefs.setString("currentColor", "Green");
    }
    EXPECT_TRUE(prefs.canSave());
    Db file(path);
    EXPECT_EQ(file.one("SELECT value FROM prefs WHERE key = 'player_Color'"), "Blue");
    EXPECT_EQ(file.one("SELECT value FROM prefs WHERE key = 'tutorialStart'"), "0");
    EXPECT_EQ(file.one("SELECT value FROM prefs WHERE key = 'currentColor'"), "Green");
    EXPECT_EQ(file.one("SELECT value FROM prefs WHERE key = 'pawns_Blue'"), prefs.getString("pawns_Blue"));
}

// Saves fail, work again, and fail again (a web page's copies into a full
// browser quota, then room, then full again): each spell is told, with the
// notice gone in between.
TEST_F(SaveNotice, EachSpellOfFailedSavesIsTold) {
    App app(dir.path());
    zk::Prefs& prefs = app.engine.prefs();
    storeGame(prefs);
    app.engine.start("zarnok");
    app.engine.runRealSeconds(1);
    ASSERT_FALSE(app.noticeShown());
    for (int spell = 1; spell <= 2; ++spell) {
        prefs.setCopyFailing(true);
        app.engine.step();
        EXPECT_TRUE(app.noticeShown()) << "spell " << spell;
        EXPECT_EQ(zk::Log::count(kTold), spell);
        app.engine.runRealSeconds(2);  // still failing: still the same notice
        EXPECT_EQ(zk::Log::count(kTold), spell);
        prefs.setCopyFailing(false);
        app.engine.runRealSeconds(zarnok::saveNotice::kShownSeconds);
        EXPECT_FALSE(app.noticeShown()) << "spell " << spell;
    }
}

}  // namespace
