#include "content/LevelCheckRoute.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/LevelCheckReach.h"
#include "game/Movement.h"
#include "objects/FireCannon.h"
#include "objects/FlyingTrap.h"
#include "player/Player.h"

namespace eb::levelcheck {

namespace {

// ---- how far the check looks ----

constexpr double kRouteMargin = 12.0;  // units the search may go beyond the two points
constexpr double kSampleStep = 0.25;   // units between two places looked at along the route

// One stop of the route, in map units: where the warrior's centre is standing there.
struct Stop {
    const TiledObject* object = nullptr;  // null for the start
    std::string name;                     // as messages call it
    double x = 0, y = 0;
};

// A place of the route where the warrior stands: its centre's x and its feet.
struct Place {
    double x, feet;
    std::size_t leg;  // the route point walked toward
};

// A trap and its hurt box.
struct Hazard {
    const TiledObject* trap;
    Box box;
};

std::string describe(const Stop& s) {
    return s.object ? fmt::format("route point {} (object {}) at ({:.2f}, {:.2f})", s.name,
                                  s.object->id, s.x, s.y)
                    : std::string("the start");
}

std::string shortName(const Stop& s) {
    return s.object ? fmt::format("{} (object {})", s.name, s.object->id)
                    : std::string("the start");
}

// The spot a body standing at (x, feet) is on, or -1.
int spotIndexUnder(const std::vector<Spot>& spots, double x, double feet) {
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (std::fabs(spots[i].y - feet) <= kStandTolerance && x >= spots[i].x0 - kHalfW &&
            x <= spots[i].x1 + kHalfW)
            return int(i);
    return -1;
}

std::optional<Spot> spotUnder(const std::vector<Spot>& spots, double x, double feet) {
    const int i = spotIndexUnder(spots, x, feet);
    return i < 0 ? std::nullopt : std::optional<Spot>(spots[std::size_t(i)]);
}

// A box placed around a position.
Box around(const Box& b, TiledVec2 at) {
    return {at.x + b.x0, at.y + b.y0, at.x + b.x1, at.y + b.y1, b.wall};
}

// A bool of a trap, set on the object as "Class.name" or "name".
std::optional<bool> flag(const TiledObject& o, const std::string& cls, const std::string& name) {
    if (auto v = o.properties.getBool(cls + "." + name)) return v;
    return o.properties.getBool(name);
}

class RouteCheck {
public:
    explicit RouteCheck(const RouteCheckInput& in)
        : in_(in), moves_(warriorMoves()), shapes_(trapShapes()) {
        for (const TiledObject* s : in.map.objectsOfType("Spikes")) {
            spikes_.push_back({s, around(shapes_.spikes, s->position)});
        }
        std::vector<Box> shut = in.boxes, spiked = in.boxes;
        for (const Hazard& h : spikes_) spiked.push_back(h.box);
        if (in.door) {
            const Box barrier{in.door->position.x, in.door->position.y - kDoorH / 2,
                              in.door->position.x + kBarrierW, in.door->position.y + kDoorH / 2,
                              true};
            shut.push_back(barrier);
        }
        std::vector<Box> shutSpiked = shut;
        for (const Hazard& h : spikes_) shutSpiked.push_back(h.box);
        open_.emplace(in.boxes);
        closed_.emplace(shut);
        openSpiked_.emplace(spiked);
        closedSpiked_.emplace(shutSpiked);
        standing_ = open_->spots(kHalfW, 2 * kHalfH);
    }

    std::vector<LevelProblem> run() {
        const TiledObjectLayer* layer = in_.map.route();
        if (!layer || !in_.start) return std::move(problems_);
        readStops(*layer);
        if (stops_.empty()) {
            problems_.push_back(levelProblem(in_.map, nullptr, "the route layer holds no points"));
            return std::move(problems_);
        }
        checkReach();
        if (!shapes_.errors.empty()) {
            for (const std::string& e : shapes_.errors)
                problems_.push_back(
                    levelProblem(in_.map, nullptr, "the traps on the route are not checked: " + e));
            return std::move(problems_);
        }
        checkSpikes();
        checkBlades();
        for (const TiledObject* c : in_.map.objectsOfType("FireCannonLeft")) checkCannon(*c, -1);
        for (const TiledObject* c : in_.map.objectsOfType("FireCannonRight")) checkCannon(*c, 1);
        for (const TiledObject* t : in_.map.objectsOfType("FlyingTrap")) checkFlyingTrap(*t);
        return std::move(problems_);
    }

private:
    void readStops(const TiledObjectLayer& layer) {
        for (const TiledObject& o : layer.objects) {
            const std::string name = o.name.empty() ? fmt::format("#{}", o.id) : o.name;
            if (o.shape == TiledShape::Polyline || o.shape == TiledShape::Polygon) {
                for (std::size_t i = 0; i < o.points.size(); ++i)
                    stops_.push_back({&o, fmt::format("{} vertex {}", name, i + 1), o.points[i].x,
                                      o.points[i].y});
                continue;
            }
            stops_.push_back({&o, name, o.position.x, o.position.y});
        }
    }

    void problemAt(const Stop& s, const std::string& text) {
        problems_.push_back({s.object ? s.object->id : 0, s.name,
                             fmt::format("{}: {} {}", in_.map.file, describe(s), text)});
    }
    void problem(const TiledObject* o, const std::string& text) {
        problems_.push_back(levelProblem(in_.map, o, text));
    }

    bool pastDoor(double x) const { return in_.door && x > in_.door->position.x; }

    // Whether the warrior standing at `from` can get to `to` in `geo` (onto the ground under
    // it, or its body to it when it is in the air) without touching the fall-out zones or
    // `avoid`.
    bool reachable(const Geometry& geo, const Stop& from, double fromFeet, const Stop& to,
                   const std::vector<Hazard>& avoid) const {
        std::vector<Target> targets{{bodyAt(to.x, to.y)}};
        for (const TiledObject* b : in_.bottoms)
            targets.push_back(
                {{b->position.x - b->size.x / 2, b->position.y - b->size.y / 2,
                  b->position.x + b->size.x / 2, b->position.y + b->size.y / 2, false},
                 true});
        for (const Hazard& h : avoid) targets.push_back({h.box, true});
        ReachSearch search(geo, std::move(targets));
        const int spot = spotIndexUnder(search.spots(), from.x, fromFeet);
        if (spot < 0) return true;  // not standing: nothing to search from
        // A point on ground is reached by landing on that ground, one in the air by touching
        // it; on the ground the warrior stands on, walking gets there.
        const int ground = spotIndexUnder(search.spots(), to.x, to.y - kHalfH);
        const Spot& s = search.spots()[std::size_t(spot)];
        if (ground == spot ||
            (ground < 0 && touches({s.x0 - kHalfW, s.y, s.x1 + kHalfW, s.y + 2 * kHalfH, false},
                                   bodyAt(to.x, to.y))))
            return true;
        search.limitTo(std::min(from.x, to.x) - kRouteMargin,
                       std::max(from.x, to.x) + kRouteMargin);
        if (ground >= 0) {
            search.run(spot, {}, ground);
            return search.reached(ground);
        }
        search.run(spot, {0});
        return search.touched(0);
    }

    // Every point from the one before, then the places the warrior stands on the way.
    void checkReach() {
        Stop from{nullptr, "", in_.start->position.x, in_.start->position.y};
        double fromFeet = in_.startFeet;
        for (std::size_t i = 0; i < stops_.size(); ++i) {
            const Stop& to = stops_[i];
            const Geometry& geo = pastDoor(to.x) ? *open_ : *closed_;
            if (!reachable(geo, from, fromFeet, to, {}))
                problemAt(to, fmt::format("cannot be reached from {} with the warrior's moves",
                                          shortName(from)));
            if (auto s = spotUnder(standing_, to.x, to.y - kHalfH)) {
                walk(from, fromFeet, to, s->y, i);
                from = to;
                fromFeet = s->y;
            }
        }
    }

    // Spikes on the way must be jumped: from the last place before them the warrior gets to
    // the first place after them without touching their hurt box.
    void checkSpikes() {
        for (const Hazard& h : spikes_) {
            std::size_t k = 0;
            while (k < places_.size() && !exposed(places_[k], h.box)) ++k;
            if (k == places_.size()) continue;  // not on the way
            std::size_t last = k;
            while (last + 1 < places_.size() && exposed(places_[last + 1], h.box)) ++last;
            if (k == 0 || last + 1 == places_.size()) continue;  // the route starts or ends there
            const Place& before = places_[k - 1];
            const Place& after = places_[last + 1];
            const Stop from{nullptr, "", before.x, before.feet + kHalfH};
            const Stop to{nullptr, "", after.x, after.feet + kHalfH};
            const Geometry& geo = pastDoor(after.x) ? *openSpiked_ : *closedSpiked_;
            if (!reachable(geo, from, before.feet, to, spikes_))
                problem(h.trap, fmt::format("cannot be jumped on the way to {}: from x {:.2f} "
                                            "to x {:.2f} there is no jump over them",
                                            shortName(stops_[after.leg]), before.x, after.x));
        }
    }

    // The places from `from` to `to` where the warrior stands on either one's ground.
    void walk(const Stop& from, double fromFeet, const Stop& to, double toFeet, std::size_t leg) {
        const auto a = spotUnder(standing_, from.x, fromFeet);
        const auto b = spotUnder(standing_, to.x, toFeet);
        const double dir = to.x >= from.x ? 1.0 : -1.0;
        const int n = int(std::fabs(to.x - from.x) / kSampleStep);
        for (int k = 0; k <= n; ++k) {
            const double x = k == n ? to.x : from.x + dir * k * kSampleStep;
            auto on = [x](const std::optional<Spot>& s) {
                return s && x >= s->x0 - kHalfW && x <= s->x1 + kHalfW;
            };
            if (on(a))
                places_.push_back({x, a->y, leg});
            else if (on(b))
                places_.push_back({x, b->y, leg});
        }
    }

    double travel(std::size_t leg) const {
        const double from = leg == 0 ? in_.start->position.x : stops_[leg - 1].x;
        return stops_[leg].x >= from ? 1.0 : -1.0;
    }

    // Room to jump clear over a shot whose top is `top`: high enough, and a roof above that
    // leaves the whole body above it.
    bool jumpRoom(const Place& p, double top) const {
        if (top - p.feet > moves_.jumpPeak + moves_.doubleJumpPeak) return false;
        double roof = kFar;
        open_->near(p.x - kHalfW, p.x + kHalfW, [&](const Box& b) {
            if (b.x0 < p.x + kHalfW - kEps && b.x1 > p.x - kHalfW + kEps &&
                b.y0 >= p.feet + 2 * kHalfH - kEps)
                roof = std::min(roof, b.y0);
        });
        return roof - top >= 2 * kHalfH;
    }

    bool exposed(const Place& p, const Box& hurt) const {
        return overlaps({p.x - kHalfW, p.feet, p.x + kHalfW, p.feet + 2 * kHalfH, false}, hurt);
    }

    // The blades swing at once, on the beat of the Blade template: the warrior waits out a
    // swing where no blade reaches it and walks under the next ones before the swing after.
    void checkBlades() {
        std::vector<Hazard> onRoute;
        for (const TiledObject* t : in_.map.objectsOfType("Blade")) {
            const Hazard h{t, around(shapes_.blade, t->position)};
            if (std::any_of(places_.begin(), places_.end(),
                            [&](const Place& p) { return exposed(p, h.box); }))
                onRoute.push_back(h);
        }
        std::sort(onRoute.begin(), onRoute.end(),
                  [](const Hazard& a, const Hazard& b) { return a.box.x0 < b.box.x0; });
        const double gap = trapKinds().beatOf("Blade") - shapes_.bladeHurtSeconds;
        for (std::size_t i = 0; i < onRoute.size();) {
            const Hazard& first = onRoute[i];
            double to = first.box.x1 + kHalfW;
            std::size_t j = i + 1;
            for (; j < onRoute.size() && onRoute[j].box.x0 - kHalfW < to; ++j)
                to = std::max(to, onRoute[j].box.x1 + kHalfW);
            const double span = to - (first.box.x0 - kHalfW);
            if (span / warriorMovement().runSpeed > gap)
                problem(first.trap,
                        fmt::format("with the blades beside it leaves no gap to walk under: "
                                    "{:.1f} units of swings take {:.2f} s to cross, the swings "
                                    "leave {:.2f} s",
                                    span, span / warriorMovement().runSpeed, gap));
            i = j;
        }
    }

    // The longest stretch of one leg where a shot in `hurt` meets the warrior and there is no
    // room to jump it, in units; the leg's number in `worst`.
    double longestTrap(const Box& hurt, double shotDir, double speed, std::size_t& worst) const {
        double longest = 0;
        double from = 0;
        bool in = false;
        std::size_t leg = 0;
        for (std::size_t k = 0; k < places_.size(); ++k) {
            const Place& p = places_[k];
            const double closing =
                travel(p.leg) == shotDir ? speed - warriorMovement().runSpeed : speed + warriorMovement().runSpeed;
            const bool caught = closing > 0 && exposed(p, hurt) && !jumpRoom(p, hurt.y1);
            if (caught && (!in || p.leg != leg)) from = p.x, in = true, leg = p.leg;
            if (caught) {
                const double length = std::fabs(p.x - from) + kSampleStep;
                if (length > longest) longest = length, worst = leg;
            } else {
                in = false;
            }
        }
        return longest;
    }

    // Fire balls fly from the muzzle until they meet ground; the sideways ones are checked.
    void checkCannon(const TiledObject& c, int templateDir) {
        std::vector<int> dirs;
        if (flag(c, "FireCannon", "forwardLeft").value_or(templateDir < 0)) dirs.push_back(-1);
        if (flag(c, "FireCannon", "forwardRight").value_or(templateDir > 0)) dirs.push_back(1);
        const Box& ball = shapes_.fireBall;
        for (int d : dirs) {
            const double y = c.position.y;
            const double from = c.position.x + d * FireCannon::kMuzzle;
            double to = d > 0 ? in_.map.width : 0.0;
            open_->near(std::min(from, to), std::max(from, to), [&](const Box& b) {
                if (b.y0 >= y + ball.y1 || b.y1 <= y + ball.y0) return;
                if (d > 0 && b.x1 > from) to = std::min(to, std::max(from, b.x0));
                if (d < 0 && b.x0 < from) to = std::max(to, std::min(from, b.x1));
            });
            const Box flight{std::min(from, to), y + ball.y0, std::max(from, to), y + ball.y1,
                             false};
            // Balls come every volley; between two the warrior covers this much ground
            // running at them.
            const double speed = shapes_.fireBallSpeed;
            const double spacing = speed * trapKinds().beatOf(c.type);
            const double between = warriorMovement().runSpeed * spacing / (speed + warriorMovement().runSpeed) -
                                   (2 * kHalfW + ball.x1 - ball.x0);
            std::size_t leg = 0;
            const double longest = longestTrap(flight, d, speed, leg);
            if (longest > between)
                problem(&c, fmt::format("its fire balls cannot be jumped or outrun on the way to "
                                        "{}: for {:.1f} units the roof leaves no room to jump "
                                        "them, and they come every {:.1f} units",
                                        shortName(stops_[leg]), longest, between));
        }
    }

    // A flying trap crosses the level once, from where it waits to the map's edge, after the
    // warrior steps into its zone.
    void checkFlyingTrap(const TiledObject& t) {
        const int d = flag(t, "FlyingTrap", "isRight").value_or(false) ? 1 : -1;
        const Box hurt = around(shapes_.flyingTrap, t.position);
        const Box flight{d > 0 ? hurt.x0 : 0.0, hurt.y0, d > 0 ? in_.map.width : hurt.x1, hurt.y1,
                         false};
        const double front = d > 0 ? hurt.x1 - t.position.x : t.position.x - hurt.x0;
        for (const TiledObject* z : in_.map.objectsOfType("TrapZone")) {
            if (z->properties.getObject("TrapReleaseZone.releasedTrap") != t.id) continue;
            const double ahead = (z->position.x - t.position.x) * d;  // the zone in its flight
            if (ahead < 0) continue;                                  // it flies away
            const double seconds =
                std::max(0.0, ahead - z->size.x / 2 - kHalfW - front) / FlyingTrap::kSpeed;
            const double reach = z->size.x / 2 + kHalfW + warriorMovement().runSpeed * seconds;
            const bool safe = std::any_of(places_.begin(), places_.end(), [&](const Place& p) {
                return std::fabs(p.x - z->position.x) <= reach &&
                       (!exposed(p, flight) || jumpRoom(p, flight.y1));
            });
            if (!safe)
                problem(&t, fmt::format("leaves the warrior no place to stand clear of it or jump "
                                        "over it: released by \"{}\" (object {}), it is there in "
                                        "{:.2f} s, and {:.1f} units either way offer none",
                                        z->name, z->id, seconds, reach));
        }
    }

    const RouteCheckInput& in_;
    const WarriorMoves& moves_;
    const TrapShapes& shapes_;
    std::vector<Hazard> spikes_;
    std::optional<Geometry> open_, closed_, openSpiked_, closedSpiked_;
    std::vector<Spot> standing_;  // where the warrior stands with the door open
    std::vector<Stop> stops_;
    std::vector<Place> places_;
    std::vector<LevelProblem> problems_;
};

}  // namespace

std::vector<LevelProblem> checkRoute(const RouteCheckInput& in) {
    return RouteCheck(in).run();
}

}  // namespace eb::levelcheck
