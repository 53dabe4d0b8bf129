/*
 * Distances are chosen once in start from the game status. Each update then follows the warrior
 * unless a breath is running, and may start a shot. Following and firing are tied together by
 * breathing_, which fire sets and the endBreath routine clears.
 */
#include "player/Pet.h"

#include "game/Combat.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "player/Player.h"
#include "state/SaveState.h"

namespace eb {

void Pet::start() {
    int go = SaveState::instance ? SaveState::instance->goGameStatus : 0;
    // Any other status gives a fire range of 0, and since no distance is below that, the pet does
    // not fire there.
    keptBehind_ = go == kGoLevel ? kLevelDistance : go == kGoBoss ? kBossDistance : 0.0f;
    fireRange_ = go == kGoLevel ? kLevelFireRange : go == kGoBoss ? kBossFireRange : 0.0f;
    audio_ = getComponent<AudioSource>();
}

GameObject* Pet::warrior() const {
    if (_player) return _player.get();
    return Player::instance ? &Player::instance->gameObject() : nullptr;
}

void Pet::update() {
    GameObject* w = warrior();
    if (!w) return;
    const float distance = Vec2::distance(transform().position(), w->transform().position());
    if (!breathing_) follow(*w, distance);
    Player* p = Player::instance.get();
    if (p && p->petTargetAhead && distance < fireRange_ && Time::time() > nextShotTime_ &&
        !p->isDie)
        fire();
}

void Pet::follow(const GameObject& w, float distance) {
    // Only the warrior's plain facings count; a squashed or turning warrior leaves it still.
    float s = w.transform().localScale().x;
    if (s != 1.0f && s != -1.0f) return;
    Vec2 at = w.transform().position();
    // Subtracting s times the distance puts the pet behind either facing: with the warrior at x =
    // 10, it lands at 5 when s is 1 and at 15 when s is -1.
    if (distance > kJumpDistance) transform().setPosition({at.x - s * kJumpBehind, at.y});
    transform().setLocalScale({s * kScale, kScale});
    Vec2 target{at.x - s * keptBehind_, at.y + kHover};
    transform().setPosition(
        Vec2::moveTowards(transform().position(), target, kSpeed * Time::deltaTime()));
}

void Pet::fire() {
    breathing_ = true;
    if (audio_ && !fireClip.empty())
        audio_->playOneShot(fireClip, SaveState::instance ? SaveState::instance->gameEffect : 1.0f);
    startRoutine(ShowHitBox(_aHitCollider, 0.0, kHitBoxSeconds));
    if (petFire) {
        // The breath points the way the pet faces, whatever its parent does to its scale.
        float petFacing = transform().localScale().x;
        // The exact comparison works because follow assigns precisely these two values.
        if (petFacing == kScale || petFacing == -kScale) {
            // The world scale includes every parent's mirroring, so its sign is the direction
            // really shown; flipping the local x reverses it.
            float shown = petFire->transform().lossyScale().x < 0.0f ? -1.0f : 1.0f;
            float wanted = petFacing < 0.0f ? -1.0f : 1.0f;
            if (shown != wanted) {
                Vec2 ls = petFire->transform().localScale();
                petFire->transform().setLocalScale({-ls.x, ls.y});
            }
        }
        petFire->setActive(true);
    }
    // Counted from the start of the breath, so 5 seconds between shots leave about 3 for
    // following.
    nextShotTime_ = Time::time() + kShotEvery;
    startRoutine(endBreath());
}

Routine Pet::endBreath() {
    // The effect and the standstill end together after this wait.
    co_await wait(kBreathSeconds);
    breathing_ = false;
    if (petFire) petFire->setActive(false);
}

void Pet::describe(ComponentRegistry& r) {
    r.add<Pet>("Pet")
        .field("_player", &Pet::_player)
        .field("_aHitCollider", &Pet::_aHitCollider)
        .field("petFire", &Pet::petFire)
        .field("fireClip", &Pet::fireClip);
}

}  // namespace eb
