/*
 * Turns the first touch by the player tag into gold, sound and effects, then deletes the object.
 * onTriggerEnter does all the paying in one go and hands the removal to vanish, which hides the
 * sprite but keeps the object alive for kRemoveSeconds. getCoins_ drops to false on that first
 * touch, so further contacts during the wait pay nothing.
 */
#include "enemies/GoldPickup.h"

#include <spdlog/spdlog.h>

#include "game/Tags.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

void GoldPickup::start() {
    if (auto* body = getComponent<Rigidbody2D>()) body->addImpulse(kPopImpulse);
}

void GoldPickup::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer || !getCoins_) return;
    SaveState* save = SaveState::instance.get();
    if (auto* audio = getComponent<AudioSource>(); audio && !coinsClip.empty())
        audio->playOneShot(coinsClip, save ? save->gameEffect : 1.0f);
    // The upper bound is excluded, so k is 0, 1 or 2 and indexes both kGoldSteps and howGold; k =
    // 2 pays 30 gold.
    int k = Engine::current().services().random.range(0, 3);
    if (save) {
        addSaturating(save->inPlayStockGold, kGoldSteps[k]);
        save->Save();
    }
    Vec2 at = transform().position();
    if (std::size_t(k) < howGold.size() && howGold[std::size_t(k)])
        instantiate(*howGold[std::size_t(k)], at, 0.0f);
    else
        spdlog::warn("{}: no howGold template for {} gold", gameObject().name, kGoldSteps[k]);
    if (goldExp) instantiate(*goldExp, at, transform().rotation());
    startRoutine(vanish());
    getCoins_ = false;
    if (coinParticle) coinParticle->setActive(false);
}

Routine GoldPickup::vanish() {
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    co_await wait(kRemoveSeconds);
    destroy(gameObject());
}

void GoldPickup::describe(ComponentRegistry& r) {
    r.add<GoldPickup>("GoldPickup")
        .field("howGold", &GoldPickup::howGold)
        .field("goldExp", &GoldPickup::goldExp)
        .field("coinParticle", &GoldPickup::coinParticle)
        .field("coinsClip", &GoldPickup::coinsClip);
}

}  // namespace eb
