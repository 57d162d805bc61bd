// The scene graph: lookups, lifecycle, copies of templates, destroys, scene changes.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"

using namespace zk;

namespace {

/// Records what the frame loop calls, in order.
struct Recorder : Cloneable<Recorder> {
    // Null makes note do nothing. A copied component keeps this pointer, so template and copy
    // write to the same list.
    std::vector<std::string>* out = nullptr;
    std::string id;
    GameObject* buddy = nullptr;  // a reference that copies must remap
    void note(const char* what) const {
        if (out) out->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // A copy starts out with the template's pointer, and the map turns it into the matching object
    // inside the copy.
    void remapReferences(const CloneMap& m) override { buddy = m.map(buddy); }
};

// Counts calls per phase, for tests where the number matters and not the order.
struct Counter : Component {
    int updates = 0, fixed = 0, late = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixed; }
    void lateUpdate() override { ++late; }
};

}  // namespace

TEST(SceneLookup, TagLookupsSkipInactiveObjectsAndKeepCreationOrder) {
    HeadlessEngine e;
    e.scenes().registerScene("t", [](Scene& s) {
        for (int i = 1; i <= 4; ++i) s.createObject("p" + std::to_string(i))->setTag("b_pawns");
        s.createObject("other")->setTag("b_nodes");
    });
    Scene* s = e.start("t");
    s->findAny("p2")->setActive(false);
    GameObject* box = s->createObject("box");
    // Moving p4 under the box changes only its parent; its tag and its own active flag stay as
    // they are.
    s->findAny("p4")->setParent(box);
    box->setActive(false);  // p4 active itself, inactive through its parent
    std::vector<std::string> names;
    for (auto* o : findWithTag("b_pawns")) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"p1", "p3"}));
    // find passes over inactive objects while findAny, used next, still returns them.
    EXPECT_EQ(find("p2"), nullptr);
    EXPECT_NE(s->findAny("p2"), nullptr);
    EXPECT_EQ(find("p4"), nullptr);
    box->setActive(true);
    // Turning the box on brings p4 back without touching it. p2 was switched off itself, so the
    // result is p1, p3 and p4.
    EXPECT_EQ(findWithTag("b_pawns").size(), 3u);
}

TEST(SceneLookup, SingleInstanceOfAComponentType) {
    HeadlessEngine e;
    // Filled in by the scene builder, which runs when the scene starts; the pointer is of no use
    // before that.
    Counter* made = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) {
        s.createObject("a");
        made = s.createObject("b")->addComponent<Counter>();
    });
    e.start("t");
    EXPECT_EQ(findObjectOfType<Counter>(), made);
    // No object carries this type, and the answer is null, not an error.
    EXPECT_EQ(findObjectOfType<Recorder>(), nullptr);
}

TEST(SceneLookup, ChildrenByIndexAndName) {
    HeadlessEngine e;
    e.scenes().registerScene("t", [](Scene& s) {
        GameObject* root = s.createObject("root");
        s.createObject("first", root);
        GameObject* second = s.createObject("second", root);
        s.createObject("leaf", second)->setActive(false);
    });
    Scene* s = e.start("t");
    GameObject* root = s->find("root");
    EXPECT_EQ(root->child(0)->name(), "first");
    EXPECT_EQ(root->findChild("second/leaf")->name(), "leaf");  // inactive children are found too
    // An index past the last child gives null, so callers can probe without asking for the count.
    EXPECT_EQ(root->child(5), nullptr);
    // Moves "second" ahead of "first", which shows that child indexes follow the current sibling
    // order and not the order of creation.
    root->child(1)->setAsFirstSibling();
    EXPECT_EQ(root->child(0)->name(), "second");
}

TEST(SceneLifecycle, AwakeThenEnableThenStartBeforeTheFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still records
    HeadlessEngine e;
    e.scenes().registerScene("t", [&](Scene& s) {
        auto* r1 = s.createObject("a")->addComponent<Recorder>();
        r1->out = &log;
        r1->id = "a";
        auto* r2 = s.createObject("b")->addComponent<Recorder>();
        r2->out = &log;
        r2->id = "b";
    });
    e.start("t");
    e.step();
    // Each phase finishes for all objects before the next begins. Both components are awake before
    // either is enabled, so an enable or start handler can rely on its neighbours having woken.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable", "a:start", "b:start",
                                             "a:update", "b:update"}));
}

TEST(SceneLifecycle, InactiveObjectsWakeWhenFirstActivatedAndDisableWhenDeactivated) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still records
    HeadlessEngine e;
    GameObject* obj = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) {
        obj = s.createObject("late");
        auto* r = obj->addComponent<Recorder>();
        r->out = &log;
        r->id = "x";
        // Switched off while the scene is still being built, so the object has not woken when the
        // scene starts.
        obj->setActive(false);
    });
    e.start("t");
    e.step();
    EXPECT_TRUE(log.empty());
    obj->setActive(true);
    e.step();
    obj->setActive(false);
    e.step();
    // The first activation brings awake, enable, start and update in that order. Deactivation adds
    // one disable, and the step after it adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"x:awake", "x:enable", "x:start", "x:update", "x:disable"}));
}

TEST(SceneLifecycle, OnlyActiveEnabledComponentsAreCalled) {
    HeadlessEngine e;
    Counter* c = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) { c = s.createObject("c")->addComponent<Counter>(); });
    e.start("t");
    e.step(3);
    c->setEnabled(false);
    e.step(3);
    // Six frames ran, but the three after the switch-off must not count.
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->late, 3);
}

TEST(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still records
    HeadlessEngine e;
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool seenAfter = false;
        void update() override {
            if (!victim) return;
            // Only marks the victim. The removal waits for the end of the frame, which is why its
            // name can be read on the next line.
            destroy(victim);
            seenAfter = victim->name() == "victim";  // still readable in this frame
            // Cleared so that the next update neither destroys it again nor follows a pointer to a
            // freed object.
            victim = nullptr;
        }
    };
    Killer* k = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) {
        GameObject* v = s.createObject("victim");
        s.createObject("child", v);
        auto* r = v->addComponent<Recorder>();
        r->out = &log;
        r->id = "v";
        k = s.createObject("killer")->addComponent<Killer>();
        k->victim = v;
    });
    Scene* s = e.start("t");
    e.step();
    EXPECT_TRUE(k->seenAfter);
    EXPECT_EQ(s->findAny("victim"), nullptr);
    // A child goes together with its parent, without a destroy call of its own.
    EXPECT_EQ(s->findAny("child"), nullptr);
    EXPECT_EQ(log.back(), "v:destroy");
}

TEST(SceneLifecycle, FixedStepsFollowGameTime) {
    HeadlessEngine e;
    Counter* c = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) { c = s.createObject("c")->addComponent<Counter>(); });
    e.start("t");
    e.runRealSeconds(1);
    // Fixed updates run at 50 per second of game time. The tolerance of one covers a step that
    // falls right at the end of the second.
    EXPECT_NEAR(c->fixed, 50, 1);
    time().timeScale = 2;
    e.runRealSeconds(1);
    // At double speed one real second holds two game seconds, which adds 100 steps to the first
    // 50.
    EXPECT_NEAR(c->fixed, 150, 1);
    time().timeScale = 0;
    int before = c->fixed;
    e.runRealSeconds(1);
    // At scale 0 game time stands still and no fixed step runs, while the unscaled time below
    // keeps moving.
    EXPECT_EQ(c->fixed, before);
    EXPECT_EQ(time().deltaTime, 0);
    EXPECT_GT(time().unscaledDeltaTime, 0);
}

TEST(SceneCopies, ACopyOfATemplateBecomesAChildWithItsOwnComponents) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still records
    HeadlessEngine e;
    GameObject* templ = nullptr;
    GameObject* holder = nullptr;
    e.scenes().registerScene("t", [&](Scene& s) {
        templ = s.createObject("pum");
        templ->setTag("burst");
        templ->setLocalScale({0.5f, 0.5f, 0.5f});
        GameObject* img = s.createObject("img", templ);
        auto* r = templ->addComponent<Recorder>();
        r->out = &log;
        r->id = "copy";
        r->buddy = img;
        holder = s.createObject("holder");
        templ->setActive(false);
    });
    e.start("t");
    templ->setActive(true);  // the copy starts from an active template
    // Drops the template's own awake and enable, so that only the copy's calls are compared.
    log.clear();
    GameObject* copy = e.scenes().active()->instantiate(templ, holder);
    // The copy wakes and is enabled inside instantiate, before any frame is stepped. Its start is
    // not in the list yet.
    EXPECT_EQ(log, (std::vector<std::string>{"copy:awake", "copy:enable"}));
    ASSERT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->name(), "pum");
    EXPECT_EQ(copy->tag(), "burst");
    EXPECT_EQ(copy->localScale(), Vec3(0.5f));
    // The template's child was copied along with it, which gives the remapped reference something
    // to point to.
    ASSERT_EQ(copy->childCount(), 1);
    auto* rc = copy->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, templ->getComponent<Recorder>());
    EXPECT_EQ(rc->buddy, copy->child(0));  // points into the copy, not the template
    templ->setActive(false);
    EXPECT_TRUE(copy->activeInHierarchy());  // the copy is its own object
}

TEST(SceneChanges, ReplacingLoadDestroysTheOldSceneButKeepsKeptObjects) {
    HeadlessEngine e;
    GameObject* kept = nullptr;
    e.scenes().registerScene("menu", [&](Scene& s) {
        kept = s.createObject("soundHandler");
        s.createObject("music0", kept);
        s.createObject("logo");
    });
    e.scenes().registerScene("zarnok", [](Scene& s) { s.createObject("pohjakuva"); });
    e.start("menu");
    // Marking the parent is enough: "music0" is not marked itself and must still survive with it.
    keepAcrossLoads(kept);
    e.scenes().loadScene("zarnok");
    e.step();
    EXPECT_EQ(find("logo"), nullptr);
    EXPECT_NE(find("pohjakuva"), nullptr);
    // Compared by address, so it must be the very same object and not a new one of the same name.
    EXPECT_EQ(find("soundHandler"), kept);
    EXPECT_NE(find("music0"), nullptr);
    e.scenes().loadScene("zarnok");  // a reload of the game scene keeps it too
    e.step();
    EXPECT_EQ(find("soundHandler"), kept);
}

TEST(SceneChanges, BackgroundLoadReportsDoneAndUnloadIsHarmlessTwice) {
    HeadlessEngine e;
    e.scenes().registerScene("menu", [](Scene& s) { s.createObject("logo"); });
    e.scenes().registerScene("zarnok", [](Scene& s) { s.createObject("pohjakuva"); });
    e.start("menu");
    // Additive adds the new scene beside the running one, so the menu's "logo" is still found
    // after the load. The load only completes in the next step.
    auto load = e.scenes().loadSceneAsync("zarnok", LoadMode::Additive);
    EXPECT_FALSE(load->isDone());
    e.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(find("logo"), nullptr);
    // Asked for twice before the unload is carried out and once more after the scene is gone. The
    // repeats must neither fail nor touch the scene that remains.
    e.scenes().unloadSceneAsync("menu");
    e.scenes().unloadSceneAsync("menu");
    e.step();
    e.scenes().unloadSceneAsync("menu");
    e.step();
    EXPECT_EQ(find("logo"), nullptr);
    EXPECT_NE(find("pohjakuva"), nullptr);
}
