/*
 * Checks a map read from Tiled against the game's rules and gathers each breach as a line in a
 * report. A Checker turns the map's solid boxes into edges once, then finds the start point, whose
 * ground height feeds the reach and route searches. The steps share members: keys, door, finish
 * and fall-out zones must be collected before those searches use them. Positions are in map units
 * with y upwards, and adding the origin gives world positions. A Checker serves for one run,
 * because the report is moved out at the end.
 */
#include "content/LevelCheck.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>

#include "content/LevelBuilder.h"
#include "content/LevelCheckGeometry.h"
#include "content/LevelCheckReach.h"
#include "content/LevelCheckRoute.h"
#include "game/Tags.h"
#include "platform/UI.h"
#include "player/CameraFollow.h"
#include "player/PlayerRules.h"

namespace eb {

namespace {

using namespace levelcheck;

constexpr double kCanvasHeight = UIElement::kCanvasHeight;

// Runs every check of one map and collects the problems: start, keys, door and finish, the
// enemies and their patrols, the fall-out zones, then the reach search with the door's
// barrier standing and gone.
class Checker {
public:
    Checker(const TiledMap& map, int levelIndex, const LevelCheckOptions& options)
        : map_(map), index_(levelIndex), options_(options) {
        report_.file = map.file;
        report_.levelIndex = levelIndex;
        origin_.x = map.properties.getFloat("originX").value_or(0.0);
        origin_.y = map.properties.getFloat("originY").value_or(0.0);
        // A box comes as centre and size and is kept as edges: centre x 5 with width 4 becomes 3
        // to 7. The last value records whether the box carries the ground tag.
        for (const TiledBox& b : map.solidBoxes())
            boxes_.push_back({b.centre.x - b.size.x / 2, b.centre.y - b.size.y / 2,
                              b.centre.x + b.size.x / 2, b.centre.y + b.size.y / 2,
                              b.tag == tags::kGround});
    }

    // Runs the joystick check alone on the first start point, without asking whether it stands on
    // ground. A map without a start gives an empty report here.
    LevelReport runStartArea() {
        auto starts = map_.objectsOfType("PlayerStart");
        checkStartClearOfJoystick(starts.empty() ? nullptr : starts.front());
        return std::move(report_);
    }

    LevelReport runRoute() {
        const Geometry ground(boxes_);
        const TiledObject* start = checkStart(ground);
        checkKeysAndFinish();
        // The zones are fetched directly because the route check needs them, while checkBottoms,
        // which would also report their faults, is left out of this shorter run.
        bottoms_ = map_.objectsOfType("FallOutZone");
        checkRouteFrom(start);
        return std::move(report_);
    }

    LevelReport run() {
        const Geometry ground(boxes_);
        // This is null when there is no start, or when it is inside a solid box or not on its
        // ground. The reach, route and joystick checks then return at once, so one bad start does
        // not bring a string of follow-on problems.
        const TiledObject* start = checkStart(ground);
        checkKeysAndFinish();
        checkEnemies(ground);
        checkBottoms(ground);
        checkTraps(ground, start);
        checkStartClearOfJoystick(start);
        checkReach(start);
        checkRouteFrom(start);
        return std::move(report_);
    }

private:
    void problem(const TiledObject* o, const std::string& text) {
        report_.problems.push_back(levelProblem(map_, o, text));
    }

    // The result is grouped by type in the order asked for, not in the map's own order.
    std::vector<const TiledObject*> ofTypes(std::initializer_list<std::string_view> types) const {
        std::vector<const TiledObject*> out;
        for (std::string_view t : types)
            for (const TiledObject* o : map_.objectsOfType(t)) out.push_back(o);
        return out;
    }

    // The highest box top at or below `feet` under a body of half width `halfW` at x, or none.
    std::optional<double> groundUnder(const Geometry& geo, double x, double feet,
                                      double halfW) const {
        // A box that merely touches the body's side does not count, as both side comparisons are
        // strict. With tops at 2 and 5 and feet at 4, the answer is 2; a top slightly above the
        // feet still counts, up to kStandTolerance.
        std::optional<double> top;
        for (const Box& b : geo.boxes())
            if (b.x0 < x + halfW && b.x1 > x - halfW && b.y1 <= feet + kStandTolerance &&
                (!top || b.y1 > *top))
                top = b.y1;
        return top;
    }

    // Checks that an object stands `stand` units above the ground under it; the ground's top.
    std::optional<double> standsOnGround(const Geometry& geo, const TiledObject* o, double stand,
                                         double halfW) {
        // With a centre at y 6.5 and a stand of 1, the feet are at 5.5; over ground at 5 the gap
        // is 0.5, which is held against the tolerance. An object sunk deeper than the tolerance
        // misses its own ground, so it is measured against a lower box or reported as having none.
        const double feet = o->position.y - stand;
        std::optional<double> top = groundUnder(geo, o->position.x, feet, halfW);
        if (!top) {
            problem(o, "has no ground under it");
            return std::nullopt;
        }
        if (feet - *top > kStandTolerance) {
            problem(o, fmt::format("floats {:.2f} units above its ground (its centre belongs "
                                   "{:.2f} above the ground)",
                                   feet - *top, stand));
            return std::nullopt;
        }
        return top;
    }

    // Returns the first start point only when the later searches can begin from it, and sets
    // startFeet_ on the way. A second start or a wrong world position is reported but does not
    // stop the checks.
    const TiledObject* checkStart(const Geometry& geo) {
        auto starts = map_.objectsOfType("PlayerStart");
        if (starts.empty()) {
            problem(nullptr, "has no start point (an object of type PlayerStart)");
            return nullptr;
        }
        for (std::size_t i = 1; i < starts.size(); ++i)
            problem(starts[i], "is a second start point; a level has one");
        const TiledObject* s = starts.front();
        if (index_ == kCustomLevelIndex) {
            // A player's level: the warrior starts wherever its marker stands.
        } else if (auto want = PlayerRules::levelStart(index_)) {
            // The expected start is a world position, so the origin is added first: origin (-10,
            // -4) and a marker at (13, 6.5) give world (3, 2.5).
            const double wx = origin_.x + s->position.x, wy = origin_.y + s->position.y;
            if (std::fabs(wx - want->x) > kStartTolerance ||
                std::fabs(wy - want->y) > kStartTolerance)
                problem(s, fmt::format("stands at world ({:.2f}, {:.2f}); level {} starts at "
                                       "({:.2f}, {:.2f})",
                                       wx, wy, index_ + 1, want->x, want->y));
        } else {
            problem(s, fmt::format("level index {} has no start position", index_));
        }
        // This comes before the ground test, because groundUnder passes over boxes whose top is
        // well above the feet and so would not notice a wall around the warrior.
        if (!geo.free(bodyAt(s->position.x, s->position.y))) {
            problem(s, "puts the warrior inside a wall or the ground");
            return nullptr;
        }
        std::optional<double> top = standsOnGround(geo, s, kHalfH, kHalfW);
        if (!top) return nullptr;
        // The ground's top is kept rather than the marker's own feet, which may be off by the
        // tolerance, so that the searches look for a standing place at the real floor height.
        startFeet_ = *top;
        return s;
    }

    void checkKeysAndFinish() {
        // More than three keys are accepted; only fewer are a problem.
        keys_ = map_.objectsOfType("Key");
        if (keys_.size() < 3)
            problem(nullptr, fmt::format("has {} keys; the door needs 3", keys_.size()));
        auto doors = map_.objectsOfType("FinishDoor");
        auto finishes = map_.objectsOfType("FinishTrigger");
        if (doors.size() != 1)
            problem(nullptr, fmt::format("has {} finish doors; a level has one", doors.size()));
        if (finishes.size() != 1)
            problem(nullptr, fmt::format("has {} finish zones; a level has one", finishes.size()));
        // When the count is wrong, the first door and finish are still kept, so the later checks
        // can report on them as well. They stay null when the map has none.
        if (!doors.empty()) door_ = doors.front();
        if (!finishes.empty()) finish_ = finishes.front();
        // The barrier runs to the right from the door's x. The finish zone's left edge must
        // therefore lie at or beyond the door's x plus kBarrierW.
        if (door_ && finish_ && finish_->position.x - kFinishW / 2 < door_->position.x + kBarrierW)
            problem(finish_, "is not behind the door's barrier");
    }

    void checkEnemies(const Geometry& geo) {
        auto enemies = ofTypes({"MeleeEnemy", "RangedEnemy"});
        if (options_.enemyCount && int(enemies.size()) != *options_.enemyCount)
            problem(nullptr, fmt::format("has {} enemies; the finish screen counts {}",
                                         enemies.size(), *options_.enemyCount));
        // The spans in which an enemy's centre can stand, worked out once for all enemies with the
        // enemy's own half width and height.
        const std::vector<Spot> grounds = geo.spots(kEnemyHalfW, 2 * kEnemyStand);
        for (const TiledObject* e : enemies) {
            std::optional<double> top = standsOnGround(geo, e, kEnemyStand, kEnemyHalfW);
            // The span at the height of the enemy's ground. It is widened by half a body when
            // matched, so an enemy placed partly over an edge still finds its ground and its
            // patrol ends are checked. It stays null when the enemy has no proper ground.
            const Spot* ground = nullptr;
            if (top)
                for (const Spot& s : grounds)
                    if (std::fabs(s.y - *top) < 1e-6 && e->position.x >= s.x0 - kEnemyHalfW &&
                        e->position.x <= s.x1 + kEnemyHalfW)
                        ground = &s;
            std::optional<double> ends[2];
            const char* names[2] = {"pos_1", "pos_2"};
            for (int i = 0; i < 2; ++i) {
                // The first property found wins: "MeleeEnemy.pos_1", then "RangedEnemy.pos_1",
                // then plain "pos_1". Both prefixes are tried whatever the enemy's type.
                for (const char* kind : {"MeleeEnemy", "RangedEnemy"})
                    if (!ends[i])
                        ends[i] = e->properties.getFloat(fmt::format("{}.{}", kind, names[i]));
                if (!ends[i]) ends[i] = e->properties.getFloat(names[i]);
                if (!ends[i]) problem(e, fmt::format("has no patrol end {}", names[i]));
            }
            // Every move heads for the walking height: one off the ground's drives the enemy
            // into the floor (or lifts it), and it crawls instead of walking.
            std::optional<double> walk;
            for (const char* kind : {"MeleeEnemy", "RangedEnemy"})
                if (!walk) walk = e->properties.getFloat(fmt::format("{}.posY", kind));
            if (!walk) walk = e->properties.getFloat("posY");
            if (!walk)
                problem(e, "has no walking height posY (the world y of its centre on its ground)");
            else if (top && std::fabs(*walk - (origin_.y + *top + kEnemyStand)) > kStandTolerance)
                problem(e, fmt::format("walks at posY {:.2f}, but its ground puts its centre at "
                                       "world y {:.2f}",
                                       *walk, origin_.y + *top + kEnemyStand));
            // The comparisons below read both ends, so an enemy lacking one is left with the
            // problem already reported.
            if (!ends[0] || !ends[1]) continue;
            // pos_1 is the right end: 12 with pos_2 at 4 passes, 4 with pos_2 at 12 does not. A
            // patrol from -3 to 5 is reported for crossing 0, while one from 0 to 5 passes, since
            // both comparisons with 0 are strict.
            if (*ends[1] >= *ends[0])
                problem(e, fmt::format("patrol end pos_2 (x {:.2f}) is not left of pos_1 "
                                       "(x {:.2f})",
                                       *ends[1], *ends[0]));
            else if (*ends[1] < 0.0 && 0.0 < *ends[0])
                problem(e, fmt::format("patrols from world x {:.2f} to {:.2f}, across x 0: its "
                                       "first walk ends there and it never turns",
                                       *ends[1], *ends[0]));
            if (!ground) continue;
            for (int i = 0; i < 2; ++i) {
                // With an origin x of -10, an end at world x -4 lies at 6 on the map, and that is
                // the value compared with the span.
                const double x = *ends[i] - origin_.x;  // the ends are world x
                if (x < ground->x0 - 1e-6 || x > ground->x1 + 1e-6)
                    problem(e, fmt::format("patrol end {} (world x {:.2f}) is off its ground, "
                                           "which runs from world x {:.2f} to {:.2f}",
                                           names[i], *ends[i], ground->x0 + origin_.x,
                                           ground->x1 + origin_.x));
            }
        }
    }

    void checkBottoms(const Geometry& geo) {
        bottoms_ = map_.objectsOfType("FallOutZone");
        if (bottoms_.empty()) {
            problem(nullptr, "has no fall-out zone (an object of type FallOutZone)");
            return;
        }
        // These spans are for the warrior's body, not an enemy's, as the zone must stay below
        // wherever the warrior can stand.
        const std::vector<Spot> walkable = geo.spots(kHalfW, 2 * kHalfH);
        for (const TiledObject* b : bottoms_) {
            // A zone without an area has no edges to compare, so its remaining checks are skipped.
            if (b->shape != TiledShape::Rectangle || b->size.x <= 0 || b->size.y <= 0) {
                problem(b, "is not a rectangle with a size");
                continue;
            }
            if (!b->properties.has("collider"))
                problem(b, "has no collider (property \"collider\" = \"trigger\")");
            const double top = b->position.y + b->size.y / 2;
            // Picks the lowest walkable span at or below the zone's top. Only heights are
            // compared, without regard to x, which fits a zone that must run under the whole map.
            const Spot* above = nullptr;
            for (const Spot& s : walkable)
                if (s.y <= top && (!above || s.y < above->y)) above = &s;
            if (above)
                problem(b, fmt::format("reaches up to y {:.2f}, above walkable ground at "
                                       "({:.2f}, {:.2f})",
                                       top, (above->x0 + above->x1) / 2, above->y));
            const double left = b->position.x - b->size.x / 2,
                         right = b->position.x + b->size.x / 2;
            // On a map 60 wide, a zone centred at 30 passes with width 60 or 80, but width 50
            // covers only 5 to 55 and is reported.
            if (left > 0 || right < map_.width)
                problem(b, fmt::format("runs from x {:.2f} to {:.2f}, not under the whole map "
                                       "(0 to {})",
                                       left, right, map_.width));
        }
    }

    // Standing traps stand on their ground, hanging blades hang at their height, every hidden
    // trap has a release zone that names it, and no trap waits at the start: the kinds and
    // their numbers are content/traps.json's.
    void checkTraps(const Geometry& geo, const TiledObject* start) {
        const TrapKinds& traps = trapKinds();
        for (const std::string& e : traps.errors)
            problem(nullptr, "the traps are not checked: " + e);
        // Without a sound list of kinds, every release zone would seem to name an unknown trap, so
        // the whole trap check stops here.
        if (!traps.errors.empty()) return;
        std::map<int, int> released;  // hidden trap id -> zones naming it
        // The release zones start off the standing list, so they must keep their distance from the
        // start just as visible traps do. Hidden traps are kept apart and are not measured.
        std::vector<const TiledObject*> hidden, standing = ofTypes({"TrapZone"});
        for (const TrapKind& k : traps.kinds) {
            for (const TiledObject* t : map_.objectsOfType(k.name)) {
                if (k.hiddenUntilReleased) {
                    // Each hidden trap is entered with a count of 0, so an id absent from the map
                    // is known not to be a hidden trap, and a count still at 0 at the end means no
                    // zone releases it.
                    released[t->id] = 0;
                    hidden.push_back(t);
                } else {
                    standing.push_back(t);
                    // Kinds without a stand height, such as those that hang, are not tested for
                    // ground.
                    if (k.stand) standsOnGround(geo, t, *k.stand, k.halfWidth);
                }
            }
        }
        for (const TiledObject* z : ofTypes({"TrapZone"})) {
            if (z->shape != TiledShape::Rectangle || z->size.x <= 0 || z->size.y <= 0)
                problem(z, "is not a rectangle with a size");
            else if (!z->properties.has("collider"))
                problem(z, "has no collider (property \"collider\" = \"trigger\")");
            // A zone with a bad shape is still followed to its trap, so one mistake does not also
            // make the trap look unreleased. Several zones may name the same trap; its count
            // simply grows.
            const std::optional<int> id = z->properties.getObject("TrapReleaseZone.releasedTrap");
            auto it = id ? released.find(*id) : released.end();
            if (it == released.end())
                problem(z,
                        "releases no trap (property \"TrapReleaseZone.releasedTrap\" must name "
                        "a trap hidden until released)");
            else
                ++it->second;
        }
        for (const TiledObject* t : hidden)
            if (released[t->id] == 0) problem(t, "is never released: no TrapZone names it");

        if (!start) return;
        // Only the horizontal distance counts, to either side: a start at x 3 and a trap at x 1
        // are 2 apart, however far one is above the other.
        for (const TiledObject* t : standing)
            if (std::fabs(t->position.x - start->position.x) < kTrapClearStart)
                problem(t,
                        fmt::format("is {:.2f} units from the start; traps keep {:.0f} away",
                                    std::fabs(t->position.x - start->position.x), kTrapClearStart));
    }

    // The camera follows the warrior inside its bounds; at the start, wherever the bounds hold
    // the view, the warrior must not stand under the on-screen joystick.
    void checkStartClearOfJoystick(const TiledObject* start) {
        if (!start || !options_.joystick) return;
        const ScreenArea& j = *options_.joystick;
        const LevelBuilder::Bounds bounds = LevelBuilder::cameraBounds(map_);
        const double wx = origin_.x + start->position.x, wy = origin_.y + start->position.y;
        const double halfH = CameraFollow::kPlaySize;
        // The same scale serves both directions: at an aspect of 2, the view and the canvas are
        // each twice as wide as they are high.
        const double unit = 2.0 * halfH / kCanvasHeight;  // world units per canvas unit
        for (double aspect : kCheckedAspects) {
            const double halfW = halfH * aspect;
            // The bounds are drawn in by half the view, since the camera's centre is limited and
            // not its edge: bounds from x -10 and a half width of 8 give a lower limit of -2.
            const double cx = CameraFollow::limit(float(wx), float(bounds.min.x + halfW),
                                                  float(bounds.max.x - halfW));
            const double cy = CameraFollow::limit(float(wy), float(bounds.min.y + halfH),
                                                  float(bounds.max.y - halfH));
            const double canvasW = kCanvasHeight * aspect;
            // The anchor is a fraction of the canvas and x, y an offset from it. With anchorX 0, x
            // 100, width 200 and pivotX 0.5, the joystick covers canvas x 0 to 200 at any aspect.
            const double px = j.anchorX * canvasW + j.x, py = j.anchorY * kCanvasHeight + j.y;
            const Box pad{cx - halfW + (px - j.w * j.pivotX) * unit,
                          cy - halfH + (py - j.h * j.pivotY) * unit,
                          cx - halfW + (px + j.w * (1 - j.pivotX)) * unit,
                          cy - halfH + (py + j.h * (1 - j.pivotY)) * unit, false};
            if (overlaps(bodyAt(wx, wy), pad)) {
                problem(start, fmt::format("stands under the on-screen joystick at a {:.2f}:1 "
                                           "screen; give the camera more room on the left "
                                           "(map property cameraRoomLeft)",
                                           aspect));
                // One problem is enough: the first aspect that fails ends the check, so the same
                // start is not reported for each screen shape.
                return;
            }
        }
    }

    void checkRouteFrom(const TiledObject* start) {
        if (!start) return;
        // The door may be null here, unlike in checkReach, and is passed on as it is. The feet
        // height is the one checkStart stored, so this relies on that call having succeeded.
        const RouteCheckInput route{map_, boxes_, start, startFeet_, door_, bottoms_};
        for (LevelProblem& p : checkRoute(route)) report_.problems.push_back(std::move(p));
    }

    void checkReach(const TiledObject* start) {
        if (!start || !door_) return;
        const Box barrier{door_->position.x, door_->position.y - kDoorH / 2,
                          door_->position.x + kBarrierW, door_->position.y + kDoorH / 2, true};
        // Results are looked up by index, so the order of the pushes matters. With three keys they
        // are 0 to 2, the door is 3, the finish 4, the left, right and top edges 5 to 7, and the
        // fall-out zones follow.
        std::vector<Target> targets;
        for (const TiledObject* k : keys_)
            targets.push_back({{k->position.x - kKeyHalf, k->position.y - kKeyHalf,
                                k->position.x + kKeyHalf, k->position.y + kKeyHalf, false}});
        const std::size_t doorTarget = targets.size();
        // The door's target lies to the left of its x, on the side away from the barrier, so it
        // can be touched while the barrier stands.
        targets.push_back({{door_->position.x - kDoorTriggerW, door_->position.y - kDoorH / 2,
                            door_->position.x, door_->position.y + kDoorH / 2, false}});
        // Without a finish zone nothing is pushed, and this index then belongs to the left edge.
        // It must not be used before the test of finish_ further down.
        const std::size_t finishTarget = targets.size();
        if (finish_)
            targets.push_back(
                {{finish_->position.x - kFinishW / 2, finish_->position.y - kFinishH / 2,
                  finish_->position.x + kFinishW / 2, finish_->position.y + kFinishH / 2, false}});
        // Beyond the map's edges: a warrior that gets there has left the level.
        const std::size_t outside = targets.size();
        const double w = map_.width, h = map_.height, far = kFar;
        const char* edges[] = {"left", "right", "top"};
        targets.push_back({{-far, -far, 0.0, far, false}});
        targets.push_back({{w, -far, far, far, false}});
        targets.push_back({{-far, h, far, far, false}});
        // Only the keys, the door and the finish are passed to the search as wanted; the edges and
        // fall-out zones come after this count.
        const std::size_t wantedCount = outside;
        for (const TiledObject* b : bottoms_)
            targets.push_back(
                {{b->position.x - b->size.x / 2, b->position.y - b->size.y / 2,
                  b->position.x + b->size.x / 2, b->position.y + b->size.y / 2, false},
                 true});

        // Two geometries are built from the same boxes, one with the barrier added. Spot numbers
        // belong to their own geometry, so the start is looked up in each.
        std::vector<Box> shut = boxes_;
        shut.push_back(barrier);
        const Geometry closed(shut), open(boxes_);
        ReachSearch before(closed, targets), after(open, targets);
        const int fromClosed = before.spotAt(start->position.x, startFeet_);
        const int fromOpen = after.spotAt(start->position.x, startFeet_);
        if (fromClosed < 0 || fromOpen < 0) {
            problem(start, "does not stand where the warrior can stand");
            return;
        }
        std::vector<std::size_t> all(wantedCount);
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        before.run(fromClosed, all);
        // The three edges were pushed in the order of the names in edges, so the same i serves for
        // both.
        for (std::size_t i = 0; i < 3; ++i)
            if (before.touched(outside + i))
                problem(nullptr, fmt::format("the warrior can leave the map over its {} edge "
                                             "(close the walls above what it can reach)",
                                             edges[i]));
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (!before.touched(i))
                problem(keys_[i], fmt::format("at ({:.2f}, {:.2f}) cannot be reached from the "
                                              "start",
                                              keys_[i]->position.x, keys_[i]->position.y));
        if (!before.touched(doorTarget))
            problem(door_, fmt::format("at ({:.2f}, {:.2f}) cannot be reached from the start",
                                       door_->position.x, door_->position.y));
        if (!finish_) return;
        // The first search ran with the barrier in place, so a finish touched there has a way
        // round the door.
        if (before.touched(finishTarget))
            problem(finish_,
                    "can be reached without opening the door: the barrier does not "
                    "close the way");
        // With the barrier gone, the search starts in front of the door when the warrior got
        // there: the rest of the level has been searched already.
        const double floor = door_->position.y - kDoorH / 2;
        // The warrior's centre is put half a body left of the door, with its feet level with the
        // door's foot. If the first search did not get there, or the open geometry has no such
        // spot, the second search begins at the start point instead.
        const int front = before.spotAt(door_->position.x - kHalfW, floor);
        const int frontOpen = after.spotAt(door_->position.x - kHalfW, floor);
        after.run(before.reached(front) && frontOpen >= 0 ? frontOpen : fromOpen, {finishTarget});
        if (!after.touched(finishTarget))
            problem(finish_, fmt::format("at ({:.2f}, {:.2f}) cannot be reached even with the "
                                         "door open",
                                         finish_->position.x, finish_->position.y));
    }

    // A reference, not a copy: the map must outlive the Checker, and the object pointers below
    // point into it too.
    const TiledMap& map_;
    int index_;
    LevelCheckOptions options_;
    LevelReport report_;
    // Added to a map position to give the world position; zero when the map does not name an
    // origin.
    TiledVec2 origin_;
    double startFeet_ = 0;  // the top of the ground under the start point
    std::vector<Box> boxes_;
    std::vector<const TiledObject*> keys_, bottoms_;
    const TiledObject* door_ = nullptr;
    const TiledObject* finish_ = nullptr;
};

}  // namespace

namespace levelcheck {

// An object without a name is called by its type. Rows are counted from the top, as in Tiled: on a
// map 20 high, y 6.5 gives floor(13.5), row 13. With a null object, the line names the file alone
// and the object fields keep their defaults.
LevelProblem levelProblem(const TiledMap& map, const TiledObject* o, const std::string& text) {
    LevelProblem p;
    if (o) {
        p.objectId = o->id;
        p.object = o->name.empty() ? o->type : o->name;
        p.message = fmt::format("{}: object {} \"{}\" ({}) at tile ({:.0f}, {:.0f}): {}", map.file,
                                o->id, p.object, o->type, std::floor(o->position.x),
                                std::floor(map.height - o->position.y), text);
    } else {
        p.message = fmt::format("{}: {}", map.file, text);
    }
    return p;
}

}  // namespace levelcheck

LevelReport checkLevel(const TiledMap& map, int levelIndex, const LevelCheckOptions& options) {
    return Checker(map, levelIndex, options).run();
}

LevelReport checkLevelRoute(const TiledMap& map, int levelIndex) {
    return Checker(map, levelIndex, {}).runRoute();
}

LevelReport checkLevelStartArea(const TiledMap& map, int levelIndex, const ScreenArea& joystick) {
    LevelCheckOptions options;
    options.joystick = joystick;
    return Checker(map, levelIndex, options).runStartArea();
}

int levelIndexOfFile(std::string_view fileName) {
    constexpr std::string_view prefix = "level", suffix = ".tmj";
    // The exact length demands two characters for the number, so "level7.tmj" is refused while
    // "level07.tmj" gives index 6.
    if (fileName.size() != prefix.size() + 2 + suffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(suffix))
        return -1;
    int number = 0;
    const char* first = fileName.data() + prefix.size();
    auto [end, ec] = std::from_chars(first, first + 2, number);
    // Both characters must be used up, which refuses "level1x.tmj". "level00.tmj" and
    // "level-1.tmj" do parse but fall below 1, so they give -1 as well.
    if (ec != std::errc() || end != first + 2 || number < 1) return -1;
    return number - 1;
}

}  // namespace eb
