// Pointer presses through the event system: clicks, what lies on top, the
// event system switched off, sliders, and copies of button templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animator.h"
#include "ui_test_scene.h"

using namespace zk;
using zk::test::UiScene;

namespace {

/// Two side-by-side buttons that count their clicks.
struct UiButtons : ::testing::Test {
    UiScene ui;
    Button* left = nullptr;
    Button* right = nullptr;
    int leftClicks = 0, rightClicks = 0;
    void SetUp() override {
        left = ui.button("left", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {120, 60});
        right = ui.button("right", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {120, 60});
        left->onClick.addListener([this] { ++leftClicks; });
        right->onClick.addListener([this] { ++rightClicks; });
    }
    Vec2 at(Button* b) const { return ui.centreOf(b->gameObject()); }
};

}  // namespace

TEST_F(UiButtons, PressAndReleaseOnTheSameButtonClicksOnceOnRelease) {
    ui.press(at(left));
    EXPECT_EQ(leftClicks, 0);
    EXPECT_TRUE(left->isPressed());
    ui.release(at(left) + Vec2(30, 10));  // anywhere on it
    EXPECT_EQ(leftClicks, 1);
    EXPECT_FALSE(left->isPressed());
    ui.engine.step(5);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
}

TEST_F(UiButtons, ReleaseOverAnotherButtonOrNothingClicksNeither) {
    ui.press(at(left));
    ui.release(at(right));
    ui.press(at(right));
    ui.release({5, 5});
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(rightClicks, 0);
    // A press that starts off every button and ends on one clicks nothing either.
    ui.press({5, 5});
    ui.release(at(right));
    EXPECT_EQ(rightClicks, 0);
}

TEST_F(UiButtons, ANonInteractableButtonNeverClicksButStillShieldsWhatIsBehind) {
    left->interactable = false;
    ui.tap(at(left));
    EXPECT_FALSE(left->click());
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(EventSystem::buttonAt(at(left)), left);
    ui.engine.runRealSeconds(left->fadeDuration);  // the tint fades on real time
    EXPECT_EQ(left->graphic()->tint(), left->disabledColor);
    // Made interactable again it works; made non-interactable while held, the release does nothing.
    left->interactable = true;
    ui.tap(at(left));
    EXPECT_EQ(leftClicks, 1);
    ui.press(at(left));
    left->interactable = false;
    ui.release(at(left));
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiButtons, EventSystemSwitchedOffLetsNoPressThroughAndDropsAHeldOne) {
    ui.events->setEnabled(false);
    ui.tap(at(left));
    EXPECT_FALSE(ui.events->pressAt(at(right)));
    EXPECT_FALSE(ui.events->releaseAt(at(right)));
    EXPECT_EQ(leftClicks + rightClicks, 0);
    EXPECT_EQ(EventSystem::current(), nullptr);

    ui.events->setEnabled(true);
    ui.press(at(left));
    ui.events->setEnabled(false);  // input off between press and release
    ui.release(at(left));
    ui.events->setEnabled(true);
    ui.release(at(left));
    EXPECT_EQ(leftClicks, 0);
    EXPECT_FALSE(left->isPressed());
}

TEST_F(UiButtons, ScriptClickNeedsAnActiveInteractableButton) {
    EXPECT_TRUE(left->click());
    left->gameObject()->setActive(false);
    EXPECT_FALSE(left->click());
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(UiButtons, APressedButtonThatGoesAwayBeforeTheReleaseDoesNotClick) {
    const Vec2 where = at(left);
    ui.press(where);
    destroy(left->gameObject());
    ui.engine.step();
    ui.release(where);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(ui.events->pressed(), nullptr);
}

TEST(UiTopmost, TheLastDrawnGraphicTakesThePress) {
    UiScene ui;
    // Three overlapping 200 x 100 buttons: `under` with a child `label` that has its own
    // button, and a later sibling `over` shifted right.
    Button* under = ui.button("under", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    Button* label = ui.button("label", under->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {60, 60});
    Button* over = ui.button("over", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {200, 100});
    std::vector<std::string> clicks;
    for (Button* b : {under, label, over}) b->onClick.addListener([&, b] { clicks.push_back(b->gameObject()->name()); });

    const Vec2 c = ui.centreOf(under->gameObject());
    const float k = 720.f / 540.f;
    const Vec2 onLabel = c + Vec2(-50, 0) * k, onUnderOnly = c + Vec2(-90, 40) * k, onBoth = c + Vec2(20, 0) * k;
    EXPECT_EQ(EventSystem::buttonAt(onLabel), label);  // a deeper child lies on top of its parent
    EXPECT_EQ(EventSystem::buttonAt(onUnderOnly), under);
    EXPECT_EQ(EventSystem::buttonAt(onBoth), over);  // a later sibling lies on top
    ui.tap(onBoth);
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});

    // A text label on a button (no control of its own) hands the press to the button.
    GameObject* caption = ui.element("caption", over->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 30});
    caption->addComponent<Text>()->text = "OK";
    EXPECT_EQ(EventSystem::graphicAt(ui.centreOf(caption)), caption->getComponent<Text>());
    EXPECT_EQ(EventSystem::buttonAt(ui.centreOf(caption)), over);

    // Moved first among the siblings, `over` goes below.
    over->gameObject()->setAsFirstSibling();
    EXPECT_EQ(EventSystem::buttonAt(onBoth), under);

    // A graphic with no control of its own shields what is behind it; one that
    // does not catch the pointer lets presses through.
    GameObject* shade = ui.element("shade", nullptr, {0, 0}, {0, 0}, {0, 0}, {2000, 2000});
    auto* shadeImage = shade->addComponent<Image>();
    EXPECT_EQ(EventSystem::buttonAt(onLabel), nullptr);
    EXPECT_TRUE(EventSystem::isPointerOverUi(onLabel));
    shadeImage->raycastTarget = false;
    EXPECT_EQ(EventSystem::buttonAt(onLabel), label);

    // A later canvas with a higher sort order draws over the first.
    ui.canvas->getComponent<Canvas>()->sortOrder = 1;
    GameObject* lower = ui.scene->createObject("lowerCanvas");
    lower->addComponent<Canvas>()->sortOrder = 0;
    ui.element("cover", lower, {0, 0}, {0, 0}, {0, 0}, {2000, 2000})->addComponent<Image>();
    EXPECT_EQ(EventSystem::buttonAt(onLabel), label);
}

TEST(UiSlider, PressAndDragSetTheValueUnderThePointerAndNotify) {
    UiScene ui(1080, 540);  // one pixel per unit
    GameObject* o = ui.element("volumeSlider", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 20});
    o->addComponent<Image>();
    auto* slider = o->addComponent<Slider>();
    GameObject* fill = ui.element("fill", o, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    slider->fillRect = fill->getComponent<RectTransform>();
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });

    ui.press({150, 110});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    pointer().moveTo(250, 200);  // dragging away above the slider still follows x
    ui.engine.step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    pointer().moveTo(900, 110);  // past the end: the maximum
    ui.engine.step();
    ui.release({900, 110});
    pointer().moveTo(150, 110);  // moves after the release change nothing
    ui.engine.step();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.f}));
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 1.f);

    // Values set by code are clamped and rounded; without notify nobody hears.
    slider->minValue = 0;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    slider->setValueFromDrag({100 + 200 * 0.6f, 110});
    EXPECT_EQ(slider->value(), 2);
    slider->setValueWithoutNotify(-3);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(heard.size(), 4u);
    slider->setValue(0);  // unchanged: no notice
    EXPECT_EQ(heard.size(), 4u);

    slider->interactable = false;
    ui.press({250, 110});
    EXPECT_EQ(slider->value(), 0);
}

namespace {
struct PressSound : BehaviourCloneable<PressSound> {
    std::vector<std::string>* heard = nullptr;
    void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        if (s.isTag("pressed")) heard->push_back("down");
    }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        if (s.isTag("pressed")) heard->push_back("up");
    }
};
}  // namespace

TEST(UiButtonAnimation, AButtonDrivesItsAnimatorThroughAPressedState) {
    UiScene ui;
    Button* b = ui.button("ok", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    b->transition = SelectableTransition::Animation;
    std::vector<std::string> heard;
    auto* anim = b->gameObject()->addComponent<Animator>();
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;  // buttons work while the game is paused
    anim->addState("Normal");
    anim->addState("Pressed", "pressed").addBehaviour<PressSound>();
    static_cast<PressSound&>(*anim->state("Pressed")->behaviours[0]).heard = &heard;
    anim->state("Normal")->addTransition("Pressed").when("Pressed");
    anim->state("Pressed")->addTransition("Normal").when("Normal");
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });

    time().timeScale = 0;
    const Vec2 at = ui.centreOf(b->gameObject());
    ui.press(at);
    ui.engine.step(30);  // however long it is held: one down sound
    EXPECT_TRUE(anim->isInState("Pressed"));
    ui.release(at);
    ui.engine.step(3);
    EXPECT_TRUE(anim->isInState("Normal"));
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);
}

TEST(UiButtonCopies, ACopyOfATemplateTintsItsOwnGraphic) {
    UiScene ui;
    GameObject* templ = ui.element("templ", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {100, 50});
    GameObject* face = ui.element("face", templ, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* templFace = face->addComponent<Image>();
    auto* tb = templ->addComponent<Button>();
    tb->targetGraphic = templFace;
    tb->fadeDuration = 0;

    GameObject* copy = ui.scene->instantiate(templ, ui.canvas);
    copy->getComponent<RectTransform>()->anchoredPosition = {200, 0};
    auto* cb = copy->getComponent<Button>();
    auto* copyFace = copy->findChild("face")->getComponent<Image>();
    ASSERT_EQ(cb->targetGraphic, copyFace);

    ui.press(ui.centreOf(copy));
    EXPECT_TRUE(cb->isPressed());
    EXPECT_FALSE(tb->isPressed());
    EXPECT_EQ(copyFace->tint(), cb->pressedColor);
    EXPECT_EQ(templFace->tint(), tb->normalColor);
}
