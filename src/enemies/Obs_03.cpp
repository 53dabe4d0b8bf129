#include "enemies/Obs_03.h"

#include <spdlog/spdlog.h>

#include "enemies/BodyRemoval.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "state/Base.h"

namespace eb {

void Obs_03::start() {
    popPending_ = true;
    pop();
}

void Obs_03::update() {
    if (popPending_) pop();
}

// A body made this frame gets its colliders, and so its mass, in the next physics step; an
// impulse before that would be lost, so the pop waits for the mass.
void Obs_03::pop() {
    auto* body = getComponent<Rigidbody2D>();
    if (!body) {
        popPending_ = false;
        return;
    }
    if (body->mass() <= 0.0f) return;
    body->addImpulse(kPopImpulse);
    popPending_ = false;
}

void Obs_03::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != "Player" || !getCoins_) return;
    Base* save = Base::instance.get();
    if (auto* audio = getComponent<AudioSource>(); audio && !coinsClip.empty())
        audio->playOneShot(coinsClip, save ? save->gameEffect : 1.0f);
    int k = Engine::current().services().random.range(0, 3);
    if (save) {
        save->inPlayStockGold += kGoldSteps[k];
        save->Save();
    }
    Vec2 at = transform().position();
    if (std::size_t(k) < howGold.size() && howGold[std::size_t(k)])
        instantiate(*howGold[std::size_t(k)], at, 0.0f);
    else
        spdlog::warn("{}: no howGold template for {} gold", gameObject().name, kGoldSteps[k]);
    if (goldExp) instantiate(*goldExp, at, transform().rotation());
    startRoutine(Remove());
    getCoins_ = false;
    if (coinParticle) coinParticle->setActive(false);
}

Routine Obs_03::Remove() {
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    co_await wait(kRemoveSeconds);
    destroyWithBody(gameObject());
}

}  // namespace eb
