#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// The gold package a killed enemy may drop: it pops up where it appears, and the first touch
// of the warrior adds 10, 20 or 30 gold to the run, shows the amount and a burst, and removes
// the package.
class GoldPickup : public Component {
public:
    static void describe(ComponentRegistry& r);

    std::vector<ObjRef> howGold;  // templates showing +10, +20, +30
    ObjRef goldExp;               // template of the pickup burst
    ObjRef coinParticle;          // child sparkle, hidden at pickup
    std::string coinsClip;        // pickup sound

    static constexpr Vec2 kPopImpulse{0.0f, 5.0f};
    static constexpr int kGoldSteps[3] = {10, 20, 30};  // gold for draws 0, 1, 2
    static constexpr double kRemoveSeconds = 0.7;       // from pickup to removal

    void start() override;
    void onTriggerEnter(BoxCollider2D& other) override;

    bool collected() const { return !getCoins_; }

private:
    Routine vanish();
    bool getCoins_ = true;
};

}  // namespace eb
