/*
 * Runs a boss through its fight: it walks to the warrior, strikes when near, casts the skills of
 * its list on a timer, takes hits and dies. The start method gathers parts, measures the body and
 * finds the arena walls; update then decides frame by frame what to begin. Timed parts run as
 * coroutines beside update, and the two meet in the flags striking, casting and recovering:
 * update's side sets a flag and the routine clears it at its end. A routine that left early
 * without clearing its flag would leave the boss stuck.
 */
#include "bosses/Boss.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "enemies/EnemyHitReceiver.h"
#include "enemies/HealthBar.h"
#include "game/Combat.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

namespace {
void show(const ObjRef& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// The result is null for a slot without a boss as well as for one out of range.
Boss* Boss::inSlot(int index) {
    if (index < 0 || std::size_t(index) >= kSlots) return nullptr;
    return instance[std::size_t(index)].get();
}

EnemyHitReceiver* Boss::receiver() const {
    return getComponent<EnemyHitReceiver>();
}

float Boss::facing() const {
    return facingOf(gameObject());
}

void Boss::start() {
    if (slot < 0 || std::size_t(slot) >= kSlots) {
        spdlog::error("{}: boss slot {} is outside 0-{}; it is not registered", gameObject().name,
                      slot, kSlots - 1);
    } else if (!instance[std::size_t(slot)]) {
        // The first boss to start in a slot keeps it while it lives; a second one with the same
        // number still fights but is not found through inSlot.
        instance[std::size_t(slot)] = gameObject().getComponentRef<Boss>();
    }
    animator_ = gameObject().getComponentInChildren<Animator>(true);
    body_ = getComponent<Rigidbody2D>();
    audio_ = getComponent<AudioSource>();
    if (!receiver())
        spdlog::error("{}: no EnemyHitReceiver on the boss; hits are ignored", gameObject().name);
    if (skillCycle.empty()) spdlog::error("{}: the boss has no skill cycle", gameObject().name);
    for (const std::string& name : missingContent())
        spdlog::error("{}: the content leaves \"{}\" empty", gameObject().name, name);

    mask_ = PhysicsLayers::get().maskOf(layerMask, gameObject().name);

    // The body's box (the boss's own trigger) and the walls that stand across its height.
    if (const auto* box = getComponent<BoxCollider2D>()) {
        // The boss turns by mirroring its x scale, so the sign is stripped here and the offset is
        // kept as if facing right; keepInArena puts the direction back. A box 2 wide at scale -1.5
        // has a half width of 1.5.
        const Vec2 scale = transform().lossyScale();
        bodyHalfWidth_ = 0.5f * box->size.x * std::fabs(scale.x);
        bodyOffsetX_ = box->offset.x * std::fabs(scale.x);
        const float halfHeight = 0.5f * box->size.y * std::fabs(scale.y);
        const float middle = transform().position().y + box->offset.y * std::fabs(scale.y);
        walls_ = ArenaWalls::around(currentScene(), transform().position(), middle - halfHeight,
                                    middle + halfHeight);
    }

    float health = 0.0f;
    if (BossStats* table = BossStats::instance.get())
        health = table->GetBossHealthValue(kStatsRow);
    else
        spdlog::error("{}: no boss stat table (BossStats) in this scene", gameObject().name);
    damage.setMaxHealth(health);
    damage.calHealth = 1.0f;

    // Ordinary hits are drawn over the warrior, as the warrior's own numbers are.
    if (attackFloatTextWhite)
        if (auto* label = attackFloatTextWhite->getComponentInChildren<WorldLabel>(true)) {
            label->sortingLayer = "Player";
            label->order = 1;
        }
}

// Lists the fixed parts that are empty, then what the skills refer to by name. A skill's name that
// objectField does not know counts as missing too, so a misspelt one shows up at the start of the
// fight and not at the first cast.
std::vector<std::string> Boss::missingContent() {
    std::vector<std::string> missing;
    const std::pair<const char*, const ObjRef*> parts[] = {
        {"bName", &bName},
        {"healthBar", &healthBar},
        {"sWhite", &sWhite},
        {"attackFloatTextWhite", &attackFloatTextWhite},
        {"attackFloatTextYellow", &attackFloatTextYellow},
        {"_bACollider", &_bACollider},
        {"slice", &slice},
        {"sliceHit", &sliceHit},
        {"bDieEffect", &bDieEffect},
        {"bExpAllObject", &bExpAllObject},
    };
    for (auto [name, ref] : parts)
        if (!*ref) missing.push_back(name);
    // Several skills may share a hit box or template; the search keeps such a name from being
    // listed twice.
    auto need = [&](const std::string& name) {
        ObjRef* f = objectField(name);
        if ((!f || !*f) && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    };
    for (const BossSkill& skill : skillCycle) {
        need(skill.hitBox);
        for (const BossDrop& drop : skill.drops)
            for (const std::string& t : drop.templates) need(t);
        for (const BossDrop& drop : skill.drops)
            if (drop.anchor == BossDrop::Anchor::SkullPoint && !skullPoint)
                missing.push_back("skullPoint");
    }
    return missing;
}

// The order matters: reach and the warrior's place are refreshed first, hits come next because
// they set recovering, and walking is last, so a boss hit in this frame does not also step
// forward. Reach is measured with the facing left by the frame before.
void Boss::update() {
    if (WarriorLink::isDead()) {
        animBool("B_Follow", false);
        // The dead warrior is seen again in each following frame; the flag lets the name bar's
        // delay start only once.
        if (!nameBarClosing_) {
            nameBarClosing_ = true;
            startRoutine(hideNameBarAfterDelay());
        }
        return;
    }
    probeReach();
    findWarrior();
    if (EnemyHitReceiver* r = receiver(); r && r->anyHit()) takeDamage();

    // The timer also runs on while the warrior is in reach, where no skill may start, so an
    // overdue skill begins in the first frame out of reach.
    skillTimer += Time::deltaTime();
    if (skillTimer >= kSkillEvery && !casting && !inReach) startSkill();

    if (recovering || casting) return;
    if (inReach) {
        timeInReach += Time::deltaTime();
        if (timeInReach > kWaitInReach) {
            // Without strikeAtChecks the time is not reset here, so a boss still waiting for
            // strikeReadyAt tries again each frame and strikes as soon as it may. With it, a
            // failed check costs another full wait.
            if (Time::time() > strikeReadyAt) startStrike();
            // The later bosses look again only at these checks, struck or not.
            if (strikeAtChecks) timeInReach = 0.0f;
        }
        animBool("B_Follow", false);
        return;
    }
    // Leaving reach forgets the time spent there, except with strikeAtChecks, where short visits
    // add up until the next check.
    if (!strikeAtChecks) timeInReach = 0.0f;
    turnAndWalk();
}

// Pushes from hits move the body through physics and not through turnAndWalk, so the walls are
// enforced at each physics step too.
void Boss::fixedUpdate() {
    keepInArena();
}

// Holds the body's box, not the object's origin, between the walls. With the left wall at -10, a
// half width of 1 and an offset of 0.5 facing right, the lowest x is -9.5: the box is centred at
// -9 and its edge touches -10. A side without a wall is infinite and limits nothing.
void Boss::keepInArena() {
    const Vec2 at = transform().position();
    const float offset = bodyOffsetX_ * facing();
    const float lowest = walls_.left + bodyHalfWidth_ - offset;
    const float highest = walls_.right - bodyHalfWidth_ - offset;
    if (lowest > highest) return;  // an arena narrower than the boss: nothing to hold
    if (at.x < lowest || at.x > highest)
        transform().setPosition({std::clamp(at.x, lowest, highest), at.y});
    if (!body_) return;
    Vec2 v = body_->velocity();
    const float x = transform().position().x;
    const float step = Time::fixedDeltaTime();
    // Slows the body so that its next step ends at the wall and not past it. At x 9.9 with a limit
    // of 10 and a step of 0.02 s, a speed of 20 would reach 10.3, so it is cut to 5.
    if (x + v.x * step > highest) v.x = (highest - x) / step;
    if (x + v.x * step < lowest) v.x = (lowest - x) / step;
    if (v.x != body_->velocity().x) body_->setVelocity(v);
}

void Boss::findWarrior() {
    // When no warrior is found the last reference stays, so users of warrior_ still have to test
    // it.
    if (GameObject* w = WarriorLink::find()) warrior_ = w->ref();
}

// Looks only the way the boss faces, with one ray per probe height, and a single near hit is
// enough. The distance is taken from the boss's own position, not from the raised start of the
// ray.
void Boss::probeReach() {
    const Vec2 from = transform().position();
    const Vec2 direction{facing(), 0.0f};
    bool found = false;
    for (float height : kProbeHeights) {
        RaycastHit hit = currentScene().physics().raycast(from + Vec2{0.0f, height}, direction,
                                                          kProbeLength, mask_);
        // Measured to the hit collider's object, not to the point the ray met.
        if (hit && Vec2::distance(hit.object->transform().position(), from) < kReach) found = true;
    }
    inReach = found;
}

// Needs a receiver on the boss, which update has checked before calling.
void Boss::takeDamage() {
    EnemyHitReceiver& r = *receiver();
    // Copied before the damage step, which is handed the receiver itself, so the push below goes
    // by the flag as it stood when the hit came in.
    const bool skillHit = r.isSkillAttack;
    DamageSetup setup;
    if (BossStats* table = BossStats::instance.get())
        setup.defence = table->GetBossDefenseValue(kStatsRow);
    setup.rule = DefenceRule::Flat;
    setup.wholeNumbers = false;
    setup.textOffset = kNumberOffset;
    setup.textRotation = transform().rotation();
    setup.whiteText = attackFloatTextWhite.get();
    setup.yellowText = attackFloatTextYellow.get();
    setup.healthBar = healthBar.get();
    AttackerValues attackers;
    if (SaveState* base = SaveState::instance.get()) attackers = AttackerValues::fromSave(*base);
    runDamageStep(r, damage, setup, attackers, transform().position(), serviceCriticRoll());

    const bool warriorRight =
        warrior_ && warrior_->transform().position().x > transform().position().x;
    // This push comes on top of the one recoverFromHit gives for any hit. Both point away from the
    // warrior: with the warrior on the right the impulse is negative. Without a known warrior the
    // boss goes right.
    if (skillHit && body_)
        body_->addImpulse({warriorRight ? -kSkillHitImpulse : kSkillHitImpulse, 0});
    recovering = true;
    startRoutine(recoverFromHit());
    if (damage.startDying(kDeathHealth)) die();
}

// The boss object stays for now; burstAfterDeath removes it after its delays, which leaves time
// for the effect and sound.
void Boss::die() {
    play(skillClip);
    startRoutine(burstAfterDeath());
    show(bDieEffect, true);
    isFinish = true;
}

void Boss::startStrike() {
    play(attackClip);
    // Three routines share the strike: one holds the animation and the striking flag, one it
    // starts shows the slash, and ShowHitBox opens the collider for its window.
    startRoutine(strikeTimeline());
    startRoutine(ShowHitBox(_bACollider, kStrikeHitFrom, kStrikeHitTo - kStrikeHitFrom));
    striking = true;
    // A strike also moves the skill timer to a fixed value, so the wait for the next skill is
    // counted from here whatever had built up.
    skillTimer = kSkillTimerAfterStrike;
    timeInReach = 0.0f;
    strikeReadyAt = Time::time() + kStrikeRate;
}

void Boss::startSkill() {
    play(skillClip);
    skillTimer = 0.0f;
    // Leaves before casting is set, because only castSkill clears that flag and no routine would
    // run to do it. The timer is already back at 0, so the next try waits a full interval.
    if (skillCycle.empty()) return;
    // Wraps at the end of the list: three skills are cast as 0, 1, 2, 0.
    if (nextSkill >= skillCycle.size()) nextSkill = 0;
    lastSkill = skillCycle[nextSkill].name;
    // The routine takes the skill by value, so its copy lasts over the waits whatever happens to
    // the list.
    startRoutine(castSkill(skillCycle[nextSkill]));
    ++nextSkill;
    ++skillsCast;
    casting = true;
}

void Boss::turnAndWalk() {
    GameObject* w = warrior_.get();
    if (!w) return;
    const float wx = w->transform().position().x;
    const float bx = transform().position().x;
    // With this flag the boss follows the warrior with its face during a strike; without it the
    // direction is fixed until the strike ends. In both cases it does not walk while striking, and
    // at equal x it keeps its facing.
    if (turnWhileStriking) {
        if (wx < bx)
            faceTo(-1.0f);
        else if (wx > bx)
            faceTo(1.0f);
    } else if (wx < bx && !striking) {
        faceTo(-1.0f);
    } else if (wx > bx) {
        if (striking) return;
        faceTo(1.0f);
    }
    if (striking) return;
    animBool("B_Follow", true);
    // The target height is posY and not the warrior's, so walking also brings a displaced boss
    // back to its own level. moveTowards does not overshoot the target.
    transform().setPosition(
        Vec2::moveTowards(transform().position(), {wx, posY}, kWalkSpeed * Time::deltaTime()));
    // Walking sets the position directly between physics steps, so the result is held to the walls
    // at once.
    keepInArena();
}

// The name label turns with the boss so that its own mirror cancels the boss's.
void Boss::faceTo(float direction) {
    face(gameObject(), direction);
    if (bName) face(*bName, direction);
}

void Boss::makeDrops(const BossDrop& drop) {
    const Vec2 here = transform().position();
    const Vec2 point = skullPoint ? skullPoint->transform().position() : here;
    const float rotation = drop.bossRotation ? transform().rotation() : 0.0f;
    for (Vec2 place : drop.places) {
        // An Arena place counts x from the boss but takes y as a world height; otherwise both
        // count from the skull point, or from the boss if there is none. For a boss at (4, 1) the
        // place (2, 5) gives (6, 5); from a skull point at (3, 2) it gives (5, 7).
        Vec2 at = drop.anchor == BossDrop::Anchor::Arena ? Vec2{here.x + place.x, place.y}
                                                         : point + place;
        for (const std::string& name : drop.templates) {
            ObjRef* field = objectField(name);
            if (!field || !*field) {
                spdlog::warn("{}: no template in \"{}\" for a skill's drop", gameObject().name,
                             name);
                continue;
            }
            GameObject& copy = instantiate(**field, at, rotation);
            if (drop.faceAsBoss) copy.transform().setLocalScale({facing(), 1.0f});
            setDropFields(copy, drop.fields);
        }
    }
}

// A drop's own values for the copies' components, such as the walking height of an enemy. A
// copy without such a component (the smoke beside an enemy) is left as it is.
void Boss::setDropFields(GameObject& copy, const nlohmann::json& fields) {
    for (auto& [className, values] : fields.items()) {
        for (auto& component : copy.components()) {
            const ClassInfo* info = component->classInfo();
            if (!info || info->name != className) continue;
            for (auto& [name, value] : values.items()) {
                const FieldInfo* f = info->field(name);
                // Set beforehand for the case where the lookup finds nothing, since set is then
                // not called and could give no reason.
                std::string error = "no such field";
                if (!f || !f->set(*component, value, ObjectResolver(), error))
                    spdlog::warn("{}: drop field {}.{}: {}", gameObject().name, className, name,
                                 error);
            }
        }
    }
}

void Boss::play(const std::string& clip) {
    if (audio_ && !clip.empty())
        audio_->playOneShot(clip, SaveState::instance ? SaveState::instance->gameEffect : 1.0f);
}

void Boss::animBool(const char* name, bool value) {
    if (animator_) animator_->setBool(name, value);
}

// Ties the names used in skill data to members. Null means the name is unknown, while a pointer to
// an empty reference means the content left the field out, so callers test both. A new template or
// hit box must be added to this table as well as to describe before a skill can use it.
ObjRef* Boss::objectField(std::string_view name) {
    struct Named {
        std::string_view name;
        ObjRef Boss::*field;
    };
    static constexpr Named kFields[] = {
        {"spawnClone", &Boss::spawnClone},
        {"skill02Hit", &Boss::skill02Hit},
        {"skill02ParticleClone", &Boss::skill02ParticleClone},
        {"skill03Hit", &Boss::skill03Hit},
        {"skill03Effect", &Boss::skill03Effect},
        {"skill03EffectParticle", &Boss::skill03EffectParticle},
        {"skill03Sword", &Boss::skill03Sword},
        {"skill04Hit", &Boss::skill04Hit},
        {"skill04SkullClone", &Boss::skill04SkullClone},
    };
    for (const Named& n : kFields)
        if (n.name == name) return &(this->*n.field);
    return nullptr;
}

Routine Boss::hideNameBarAfterDelay() {
    co_await wait(nameBarDelay);
    show(healthBar, false);
    show(bName, false);
}

Routine Boss::strikeTimeline() {
    startRoutine(slashTimeline());
    animBool("B_Attack_01", true);
    co_await wait(kStrikeSeconds);
    animBool("B_Attack_01", false);
    striking = false;
}

Routine Boss::slashTimeline() {
    co_await wait(sliceFrom);
    show(slice, true);
    show(sliceHit, true);
    // Both slice times count from the start of the strike, so only the difference is left to wait:
    // from 0.3 to 0.5 is 0.2 s.
    co_await wait(sliceTo - sliceFrom);
    show(slice, false);
    show(sliceHit, false);
}

// A skill's parts run on one clock from its start: the hit box window, the drops when the
// window closes, and the end.
Routine Boss::castSkill(BossSkill skill) {
    animBool("B_Follow", false);
    animBool(skill.animation.c_str(), true);
    ObjRef* box = objectField(skill.hitBox);
    if (!box)
        spdlog::warn("{}: skill {} names no hit box \"{}\"", gameObject().name, skill.name,
                     skill.hitBox);
    // With an unknown name this stays empty and show does nothing with it, so the skill still
    // plays, makes its drops and clears casting.
    const ObjRef hitBox = box ? *box : ObjRef();
    show(hitBox, false);
    const double start = Engine::current().time();
    // Waits for a moment measured from the skill's start, so a late wake-up is not carried on.
    // With the start at 10 and a wake-up at 10.52, the mark 0.8 is 0.28 s away; a mark already
    // past gives 0.
    auto until = [start](double at) {
        return wait(std::max(0.0, start + at - Engine::current().time()));
    };
    co_await until(skill.hitFrom);
    show(hitBox, true);
    co_await until(skill.hitTo);
    show(hitBox, false);
    for (const BossDrop& drop : skill.drops) makeDrops(drop);
    co_await until(skill.duration);
    animBool(skill.animation.c_str(), false);
    casting = false;
    // startSkill has reset the timer once and it ran on during the cast. This second reset makes
    // the pause between skills count from the end of the last one.
    if (skillTimerFromEnd) skillTimer = 0.0f;
}

Routine Boss::recoverFromHit() {
    const bool warriorRight =
        warrior_ && warrior_->transform().position().x > transform().position().x;
    if (body_) body_->addImpulse({warriorRight ? -kHitImpulse : kHitImpulse, 0.0f});
    // Runs beside the flash on its own clock, so the length of the push and that of the flash can
    // be changed separately.
    startRoutine(stopKnockBack());
    show(sWhite, true);
    co_await wait(kFlashSeconds);
    show(sWhite, false);
    recovering = false;
}

Routine Boss::stopKnockBack() {
    co_await wait(kKnockBackSeconds);
    if (body_) body_->setVelocity({0.0f, 0.0f});
}

// The burst must outlive the boss: it leaves the boss before it is shown.
Routine Boss::burstAfterDeath() {
    co_await wait(kBurstDelay);
    // Even without a burst object the routine goes on, because removing the boss depends on it.
    if (bExpAllObject) {
        bExpAllObject->setParent(nullptr, true);
        bExpAllObject->setActive(true);
    }
    co_await wait(kRemoveAfterBurst);
    destroy(gameObject());
}

// The strings are the names by which the content fills these members, so changing one cuts off the
// values stored under it. Members that only track the running fight, such as casting or
// skillTimer, are left out.
void Boss::describe(ComponentRegistry& r) {
    r.add<Boss>("Boss")
        .field("slot", &Boss::slot)
        .field("nameBarDelay", &Boss::nameBarDelay)
        .field("turnWhileStriking", &Boss::turnWhileStriking)
        .field("strikeAtChecks", &Boss::strikeAtChecks)
        .field("sliceFrom", &Boss::sliceFrom)
        .field("sliceTo", &Boss::sliceTo)
        .field("skillTimerFromEnd", &Boss::skillTimerFromEnd)
        .field("skillCycle", &Boss::skillCycle)
        .field("bName", &Boss::bName)
        .field("healthBar", &Boss::healthBar)
        .field("sWhite", &Boss::sWhite)
        .field("layerMask", &Boss::layerMask)
        .field("attackFloatTextWhite", &Boss::attackFloatTextWhite)
        .field("attackFloatTextYellow", &Boss::attackFloatTextYellow)
        .field("_bACollider", &Boss::_bACollider)
        .field("slice", &Boss::slice)
        .field("sliceHit", &Boss::sliceHit)
        .field("spawnClone", &Boss::spawnClone)
        .field("skill02Hit", &Boss::skill02Hit)
        .field("skill02ParticleClone", &Boss::skill02ParticleClone)
        .field("skill03Hit", &Boss::skill03Hit)
        .field("skill03Effect", &Boss::skill03Effect)
        .field("skill03EffectParticle", &Boss::skill03EffectParticle)
        .field("skill03Sword", &Boss::skill03Sword)
        .field("skill04Hit", &Boss::skill04Hit)
        .field("skill04SkullClone", &Boss::skill04SkullClone)
        .field("skullPoint", &Boss::skullPoint)
        .field("bDieEffect", &Boss::bDieEffect)
        .field("bExpAllObject", &Boss::bExpAllObject)
        .field("attackClip", &Boss::attackClip)
        .field("skillClip", &Boss::skillClip)
        .field("posY", &Boss::posY)
        .field("isFinish", &Boss::isFinish);
}

}  // namespace eb
