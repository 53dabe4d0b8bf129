#include "content/LevelCheck.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "content/LevelBuilder.h"
#include "platform/UI.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "player/PlayerRules.h"

namespace eb {

namespace {

// ---- the bodies as the templates build them (content/templates/*.json) ----

constexpr double kStep = 0.02;                       // seconds, the fixed physics step
constexpr double kWorldGravity = 9.81;               // units per second squared, the scene's world
constexpr double kHalfW = 0.45, kHalfH = 1.6;        // the warrior's body box (Player), units
constexpr double kEnemyHalfW = 0.4;                  // an enemy body (melee or ranged, scaled)
constexpr double kEnemyStand = 0.75;                 // its centre above its ground
constexpr double kKeyHalf = 0.4;                     // the key's trigger (Key)
constexpr double kDoorTriggerW = 2.0, kDoorH = 4.0;  // the door's trigger, left of its pivot
constexpr double kBarrierW = 1.0;                    // the barrier, right of the pivot
constexpr double kFinishW = 2.0, kFinishH = 4.0;     // the finish zone, centred
constexpr double kStandTolerance = 0.05;             // units off the expected height
constexpr double kCannonStand = 1.0;                 // a fire cannon's centre (FireCannon*)
constexpr double kCannonHalfW = 0.8;                 // its stone body, half width
constexpr double kBladeHinge = 6.0;                  // a blade's hinge above its ground (Blade)
constexpr double kTrapClearStart = 4.0;              // units between the start and any trap
constexpr double kStartTolerance = 0.01;             // units off the start table
constexpr double kCanvasHeight = UIElement::kCanvasHeight;
constexpr double kFar = 1e6;  // units: "as far as it goes"

// ---- the warrior's rules of motion ----

constexpr double kJumpRateSeconds = 0.35;  // between two accepted jump presses
constexpr double kDashRateSeconds = 0.5;   // from one dash start to the next
// A press is taken once the clock is past the rate: the first step strictly after it.
const int kJumpRateSteps = int(std::floor(kJumpRateSeconds / kStep + 1e-9)) + 1;
const int kDashRateSteps = int(std::floor(kDashRateSeconds / kStep + 1e-9)) + 1;
// Timed routines end on a frame boundary, so a dash and a wall jump may run one step longer
// than counted here; the search takes the shorter length.
const int kDashSteps = int(std::floor(Player::kDashSeconds / kStep + 1e-9));
const int kLiftSteps = int(std::floor(Player::kWallJumpSeconds / kStep + 1e-9)) - 1;

// ---- the search's choices ----

constexpr int kMoveBudget = 2;          // jumps and dashes chosen in the air after the first move
constexpr int kWallJumpsMax = 6;        // wall jumps in one flight
constexpr int kBranchEvery = 6;         // steps between two moments a choice may be made
constexpr int kBranchSteps = 48;        // choices are made in the first 0.96 s of a flight
constexpr int kMaxSteps = 300;          // a flight longer than 6 s is given up
constexpr double kSampleSpacing = 2.5;  // units between launch points on a standing spot
constexpr double kEps = 1e-7;

struct Box {
    double x0, y0, x1, y1;
    bool wall;  // "Ground": the wall probe sees it
};

bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 - kEps && b.x0 < a.x1 - kEps && a.y0 < b.y1 - kEps && b.y0 < a.y1 - kEps;
}

// Boxes that meet or overlap: a trigger contact begins on touch.
bool touches(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

Box bodyAt(double x, double y) {
    return {x - kHalfW, y - kHalfH, x + kHalfW, y + kHalfH, false};
}

// Where a body can stand: centre x from x0 to x1 with its feet at height y.
struct Spot {
    double x0, x1, y;
};

// The solid boxes of a level with a coarse index by x, and the motion of a body among them.
class Geometry {
public:
    explicit Geometry(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
        double lo = 0, hi = 0;
        for (const Box& b : boxes_) lo = std::min(lo, b.x0), hi = std::max(hi, b.x1);
        origin_ = lo - kCell;
        buckets_.resize(std::size_t((hi - origin_) / kCell) + 2);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (int c = cell(boxes_[i].x0); c <= cell(boxes_[i].x1); ++c)
                buckets_[std::size_t(c)].push_back(i);
        minY_ = boxes_.empty() ? 0.0 : boxes_.front().y0;
        for (const Box& b : boxes_) minY_ = std::min(minY_, b.y0);
    }

    const std::vector<Box>& boxes() const { return boxes_; }
    double minY() const { return minY_; }

    // Calls f for every box that may reach into the x range (some boxes more than once).
    template <class F>
    void near(double x0, double x1, F&& f) const {
        for (int c = cell(x0); c <= cell(x1); ++c)
            for (std::size_t i : buckets_[std::size_t(c)]) f(boxes_[i]);
    }

    bool free(const Box& body) const {
        bool ok = true;
        near(body.x0, body.x1, [&](const Box& b) { ok = ok && !overlaps(body, b); });
        return ok;
    }

    // The x a body at (x, y) reaches moving by dx: it stops at the first box in its way.
    double moveX(double x, double y, double dx) const {
        if (dx == 0) return x;
        double to = x + dx;
        near(std::min(x, to) - kHalfW, std::max(x, to) + kHalfW, [&](const Box& b) {
            if (b.y0 >= y + kHalfH - kEps || b.y1 <= y - kHalfH + kEps) return;
            if (dx > 0 && b.x0 >= x + kHalfW - kEps) to = std::min(to, b.x0 - kHalfW);
            if (dx < 0 && b.x1 <= x - kHalfW + kEps) to = std::max(to, b.x1 + kHalfW);
        });
        return to;
    }

    // The y a body at (x, y) reaches moving by dy; `hit` tells whether a box stopped it.
    double moveY(double x, double y, double dy, bool& hit) const {
        hit = false;
        double to = y + dy;
        near(x - kHalfW, x + kHalfW, [&](const Box& b) {
            if (b.x0 >= x + kHalfW - kEps || b.x1 <= x - kHalfW + kEps) return;
            if (dy < 0 && b.y1 <= y - kHalfH + kEps && b.y1 > to - kHalfH) {
                to = b.y1 + kHalfH;
                hit = true;
            }
            if (dy > 0 && b.y0 >= y + kHalfH - kEps && b.y0 < to + kHalfH) {
                to = b.y0 - kHalfH;
                hit = true;
            }
        });
        return to;
    }

    // The wall probe: three rays from the centre raised by 1.5, 0 and -1.5, 0.75 units toward
    // the facing side; only "Ground" boxes count.
    bool wallAhead(double x, double y, int face) const {
        const double reach = Player::kWallRayLength;
        bool hit = false;
        near(x - reach, x + reach, [&](const Box& b) {
            if (hit || !b.wall) return;
            bool inReach =
                face > 0 ? (b.x0 >= x && b.x0 <= x + reach) : (b.x1 <= x && b.x1 >= x - reach);
            if (!inReach) return;
            for (float h : Player::kWallRayHeights)
                if (y + h >= b.y0 && y + h <= b.y1) hit = true;
        });
        return hit;
    }

    // Every place a body `halfW` wide and `height` tall can stand: the tops of boxes, joined
    // where they meet at one height, less what another box fills above them.
    std::vector<Spot> spots(double halfW, double height) const {
        std::vector<const Box*> byTop;
        for (const Box& b : boxes_) byTop.push_back(&b);
        std::sort(byTop.begin(), byTop.end(), [](const Box* a, const Box* b) {
            return a->y1 != b->y1 ? a->y1 < b->y1 : a->x0 < b->x0;
        });
        std::vector<Spot> out;
        for (std::size_t i = 0; i < byTop.size();) {
            const double y = byTop[i]->y1;
            std::vector<std::pair<double, double>> tops;
            for (; i < byTop.size() && std::fabs(byTop[i]->y1 - y) < 1e-6; ++i) {
                if (!tops.empty() && byTop[i]->x0 <= tops.back().second + 1e-6)
                    tops.back().second = std::max(tops.back().second, byTop[i]->x1);
                else
                    tops.emplace_back(byTop[i]->x0, byTop[i]->x1);
            }
            for (auto [a, b] : tops) cutFree(a, b, y, halfW, height, out);
        }
        return out;
    }

private:
    static constexpr double kCell = 4.0;  // units per index cell

    int cell(double x) const {
        int c = int((x - origin_) / kCell);
        return std::clamp(c, 0, int(buckets_.size()) - 1);
    }

    // Adds the parts of [a, b] at height y where nothing fills the body's room.
    void cutFree(double a, double b, double y, double halfW, double height,
                 std::vector<Spot>& out) const {
        std::vector<std::pair<double, double>> blocked;
        near(a - halfW, b + halfW, [&](const Box& o) {
            if (o.y0 < y + height - kEps && o.y1 > y + kEps)
                blocked.emplace_back(o.x0 - halfW, o.x1 + halfW);
        });
        std::sort(blocked.begin(), blocked.end());
        double from = a;
        for (auto [lo, hi] : blocked) {
            if (hi <= from) continue;
            if (lo >= b) break;
            if (lo > from) out.push_back({from, lo, y});
            from = std::max(from, hi);
        }
        if (from <= b) out.push_back({from, b, y});
    }

    std::vector<Box> boxes_;
    std::vector<std::vector<std::size_t>> buckets_;
    double origin_ = 0;
    double minY_ = 0;
};

// ---- the envelope, measured with Box2D ----

// A Box2D world of the scene's gravity holding one body of the warrior's size and gravity
// scale, for measuring how the engine moves it.
struct Box2DWarrior {
    b2World world{b2Vec2(0.0f, -float(kWorldGravity))};
    b2Body* body = nullptr;

    explicit Box2DWarrior(b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = Player::kNormalGravity;
        def.position = at;
        body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(float(kHalfW), float(kHalfH));
        b2FixtureDef fix;
        fix.shape = &shape;
        fix.density = 1.0f;
        fix.friction = 0.0f;
        body->CreateFixture(&fix);
    }
    void addStatic(b2Vec2 centre, b2Vec2 half) {
        b2BodyDef def;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y, centre, 0.0f);
        b->CreateFixture(&shape, 0.0f);
    }
    void step() { world.Step(float(kStep), 8, 3); }
    float y() const { return body->GetPosition().y; }
    float vy() const { return body->GetLinearVelocity().y; }
};

WarriorMoves measureMoves() {
    WarriorMoves m;
    {  // free flight and the wall slide's drag
        Box2DWarrior w({0.0f, 0.0f});
        w.body->SetLinearVelocity({0.0f, 0.0f});
        w.step();
        m.gravityStep = -w.vy();
        Box2DWarrior s({0.0f, 0.0f});
        s.body->SetLinearDamping(Player::kWallSlideDrag);
        s.body->SetLinearVelocity({0.0f, 0.0f});
        s.step();
        m.slideKeep = s.vy() / -m.gravityStep;
    }
    {  // a jump from the ground
        Box2DWarrior w({0.0f, float(kHalfH)});
        w.addStatic({0.0f, -0.5f}, {50.0f, 0.5f});
        for (int i = 0; i < 25; ++i) w.step();
        const float y0 = w.y();
        w.body->SetLinearVelocity({0.0f, Player::kJumpVelocity});
        for (int i = 1; i < 200; ++i) {
            w.step();
            if (w.y() - y0 > m.jumpPeak) m.jumpPeak = w.y() - y0, m.jumpPeakSteps = i;
            if (i > 1 && w.y() <= y0 + 0.01f) {
                m.jumpAirSteps = i;
                break;
            }
        }
    }
    {  // an air jump
        Box2DWarrior w({0.0f, 0.0f});
        w.body->SetLinearVelocity({0.0f, Player::kDoubleJumpVelocity});
        for (int i = 0; i < 100 && w.vy() > 0; ++i) {
            w.step();
            m.doubleJumpPeak = std::max(m.doubleJumpPeak, double(w.y()));
        }
    }
    {  // a wall jump: lifted against a wall, sliding
        Box2DWarrior w({0.0f, 0.0f});
        w.addStatic({float(kHalfW) + 0.5f, 0.0f}, {0.5f, 100.0f});
        w.body->SetLinearDamping(Player::kWallSlideDrag);
        float lift = 0.0f;
        for (int i = 0; i < kLiftSteps; ++i) {
            lift = std::min(lift + Player::kWallBoostStep, Player::kWallBoostMax);
            w.body->SetTransform(w.body->GetPosition() + b2Vec2(0.0f, lift), 0.0f);
            w.step();
        }
        m.wallJumpLift = w.y();
    }
    {  // a dash: held at its height, moved by the dash speed
        Box2DWarrior w({0.0f, 0.0f});
        for (int i = 0; i < kDashSteps; ++i) {
            b2Vec2 p = w.body->GetPosition();
            w.body->SetTransform({p.x + Player::kDashSpeed * float(kStep), 0.0f}, 0.0f);
            w.body->SetLinearVelocity({0.0f, 0.0f});
            w.step();
        }
        m.dashReach = w.body->GetPosition().x;
    }
    return m;
}

// ---- the reach search ----
//
// The model. The warrior stands on spots: the tops of solid boxes, joined where they meet at
// one height, less the parts where its 0.9 x 3.2 body does not fit under another box. Walking
// covers a whole spot. From launch points along each reachable spot (both ends and every
// 2.5 units) it flies, facing either way: a running jump, a running dash, a jump straight up,
// and walking off either end. A flight is stepped at the fixed 0.02 s step in the order the
// warrior's physics step runs: wall probe, jump press, wall-jump lift, drag, run input, dash,
// then Box2D's own update of the vertical speed (gravity lost per step, then the drag of a
// wall slide, both measured with Box2D) and the move. Running (10.5 units/s) and dashing
// (25 units/s, height held) move the body sideways until a box stops it; falling onto a box
// top lands it and ends the flight on that spot; a box above stops the rise. Against a
// "Ground" side in the air the warrior slides (drag 10) and has its jumps back; a jump press
// there is a wall jump, whose lift climbs the wall with running suspended.
//
// In the air the search branches: every 6 steps during the first 0.96 s it may press jump
// (the air jump, or the first jump after walking or dashing off), start a dash, and, after a
// jump straight up, start running or turn once; at most two such presses per flight besides
// the first move. A wall jump is offered once per wall contact, as soon as the jump rate
// allows. Presses keep the game's rates (0.35 s between jumps, 0.5 s between dashes), and a
// dash and a wall jump count only their whole steps, so the search never grants more than
// the game does. Touching the fall-out zone ends a flight. Flights that come back to a state
// already flown (to a hundredth of a unit) stop there.
//
// A target (key, door trigger, finish zone) counts as reached when the body box touches it
// while walking a reachable spot or at any step of a flight from one. The search is
// deliberately modest (two presses, coarse timing, no stepping up over corners), so a level
// it passes is playable; a very tight jump it misses is reported as unreachable.

enum class Press : std::uint8_t { None, Jump, Dash, Stop, Go, Turn };

// The warrior in the air, as the physics step of Player sees it.
struct Flight {
    double x = 0, y = 0;  // centre, units
    double v = 0;         // vertical speed, units per second
    int face = 1;         // facing, -1 or 1
    int dir = 1;          // run input: -1, 0 or 1
    bool grounded = false;
    bool wall = false;
    int jumps = 0;                           // jumpCount
    int sinceJump = 1000, sinceDash = 1000;  // steps since the last accepted press
    int dashLeft = 0;                        // steps of the running dash
    double dashY = 0;                        // its held height
    int liftLeft = 0;                        // steps of the running wall jump
    double lift = 0;                         // its lift this step, units
    int moves = kMoveBudget, controls = 0, wallJumps = 0;
    bool wallOffered = false;  // a wall jump was offered during this wall contact
    int steps = 0;
};

struct Target {
    Box box;
    bool deadly = false;  // the fall-out zone ends the flight
};

// A breadth-first search over standing spots. From every launch point of a spot the warrior
// flies (the model above) until it lands; a landing on another spot makes that
// spot reachable. Every target box the body touches on the way or while walking is recorded.
class ReachSearch {
public:
    ReachSearch(const Geometry& geo, std::vector<Target> targets)
        : geo_(geo), moves_(warriorMoves()), targets_(std::move(targets)) {
        spots_ = geo_.spots(kHalfW, 2 * kHalfH);
        touched_.assign(targets_.size(), false);
        reached_.assign(spots_.size(), false);
    }

    const std::vector<Spot>& spots() const { return spots_; }

    // The spot a body standing at (x, feet y) is on, or -1.
    int spotAt(double x, double feet) const {
        for (std::size_t i = 0; i < spots_.size(); ++i) {
            const Spot& s = spots_[i];
            if (std::fabs(s.y - feet) < 1e-6 && x >= s.x0 - kHalfW && x <= s.x1 + kHalfW)
                return int(i);
        }
        return -1;
    }

    // Searches from the spot; stops early once every target in `wanted` has been touched.
    void run(int startSpot, const std::vector<std::size_t>& wanted) {
        std::vector<int> queue{startSpot};
        reached_[std::size_t(startSpot)] = true;
        auto done = [&] {
            return std::all_of(wanted.begin(), wanted.end(),
                               [&](std::size_t t) { return touched_[t]; });
        };
        for (std::size_t q = 0; q < queue.size() && !done(); ++q) {
            const Spot s = spots_[std::size_t(queue[q])];
            walk(s);
            for (int landed : flightsFrom(s)) {
                if (landed < 0 || reached_[std::size_t(landed)]) continue;
                reached_[std::size_t(landed)] = true;
                queue.push_back(landed);
            }
        }
    }

    bool touched(std::size_t target) const { return touched_[target]; }
    bool reached(int spot) const { return spot >= 0 && reached_[std::size_t(spot)]; }

private:
    void touch(const Box& body) {
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (!touched_[i] && touches(body, targets_[i].box)) touched_[i] = true;
    }
    bool deadly(const Box& body) const {
        for (const Target& t : targets_)
            if (t.deadly && touches(body, t.box)) return true;
        return false;
    }

    void walk(const Spot& s) {
        touch({s.x0 - kHalfW, s.y, s.x1 + kHalfW, s.y + 2 * kHalfH, false});
    }

    std::vector<int> flightsFrom(const Spot& s) {
        std::vector<int> landed;
        std::vector<double> xs{s.x0};
        for (double x = s.x0 + kSampleSpacing; x < s.x1; x += kSampleSpacing) xs.push_back(x);
        if (s.x1 > s.x0) xs.push_back(s.x1);
        const double y = s.y + kHalfH;
        for (double x : xs) {
            for (int face : {-1, 1}) {
                Flight f;
                f.x = x, f.y = y, f.face = face, f.dir = face, f.grounded = true;
                fly(f, Press::Jump, landed);
                fly(f, Press::Dash, landed);
                // Straight up, then one start or turn of the run and one more move.
                f.dir = 0;
                f.moves = 1;
                f.controls = 1;
                fly(f, Press::Jump, landed);
            }
        }
        // Walking off either end.
        for (int face : {-1, 1}) {
            Flight f;
            f.x = (face < 0 ? s.x0 : s.x1) + face * (kHalfW + 0.01);
            f.y = y, f.face = face, f.dir = face;
            if (geo_.free(bodyAt(f.x, f.y))) fly(f, Press::None, landed);
        }
        return landed;
    }

    // Every flight from `root` with its first press, each choice a branch of its own.
    void fly(const Flight& root, Press first, std::vector<int>& landed) {
        std::vector<std::pair<Flight, Press>> stack{{root, first}};
        while (!stack.empty()) {
            auto [f, press] = stack.back();
            stack.pop_back();
            for (;;) {
                int spot = -2;
                if (!advance(f, press, spot)) {
                    if (spot >= 0) landed.push_back(spot);
                    break;
                }
                if (f.steps % kBranchEvery == 0 && !seen_.insert(stateKey(f)).second) break;
                press = Press::None;
                branch(f, stack);
            }
        }
    }

    // A flight that comes to the state of an earlier one, within a hundredth of a unit, ends
    // there: everything after it has been flown already.
    static std::uint64_t stateKey(const Flight& f) {
        auto q = [](double v, double unit) { return std::uint64_t(std::llround(v / unit)); };
        std::uint64_t h = q(f.x, 0.01);
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
        mix(q(f.y, 0.01));
        mix(q(f.v, 0.02));
        mix(std::uint64_t(f.face + 1) | std::uint64_t(f.dir + 1) << 2 |
            std::uint64_t(f.jumps) << 4 | std::uint64_t(f.wall) << 7 |
            std::uint64_t(f.wallOffered) << 8 | std::uint64_t(f.steps < kBranchSteps) << 9 |
            std::uint64_t(f.moves) << 10 | std::uint64_t(f.controls) << 13 |
            std::uint64_t(f.wallJumps) << 16);
        mix(std::uint64_t(std::min(f.sinceJump, kJumpRateSteps)) |
            std::uint64_t(std::min(f.sinceDash, kDashRateSteps)) << 8 |
            std::uint64_t(f.dashLeft) << 16 | std::uint64_t(f.liftLeft) << 24 |
            q(f.lift, 0.05) << 32);
        return h;
    }

    // The choices the warrior may make before the next step, pushed as branches.
    void branch(Flight& f, std::vector<std::pair<Flight, Press>>& stack) const {
        const bool wall = f.liftLeft > 0 ? f.wall : geo_.wallAhead(f.x, f.y, f.face);
        if (!wall) f.wallOffered = false;
        const bool idle = f.dashLeft == 0 && f.liftLeft == 0;
        if (wall && idle && f.sinceJump >= kJumpRateSteps && !f.wallOffered &&
            f.wallJumps < kWallJumpsMax) {
            f.wallOffered = true;
            Flight g = f;
            ++g.wallJumps;
            stack.push_back({g, Press::Jump});
        }
        const bool moment = f.steps % kBranchEvery == 0 && f.steps < kBranchSteps;
        if (f.moves > 0 && idle && !wall) {
            if (f.jumps < Player::kMaxJumps && f.sinceJump >= kJumpRateSteps &&
                (moment || f.sinceJump == kJumpRateSteps)) {
                Flight g = f;
                --g.moves;
                stack.push_back({g, Press::Jump});
            }
            if (f.sinceDash >= kDashRateSteps && (moment || f.sinceDash == kDashRateSteps)) {
                Flight g = f;
                --g.moves;
                stack.push_back({g, Press::Dash});
            }
        }
        if (f.controls > 0 && moment) {
            Flight g = f;
            --g.controls;
            stack.push_back({g, f.dir != 0 ? Press::Stop : Press::Go});
            stack.push_back({g, Press::Turn});
        }
    }

    // One physics step of the warrior in the order Player runs it. False when the flight is
    // over: `spot` is then the spot it landed on, or -1.
    bool advance(Flight& f, Press press, int& spot) {
        if (f.liftLeft == 0) f.wall = geo_.wallAhead(f.x, f.y, f.face);
        if (f.grounded || f.wall) f.jumps = 0;
        if (press == Press::Jump) {
            if (f.wall) {
                if (f.jumps <= 0) f.liftLeft = kLiftSteps, f.lift = 0;
            } else if (f.jumps == 0) {
                f.v = Player::kJumpVelocity;
            } else if (f.jumps == 1) {
                f.v = Player::kDoubleJumpVelocity;
            }
            f.wall = f.grounded = false;
            ++f.jumps;
            f.sinceJump = 0;
        }
        bool hit = false;
        if (f.liftLeft > 0) {
            f.lift = std::min(f.lift + Player::kWallBoostStep, double(Player::kWallBoostMax));
            f.y = geo_.moveY(f.x, f.y, f.lift, hit);
        }
        const bool drag = !f.grounded && f.wall;
        if (press == Press::Stop) f.dir = 0;
        if (press == Press::Go) f.dir = f.face;
        if (press == Press::Turn) f.face = -f.face, f.dir = f.face;
        if (press == Press::Dash && !f.wall && f.liftLeft == 0) {
            f.dashLeft = kDashSteps;
            f.dashY = f.y;
            f.sinceDash = 0;
        }
        const bool dashing = f.dashLeft > 0;
        if (dashing) {
            f.y = f.dashY;
            f.v = 0;
            if (!f.wall) f.x = geo_.moveX(f.x, f.y, Player::kDashSpeed * kStep * f.face);
            --f.dashLeft;
        } else if (f.liftLeft == 0 && f.dir != 0) {
            f.x = geo_.moveX(f.x, f.y, Player::kRunSpeed * kStep * f.dir);
        }
        // Box2D: gravity, then the drag, then the move.
        f.v = (f.v - moves_.gravityStep) * (drag ? moves_.slideKeep : 1.0);
        f.y = geo_.moveY(f.x, f.y, f.v * kStep, hit);
        const bool landed = hit && f.v < 0;
        if (hit) f.v = 0;
        if (f.liftLeft > 0) --f.liftLeft;
        f.grounded = false;
        ++f.sinceJump, ++f.sinceDash, ++f.steps;

        const Box body = bodyAt(f.x, f.y);
        touch(body);
        if (deadly(body) || f.y < geo_.minY() - 4 * kHalfH || f.steps > kMaxSteps) {
            spot = -1;
            return false;
        }
        if (landed && f.dashLeft == 0) {
            spot = spotAt(f.x, f.y - kHalfH);
            return false;
        }
        return true;
    }

    const Geometry& geo_;
    const WarriorMoves& moves_;
    std::vector<Target> targets_;
    std::vector<Spot> spots_;
    std::vector<bool> touched_;
    std::vector<bool> reached_;
    std::unordered_set<std::uint64_t> seen_;
};

// ---- reading the map ----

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
        for (const TiledBox& b : map.solidBoxes())
            boxes_.push_back({b.centre.x - b.size.x / 2, b.centre.y - b.size.y / 2,
                              b.centre.x + b.size.x / 2, b.centre.y + b.size.y / 2,
                              b.tag == "Ground"});
    }

    LevelReport runStartArea() {
        auto starts = map_.objectsOfType("PlayerStart");
        checkStartClearOfJoystick(starts.empty() ? nullptr : starts.front());
        return std::move(report_);
    }

    LevelReport run() {
        const Geometry ground(boxes_);
        const TiledObject* start = checkStart(ground);
        checkKeysAndFinish();
        checkEnemies(ground);
        checkBottoms(ground);
        checkTraps(ground, start);
        checkStartClearOfJoystick(start);
        checkReach(start);
        return std::move(report_);
    }

private:
    void problem(const TiledObject* o, const std::string& text) {
        LevelProblem p;
        if (o) {
            p.objectId = o->id;
            p.object = o->name.empty() ? o->type : o->name;
            p.message = fmt::format("{}: object {} \"{}\" ({}): {}", map_.file, o->id, p.object,
                                    o->type, text);
        } else {
            p.message = fmt::format("{}: {}", map_.file, text);
        }
        report_.problems.push_back(std::move(p));
    }

    std::vector<const TiledObject*> ofTypes(std::initializer_list<std::string_view> types) const {
        std::vector<const TiledObject*> out;
        for (std::string_view t : types)
            for (const TiledObject* o : map_.objectsOfType(t)) out.push_back(o);
        return out;
    }

    // The highest box top at or below `feet` under a body of half width `halfW` at x, or none.
    std::optional<double> groundUnder(const Geometry& geo, double x, double feet,
                                      double halfW) const {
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

    const TiledObject* checkStart(const Geometry& geo) {
        auto starts = map_.objectsOfType("PlayerStart");
        if (starts.empty()) {
            problem(nullptr, "has no start point (an object of type PlayerStart)");
            return nullptr;
        }
        for (std::size_t i = 1; i < starts.size(); ++i)
            problem(starts[i], "is a second start point; a level has one");
        const TiledObject* s = starts.front();
        if (auto want = PlayerRules::levelStart(index_)) {
            const double wx = origin_.x + s->position.x, wy = origin_.y + s->position.y;
            if (std::fabs(wx - want->x) > kStartTolerance ||
                std::fabs(wy - want->y) > kStartTolerance)
                problem(s, fmt::format("stands at world ({:.2f}, {:.2f}); level {} starts at "
                                       "({:.2f}, {:.2f})",
                                       wx, wy, index_ + 1, want->x, want->y));
        } else {
            problem(s, fmt::format("level index {} has no start position", index_));
        }
        if (!geo.free(bodyAt(s->position.x, s->position.y))) {
            problem(s, "puts the warrior inside a wall or the ground");
            return nullptr;
        }
        std::optional<double> top = standsOnGround(geo, s, kHalfH, kHalfW);
        if (!top) return nullptr;
        startFeet_ = *top;
        return s;
    }

    void checkKeysAndFinish() {
        keys_ = map_.objectsOfType("Key");
        if (keys_.size() < 3)
            problem(nullptr, fmt::format("has {} keys; the door needs 3", keys_.size()));
        auto doors = map_.objectsOfType("FinishDoor");
        auto finishes = map_.objectsOfType("FinishTrigger");
        if (doors.size() != 1)
            problem(nullptr, fmt::format("has {} finish doors; a level has one", doors.size()));
        if (finishes.size() != 1)
            problem(nullptr, fmt::format("has {} finish zones; a level has one", finishes.size()));
        if (!doors.empty()) door_ = doors.front();
        if (!finishes.empty()) finish_ = finishes.front();
        if (door_ && finish_ && finish_->position.x - kFinishW / 2 < door_->position.x + kBarrierW)
            problem(finish_, "is not behind the door's barrier");
    }

    void checkEnemies(const Geometry& geo) {
        auto enemies = ofTypes({"MeleeEnemy", "RangedEnemy"});
        if (options_.enemyCount && int(enemies.size()) != *options_.enemyCount)
            problem(nullptr, fmt::format("has {} enemies; the finish screen counts {}",
                                         enemies.size(), *options_.enemyCount));
        const std::vector<Spot> grounds = geo.spots(kEnemyHalfW, 2 * kEnemyStand);
        for (const TiledObject* e : enemies) {
            std::optional<double> top = standsOnGround(geo, e, kEnemyStand, kEnemyHalfW);
            const Spot* ground = nullptr;
            if (top)
                for (const Spot& s : grounds)
                    if (std::fabs(s.y - *top) < 1e-6 && e->position.x >= s.x0 - kEnemyHalfW &&
                        e->position.x <= s.x1 + kEnemyHalfW)
                        ground = &s;
            std::optional<double> ends[2];
            const char* names[2] = {"pos_1", "pos_2"};
            for (int i = 0; i < 2; ++i) {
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
            if (!ends[0] || !ends[1]) continue;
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
        const std::vector<Spot> walkable = geo.spots(kHalfW, 2 * kHalfH);
        for (const TiledObject* b : bottoms_) {
            if (b->shape != TiledShape::Rectangle || b->size.x <= 0 || b->size.y <= 0) {
                problem(b, "is not a rectangle with a size");
                continue;
            }
            if (!b->properties.has("collider"))
                problem(b, "has no collider (property \"collider\" = \"trigger\")");
            const double top = b->position.y + b->size.y / 2;
            const Spot* above = nullptr;
            for (const Spot& s : walkable)
                if (s.y <= top && (!above || s.y < above->y)) above = &s;
            if (above)
                problem(b, fmt::format("reaches up to y {:.2f}, above walkable ground at "
                                       "({:.2f}, {:.2f})",
                                       top, (above->x0 + above->x1) / 2, above->y));
            const double left = b->position.x - b->size.x / 2,
                         right = b->position.x + b->size.x / 2;
            if (left > 0 || right < map_.width)
                problem(b, fmt::format("runs from x {:.2f} to {:.2f}, not under the whole map "
                                       "(0 to {})",
                                       left, right, map_.width));
        }
    }

    // Standing traps stand on their ground, hanging blades hang at their height, every hidden
    // trap has a release zone that names it, and no trap waits at the start.
    void checkTraps(const Geometry& geo, const TiledObject* start) {
        for (const TiledObject* t : ofTypes({"Spikes"})) standsOnGround(geo, t, 0.0, 0.5);
        for (const TiledObject* t : ofTypes({"FireCannonLeft", "FireCannonRight"}))
            standsOnGround(geo, t, kCannonStand, kCannonHalfW);
        for (const TiledObject* t : ofTypes({"Blade"})) standsOnGround(geo, t, kBladeHinge, 0.5);

        std::map<int, int> released;  // hidden trap id -> zones naming it
        for (const TiledObject* t : ofTypes({"FlyingTrap", "PowderBarrel"})) released[t->id] = 0;
        for (const TiledObject* z : ofTypes({"TrapZone"})) {
            if (z->shape != TiledShape::Rectangle || z->size.x <= 0 || z->size.y <= 0)
                problem(z, "is not a rectangle with a size");
            else if (!z->properties.has("collider"))
                problem(z, "has no collider (property \"collider\" = \"trigger\")");
            const std::optional<int> id = z->properties.getObject("TrapReleaseZone.releasedTrap");
            auto it = id ? released.find(*id) : released.end();
            if (it == released.end())
                problem(z,
                        "releases no trap (property \"TrapReleaseZone.releasedTrap\" must name "
                        "a FlyingTrap or a PowderBarrel)");
            else
                ++it->second;
        }
        for (const auto& [id, zones] : released)
            if (zones == 0)
                for (const TiledObject* t : ofTypes({"FlyingTrap", "PowderBarrel"}))
                    if (t->id == id) problem(t, "is never released: no TrapZone names it");

        if (!start) return;
        for (const TiledObject* t :
             ofTypes({"Spikes", "Blade", "FireCannonLeft", "FireCannonRight", "TrapZone"}))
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
        const double unit = 2.0 * halfH / kCanvasHeight;  // world units per canvas unit
        for (double aspect : kCheckedAspects) {
            const double halfW = halfH * aspect;
            const double cx = CameraFollow::limit(float(wx), float(bounds.min.x + halfW),
                                                  float(bounds.max.x - halfW));
            const double cy = CameraFollow::limit(float(wy), float(bounds.min.y + halfH),
                                                  float(bounds.max.y - halfH));
            const double canvasW = kCanvasHeight * aspect;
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
                return;
            }
        }
    }

    void checkReach(const TiledObject* start) {
        if (!start || !door_) return;
        const Box barrier{door_->position.x, door_->position.y - kDoorH / 2,
                          door_->position.x + kBarrierW, door_->position.y + kDoorH / 2, true};
        std::vector<Target> targets;
        for (const TiledObject* k : keys_)
            targets.push_back({{k->position.x - kKeyHalf, k->position.y - kKeyHalf,
                                k->position.x + kKeyHalf, k->position.y + kKeyHalf, false}});
        const std::size_t doorTarget = targets.size();
        targets.push_back({{door_->position.x - kDoorTriggerW, door_->position.y - kDoorH / 2,
                            door_->position.x, door_->position.y + kDoorH / 2, false}});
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
        const std::size_t wantedCount = outside;
        for (const TiledObject* b : bottoms_)
            targets.push_back(
                {{b->position.x - b->size.x / 2, b->position.y - b->size.y / 2,
                  b->position.x + b->size.x / 2, b->position.y + b->size.y / 2, false},
                 true});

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
        if (before.touched(finishTarget))
            problem(finish_,
                    "can be reached without opening the door: the barrier does not "
                    "close the way");
        // With the barrier gone, the search starts in front of the door when the warrior got
        // there: the rest of the level has been searched already.
        const double floor = door_->position.y - kDoorH / 2;
        const int front = before.spotAt(door_->position.x - kHalfW, floor);
        const int frontOpen = after.spotAt(door_->position.x - kHalfW, floor);
        after.run(before.reached(front) && frontOpen >= 0 ? frontOpen : fromOpen, {finishTarget});
        if (!after.touched(finishTarget))
            problem(finish_, fmt::format("at ({:.2f}, {:.2f}) cannot be reached even with the "
                                         "door open",
                                         finish_->position.x, finish_->position.y));
    }

    const TiledMap& map_;
    int index_;
    LevelCheckOptions options_;
    LevelReport report_;
    TiledVec2 origin_;
    double startFeet_ = 0;  // the top of the ground under the start point
    std::vector<Box> boxes_;
    std::vector<const TiledObject*> keys_, bottoms_;
    const TiledObject* door_ = nullptr;
    const TiledObject* finish_ = nullptr;
};

}  // namespace

const WarriorMoves& warriorMoves() {
    static const WarriorMoves moves = measureMoves();
    return moves;
}

LevelReport checkLevel(const TiledMap& map, int levelIndex, const LevelCheckOptions& options) {
    return Checker(map, levelIndex, options).run();
}

std::optional<ScreenArea> readScreenArea(const std::filesystem::path& sceneFile,
                                         std::string_view objectName, std::string& error) {
    std::ifstream in(sceneFile);
    nlohmann::json scene = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || scene.is_discarded()) {
        error = fmt::format("{}: cannot be read as JSON", sceneFile.string());
        return std::nullopt;
    }
    const nlohmann::json* found = nullptr;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (found) return;
        if (j.is_object() && j.value("name", std::string()) == objectName &&
            j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"])
                if (c.is_object() && c.contains("size") && c.contains("anchorMin")) {
                    found = &c;
                    return;
                }
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(scene);
    auto pair = [&](const char* key, double dx,
                    double dy) -> std::optional<std::pair<double, double>> {
        if (!found->contains(key)) return std::pair{dx, dy};
        const auto& v = (*found)[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return std::nullopt;
        return std::pair{v[0].get<double>(), v[1].get<double>()};
    };
    if (!found) {
        error = fmt::format("{}: no interface object \"{}\"", sceneFile.string(), objectName);
        return std::nullopt;
    }
    auto amin = pair("anchorMin", 0.5, 0.5), amax = pair("anchorMax", 0.5, 0.5);
    auto pivot = pair("pivot", 0.5, 0.5), pos = pair("position", 0, 0), size = pair("size", 0, 0);
    if (!amin || !amax || !pivot || !pos || !size || *amin != *amax) {
        error = fmt::format("{}: \"{}\" must be anchored to a point, with numbers for its place",
                            sceneFile.string(), objectName);
        return std::nullopt;
    }
    return ScreenArea{amin->first, amin->second, pivot->first, pivot->second,
                      pos->first,  pos->second,  size->first,  size->second};
}

LevelReport checkLevelStartArea(const TiledMap& map, int levelIndex, const ScreenArea& joystick) {
    LevelCheckOptions options;
    options.joystick = joystick;
    return Checker(map, levelIndex, options).runStartArea();
}

int levelIndexOfFile(std::string_view fileName) {
    constexpr std::string_view prefix = "level", suffix = ".tmj";
    if (fileName.size() != prefix.size() + 2 + suffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(suffix))
        return -1;
    int number = 0;
    const char* first = fileName.data() + prefix.size();
    auto [end, ec] = std::from_chars(first, first + 2, number);
    if (ec != std::errc() || end != first + 2 || number < 1) return -1;
    return number - 1;
}

namespace {

// A box of a template in the space of its root's position, with what the pet's probe asks.
struct TemplateBox {
    Box box;
    bool trigger = false;
    std::string tag, layer;
};

// Collects the box colliders of a template object and its children, as the loader builds
// them (position and scale of each object; templates stand unrotated).
void collectBoxes(const nlohmann::json& o, TiledVec2 at, TiledVec2 scale,
                  std::vector<TemplateBox>& out, std::vector<std::string>& errors,
                  const std::string& where) {
    auto pair = [&](const char* key, TiledVec2 fallback) {
        const auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            errors.push_back(fmt::format("{}: \"{}\" is not a pair of numbers", where, key));
            return fallback;
        }
        return TiledVec2{(*it)[0].get<double>(), (*it)[1].get<double>()};
    };
    const TiledVec2 local = pair("position", {0, 0});
    const TiledVec2 own = pair("scale", {1, 1});
    const TiledVec2 pos{at.x + local.x * scale.x, at.y + local.y * scale.y};
    const TiledVec2 s{scale.x * own.x, scale.y * own.y};
    const std::string tag = o.value("tag", std::string());
    const std::string layer = o.value("layer", std::string("Default"));
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", std::string()) != "BoxCollider2D") continue;
            const nlohmann::json& cj = c;
            auto get = [&](const char* key, TiledVec2 fallback) {
                const auto it = cj.find(key);
                if (it == cj.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
                    !(*it)[1].is_number())
                    return fallback;
                return TiledVec2{(*it)[0].get<double>(), (*it)[1].get<double>()};
            };
            const TiledVec2 size = get("size", {1, 1}), offset = get("offset", {0, 0});
            const double cx = pos.x + offset.x * s.x, cy = pos.y + offset.y * s.y;
            const double hx = std::fabs(size.x * s.x) / 2, hy = std::fabs(size.y * s.y) / 2;
            out.push_back({{cx - hx, cy - hy, cx + hx, cy + hy, false},
                           c.value("isTrigger", false),
                           tag,
                           layer});
        }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const auto& k : *kids)
            if (k.is_object())
                collectBoxes(k, pos, s, out, errors,
                             where + "/" + k.value("name", std::string("?")));
}

}  // namespace

std::vector<std::string> checkEnemyTemplates(const std::filesystem::path& templateDir) {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(templateDir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) problems.push_back(fmt::format("{}: cannot be read", templateDir.string()));
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::ifstream in(file);
        nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
        if (t.is_discarded() || !t.is_object()) {
            problems.push_back(fmt::format("{}: is not a JSON object", name));
            continue;
        }
        if (t.value("tag", std::string()) != "Spawn") continue;
        std::vector<TemplateBox> boxes;
        collectBoxes(t, {0, 0}, {1, 1}, boxes, problems, name);
        // The enemy stands on the lowest solid box of its body.
        std::optional<double> feet;
        for (const TemplateBox& b : boxes)
            if (!b.trigger && (!feet || b.box.y0 < *feet)) feet = b.box.y0;
        if (!feet) {
            problems.push_back(
                fmt::format("{}: the enemy has no solid collider to stand on", name));
            continue;
        }
        // The probe: from the centre of a warrior on the same floor, raised as the pet's is.
        const double probe = *feet + kHalfH + Player::kPetRayHeight;
        bool met = false;
        for (const TemplateBox& b : boxes)
            met = met || (b.tag == "Spawn" && (b.layer == "Spawn" || b.layer == "Boss") &&
                          b.box.y0 < probe && probe < b.box.y1);
        if (!met)
            problems.push_back(fmt::format(
                "{}: no collider tagged \"Spawn\" on the layer Spawn or Boss reaches {:.2f} "
                "units above the enemy's feet, where the pet's probe passes from a warrior on "
                "its floor: the pet never breathes at it",
                name, probe - *feet));
    }
    return problems;
}

std::optional<std::vector<int>> readLevelEnemyCounts(const std::filesystem::path& sceneFile,
                                                     std::string& error) {
    std::ifstream in(sceneFile);
    if (!in) {
        error = fmt::format("{}: cannot be opened", sceneFile.string());
        return std::nullopt;
    }
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) {
        error = fmt::format("{}: is not JSON", sceneFile.string());
        return std::nullopt;
    }
    std::optional<std::vector<int>> counts;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (counts) return;
        if (j.is_object()) {
            auto type = j.find("type");
            auto field = j.find("levelMonsterCount");
            if (type != j.end() && *type == "LevelFinish" && field != j.end() &&
                field->is_array()) {
                std::vector<int> out;
                for (const auto& n : *field)
                    if (n.is_number_integer()) out.push_back(n.get<int>());
                if (out.size() == field->size()) counts = std::move(out);
                return;
            }
        }
        if (j.is_structured())
            for (const auto& child : j) visit(child);
    };
    visit(scene);
    if (!counts)
        error = fmt::format("{}: no LevelFinish component with a whole-number levelMonsterCount",
                            sceneFile.string());
    return counts;
}

}  // namespace eb
