#include "bot/LevelBot.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <string_view>

#include "content/LevelBuilder.h"
#include "content/TiledMap.h"
#include "enemies/HomingMissile.h"
#include "game/Tags.h"
#include "objects/AnimatedTrap.h"
#include "objects/FireBall.h"
#include "objects/FlyingTrap.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "player/Player.h"

namespace eb {

namespace {

float signOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

Vec2 placedAt(const TiledMap& map, TiledVec2 p, Vec2 parentWorld) {
    TiledVec2 w = LevelBuilder::placed(map, p);
    return {parentWorld.x + float(w.x), parentWorld.y + float(w.y)};
}

// Reads the actions of one route object into `point`; faults name the map and the object.
void readActions(const TiledMap& map, const TiledObject& o, RoutePoint& point,
                 std::vector<std::string>& errors) {
    auto fault = [&](const char* name, const char* expected) {
        errors.push_back(fmt::format("{}: layer \"{}\", object {}: property \"{}\" must be {}",
                                     map.file, o.layer, o.id, name, expected));
    };
    const TiledProperties& props = o.properties;
    if (props.has("jump")) {
        auto v = props.getInt("jump");
        if (v && *v >= 0 && *v <= 2)
            point.jumps = int(*v);
        else
            fault("jump", "an int from 0 to 2");
    }
    if (props.has("dash")) {
        if (auto v = props.getBool("dash"))
            point.dash = *v;
        else
            fault("dash", "a bool");
    }
    if (props.has("ground")) {
        if (auto v = props.getBool("ground"))
            point.ground = *v;
        else
            fault("ground", "a bool");
    }
    if (props.has("climb")) {
        if (auto v = props.getBool("climb"))
            point.climb = *v;
        else
            fault("climb", "a bool");
    }
    if (props.has("wait")) {
        auto v = props.getFloat("wait");
        if (v && *v >= 0.0)
            point.wait = *v;
        else
            fault("wait", "a float of zero or more seconds");
    }
}

}  // namespace

std::vector<RoutePoint> LevelBot::routeOf(const TiledMap& map, Vec2 parentWorld,
                                          std::vector<std::string>& errors) {
    std::vector<RoutePoint> out;
    const TiledObjectLayer* layer = map.route();
    if (!layer) {
        errors.push_back(fmt::format("{}: no object layer named \"{}\"", map.file,
                                     std::string(kRouteLayerName)));
        return out;
    }
    for (const TiledObject& o : layer->objects) {
        if (o.shape == TiledShape::Polyline || o.shape == TiledShape::Polygon) {
            // Plain stops: a polyline carries no actions.
            for (const TiledVec2& p : o.points) out.push_back({placedAt(map, p, parentWorld)});
            continue;
        }
        RoutePoint point{placedAt(map, o.position, parentWorld)};
        readActions(map, o, point, errors);
        out.push_back(point);
    }
    if (out.empty()) errors.push_back(fmt::format("{}: the route layer is empty", map.file));
    return out;
}

std::vector<RoutePoint> LevelBot::routeOf(const std::filesystem::path& mapFile, Vec2 parentWorld,
                                          std::vector<std::string>& errors) {
    const TiledLoadResult& loaded = readTiledMapOnce(mapFile);
    for (const std::string& e : loaded.errors) errors.push_back(e);
    if (!loaded.map) return {};
    return routeOf(*loaded.map, parentWorld, errors);
}

LevelBot* LevelBot::addToLevel(Scene& scene, int levelIndex,
                               const std::filesystem::path& contentDir,
                               std::vector<std::string>& errors) {
    std::string layout = fmt::format("Levels/Level{:02d}", levelIndex + 1);
    GameObject* level = scene.find(layout, true);
    if (!level) {
        errors.push_back(fmt::format("scene {}: no layout object \"{}\"", scene.name(), layout));
        return nullptr;
    }
    std::filesystem::path file =
        contentDir / "levels" / fmt::format("level{:02d}.tmj", levelIndex + 1);
    std::size_t before = errors.size();
    std::vector<RoutePoint> route = routeOf(file, level->transform().position(), errors);
    if (route.empty() || errors.size() != before) return nullptr;
    LevelBot& bot = scene.createObject("LevelBot").addComponent<LevelBot>();
    bot.route = std::move(route);
    return &bot;
}

void LevelBot::control(const char* name, bool down) {
    Engine::current().input().queueControl(name, down);
}

void LevelBot::steer(float axis) {
    if (axis == axis_) return;
    axis_ = axis;
    Engine::current().input().queueAxis("Horizontal", axis);
}

void LevelBot::pressJump(int count) {
    if (count <= 0) return;
    control("Jump", true);
    jump_ = true;
    ++jumpsPressed;
    if (count >= 2) airJumpAt_ = Time::time() + kAirJumpDelay;
}

// The nearest shown enemy within strike reach, ahead or just behind; `towards` is the side it
// stands on (1 right, -1 left).
bool LevelBot::enemyAhead(Vec2 pos, float facing, float& towards) {
    const std::uint64_t frame = Engine::current().frameCount();
    if (!enemiesFound_ || frame - enemiesFoundAt_ >= kEnemyLookupFrames) {
        enemies_.clear();
        for (GameObject* e : currentScene().findAllWithTag(tags::kEnemy))
            enemies_.push_back(e->ref());
        enemiesFoundAt_ = frame;
        enemiesFound_ = true;
    }
    float best = kStrikeReach + 1.0f;
    for (const ObjRef& ref : enemies_) {
        GameObject* e = ref.get();
        if (!e || !e->activeInHierarchy() || e->tag != tags::kEnemy) continue;
        Vec2 d = e->transform().position() - pos;
        if (std::fabs(d.y) > kStrikeHeight) continue;
        // Behind counts only close by: the warrior turns to face it.
        float reach = d.x * facing >= 0.0f ? kStrikeReach : kStrikeReach * 0.5f;
        if (std::fabs(d.x) > reach || std::fabs(d.x) >= best) continue;
        best = std::fabs(d.x);
        towards = d.x >= 0.0f ? 1.0f : -1.0f;
    }
    return best <= kStrikeReach;
}

// True when a live enemy stands on the ground the warrior stands on, within kEngageReach and
// with ground all the way to it; `side` is the side it is on.
bool LevelBot::enemyOnThisGround(Vec2 pos, float& side) {
    const float feet = pos.y - kHalfHeight;
    PhysicsWorld& physics = currentScene().physics();
    const std::uint32_t groundMask = PhysicsLayers::get().maskOf({"Ground"}, "LevelBot");
    float best = kEngageReach;
    bool found = false;
    for (const ObjRef& ref : enemies_) {
        GameObject* e = ref.get();
        if (!e || !e->activeInHierarchy() || e->tag != "Spawn") continue;
        const Vec2 at = e->transform().position();
        const float dx = at.x - pos.x;
        if (std::fabs(at.y - kEnemyStand - feet) > 0.5f || std::fabs(dx) >= best) continue;
        bool floor = true;
        for (float x = 0.5f; x < std::fabs(dx) && floor; x += 0.5f) {
            RaycastHit hit = physics.raycast({pos.x + signOf(dx) * x, feet + 0.5f}, {0.0f, -1.0f},
                                             1.0f, groundMask);
            floor = hit && (hit.object->tag == "Ground" || hit.object->tag == "SGround");
        }
        if (!floor) continue;
        best = std::fabs(dx);
        side = signOf(dx);
        found = true;
    }
    return found;
}

// True when a shot is about to touch the warrior low enough to be jumped over. Shots are
// followed from frame to frame: their speed is what they did, not what they were given.
bool LevelBot::shotComing(Vec2 pos) {
    const std::uint64_t frame = Engine::current().frameCount();
    if (!shotsFound_ || frame - shotsFoundAt_ >= kShotLookupFrames) {
        std::vector<Shot> found;
        for (std::string_view tag : {tags::kObstacle, tags::kEnemyStrike}) {
            for (GameObject* o : currentScene().findAllWithTag(tag)) {
                if (!o->getComponent<FireBall>() && !o->getComponent<FlyingTrap>() &&
                    !o->getComponent<HomingMissile>())
                    continue;
                Shot shot{o->ref(), o->transform().position()};
                for (const Shot& known : shots_)
                    if (known.object == o) shot = known;
                found.push_back(shot);
            }
        }
        shots_ = std::move(found);
        shotsFoundAt_ = frame;
        shotsFound_ = true;
    }
    const float dt = Time::deltaTime();
    Vec2 own{};
    if (warriorSeen_ && dt > 0.0f) own = (pos - warriorLast_) * (1.0f / dt);
    warriorLast_ = pos;
    warriorSeen_ = true;
    bool coming = false;
    for (Shot& shot : shots_) {
        GameObject* o = shot.object.get();
        if (!o || !o->activeInHierarchy()) {
            shot.moved = false;
            continue;
        }
        const Vec2 at = o->transform().position();
        if (dt > 0.0f) {
            shot.velocity = (at - shot.last) * (1.0f / dt);
            shot.moved = shot.moved || at.x != shot.last.x || at.y != shot.last.y;
        }
        shot.last = at;
        if (!shot.moved) continue;
        const Vec2 d = at - pos;
        if (d.y > kDodgeAbove || d.y < -kDodgeBelow) continue;
        const float closing = -signOf(d.x) * (shot.velocity.x - own.x);  // toward each other
        if (closing <= 0.0f) continue;
        const float gap = std::fabs(d.x) - kDodgeReach;
        if (gap < 0.0f || gap / closing > kDodgeLead) continue;
        coming = true;
    }
    return coming;
}

// Learns the beat of every spike and blade by watching it, a frame at a time.
void LevelBot::watchTraps() {
    const double now = Time::time();
    if (!trapsFound_) {
        trapsFound_ = true;
        for (const auto& o : currentScene().objects()) {
            GameObject* parent = o->parent();
            auto* box = o->getComponent<BoxCollider2D>();
            if (o->removed() || o->tag != tags::kObstacle || !box || !parent ||
                !parent->getComponent<AnimatedTrap>())
                continue;
            const Vec2 scale = o->transform().lossyScale();
            Trap trap{
                o->ref(),
                o->transform().transformPoint(box->offset),
                {std::fabs(box->size.x * scale.x) * 0.5f, std::fabs(box->size.y * scale.y) * 0.5f}};
            trap.out = o->activeInHierarchy();
            trap.since = now;
            traps_.push_back(trap);
        }
    }
    for (Trap& trap : traps_) {
        GameObject* hurt = trap.hurt.get();
        const bool out = hurt && hurt->activeInHierarchy();
        if (out == trap.out) continue;
        if (out) trap.inFor = now - trap.since;
        trap.out = out;
        trap.since = now;
    }
}

// True when a spike or blade that is out (or about to come out) stands just ahead on the way
// to `side`, at the warrior's height.
bool LevelBot::trapAhead(Vec2 pos, float side) const {
    if (side == 0.0f) return false;
    const double now = Time::time();
    bool ahead = false;
    for (const Trap& trap : traps_) {
        const bool out = trap.out;
        const Vec2 d = trap.centre - pos;
        if (std::fabs(d.y) > trap.half.y + kHalfHeight) continue;
        const float front = d.x * side - trap.half.x - kHalfWidth;  // gap to its near side
        if (front < 0.0f || front > kTrapHoldBack) continue;
        const bool comingOut =
            !out && trap.inFor > 0.0 && now - trap.since > trap.inFor - kTrapMargin;
        if (out || comingOut) ahead = true;
    }
    return ahead;
}

void LevelBot::update() {
    Player* p = Player::instance.get();
    if (!p) return;
    if (p->isFinish || p->isDie) {
        onDisable();
        return;
    }
    const double now = Time::time();

    // Presses last one frame; the dash button a little longer.
    if (jump_) {
        control("Jump", false);
        jump_ = false;
    } else if (airJumpAt_ >= 0.0 && now >= airJumpAt_) {
        airJumpAt_ = -1.0;
        control("Jump", true);
        jump_ = true;
        ++jumpsPressed;
    }
    if (dash_ && now >= dashUntil_) {
        control("Dash", false);
        dash_ = false;
    }

    watchTraps();
    const Vec2 pos = p->transform().position();
    const float facing = p->facingLeft ? -1.0f : 1.0f;

    // A shot coming in low: jump it, whatever else is going on.
    if (shotComing(pos) && p->isGrounded && !jump_ && airJumpAt_ < 0.0) {
        ++dodgeJumps;
        pressJump(1);
    }

    float towards = 0.0f;
    bool fight = p->isGrounded && airJumpAt_ < 0.0 && enemyAhead(pos, facing, towards);
    if (fight != fire_) {
        control("Fire", fight);
        fire_ = fight;
    }
    if (fight) {
        ++framesFighting;
        steer(towards == facing ? 0.0f : towards);
        stuckSince_ = -1.0;
        return;
    }

    if (done()) {
        steer(facing);  // on into the finish zone
        return;
    }
    const RoutePoint& target = route[next];
    float dx = target.position.x - pos.x;
    if (dir_ == 0.0f) dir_ = dx < 0.0f ? -1.0f : 1.0f;
    bool passed = std::fabs(dx) <= kReachX || dx * dir_ < 0.0f;
    bool footing =
        !target.ground || (p->isGrounded && std::fabs(pos.y - target.position.y) <= kReachY);
    // Knocked or carried past a plain ground stop down on to lower ground: climbing back for
    // it would only undo the way; a stop that asks for a jump, a dash or a wait is gone back for.
    const bool plainStop = target.jumps == 0 && !target.dash && target.wait <= 0.0;
    if (passed && !footing && plainStop && p->isGrounded && target.position.y - pos.y > kReachY &&
        std::fabs(dx) > kReachX)
        footing = true;

    if (!passed) {
        steer(dir_);
    } else if (!footing) {
        // Over a ground point in the air: drop onto it; beside it on the ground: walk back.
        steer(p->isGrounded && std::fabs(dx) > kReachX ? signOf(dx) : 0.0f);
    } else {
        const bool leaving = target.jumps > 0 || target.dash || target.climb;
        float side = 0.0f;
        if (!acted_ && leaving && p->isGrounded && enemyOnThisGround(pos, side)) {
            // An enemy on this ground: fight it here before jumping off, unless walking at it
            // has come to no blow for a while (something stands between).
            if (engagedAt_ < 0.0 || framesFighting != fightingWhenEngaged_) {
                engagedAt_ = now;
                fightingWhenEngaged_ = framesFighting;
            }
            if (now - engagedAt_ < kEngageSeconds) {
                steer(side);
                stuckSince_ = -1.0;
                return;
            }
        }
        if (!acted_ && leaving && p->isGrounded && std::fabs(dx) > kReachX) {
            steer(signOf(dx));  // back to the take-off after a fight took the warrior past it
            return;
        }
        if (!acted_) {
            acted_ = true;
            pressJump(target.jumps);
            if (target.dash) {
                control("Dash", true);
                dash_ = true;
                dashUntil_ = now + kDashHold;
                ++dashesPressed;
            }
            waitUntil_ = now + target.wait;
        }
        if (now < waitUntil_) {
            steer(0.0f);
            stuckSince_ = -1.0;
            return;
        }
        climbing_ = target.climb;
        engagedAt_ = -1.0;
        ++next;
        acted_ = false;
        dir_ = 0.0f;
        if (!done()) {
            dir_ = route[next].position.x < pos.x ? -1.0f : 1.0f;
            steer(dir_);
        }
    }

    // Up a wall too high for jumps: jump off it each time it is met in the air.
    if (climbing_ && p->isWall && !p->isGrounded && !jump_) {
        ++wallJumps;
        pressJump(1);
    }

    // A spike or blade out just ahead: stand until it is in again.
    if (trapAhead(pos, axis_) && p->isGrounded) {
        steer(0.0f);
        secondsHeldByTraps += Time::deltaTime();
        stuckSince_ = -1.0;
        return;
    }

    // Held back by a step or a wall the route did not expect: jump, then jump twice.
    if (axis_ == 0.0f || !(p->isGrounded || p->isWall)) {
        stuckSince_ = -1.0;
        return;
    }
    if (stuckSince_ < 0.0 || std::fabs(pos.x - lastX_) > kStuckDistance) {
        stuckSince_ = now;
        lastX_ = pos.x;
        return;
    }
    if (now - stuckSince_ >= kStuckSeconds) {
        ++unstickJumps;
        pressJump(1 + stuckTries_ % 2);
        ++stuckTries_;
        stuckSince_ = -1.0;
    }
}

void LevelBot::onDisable() {
    if (!Engine::exists()) return;
    steer(0.0f);
    if (fire_) control("Fire", false);
    if (dash_) control("Dash", false);
    if (jump_) control("Jump", false);
    fire_ = dash_ = jump_ = false;
    airJumpAt_ = -1.0;
}

}  // namespace eb
