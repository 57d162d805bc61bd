// The demonstrations on the real board: the blue pawns brought out and
// walked, Green's pawn raised and sent home, the signs, the die; what they
// record of the game and what they leave alone.
#include <gtest/gtest.h>

#include <vector>

#include "platform/animator.h"
#include "platform/mesh_renderer.h"
#include "game/board/nodeCheck.h"
#include "game/board/pawnHandler.h"
#include "scenes/art/die_art.h"
#include "tutorial/tutorial_fixture.h"

using zarnok::nodeCheck;
using zarnok::pawnHandler;

namespace {

/// The pips on the face of the die model that looks up, and how far (in
/// degrees) that face leans from lying flat.
struct TopFace {
    int pips = 0;
    float lean = 180;
};
TopFace topFace(const zk::GameObject* model) {
    const zk::Quat turn = model->rotation();
    TopFace top;
    for (const zk::Vec3 axis : {zk::Vec3(1, 0, 0), zk::Vec3(-1, 0, 0), zk::Vec3(0, 1, 0), zk::Vec3(0, -1, 0),
                                zk::Vec3(0, 0, 1), zk::Vec3(0, 0, -1)}) {
        const float up = glm::clamp((turn * axis).y, -1.f, 1.f);
        const float lean = glm::degrees(std::acos(up));
        if (lean < top.lean) top = {zarnok::art::pipsOnFace(axis), lean};
    }
    return top;
}

struct TutorialMoves : TutorialFixture {
    zk::GameObject* blue(int i) { return tut()->m_bluePawns[static_cast<size_t>(i)]; }
    zk::GameObject* green0() { return tut()->m_greenPawns[0]; }
    pawnHandler* rules(zk::GameObject* pawn) { return pawn->getComponent<pawnHandler>(); }
    zk::GameObject* visitor(const char* space) { return zk::find(space)->getComponent<nodeCheck>()->m_visitingPawn; }
    bool drawn(zk::GameObject* o) { return o->getComponent<zk::MeshRenderer>()->enabled(); }
    /// Presses on as soon as offered until step `step` has settled.
    void settle(int step) {
        advanceTo(step);
        ASSERT_TRUE(waitForOffer());
    }
};

}  // namespace

TEST_F(TutorialMoves, TheWalkRecordsEverySpaceButGivesThePawnItsTrackStateOnlyAtTheEnd) {
    startTutorial();
    settle(2);
    zk::GameObject* pitB1 = rules(blue(0))->m_currentNode;
    ASSERT_EQ(pitB1->name(), "pitB1");
    advanceTo(3);
    std::vector<std::string> walked;
    ASSERT_TRUE(engine.runUntil(
        [&] {
            pawnHandler* h = rules(blue(0));
            const std::string& at = h->m_currentNode->name();
            if (at != (walked.empty() ? "pitB1" : walked.back())) {
                walked.push_back(at);
                EXPECT_NEAR(blue(0)->position().y, -1.07f, 1e-3f) << at;  // carried, at each space's middle
                EXPECT_NEAR(blue(0)->position().x, h->m_currentNode->position().x, 1e-3f) << at;
            }
            if (h->m_status == 0) {
                EXPECT_EQ(h->m_currentNodeNumber, 0) << at;
                EXPECT_EQ(visitor("node28"), nullptr) << at;
            }
            return h->m_status == 1;
        },
        kStepLimit));
    EXPECT_EQ(walked, (std::vector<std::string>{"node23", "node24", "node25", "node26", "node27", "node28"}));
    EXPECT_EQ(rules(blue(0))->m_currentNodeNumber, 28);
    EXPECT_EQ(rules(blue(0))->m_stepsToFinishLine, 21);
    EXPECT_EQ(visitor("node28"), blue(0));
    // The move counts as played: the pit it came from records it no more.
    EXPECT_EQ(pitB1->getComponent<nodeCheck>()->m_visitingPawn, nullptr);
}

TEST_F(TutorialMoves, TheDemonstrationsChangeNoOtherRecordOfTheBoard) {
    startTutorial();
    zk::GameObject* pitG1 = zk::find("pitG1");
    zk::GameObject* pitB3 = zk::find("pitB3");
    // True once a record has changed (a failure is reported), to stop there.
    auto changed = [&] {
        EXPECT_EQ(visitor("node22"), nullptr);
        EXPECT_EQ(rules(green0())->m_currentNode, pitG1);
        EXPECT_EQ(rules(green0())->m_status, 0);
        EXPECT_EQ(rules(green0())->m_currentNodeNumber, 0);
        EXPECT_EQ(pitG1->getComponent<nodeCheck>()->m_visitingPawn, green0());
        EXPECT_EQ(pitB3->getComponent<nodeCheck>()->m_visitingPawn, blue(2));
        EXPECT_EQ(rules(blue(2))->m_status, 0);
        return ::testing::Test::HasFailure();
    };
    for (int step = 1; step <= 9 && !changed(); ++step) {
        ASSERT_TRUE(engine.runUntil([&] { return changed() || offered(); }, kStepLimit));
        pressContinue();
    }
    ASSERT_TRUE(engine.runUntil([&] { return changed() || !running(); }, kStepLimit));
}

TEST_F(TutorialMoves, AFrozenDemonstrationStaysWhereItWasAndGoesOnAfterThePress) {
    startTutorial();
    settle(3);
    // Offered mid-way through setting the pawn down on space 28; the slow-down then stops it there.
    engine.runRealSeconds(20);
    const float y = blue(0)->position().y;
    EXPECT_GT(y, -1.91f + 0.05f);
    EXPECT_LT(y, -1.07f);
    engine.runRealSeconds(20);
    EXPECT_NEAR(blue(0)->position().y, y, 1e-3f);
    pressContinue();
    ASSERT_TRUE(engine.runUntil([&] { return std::abs(blue(0)->position().y + 1.91f) < 1e-4f; }, 3));
}

TEST_F(TutorialMoves, SignsDropInOverTheRefusedAndTheAllowedMoveAndGoAgain) {
    startTutorial();
    zarnok::tutorialTime& t = *tut();
    const zk::Vec3 longRest = t.m_tutArrowLong->position(), shortRest = t.m_tutArrow->position();
    const zk::Vec3 deniedRest = t.m_tutDenied->position();
    zk::GameObject* model = t.m_tutDice->child(0);
    for (zk::GameObject* sign : {t.m_tutArrowLong, t.m_tutArrow, t.m_tutDenied, t.m_tutAccepted})
        EXPECT_FALSE(drawn(sign));
    EXPECT_FALSE(drawn(model));

    settle(2);
    EXPECT_TRUE(drawn(model));
    EXPECT_EQ(t.m_tutDice->getComponent<zk::Animator>()->currentState(), "fall1");

    settle(5);  // a six from 22 would end on Blue's own pawn on 28
    EXPECT_TRUE(drawn(t.m_tutArrowLong));
    EXPECT_TRUE(drawn(t.m_tutDenied));
    EXPECT_LT(glm::length(t.m_tutArrowLong->position() - longRest), 1e-4f);
    EXPECT_LT(t.m_tutDenied->position().y, deniedRest.y + 0.5f);  // still settling as the scene freezes
    EXPECT_FALSE(drawn(t.m_tutArrow));
    EXPECT_EQ(t.m_tutDice->getComponent<zk::Animator>()->currentState(), "rise");

    const zk::Vec3 modelBefore = model->position() - t.m_tutDice->position();
    const zk::Quat turnBefore = model->localRotation();
    settle(6);  // Green's pawn rises on 25, and three from 22 may take it
    EXPECT_TRUE(drawn(t.m_tutArrow));
    EXPECT_TRUE(drawn(t.m_tutAccepted));
    EXPECT_LT(glm::length(t.m_tutArrow->position() - shortRest), 1e-4f);
    EXPECT_TRUE(drawn(t.m_tutArrowLong));  // on its way up, still drawn
    EXPECT_GT(t.m_tutArrowLong->position().y, longRest.y + 4);
    EXPECT_GT(t.m_tutDenied->position().y, deniedRest.y + 4);
    zk::Vec3 node25 = zk::find("node25")->position();
    EXPECT_NEAR(green0()->position().x, node25.x, 1e-4f);
    EXPECT_NEAR(green0()->position().z, node25.z, 1e-4f);
    EXPECT_NEAR(green0()->position().y, -1.91f, 1e-4f);
    // The die fell again from a model turned about its own x axis and shifted along the world's.
    EXPECT_NEAR((model->position() - t.m_tutDice->position()).x - modelBefore.x, 2.25f, 1e-4f);
    const zk::Quat turned = turnBefore * glm::angleAxis(glm::radians(80.f), zk::Vec3(1, 0, 0));
    EXPECT_GT(std::abs(glm::dot(model->localRotation(), turned)), 1 - 1e-6f);
    EXPECT_EQ(t.m_tutDice->getComponent<zk::Animator>()->currentState(), "fall1");

    settle(7);  // the capture: Blue's second pawn walks to 25, Green's goes home
    for (zk::GameObject* sign : {t.m_tutArrowLong, t.m_tutArrow, t.m_tutDenied, t.m_tutAccepted})
        EXPECT_FALSE(drawn(sign));
    EXPECT_FALSE(drawn(model));
    zk::Vec3 pitG1 = zk::find("pitG1")->position();
    EXPECT_NEAR(green0()->position().x, pitG1.x, 1e-3f);
    EXPECT_NEAR(green0()->position().z, pitG1.z, 1e-3f);
    EXPECT_EQ(rules(blue(1))->m_currentNode, zk::find("node25"));
    EXPECT_EQ(visitor("node25"), blue(1));
}

TEST_F(TutorialMoves, TheDieShowsTheSixStep2TellsOfAndLandsFlatBothTimes) {
    startTutorial();
    zarnok::tutorialTime& t = *tut();
    zk::GameObject* model = t.m_tutDice->child(0);
    auto landed = [&] {
        auto* a = t.m_tutDice->getComponent<zk::Animator>();
        return a->currentState() == "fall1" && a->currentStateInfo().normalizedTime >= 1;
    };
    settle(2);  // "When you click a six you can move one of your game pieces onto the starting space."
    ASSERT_TRUE(engine.runUntil(landed, kStepLimit));
    EXPECT_TRUE(drawn(model));
    EXPECT_EQ(topFace(model).pips, 6);
    EXPECT_LT(topFace(model).lean, 0.5f);

    settle(6);  // it falls again, turned about its own x axis and shifted
    ASSERT_TRUE(engine.runUntil(landed, kStepLimit));
    EXPECT_TRUE(drawn(model));
    EXPECT_LT(topFace(model).lean, 0.5f) << topFace(model).pips << " up, leaning";
}
