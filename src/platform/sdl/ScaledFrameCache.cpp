#include "platform/sdl/ScaledFrameCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/Blit.h"
#include "platform/sdl/SoftwareTarget.h"

namespace eb {

namespace {

// The source pixel destination pixel `i` of `out` shows when `in` are stretched over them:
// nearest, stepping in 16.16 fixed point from half a step in, as the renderer's own stretch.
int nearest(int i, int in, int out) {
    const std::int64_t step = (std::int64_t(in) << 16) / out;
    return std::min(in - 1, int((step / 2 + step * i) >> 16));
}

// For each of `out` destination pixels, the source column (or row) it shows.
std::vector<int> stretch(int in, int out) {
    std::vector<int> map(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) map[std::size_t(i)] = nearest(i, in, out);
    return map;
}

// The same, with the two ends kept at `k` destination pixels per source pixel (a nine-slice
// axis): `lo` and `hi` source pixels of border, the middle stretched. The pieces meet on whole
// pixels, as the renderer's own nine-slice path splits its box, so no pixel falls between two
// pieces (which would show the frame's first column as a seam).
std::vector<int> sliced(int in, int out, int lo, int hi, float k) {
    const int b1 = std::min(out, int(std::lround(lo * k)));
    const int b2 = std::max(b1, out - int(std::lround(hi * k)));
    const int d[4] = {0, b1, b2, out};
    const int s[4] = {0, lo, in - hi, in};
    std::vector<int> map(std::size_t(out), 0);
    for (int piece = 0; piece < 3; ++piece) {
        const int sw = s[piece + 1] - s[piece], dw = d[piece + 1] - d[piece];
        if (sw <= 0 || dw <= 0) continue;
        for (int i = 0; i < dw; ++i) map[std::size_t(d[piece] + i)] = s[piece] + nearest(i, sw, dw);
    }
    return map;
}

std::uint32_t packed(Color c) {
    return std::uint32_t(blit::channel(c.r)) << 24 | std::uint32_t(blit::channel(c.g)) << 16 |
           std::uint32_t(blit::channel(c.b)) << 8 | std::uint32_t(blit::channel(c.a));
}

}  // namespace

std::size_t ScaledFrameCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(k.sheet)));
    mix(std::uint64_t(std::uint32_t(k.sx)) << 32 | std::uint32_t(k.sy));
    mix(std::uint64_t(std::uint32_t(k.sw)) << 32 | std::uint32_t(k.sh));
    mix(std::uint64_t(std::uint32_t(k.width)) << 32 | std::uint32_t(k.height));
    mix(std::uint64_t(k.tint) << 32 | std::uint32_t(k.border));
    mix(k.mirror);
    return std::size_t(h);
}

ScaledFrameCache::~ScaledFrameCache() {
    for (auto& [key, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.picture) SDL_FreeSurface(e.picture);
    }
}

SDL_Texture* ScaledFrameCache::get(const SpriteTexture& sheet, const SDL_Rect& src, int width,
                                   int height, bool mirror, Color tint, float borderScale) {
    lastPicture_ = nullptr;
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxPixels) return nullptr;
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > sheet.frameWidth ||
        std::size_t(src.y + src.h) * std::size_t(sheet.frameWidth) * 4 > sheet.pixels.size())
        return nullptr;
    const bool nine = borderScale > 0.0f && sheet.hasBorder();
    Key key{&sheet, src.x,        src.y,
            src.w,  src.h,        width,
            height, packed(tint), nine ? int(std::lround(borderScale * 256.0f)) : -1,
            mirror};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, make(key, borderScale)).first;
        if (it->second.texture) pixels_ += std::int64_t(width) * height;
    }
    it->second.lastUsed = frame_;
    lastPicture_ = it->second.picture;
    return it->second.texture;
}

ScaledFrameCache::Entry ScaledFrameCache::make(const Key& k, float borderScale) const {
    const SpriteTexture& s = *k.sheet;
    std::vector<int> xs, ys;
    if (k.border >= 0) {
        const int l = s.border[0], t = s.border[1], r = s.border[2], b = s.border[3];
        // Borders never take more than the box has room for.
        const float fit = std::min({1.0f, k.width / std::max(1.0f, (l + r) * borderScale),
                                    k.height / std::max(1.0f, (t + b) * borderScale)});
        xs = sliced(k.sw, k.width, l, r, borderScale * fit);
        ys = sliced(k.sh, k.height, t, b, borderScale * fit);
    } else {
        xs = stretch(k.sw, k.width);
        ys = stretch(k.sh, k.height);
    }
    // The renderer's colour modulation, done once: each channel times the tint, over 255.
    const unsigned m[4] = {k.tint >> 24, (k.tint >> 16) & 255, (k.tint >> 8) & 255, k.tint & 255};
    std::vector<std::uint8_t> out(std::size_t(k.width) * std::size_t(k.height) * 4);
    std::uint8_t* o = out.data();
    for (int y = 0; y < k.height; ++y) {
        const std::uint8_t* row =
            s.pixels.data() + (std::size_t(k.sy + ys[std::size_t(y)]) * s.frameWidth + k.sx) * 4;
        for (int x = 0; x < k.width; ++x, o += 4) {
            const int sx = xs[std::size_t(k.mirror ? k.width - 1 - x : x)];
            const std::uint8_t* p = row + std::size_t(sx) * 4;
            for (int c = 0; c < 4; ++c) o[c] = std::uint8_t(p[c] * m[c] / 255);
        }
    }
    Entry e;
    e.texture = blit::texture(renderer_, k.width, k.height, out.data());
    if (pictures_ && k.width * k.height >= kPicturePixels)
        e.picture = SoftwareTarget::picture(k.width, k.height, out.data());
    return e;
}

void ScaledFrameCache::endFrame() {
    const std::uint64_t keep = pixels_ > kBudgetPixels ? 1 : kKeepFrames;
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                pixels_ -= std::int64_t(it->first.width) * it->first.height;
            }
            if (it->second.picture) SDL_FreeSurface(it->second.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eb
