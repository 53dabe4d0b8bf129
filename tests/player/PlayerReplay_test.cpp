/*
 * Plays one fixed script of controls twice, each time in a new engine, and compares the final
 * states as text. The runs can match because loading the level freezes the clock and seeds the
 * random numbers with the same value.
 */
#include <fmt/format.h>

#include "app/Script.h"
#include "player/WarriorFixture.h"

namespace eb::test {
namespace {

// A run over the floor, the wall and the keys with every control of the warrior.
constexpr const char* kRun = R"(
frames 10
joystick 1 0
wait 0.5
hold Jump
frames 3
release Jump
wait 0.4
hold Jump
frames 3
release Jump
wait 0.3
hold Dash
wait 0.6
release Dash
hold Fire
wait 1.2
release Fire
joystick -1 0
wait 2.5
hold Jump
frames 3
release Jump
joystick 0 0
wait 0.5
hold Skill1
frames 2
release Skill1
joystick 1 0
wait 3
hold Fire
wait 0.5
release Fire
joystick 0 0
wait 1
)";

std::string replay() {
    TempDir dir;
    Engine engine;
    loadWarriorLevel(engine, dir);
    std::string error;
    auto script = Script::parse(kRun, "replay", error);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty text returned.
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    runScript(engine, *script, -1);
    Player& p = *Player::instance;
    Vec2 at = p.transform().position();
    Vec2 v = p.gameObject().getComponent<Rigidbody2D>()->velocity();
    return fmt::format(
        "x={:.6f} y={:.6f} vx={:.6f} vy={:.6f} hp={} combo={} jumps={} keys={} "
        "left={} camera={:.6f}",
        at.x, at.y, v.x, v.y, p.curHealth, p.comboStep(), p.jumpsTaken(), p.keyCount, p.facingLeft,
        engine.scene()->find("Main Camera")->transform().position().x);
}

TEST(PlayerReplay, TheSameInputGivesTheSameRun) {
    std::string first = replay();
    std::string second = replay();
    EXPECT_EQ(first, second);
    // Two runs in which nothing happened would also be equal, so the text must not begin with the
    // start position x = 0.
    EXPECT_NE(first.rfind("x=0.000000 ", 0), 0u) << "the run moved: " << first;
}

}  // namespace
}  // namespace eb::test
