/*
 * Chases the warrior at a randomly drawn speed until a strike touches it, then knocks it back and
 * replaces it with an explosion. Each strike starts its own knockAndBurst; bursting_ ends the
 * chase at once, while burst_ is set only after the wait and keeps the effect single.
 */
#include "enemies/HomingSkull.h"

#include "enemies/BossFightStatus.h"
#include "game/Combat.h"
#include "game/Tags.h"
#include "game/WarriorLink.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

namespace {
bool isHitOfWarriorOrPet(const std::string& tag) {
    return tag == tags::kWarriorStrike || tag == tags::kPetStrike || tag == tags::kSkillStrike;
}
}  // namespace

void HomingSkull::start() {
    // The integer draw excludes its upper bound, hence the + 1: the speed is 3, 4 or 5.
    speed_ = float(Engine::current().services().random.range(kSpeedMin, kSpeedMax + 1));
    body_ = getComponent<Rigidbody2D>();
}

void HomingSkull::update() {
    const bool fightOver = BossFightStatus::finished();
    if (WarriorLink::isDead() || fightOver) return;
    if (GameObject* w = WarriorLink::find()) warrior_ = w->ref();
    GameObject* w = warrior_.get();
    if (!w) return;
    const Vec2 target = w->transform().position();
    face(gameObject(), target.x > transform().position().x ? 1.0f : -1.0f);
    // Only the chase stops here, as setting the position each frame would work against the knock;
    // the turn above goes on.
    if (bursting_) return;
    transform().setPosition(
        Vec2::moveTowards(transform().position(), target, speed_ * Time::deltaTime()));
}

void HomingSkull::onTriggerEnter(BoxCollider2D& other) {
    if (!isHitOfWarriorOrPet(other.gameObject().tag)) return;
    bursting_ = true;
    startRoutine(knockAndBurst());
}

Routine HomingSkull::knockAndBurst() {
    GameObject* w = warrior_ ? warrior_.get() : WarriorLink::find();
    const bool warriorRight = w && w->transform().position().x > transform().position().x;
    // With the warrior at x 5 and the skull at x 3 the push is -10, to the left. If no warrior is
    // found it goes right.
    if (body_) body_->addImpulse({warriorRight ? -kKnockImpulse : kKnockImpulse, 0.0f});
    co_await wait(kBurstSeconds);
    // A second hit while bursting knocks it again but makes no second burst.
    if (burst_) co_return;
    burst_ = true;
    if (dieExplosion) instantiate(*dieExplosion, transform().position(), transform().rotation());
    destroy(gameObject());
}

void HomingSkull::describe(ComponentRegistry& r) {
    r.add<HomingSkull>("HomingSkull").field("dieExplosion", &HomingSkull::dieExplosion);
}

}  // namespace eb
