/*
 * Sets the warrior down at fixed spots in the level, lets frames pass, and reads what the keys,
 * the door and the finish zone did to the scene and the HUD. The first test collects its keys on
 * the way; the next two write keyCount directly to start at the door or the finish. The order of
 * checks counts, since a collected key and the opened door are removed after a delay.
 */
#include <algorithm>

#include "objects/FinishTrigger.h"
#include "platform/Render.h"
#include "player/WarriorFixture.h"

namespace eb::test {
namespace {

using KeyDoorFinish = WarriorFixture;

TEST_F(KeyDoorFinish, TwoKeysAreRefusedAtTheDoorAndThreeOpenIt) {
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    // Contacts are reported by physics steps, so a few frames have to pass after the move. Two
    // visits take about 0.13 s, well under the 0.7 s a collected key remains, so Key1 can still be
    // read below.
    auto visit = [&](Vec2 at) {
        place(at);
        frames(4);
    };
    visit({20, 1.6f});
    visit({22, 1.6f});
    EXPECT_EQ(p().keyCount, 2);
    EXPECT_EQ(obj("HUD/KeyIcon").getComponent<Image>()->sprite, "key_2");
    EXPECT_FALSE(obj("Key1").getComponent<SpriteRenderer>()->enabled()) << "invisible at once";
    seconds(0.8);
    EXPECT_EQ(engine.scene()->find("Key1", true), nullptr) << "removed 0.7 s after collection";
    long keySounds = std::count_if(audio.played.begin(), audio.played.end(),
                                   [](const SilentAudio::Played& s) { return s.clip == "key"; });
    EXPECT_EQ(keySounds, 2);

    visit({28.5f, 1.6f});
    EXPECT_TRUE(obj("Door/KeyNotice").activeSelf());
    EXPECT_TRUE(obj("Door/Barrier").activeSelf());
    visit({26, 1.6f});
    EXPECT_FALSE(obj("Door/KeyNotice").activeSelf()) << "leaving hides the notice";

    visit({24, 1.6f});
    EXPECT_EQ(p().keyCount, 3);
    EXPECT_EQ(obj("HUD/KeyIcon").getComponent<Image>()->sprite, "key_3");
    visit({28.5f, 1.6f});
    EXPECT_FALSE(obj("Door/KeyNotice").activeSelf());
    EXPECT_FALSE(obj("Door/Barrier").activeSelf());
    // The wings have to be read before the wait below, which ends with the door removed.
    EXPECT_TRUE(obj("Door/WingLeft").getComponent<Animator>()->getBool("OpenTrue"));
    EXPECT_TRUE(obj("Door/WingRight").getComponent<Animator>()->getBool("OpenTrue"));
    seconds(1.1);
    EXPECT_EQ(engine.scene()->find("Door", true), nullptr);
}

TEST_F(KeyDoorFinish, TheKeyNoticeStaysWhileTheWarriorStrikesAtTheShutDoor) {
    p().keyCount = 2;
    place({28.5f, 1.6f});
    frames(4);
    ASSERT_TRUE(obj("Door/KeyNotice").activeSelf());
    for (int i = 0; i < 4; ++i) {
        tap("Fire");  // the strike's hit box comes and goes inside the door's trigger
        seconds(0.4);
        // The hit box leaving the trigger must not count as the warrior leaving it; only the move
        // away after the loop hides the notice.
        EXPECT_TRUE(obj("Door/KeyNotice").activeSelf()) << "strike " << i;
    }
    place({20, 1.6f});
    frames(4);
    EXPECT_FALSE(obj("Door/KeyNotice").activeSelf());
}

TEST_F(KeyDoorFinish, TheFinishZoneEndsTheRunWithAQuarterSpeedMoment) {
    p().keyCount = 3;
    place({34, 1.6f});
    frames(4);
    ASSERT_TRUE(FinishTrigger::instance);
    EXPECT_TRUE(FinishTrigger::instance->isFinish);
    EXPECT_TRUE(p().isFinish);
    EXPECT_TRUE(p().runStopped());
    EXPECT_FALSE(obj("HUD/Controls").activeSelf());
    EXPECT_TRUE(obj("HUD/FinishMenu").activeSelf());
    EXPECT_TRUE(obj("HUD/SlowMotion").activeSelf());
    frames(1);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.25f);
    float x = pos().x;
    stick(1);
    down("Dash");
    // At quarter speed, 0.25 s of game time lasts 1 s, so 1.2 s reaches past the slow stretch with
    // the stick and Dash still held.
    seconds(1.2);  // a quarter second of game time
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(p().dashing()) << "no dash after the finish";
    EXPECT_NEAR(pos().x, x, 0.01f) << "no running after the finish";
}

TEST_F(KeyDoorFinish, ASecondFinishZoneDoesNotReplaceTheFirst) {
    FinishTrigger* first = FinishTrigger::instance.get();
    GameObject& zone = instantiate(*engine.templates().find("FinishTrigger"), {-5, 1.6f});
    frames(2);
    EXPECT_EQ(FinishTrigger::instance.get(), first);
    EXPECT_NE(zone.getComponent<FinishTrigger>(), first);
}

}  // namespace
}  // namespace eb::test
