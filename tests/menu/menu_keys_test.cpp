// The menu by keys alone: Tab puts the focus rim on a button, the arrows move
// it, Enter presses it as a finger would, and the confirmation answers the same way.
#include <gtest/gtest.h>

#include "game/keyFocus.h"
#include "menu_fixture.h"
#include "platform/keys.h"

using MenuKeys = menu_test::MenuTest;

namespace {

std::string focusedName() {
    auto* f = zk::findObjectOfType<zarnok::keyFocus>();
    return f && f->focused() ? f->focused()->gameObject()->name() : "";
}

}  // namespace

TEST_F(MenuKeys, TabAndEnterContinueAndTheConfirmationAnswersByKeys) {
    app.storeGame();
    app.open();
    app.engine.runRealSeconds(1);
    auto tap = [&](zk::Key k) {
        zk::keys().tap(k);
        app.engine.step();
        app.engine.step();
    };
    tap(zk::Key::Tab);
    ASSERT_FALSE(focusedName().empty());
    ASSERT_TRUE(zk::find("focusGlow"));
    // Every button the menu shows is reached going round, and the round closes.
    const std::string first = focusedName();
    std::vector<std::string> seen{first};
    for (int i = 0; i < 10; ++i) {
        tap(zk::Key::Down);
        if (focusedName() == first) break;
        seen.push_back(focusedName());
    }
    EXPECT_EQ(focusedName(), first);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "button_menuNewGame"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "button_menuContinue"), seen.end());

    // New game asks first: No by keys keeps the stored game and the menu.
    while (focusedName() != "button_menuNewGame") tap(zk::Key::Right);
    tap(zk::Key::Enter);
    ASSERT_TRUE(app.confirmShown());
    for (int i = 0; i < 8 && focusedName() != "button_menuConfirmNO"; ++i) tap(zk::Key::Tab);
    ASSERT_EQ(focusedName(), "button_menuConfirmNO");
    tap(zk::Key::Space);
    app.engine.runRealSeconds(1);
    EXPECT_FALSE(app.confirmShown());
    EXPECT_FALSE(app.gameLoaded());
    for (int i = 0; i < 8 && focusedName() != "button_menuContinue"; ++i) tap(zk::Key::BackTab);
    ASSERT_EQ(focusedName(), "button_menuContinue");
    tap(zk::Key::Enter);
    EXPECT_TRUE(app.runHandOver());
    EXPECT_TRUE(app.gameLoaded());
}
