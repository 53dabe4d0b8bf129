/*
 * Runs the pet beside the warrior in the small test level and checks where it hovers, when it
 * jumps back and when it breathes. The pet is created from its template only after the warrior has
 * settled, and enemies are built by hand with a component that counts the breath's trigger
 * contacts. Checks depend on simulated time, so the waits before them are part of each test.
 */
#include "player/Pet.h"

#include "WarriorFixture.h"

namespace eb::test {
namespace {

// Counts the pet's shots that reach the object it sits on.
class ShotCounter : public Component {
public:
    int shots = 0;
    void onTriggerEnter(BoxCollider2D& other) override {
        if (other.gameObject().tag == "PTAttack") ++shots;
    }
};

struct PetTest : WarriorFixture {
    void configure() override { base().goGameStatus = 1; }  // a level run
    void SetUp() override {
        WarriorFixture::SetUp();
        place({0.0f, 1.65f});
        settle();
        GameObject* tpl = engine.templates().find("Pet");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null pet.
        ASSERT_NE(tpl, nullptr);
        pet = &instantiate(*tpl, {-3.0f, 4.0f});
        frames(2);
    }
    Vec2 petAt() { return pet->transform().position(); }
    ShotCounter& enemyAt(float x) {
        GameObject& e = engine.scene()->createObject("Enemy");
        e.tag = "Spawn";
        e.layer = PhysicsLayers::get().nameToLayer("Spawn");
        e.transform().setPosition({x, 1.5f});
        e.addComponent<Rigidbody2D>();
        e.addComponent<BoxCollider2D>().size = {1.0f, 3.0f};
        return e.addComponent<ShotCounter>();
    }

    GameObject* pet = nullptr;
};

TEST_F(PetTest, HoversBehindTheWarriorOnTheSideItFaces) {
    seconds(2);
    EXPECT_NEAR(petAt().x, pos().x - Pet::kLevelDistance, 0.05f);
    EXPECT_NEAR(petAt().y, pos().y + Pet::kHover, 0.05f);
    EXPECT_GT(pet->transform().localScale().x, 0.0f);

    stick(-1.0f);
    frames(3);
    // Three frames are enough to turn the warrior; the stick is then centred so that the pet can
    // catch up with a standing target.
    stick(0.0f);
    seconds(2.5);
    EXPECT_NEAR(petAt().x, pos().x + Pet::kLevelDistance, 0.05f);
    EXPECT_LT(pet->transform().localScale().x, 0.0f);
}

TEST_F(PetTest, JumpsBackWhenLeftFarBehind) {
    seconds(1);
    place({14.0f, 1.65f});
    frames(3);
    EXPECT_LT(std::fabs(petAt().x - pos().x), Pet::kJumpBehind + 0.2f);
}

TEST_F(PetTest, BreathesAtAnEnemyInFrontAtMostEveryFiveSeconds) {
    seconds(2);  // in place behind the warrior
    ShotCounter& enemy = enemyAt(2.2f);
    seconds(0.5);
    EXPECT_TRUE(p().petTargetAhead);
    EXPECT_EQ(enemy.shots, 1);
    EXPECT_TRUE(obj("Pet/Fire").activeSelf());
    seconds(2.0);
    EXPECT_FALSE(obj("Pet/Fire").activeSelf());  // the breath lasts 2 s
    EXPECT_EQ(enemy.shots, 1);
    // Counted from the enemy's arrival this is 0.5 + 2.0 + 3.0 = 5.5 s, just past the five-second
    // gap, so exactly one more shot is due.
    seconds(3.0);
    EXPECT_EQ(enemy.shots, 2);
}

TEST_F(PetTest, HoldsFireWhileTheWarriorIsDown) {
    seconds(2);
    // Only the flag is set, without a real death, and the enemy stands where the test above does
    // draw a shot.
    p().isDie = true;
    ShotCounter& enemy = enemyAt(2.2f);
    seconds(1.0);
    EXPECT_EQ(enemy.shots, 0);
}

}  // namespace
}  // namespace eb::test
