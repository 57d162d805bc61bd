// Every text of the game's and the menu's UI fits its box in the game's real
// font: button labels on one line with room to the button's rounded ends,
// wrapped texts no taller than their boxes, and each tutorial line inside the
// tutorial's text bar.
#include <string>

#include "game/accessSettings.h"
#include "game/access_texts.h"
#include "game/level_texts.h"
#include "platform/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/sdl/font.h"
#include "platform/sdl/text_fit.h"
#include "platform/ui.h"
#include "render_fixture.h"
#include "scenes/menu_scene.h"
#include "scenes/zarnok_scene.h"
#include "tutorial/tutorial_steps.h"

namespace {

constexpr float kButtonPadding = 10;  // canvas units each side, clear of the rounded ends

class RenderTextFit : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(font_.load(zk::defaultFontPath())) << "the game font is missing";
    }

    zk::Scene* startScene(const std::string& name) {
        engine().prefs().setInt("tutorialStart", 0);
        zarnok::registerMenuScene(engine().scenes());
        zarnok::registerZarnokScene(engine().scenes());
        zk::Scene* s = engine().start(name);
        engine().step();
        return s;
    }

    /// The text's box in its own units (its rectangle, as laid out).
    static zk::Vec2 boxOf(const zk::GameObject* o) { return o->getComponent<zk::RectTransform>()->size(); }

    void expectFits(const zk::Text& t, const std::string& text, zk::Vec2 box) {
        const std::string& name = t.gameObject()->name();
        const float size = static_cast<float>(t.fontSize);
        const bool isLabel = t.gameObject()->parent() && t.gameObject()->parent()->getComponent<zk::Button>();
        if (isLabel) {
            EXPECT_LE(font_.lineWidth(text, size), box.x - 2 * kButtonPadding) << name << ": \"" << text << "\"";
        }
        zk::TextLayout laid = font_.layout(text, size, {0, 0}, box, t.alignment, true);
        EXPECT_LE(laid.size.y, box.y + 0.5f) << name << " runs out of its box: \"" << text << "\"";
    }

    void expectAllTextsFit(zk::Scene& scene) {
        int seen = 0;
        for (const auto& o : scene.objects()) {
            const auto* t = o->getComponent<zk::Text>();
            if (!t || t->text.empty() || !o->getComponent<zk::RectTransform>()) continue;
            expectFits(*t, t->text, boxOf(o.get()));
            ++seen;
        }
        EXPECT_GT(seen, 5) << "the scene's texts were not found";
    }

    zk::Font font_;
};

}  // namespace

TEST_F(RenderTextFit, EveryTextOfTheGameAndTheMenuFitsItsBox) {
    expectAllTextsFit(*startScene("zarnok"));
    expectAllTextsFit(*startScene("menu"));
}

TEST_F(RenderTextFit, EveryTutorialLineFitsTheTutorialsTextBar) {
    startScene("zarnok");
    zk::GameObject* text = zk::scenes().findAny("tutorialText");
    ASSERT_NE(text, nullptr);
    const auto* t = text->getComponent<zk::Text>();
    // The bar as the widest screen lays it out and as a phone held upright does
    // (where the tutorial's panel keeps its design width and is shown smaller).
    for (int width : {2400, 1280, 1080}) {
        zk::screen().setSize(width, width == 1080 ? 2340 : 1080 * width / 1920);
        text->parent()->parent()->setActive(true);
        engine().step();
        for (int step = 0; step < zarnok::kTutorialSteps; ++step)
            expectFits(*t, std::string(zarnok::tutorialStep(step).text), boxOf(text));
    }
}

// Larger text: as large as the box has room for, up to 1.3 times, never smaller than laid out.
TEST_F(RenderTextFit, LargerTextGrowsAsFarAsTheBoxHasRoom) {
    const std::string text = "New game + tutorial";
    const float base = 20;
    const float oneLine = font_.lineWidth(text, base);
    const struct {
        const char* name;
        zk::Vec2 box;
        float least, most;
    } cases[] = {
        {"a roomy box", {oneLine * 2, 200}, base * 1.3f, base * 1.3f},
        {"a box just wide enough", {oneLine + 1, 64}, base, base},
        {"a box for some growth", {oneLine * 1.3f, 64}, base * 1.05f, base * 1.18f},
        {"a low box", {oneLine * 2, base * 1.1f}, base, base},
    };
    for (const auto& c : cases) {
        const float size = font_.fittedSize(text, base, 1.3f, c.box);
        EXPECT_GE(size, c.least - 1e-3f) << c.name;
        EXPECT_LE(size, c.most + 1e-3f) << c.name;
        EXPECT_LE(font_.lineWidth(text, size), std::max(c.box.x * 0.9f, oneLine)) << c.name;
    }
    EXPECT_EQ(font_.fittedSize(text, base, 1.f, {oneLine * 2, 200}), base) << "the switch off";
}

TEST_F(RenderTextFit, WithLargerTextEveryTextStillFitsAtEveryScreenShape) {
    int grown = 0, seen = 0;
    for (zk::Vec2 screen : {zk::Vec2{1280, 720}, zk::Vec2{2340, 1080}, zk::Vec2{1080, 2340}, zk::Vec2{1024, 768}}) {
        zk::screen().setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const char* name : {"zarnok", "menu"}) {
            zk::Scene* s = startScene(name);
            engine().step();
            for (const auto& o : s->objects()) {
                const auto* t = o->getComponent<zk::Text>();
                if (!t || t->text.empty() || !o->getComponent<zk::RectTransform>()) continue;
                const zk::Vec2 box = boxOf(o.get());
                const float base = static_cast<float>(t->fontSize);
                const float size = font_.fittedSize(t->text, base, zarnok::kLargerTextScale, box);
                const zk::TextLayout atBase = font_.layout(t->text, base, {0, 0}, box, t->alignment, true);
                const zk::TextLayout laid = font_.layout(t->text, size, {0, 0}, box, t->alignment, true);
                EXPECT_LE(laid.size.y, std::max(box.y, atBase.size.y) + 0.5f) << o->name() << ": \"" << t->text << "\"";
                EXPECT_LE(laid.size.x, std::max(box.x, atBase.size.x) + 0.5f) << o->name() << ": \"" << t->text << "\"";
                grown += size > base * 1.25f;
                ++seen;
            }
        }
    }
    EXPECT_GT(grown, seen / 4) << "larger text grew " << grown << " of " << seen << " texts by a quarter or more";
}

namespace {

/// Every language at every screen shape: each label, each text the game sets
/// as it plays (the notices with the longest colour name, the friends'
/// hints, the Dice page's verdicts and figures, the levels' lock hints,
/// the hint, the Expert level's banner, the settings' switches) and each tutorial line fits its box as
/// drawn (text_fit.h), shrunk to no less than three quarters of its size.
struct FitCase {
    std::string language;
    int width, height;
};

class RenderTextFitLanguages : public render_test::RenderTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void TearDown() override {
        zk::useLanguage("en");
        RenderTest::TearDown();
    }

    void expectShown(const zk::GameObject* o, const zk::Text& t, const std::string& text) {
        const zk::Vec2 box = o->getComponent<zk::RectTransform>()->size();
        const bool label = o->parent() && o->parent()->getComponent<zk::Button>();
        const float size = static_cast<float>(t.fontSize);
        const zk::TextFit fit = zk::fitText(font_, text, size, {0, 0}, box, t.alignment, label);
        const zk::Vec2 room = fit.boxMax - fit.boxMin;
        const std::string where = GetParam().language + " " + o->name() + ": \"" + text + "\"";
        EXPECT_LE(fit.layout.size.x, room.x + 0.5f) << where << " runs out of its box";
        EXPECT_LE(fit.layout.size.y, room.y + 0.5f) << where << " runs out of its box";
        EXPECT_GE(fit.size, size * 0.75f) << where << " is shrunk too far";
        ++checked_;
    }

    zk::Font font_;
    int checked_ = 0;
};

TEST_P(RenderTextFitLanguages, EveryTextFitsItsBox) {
    const FitCase& c = GetParam();
    ASSERT_TRUE(zk::useLanguage(c.language));
    ASSERT_TRUE(font_.load(zk::languageFontPath(c.language)));
    font_.setDirection(zk::catalogue().rightToLeft() ? zk::TextDirection::RightToLeft : zk::TextDirection::Auto);
    font_.setLanguage(c.language);
    zk::screen().setSize(c.width, c.height);
    engine().prefs().setInt("tutorialStart", 0);
    zarnok::registerMenuScene(engine().scenes());
    zarnok::registerZarnokScene(engine().scenes());
    for (const char* name : {"menu", "zarnok"}) {
        zk::Scene* s = engine().start(name);
        engine().step(3);
        for (const auto& o : s->objects()) {
            const auto* t = o->getComponent<zk::Text>();
            if (t && !t->text.empty() && o->getComponent<zk::RectTransform>()) expectShown(o.get(), *t, t->text);
        }
    }
    zk::Scene& game = *engine().scenes().scene("zarnok");
    const auto shown = [&](const char* object, const std::string& text) {
        zk::GameObject* o = game.findAny(object);
        ASSERT_NE(o, nullptr) << object;
        expectShown(o, *o->getComponent<zk::Text>(), text);
    };
    for (const char* colour : {"Blue", "Green", "Red", "Yellow"}) {
        const std::string name = zk::tr(colour);
        shown("noticeText", zk::fill(zk::tr("{colour}'s turn"), {{"colour", name}}));
        shown("noticeSub", zk::fill(zk::tr("{colour} rolled {n}"), {{"colour", name}, {"n", "6"}}));
        shown("passCueName", zk::fill(zk::tr("to {colour}"), {{"colour", name}}));
    }
    shown("noticeText", zk::tr("Six! Roll again"));
    shown("noticeSub", zk::fill(zk::tr("You rolled {n}"), {{"n", "6"}}));
    for (const char* hint : {"Seat at least one person.", "Choose at least two colours.",
                             "Win a game against three opponents to unlock it."})
        shown("friendsHint", zk::tr(hint));
    shown("friendsHint", zk::fill(zk::tr("{people}, {computers}"), {{"people", zk::trn("{n} person", "{n} people", 3)},
                                                                      {"computers", zk::trn("{n} computer", "{n} computers", 1)}}));
    for (const char* verdict :
         {"Your die looks fair so far.", "Your throws look unusual: some numbers come up more often than a fair die's would.",
          "The computer's die looks fair so far.",
          "The computer's throws look unusual: some numbers come up more often than a fair die's would."})
        shown("diceVerdictPlayer", zk::tr(verdict));
    for (const char* more : {"{n} more of your throws, and this page can tell whether your die looks fair.",
                             "{n} more of the computer's throws, and this page can tell whether its die looks fair."})
        for (int n : {1, 2, 5, 27}) shown("diceVerdictComputer", zk::trn(more, more, static_cast<uint64_t>(n)));
    shown("diceFigurePlayer", zk::fill(zk::tr("{n} of the {need} throws the check needs"), {{"n", "29"}, {"need", "30"}}));
    const char* figure = "Chi-square {x2} from {n} throws (unusual above {limit})";
    shown("diceFigurePlayer", zk::fill(zk::trn(figure, figure, 1234), {{"x2", "15.3"}, {"limit", "15.1"}}));
    // The levels' lock hints, the hint and its switch, the Expert level's banner.
    namespace level_texts = zarnok::level_texts;
    for (const char* lock : {level_texts::kStrategicLock, level_texts::kHardLock, level_texts::kExpertLock})
        shown("lockHintText", zk::tr(lock));
    shown("friendsHint", zk::tr(level_texts::kFriendsExpertLock));
    for (const char* said : {level_texts::kHintBest, level_texts::kHintEven}) shown("hintTextLabel", zk::tr(said));
    for (const char* hints : {level_texts::kHintsOn, level_texts::kHintsOff}) shown("button_hints_label", zk::tr(hints));
    shown("unlockedText", zk::tr(level_texts::kExpertUnlocked));
    namespace access_texts = zarnok::access_texts;
    for (const char* motion : {access_texts::kReducedMotionOn, access_texts::kReducedMotionOff})
        shown("button_reducedMotion_label", zk::tr(motion));
    for (const char* larger : {access_texts::kLargerTextOn, access_texts::kLargerTextOff})
        shown("button_largerText_label", zk::tr(larger));
    zk::GameObject* tutorial = game.findAny("tutorialText");
    ASSERT_NE(tutorial, nullptr);
    tutorial->parent()->parent()->setActive(true);
    engine().step();
    for (int step = 0; step < zarnok::kTutorialSteps; ++step)
        if (const std::string line = zk::tr(zarnok::tutorialStep(step).text); !line.empty())
            expectShown(tutorial, *tutorial->getComponent<zk::Text>(), line);
    EXPECT_GT(checked_, 60);
}

std::vector<FitCase> fitCases() {
    std::vector<FitCase> out;
    for (const std::string& code : zk::knownLanguages())
        for (auto [w, h] : {std::pair{1280, 720}, {2340, 1080}, {540, 1170}, {1080, 2340}, {1536, 2048}})
            out.push_back({code, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RenderTextFitLanguages, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& i) {
                             return i.param.language + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
