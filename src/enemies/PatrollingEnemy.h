#pragma once

#include <string>

#include "enemies/EnemyBase.h"

namespace eb {

// A level enemy that guards a stretch of ground: the melee and the ranged enemy. It walks
// from end to end of its stretch, chases the warrior that enters its detection trigger, attacks
// once the warrior stands within strike distance in front of it, recoils from hits, and at 100
// health or less is flung away, counted for the run and the kill achievement and removed,
// leaving a gold package now and then (or always). What tells the kinds apart is their
// `Rules` and their strike.
class PatrollingEnemy : public EnemyBase {
public:
    static constexpr double kStrikeWait = 0.1;     // seconds in strike distance before a strike
    static constexpr float kGroundRay = 5.0f;      // length of the downward ray, units
    static constexpr float kLedgePullBack = 2.0f;  // units back onto the ledge after a hit
    static constexpr float kGoldAlways = 101.0f;   // a gold chance that needs no draw

    // ---- run-time state ----
    bool isGrounded = false;  // the downward ray found ground

    void update() override;

    // The ends of the patrol stretch, x.
    float patrolRight() const { return pos_1; }
    float patrolLeft() const { return pos_2; }

protected:
    template <class Builder>
    static Builder& addFields(Builder& b);

    // ---- content ----
    float pos_1 = 0.0f;     // x of the right end of the patrol stretch
    float pos_2 = 0.0f;     // x of the left end (pos_2 < pos_1)
    ObjRef goldPackage;     // template dropped at death
    std::string bloodClip;  // played when the warrior's strike lands
    std::string sDieClip;   // played when dying starts

    struct Rules {
        bool groundRay;              // looks down, and is pulled back from a ledge after a hit
        bool standsWhenWarriorDead;  // sets "S_Follow" false while the warrior is dead
        double dieSeconds;           // from dying to removal
        float goldChanceBelow;  // a draw in [1, 100] below this drops gold; kGoldAlways: always
    };
    explicit PatrollingEnemy(Rules rules) : rules_(rules) {}

    // Reads the maximum health from the spawn table's `row` and finds the parts.
    void startOnRow(int row);
    virtual int spawnRow() const = 0;

private:
    void probeGround();
    void ledgeGuard(bool groundedBeforeShift);
    Routine dieAndRemove() override;

    Rules rules_;
};

// Registers the content fields of a patrolling kind (the shared enemy fields too).
template <class Builder>
Builder& PatrollingEnemy::addFields(Builder& b) {
    return EnemyBase::addFields(b)
        .field("pos_1", &PatrollingEnemy::pos_1)
        .field("pos_2", &PatrollingEnemy::pos_2)
        .field("goldPackage", &PatrollingEnemy::goldPackage)
        .field("bloodClip", &PatrollingEnemy::bloodClip)
        .field("sDieClip", &PatrollingEnemy::sDieClip);
}

}  // namespace eb
