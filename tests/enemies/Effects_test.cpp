/*
 * Runs the game's short-lived effects and a page slider on a simulated clock and checks when they
 * change, move and vanish. The fixture loads an empty scene after registering the game content,
 * since objects are made from templates looked up by name. Tests keep an ObjRef beside the plain
 * reference: it turns false on removal, so it can still be asked after the object has gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "enemies/FloatingNumber.h"
#include "objects/DelayedBurst.h"
#include "objects/PageSlider.h"
#include "objects/TimedRemoval.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "support/HeadlessRun.h"

namespace eb {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct EffectsTest : ::testing::Test {
    void SetUp() override {
        setupGameContent(engine);
        engine.scenes().add("T", [](Scene&) {});
        engine.loadSceneNow("T");
    }
    GameObject& make(const char* templateName, Vec2 at) {
        return engine.scene()->instantiate(*engine.templates().find(templateName), at);
    }
    void seconds(double s) { test::runSeconds(engine, s); }
    int countNamed(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene()->objects()) n += !o->removed() && o->name == name;
        return n;
    }
    Engine engine;
};

TEST_F(EffectsTest, FloatingNumberWaitsFadesRisesAndGoes) {
    GameObject& number = make("FloatingNumberWhite", {1, 2});
    ObjRef ref = number.ref();
    auto alpha = [&] { return number.getComponent<WorldLabel>()->color.a; };
    seconds(0.2);
    EXPECT_EQ(alpha(), 1.0f) << "no fade before 0.25 s";
    // The waits add up: 0.5 s after creation is 0.25 s into the fade, hence alpha 0.75.
    seconds(0.3);
    EXPECT_NEAR(alpha(), 0.75f, 0.04f) << "a quarter into the one-second fade";
    seconds(0.8);
    EXPECT_LT(alpha(), 0.02f) << "transparent about 1.25 s after it appeared";
    seconds(0.6);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(number.transform().position().y, 2 + 2 * 1.9, 0.05) << "2 units per second";
    seconds(0.15);
    EXPECT_FALSE(ref) << "removed 2 s after it appeared";
}

TEST_F(EffectsTest, TimedRemovals) {
    ObjRef oneSecond = make("Spark", {0, 0}).ref();  // Destroy
    GameObject& timed = make("GoldExp", {0, 0});     // TimedRemoval
    timed.getComponent<TimedRemoval>()->destroyTimer = 0.5f;
    ObjRef half = timed.ref();
    seconds(0.45);
    EXPECT_TRUE(half);
    seconds(0.1);
    EXPECT_FALSE(half);
    EXPECT_TRUE(oneSecond);
    seconds(0.5);
    EXPECT_FALSE(oneSecond);
}

TEST_F(EffectsTest, BurstCopiesItsEffectAtEachOffsetThenGoes) {
    GameObject& burst = make("SpawnDieEffect", {4, 1});
    ObjRef ref = burst.ref();
    // Timer and offsets are copied out now because the burst no longer exists when they are
    // compared.
    float after = burst.getComponent<DelayedBurst>()->destroyTimer;
    const std::vector<Vec2> offsets = burst.getComponent<DelayedBurst>()->posParticle;
    seconds(after + 2 * kFrame);
    EXPECT_FALSE(ref);
    ASSERT_EQ(countNamed("Spark"), 3);
    int i = 0;
    for (auto& o : engine.scene()->objects()) {
        // The index advances on live sparks alone, so this relies on the scene listing them in the
        // order of the offsets.
        if (o->removed() || o->name != "Spark") continue;
        EXPECT_EQ(o->transform().position(), (Vec2{4, 1} + offsets[std::size_t(i++)]));
    }

    GameObject& empty = make("SpawnDieEffect", {0, 0});
    empty.getComponent<DelayedBurst>()->posParticle.clear();
    ObjRef emptyRef = empty.ref();
    seconds(after + 2 * kFrame);
    EXPECT_FALSE(emptyRef);
    // These three are the first burst's sparks, so the second wait must end within their life of
    // about 1 s.
    EXPECT_EQ(countNamed("Spark"), 3) << "no offsets, no copies";
}

TEST_F(EffectsTest, PageSliderStopsAtTheEndsAndMovesFortyAFrame) {
    GameObject& panel = engine.scene()->createObject("Pages");
    PageSlider& pages = panel.addComponent<PageSlider>();
    pages.LerpLeft();
    EXPECT_EQ(pages.page(), 0) << "previous on page 0 does nothing";
    // The third step finds no further page and is ignored.
    for (int i = 0; i < 3; ++i) pages.LerpRight();
    EXPECT_EQ(pages.page(), 2);
    int frames = 0;
    // The cap of 100 frames ends the loop if the panel never lands exactly on -2300, which is 57 x
    // 40 + 20.
    while (panel.transform().localPosition().x != -2300.0f && frames < 100) {
        engine.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 58) << "57 steps of 40 and one of 20";
}

}  // namespace
}  // namespace eb
