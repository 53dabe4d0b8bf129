#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/LevelCheck.h"
#include "content/LevelCheckGeometry.h"

namespace eb::levelcheck {

// The search's choices.

constexpr int kMoveBudget = 2;          // jumps and dashes chosen in the air after the first move
constexpr int kWallJumpsMax = 6;        // wall jumps in one flight
constexpr int kBranchEvery = 6;         // steps between two moments a choice may be made
constexpr int kBranchSteps = 48;        // choices are made in the first 0.96 s of a flight
constexpr int kMaxSteps = 300;          // a flight longer than 6 s is given up
constexpr double kSampleSpacing = 2.5;  // units between launch points on a standing spot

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
    int jumps = 0;                           // taken since the ground or a wall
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
    ReachSearch(const Geometry& geo, std::vector<Target> targets);

    const std::vector<Spot>& spots() const { return spots_; }

    // The spot a body standing at (x, feet y) is on, or -1.
    int spotAt(double x, double feet) const;

    // Searches from the spot; stops early once every target in `wanted` has been touched, or
    // once the spot `until` has been reached when one is given.
    void run(int startSpot, const std::vector<std::size_t>& wanted, int until = -1);

    // Keeps the search to [x0, x1]: flights start only there and may pass outside, but a
    // landing on a spot wholly outside is not searched on. The whole level by default.
    void limitTo(double x0, double x1) { windowFrom_ = x0, windowTo_ = x1; }

    bool touched(std::size_t target) const { return touched_[target]; }
    bool reached(int spot) const { return spot >= 0 && reached_[std::size_t(spot)]; }

private:
    void touch(const Box& body);
    bool deadly(const Box& body) const;

    void walk(const Spot& s);

    std::vector<int> flightsFrom(const Spot& s);

    // Every flight from `root` with its first press, each choice a branch of its own.
    void fly(const Flight& root, Press first, std::vector<int>& landed);

    // A flight that comes to the state of an earlier one, within a hundredth of a unit, ends
    // there: everything after it has been flown already.
    static std::uint64_t stateKey(const Flight& f);

    // The choices the warrior may make before the next step, pushed as branches.
    void branch(Flight& f, std::vector<std::pair<Flight, Press>>& stack) const;

    // One physics step of the warrior in the order Player runs it. False when the flight is
    // over: `spot` is then the spot it landed on, or -1.
    bool advance(Flight& f, Press press, int& spot);

    const Geometry& geo_;
    const WarriorMoves& moves_;
    std::vector<Target> targets_;
    std::vector<Spot> spots_;
    std::vector<bool> touched_;
    std::vector<bool> reached_;
    std::unordered_set<std::uint64_t> seen_;
    double windowFrom_ = -kFar, windowTo_ = kFar;
};

}  // namespace eb::levelcheck
