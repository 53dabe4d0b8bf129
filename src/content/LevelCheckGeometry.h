#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The level checker's picture of a level: the solid boxes of its tile layers, the bodies the
// templates build, and how the warrior's body moves among the boxes. Map units throughout
// (one tile is one unit, y up).
namespace eb::levelcheck {

// ---- the bodies as the templates build them (content/templates/*.json) ----

constexpr double kStep = 0.02;                       // seconds, the fixed physics step
constexpr double kHalfW = 0.45, kHalfH = 1.6;        // the warrior's body box (Player), units
constexpr double kEnemyHalfW = 0.4;                  // an enemy body (melee or ranged, scaled)
constexpr double kEnemyStand = 0.75;                 // its centre above its ground
constexpr double kKeyHalf = 0.4;                     // the key's trigger (Key)
constexpr double kDoorTriggerW = 2.0, kDoorH = 4.0;  // the door's trigger, left of its pivot
constexpr double kBarrierW = 1.0;                    // the barrier, right of the pivot
constexpr double kFinishW = 2.0, kFinishH = 4.0;     // the finish zone, centred
constexpr double kStandTolerance = 0.05;             // units off the expected height
constexpr double kTrapClearStart = 4.0;              // units between the start and any trap
constexpr double kStartTolerance = 0.01;             // units off the start table
constexpr double kFar = 1e6;                         // units: "as far as it goes"
constexpr double kEps = 1e-7;

struct Box {
    double x0, y0, x1, y1;
    bool wall;  // "Ground": the wall probe sees it
};

inline bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 - kEps && b.x0 < a.x1 - kEps && a.y0 < b.y1 - kEps && b.y0 < a.y1 - kEps;
}

// Boxes that meet or overlap: a trigger contact begins on touch.
inline bool touches(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The warrior's body with its centre at (x, y).
inline Box bodyAt(double x, double y) {
    return {x - kHalfW, y - kHalfH, x + kHalfW, y + kHalfH, false};
}

// Where a body can stand: centre x from x0 to x1 with its feet at height y.
struct Spot {
    double x0, x1, y;
};

// The solid boxes of a level with a coarse index by x, and the motion of a body among them.
class Geometry {
public:
    explicit Geometry(std::vector<Box> boxes);

    const std::vector<Box>& boxes() const { return boxes_; }
    double minY() const { return minY_; }

    // Calls f for every box that may reach into the x range (some boxes more than once).
    template <class F>
    void near(double x0, double x1, F&& f) const {
        for (int c = cell(x0); c <= cell(x1); ++c)
            for (std::size_t i : buckets_[std::size_t(c)]) f(boxes_[i]);
    }

    bool free(const Box& body) const;

    // The x a body at (x, y) reaches moving by dx: it stops at the first box in its way.
    double moveX(double x, double y, double dx) const;

    // The y a body at (x, y) reaches moving by dy; `hit` tells whether a box stopped it.
    double moveY(double x, double y, double dy, bool& hit) const;

    // The wall probe: three rays from the centre raised by 1.5, 0 and -1.5, 0.75 units toward
    // the facing side; only "Ground" boxes count.
    bool wallAhead(double x, double y, int face) const;

    // Every place a body `halfW` wide and `height` tall can stand: the tops of boxes, joined
    // where they meet at one height, less what another box fills above them.
    std::vector<Spot> spots(double halfW, double height) const;

private:
    static constexpr double kCell = 4.0;  // units per index cell

    int cell(double x) const {
        int c = int((x - origin_) / kCell);
        return std::clamp(c, 0, int(buckets_.size()) - 1);
    }

    // Adds the parts of [a, b] at height y where nothing fills the body's room.
    void cutFree(double a, double b, double y, double halfW, double height,
                 std::vector<Spot>& out) const;

    std::vector<Box> boxes_;
    std::vector<std::vector<std::size_t>> buckets_;
    double origin_ = 0;
    double minY_ = 0;
};

}  // namespace eb::levelcheck
