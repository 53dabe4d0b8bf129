/*
 * Finds which standing spots and target boxes the warrior can get to. run() goes breadth first
 * over spots; for each one walk() records what walking touches and flightsFrom() launches flights,
 * which fly() follows depth first, with advance() moving one step and branch() adding the choices.
 * The flags in touched_ and reached_ and the states in seen_ build up across all flights and are
 * not reset by run(), so each search needs a fresh object, with limitTo() called before run().
 */
#include "content/LevelCheckReach.h"

#include <algorithm>
#include <cmath>

#include "content/LevelCheckMoves.h"
#include "game/Movement.h"
#include "player/Player.h"

namespace eb::levelcheck {

// The geometry is kept by reference and must outlive the search.
ReachSearch::ReachSearch(const Geometry& geo, std::vector<Target> targets)
    : geo_(geo), moves_(warriorMoves()), targets_(std::move(targets)) {
    spots_ = geo_.spots(kHalfW, 2 * kHalfH);
    touched_.assign(targets_.size(), false);
    reached_.assign(spots_.size(), false);
}

int ReachSearch::spotAt(double x, double feet) const {
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const Spot& s = spots_[i];
        // The centre may overhang an end by half the body's width: a spot from 2 to 5 accepts
        // centres from 1.55 to 5.45.
        if (std::fabs(s.y - feet) < 1e-6 && x >= s.x0 - kHalfW && x <= s.x1 + kHalfW) return int(i);
    }
    return -1;
}

// startSpot must be a valid index, not -1. When `until` is given, `wanted` is ignored; with
// neither, the search ends before the first walk.
void ReachSearch::run(int startSpot, const std::vector<std::size_t>& wanted, int until) {
    std::vector<int> queue{startSpot};
    reached_[std::size_t(startSpot)] = true;
    auto done = [&]() -> bool {
        if (until >= 0) return reached_[std::size_t(until)];
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](std::size_t t) { return touched_[t]; });
    };
    for (std::size_t q = 0; q < queue.size() && !done(); ++q) {
        const Spot s = spots_[std::size_t(queue[q])];
        walk(s);
        for (int landed : flightsFrom(s)) {
            if (landed < 0 || reached_[std::size_t(landed)]) continue;
            const Spot& to = spots_[std::size_t(landed)];
            // Tested before marking, so a spot wholly outside the window never counts as reached,
            // not even as `until`.
            if (to.x1 < windowFrom_ || to.x0 > windowTo_) continue;
            reached_[std::size_t(landed)] = true;
            queue.push_back(landed);
        }
    }
}

void ReachSearch::touch(const Box& body) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (!touched_[i] && touches(body, targets_[i].box)) touched_[i] = true;
}

bool ReachSearch::deadly(const Box& body) const {
    for (const Target& t : targets_)
        if (t.deadly && touches(body, t.box)) return true;
    return false;
}

void ReachSearch::walk(const Spot& s) {
    // One box as long as the spot, overhang included, stands for every position along it.
    touch({s.x0 - kHalfW, s.y, s.x1 + kHalfW, s.y + 2 * kHalfH, false});
}

std::vector<int> ReachSearch::flightsFrom(const Spot& s) {
    std::vector<int> landed;
    // Both ends are sampled: a spot from 0 to 6 gives 0, 2.5, 5 and 6, and one of a single point
    // gives just that point.
    std::vector<double> xs{s.x0};
    for (double x = s.x0 + kSampleSpacing; x < s.x1; x += kSampleSpacing) xs.push_back(x);
    if (s.x1 > s.x0) xs.push_back(s.x1);
    const double y = s.y + kHalfH;
    for (double x : xs) {
        if (x < windowFrom_ || x > windowTo_) continue;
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
        // Just past the full overhang, so the body is clear of the top it left. It starts
        // ungrounded with no jump taken, which leaves it the full first jump in the air.
        f.x = (face < 0 ? s.x0 : s.x1) + face * (kHalfW + 0.01);
        if (f.x < windowFrom_ || f.x > windowTo_) continue;
        f.y = y, f.face = face, f.dir = face;
        if (geo_.free(bodyAt(f.x, f.y))) fly(f, Press::None, landed);
    }
    return landed;
}

// An explicit stack replaces recursion. Each entry is a flight and the press for its next step;
// `landed` may receive the same spot several times.
void ReachSearch::fly(const Flight& root, Press first, std::vector<int>& landed) {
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
            // Tested before branching, so the choices open from a state are pushed only once.
            if (f.steps % kBranchEvery == 0 && !seen_.insert(stateKey(f)).second) break;
            press = Press::None;
            branch(f, stack);
        }
    }
}

std::uint64_t ReachSearch::stateKey(const Flight& f) {
    // Rounding makes near values equal: 2.996 and 3.004 both become 300 hundredths.
    auto q = [](double v, double unit) { return std::uint64_t(std::llround(v / unit)); };
    std::uint64_t h = q(f.x, 0.01);
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
    mix(q(f.y, 0.01));
    mix(q(f.v, 0.02));
    // Each field has its own bits, so a larger limit on jumps, moves or controls must still fit
    // below the next shift. The step count enters only as whether timed choices are still open.
    mix(std::uint64_t(f.face + 1) | std::uint64_t(f.dir + 1) << 2 | std::uint64_t(f.jumps) << 4 |
        std::uint64_t(f.wall) << 7 | std::uint64_t(f.wallOffered) << 8 |
        std::uint64_t(f.steps < kBranchSteps) << 9 | std::uint64_t(f.moves) << 10 |
        std::uint64_t(f.controls) << 13 | std::uint64_t(f.wallJumps) << 16);
    // Waits beyond the rate are clamped: 18 and 40 steps since a jump give the same key.
    mix(std::uint64_t(std::min(f.sinceJump, kJumpRateSteps)) |
        std::uint64_t(std::min(f.sinceDash, kDashRateSteps)) << 8 |
        std::uint64_t(f.dashLeft) << 16 | std::uint64_t(f.liftLeft) << 24 | q(f.lift, 0.05) << 32);
    return h;
}

void ReachSearch::branch(Flight& f, std::vector<std::pair<Flight, Press>>& stack) const {
    // During a lift the stored flag is used, which the jump press cleared. That resets
    // wallOffered, so the same wall can be offered again once the lift is over.
    const bool wall = f.liftLeft > 0 ? f.wall : geo_.wallAhead(f.x, f.y, f.face);
    if (!wall) f.wallOffered = false;
    const bool idle = f.dashLeft == 0 && f.liftLeft == 0;
    if (wall && idle && f.sinceJump >= kJumpRateSteps && !f.wallOffered &&
        f.wallJumps < kWallJumpsMax) {
        // Set before the copy, so both the sliding flight and the jumping one carry it. A wall
        // jump costs none of `moves`.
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

bool ReachSearch::advance(Flight& f, Press press, int& spot) {
    if (f.liftLeft == 0) f.wall = geo_.wallAhead(f.x, f.y, f.face);
    // Must come before the press, since a wall jump needs the count back at zero.
    if (f.grounded || f.wall) f.jumps = 0;
    if (press == Press::Jump) {
        if (f.wall) {
            if (f.jumps <= 0) f.liftLeft = kLiftSteps, f.lift = 0;
        } else if (f.jumps == 0) {
            f.v = warriorMovement().jumpVelocity;
        } else if (f.jumps == 1) {
            f.v = warriorMovement().doubleJumpVelocity;
        }
        // Clearing the wall flag also keeps the slide's drag off this step and the whole lift.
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
    // A turn also starts the run, even from standing still in the air.
    if (press == Press::Turn) f.face = -f.face, f.dir = f.face;
    if (press == Press::Dash && !f.wall && f.liftLeft == 0) {
        f.dashLeft = dashSteps();
        f.dashY = f.y;
        f.sinceDash = 0;
    }
    const bool dashing = f.dashLeft > 0;
    if (dashing) {
        // Undoes the small drop that gravity caused at the end of the previous step.
        f.y = f.dashY;
        f.v = 0;
        if (!f.wall) f.x = geo_.moveX(f.x, f.y, warriorMovement().dashSpeed * kStep * f.face);
        --f.dashLeft;
    } else if (f.liftLeft == 0 && f.dir != 0) {
        f.x = geo_.moveX(f.x, f.y, warriorMovement().runSpeed * kStep * f.dir);
    }
    // Box2D: gravity, then the drag, then the move.
    f.v = (f.v - moves_.gravityStep) * (drag ? moves_.slideKeep : 1.0);
    f.y = geo_.moveY(f.x, f.y, f.v * kStep, hit);
    // Decided before the speed is cleared: a hit while rising is a ceiling and the flight goes on.
    const bool landed = hit && f.v < 0;
    if (hit) f.v = 0;
    if (f.liftLeft > 0) --f.liftLeft;
    f.grounded = false;
    // Counted after the press, so the step of a jump itself leaves sinceJump at 1.
    ++f.sinceJump, ++f.sinceDash, ++f.steps;

    const Box body = bodyAt(f.x, f.y);
    // Comes before the exits below, so a target met on the final step still counts.
    touch(body);
    if (deadly(body) || f.y < geo_.minY() - 4 * kHalfH || f.steps > kMaxSteps) {
        spot = -1;
        return false;
    }
    // Ground met in mid-dash does not end the flight; the dash runs out first.
    if (landed && f.dashLeft == 0) {
        spot = spotAt(f.x, f.y - kHalfH);
        return false;
    }
    return true;
}

}  // namespace eb::levelcheck
