/*
 * Answers collision questions about a fixed set of boxes: whether a body fits, how far it can move
 * along one axis, whether a wall is ahead and where it can stand. The constructor files the boxes
 * into columns by x, and the queries narrow their candidates through near() before testing
 * exactly. A box that spans several columns is passed to a callback more than once, so callbacks
 * must give the same result when repeated.
 */
#include "content/LevelCheckGeometry.h"

#include <cmath>
#include <utility>

#include "player/Player.h"

namespace eb::levelcheck {

Geometry::Geometry(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
    double lo = 0, hi = 0;
    for (const Box& b : boxes_) lo = std::min(lo, b.x0), hi = std::max(hi, b.x1);
    origin_ = lo - kCell;
    // The extra buckets leave room at the right edge. Boxes from 0 to 10 give an origin of -4, 14
    // / 4 = 3 and so 5 buckets, with x = 10 in bucket 3.
    buckets_.resize(std::size_t((hi - origin_) / kCell) + 2);
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        for (int c = cell(boxes_[i].x0); c <= cell(boxes_[i].x1); ++c)
            buckets_[std::size_t(c)].push_back(i);
    minY_ = boxes_.empty() ? 0.0 : boxes_.front().y0;
    for (const Box& b : boxes_) minY_ = std::min(minY_, b.y0);
}

bool Geometry::free(const Box& body) const {
    bool ok = true;
    near(body.x0, body.x1, [&](const Box& b) { ok = ok && !overlaps(body, b); });
    return ok;
}

double Geometry::moveX(double x, double y, double dx) const {
    if (dx == 0) return x;
    double to = x + dx;
    near(std::min(x, to) - kHalfW, std::max(x, to) + kHalfW, [&](const Box& b) {
        // Boxes that only touch the feet or the head do not block; without the margin the floor
        // under a body would stop it from walking.
        if (b.y0 >= y + kHalfH - kEps || b.y1 <= y - kHalfH + kEps) return;
        // Only a box that begins ahead of the body can stop it. From x = 0 with dx = 1, a box
        // starting at 1 gives 0.55. Taking the minimum makes the order of boxes irrelevant.
        if (dx > 0 && b.x0 >= x + kHalfW - kEps) to = std::min(to, b.x0 - kHalfW);
        if (dx < 0 && b.x1 <= x - kHalfW + kEps) to = std::max(to, b.x1 + kHalfW);
    });
    return to;
}

double Geometry::moveY(double x, double y, double dy, bool& hit) const {
    hit = false;
    double to = y + dy;
    near(x - kHalfW, x + kHalfW, [&](const Box& b) {
        if (b.x0 >= x + kHalfW - kEps || b.x1 <= x - kHalfW + kEps) return;
        // The top must lie between the old feet and the new ones. With y = 1.7 and dy = -0.2, a
        // top at 0 is crossed and the centre stops at 1.6. As `to` rises, the highest such top
        // wins.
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

bool Geometry::wallAhead(double x, double y, int face) const {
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

std::vector<Spot> Geometry::spots(double halfW, double height) const {
    std::vector<const Box*> byTop;
    for (const Box& b : boxes_) byTop.push_back(&b);
    // Ordering by height and then by left edge puts tops of one level side by side, so a single
    // pass can join tiles 0 to 1 and 1 to 2 into 0 to 2.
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

void Geometry::cutFree(double a, double b, double y, double halfW, double height,
                       std::vector<Spot>& out) const {
    std::vector<std::pair<double, double>> blocked;
    near(a - halfW, b + halfW, [&](const Box& o) {
        // Widening the obstacle by half the body lets the rest work with the centre alone. On a
        // top from 0 to 10, an obstacle from 4 to 5 and a half width of 0.45 leave 0 to 3.55 and
        // 5.45 to 10.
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

}  // namespace eb::levelcheck
