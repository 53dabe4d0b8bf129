/*
 * Draws a scene's sprites, labels, tile maps and backgrounds in sorting order, as seen by the main
 * camera. Each draw advances a frame counter, collects and sorts the visible components, draws
 * them one by one, then frees cached pictures that have gone unused. Tile maps and backgrounds are
 * baked into larger pictures first, so that a frame needs few copies. When a software target is
 * available, some pictures are copied straight to it and the renderer is bypassed. The caches are
 * keyed by component or sheet address and stamped with the frame counter, which is how the final
 * clean-up knows what was used.
 */
#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Animator.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/Blit.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace eb {

namespace {

// The sheet and frame an animator's clip shows: "sheet/clip" names a clip of another sheet,
// a bare name one of the renderer's own sheet (or, failing that, one of its frames).
int animatedFrame(const Animator& a, const SpriteTexture*& sheet, TextureCache& textures) {
    // An empty clip name shows frame 0 of the sheet passed in. For "hero/run" the caller's sheet
    // pointer is switched to "hero" and "run" is looked up there, so the caller must take sizes
    // and pivot from the sheet after this call, not before.
    const std::string& clipName = a.clip();
    if (clipName.empty()) return 0;
    std::string_view name = clipName;
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        sheet = &textures.get(name.substr(0, slash));
        name = name.substr(slash + 1);
    }
    if (const SpriteTexture::Clip* c = sheet->clip(name))
        return sheet->clipFrame(*c, a.stateTime());
    return sheet->frameIndex(name);
}

bool offScreen(const SDL_FRect& d, const WorldView& v) {
    // A 40 by 20 box has a reach of 60, so it is dropped on the left only once its x is below -60,
    // although an unturned one is out of sight at -40.
    float reach = d.w + d.h;  // generous, for rotated sprites
    return d.x + reach < 0 || d.y + reach < 0 || d.x - reach > v.width || d.y - reach > v.height;
}

int frameCount(const SpriteTexture& sheet) {
    // Counted from the pixels kept in memory: 5120 bytes of 16 by 16 frames, 1024 bytes each, make
    // 5. The result is 0 for a sheet without pixels, and the tile code draws nothing then.
    std::size_t frameBytes = std::size_t(sheet.frameWidth) * std::size_t(sheet.frameHeight) * 4;
    return frameBytes ? int(sheet.pixels.size() / frameBytes) : 0;
}

// FNV-1a over the cells of one block, so a changed cell is noticed without the map telling.
std::uint64_t blockStamp(const TileMapRenderer& m, int x0, int y0, int x1, int y1) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Tile and flip bits share one word without overlapping: tile 5 with flip 3 gives 5 *
            // 8 + 3 = 43. The cast through 32 bits keeps a negative tile from filling the upper
            // half with ones.
            h ^= std::uint64_t(std::uint32_t(m.tile(x, y))) << 3 | std::uint64_t(m.flip(x, y) & 7);
            h *= 1099511628211ull;
        }
    return h;
}

// Copies one frame into a block's pixels at (dx, dy), flipped as Tiled flips cells: turned
// first (only square frames turn), then mirrored, then upside down.
void bakeCell(std::vector<std::uint8_t>& out, int outWidth, const SpriteTexture& sheet, int frame,
              int flip, int dx, int dy) {
    const int w = sheet.frameWidth, h = sheet.frameHeight;
    // Bit 1 mirrors, bit 2 turns upside down and bit 4 swaps the axes; the last is ignored for
    // frames that are not square, where swapped coordinates would run outside the frame.
    const bool turn = (flip & 4) && w == h, mirror = flip & 1, upsideDown = flip & 2;
    const std::uint8_t* src = sheet.pixels.data() + std::size_t(frame) * std::size_t(w) * h * 4;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = out.data() + (std::size_t(dy + y) * outWidth + dx) * 4;
        for (int x = 0; x < w; ++x) {
            // Works backwards, from a target pixel to its source. With a 16 by 16 frame and flip
            // 5, target (0, 0) first gives (15, 0) and after the swap (0, 15), the bottom-left
            // pixel, so the frame appears turned a quarter clockwise.
            int sx = mirror ? w - 1 - x : x, sy = upsideDown ? h - 1 - y : y;
            if (turn) std::swap(sx, sy);
            std::memcpy(row + std::size_t(x) * 4, src + (std::size_t(sy) * w + sx) * 4, 4);
        }
    }
}

// The cells x0..x1 × y0..y1 of a map at the sheet's own resolution, RGBA rows from the top
// (see-through where a cell is empty); false when every cell is empty.
bool bakeCells(const TileMapRenderer& m, const SpriteTexture& sheet, int x0, int y0, int x1, int y1,
               std::vector<std::uint8_t>& out) {
    // Callers make sure that there is at least one frame, because a tile number past the last
    // frame is replaced by frame 0 and that frame is then read.
    const int frames = frameCount(sheet);
    const int fw = sheet.frameWidth, fh = sheet.frameHeight;
    const int w = (x1 - x0) * fw, h = (y1 - y0) * fh;
    out.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    bool any = false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int frame = m.tile(x, y);
            if (frame < 0) continue;
            if (frame >= frames) frame = 0;
            bakeCell(out, w, sheet, frame, m.flip(x, y), (x - x0) * fw, (y - y0) * fh);
            any = true;
        }
    return any;
}

// The first frame of a sheet stretched to w × h pixels, nearest pixel.
std::vector<std::uint8_t> scaledFirstFrame(const SpriteTexture& sheet, int w, int h) {
    const int fw = sheet.frameWidth, fh = sheet.frameHeight;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // The product is taken in 64 bits so that large sizes cannot overflow. Going from 180 rows
        // to 720, target row 719 reads row 719 * 180 / 720 = 179.
        const int sy = std::min(fh - 1, int(std::int64_t(y) * fh / h));
        const std::uint8_t* srcRow = sheet.pixels.data() + std::size_t(sy) * fw * 4;
        std::uint8_t* row = out.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(fw - 1, int(std::int64_t(x) * fw / w));
            std::memcpy(row + std::size_t(x) * 4, srcRow + std::size_t(sx) * 4, 4);
        }
    }
    return out;
}

}  // namespace

WorldDrawer::WorldDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                         const SortingLayers& layers, SoftwareTarget& target)
    : renderer_(renderer),
      target_(target),
      textures_(textures),
      text_(text),
      layers_(layers),
      scaled_(renderer, target.available()) {}

WorldDrawer::~WorldDrawer() {
    // SDL objects are held as plain pointers, so they are freed by hand. The textures belong to
    // the renderer, which must still exist here; the surfaces do not depend on it.
    for (auto& [map, cache] : tileMaps_)
        for (TileBlock& b : cache.blocks)
            if (b.texture) SDL_DestroyTexture(b.texture);
    for (auto& [key, block] : directBlocks_)
        if (block.picture) SDL_FreeSurface(block.picture);
    for (auto& [key, cache] : backgrounds_) {
        if (cache.texture) SDL_DestroyTexture(cache.texture);
        if (cache.picture) SDL_FreeSurface(cache.picture);
    }
}

WorldView WorldDrawer::viewOf(int width, int height) {
    WorldView v;
    v.width = width;
    v.height = height;
    // Without an active camera the view keeps WorldView's default centre and half height, and only
    // the size in pixels is set.
    if (Camera* cam = Camera::main(); cam && cam->isActiveAndEnabled()) {
        v.centre = cam->transform().position();
        v.halfHeight = cam->orthographicSize;
    }
    return v;
}

void WorldDrawer::collect(Scene& scene) {
    // The items hold plain pointers into the scene, so they are gathered anew on each draw and
    // used before the scene can change.
    items_.clear();
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            // A component becomes at most one item, and one with an empty sprite or text becomes
            // none. The Kind stored beside the pointer decides the cast made in draw, so the two
            // must agree.
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && !s->sprite.empty())
                items_.push_back({layers_.rank(s->sortingLayer), s->order, Kind::Sprite, s});
            else if (auto* l = dynamic_cast<const WorldLabel*>(c.get()); l && !l->text.empty())
                items_.push_back({layers_.rank(l->sortingLayer), l->order, Kind::Label, l});
            else if (auto* m = dynamic_cast<const TileMapRenderer*>(c.get());
                     m && !m->sprite.empty())
                items_.push_back({layers_.rank(m->sortingLayer), m->order, Kind::Tiles, m});
            else if (auto* b = dynamic_cast<const ParallaxBackground*>(c.get());
                     b && !b->sprite.empty())
                items_.push_back({layers_.rank(b->sortingLayer), b->order, Kind::Background, b});
        }
    }
    // Layer rank decides first, then order within the layer. The sort is stable, so items equal in
    // both keep the order of the scene's objects and their components; an unstable sort could make
    // overlapping sprites flicker.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
}

void WorldDrawer::draw(Scene& scene, const WorldView& view) {
    // The counter moves on before anything is drawn, because the caches stamp what they use with
    // it and releaseUndrawn compares against the same value.
    ++frame_;
    const float ppu = view.pixelsPerUnit();
    // Counts the frames since the scale last changed. If the zoom stops changing after frame 10,
    // the count is 0 on frame 10, 1 on frame 11 and 2 on frame 12, when drawTiles may take the
    // direct path again.
    steadyScaleFrames_ = ppu == lastPixelsPerUnit_ ? steadyScaleFrames_ + 1 : 0;
    lastPixelsPerUnit_ = ppu;
    collect(scene);
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Sprite:
                drawSprite(*static_cast<const SpriteRenderer*>(item.component), view);
                break;
            case Kind::Label:
                drawLabel(*static_cast<const WorldLabel*>(item.component), view);
                break;
            case Kind::Tiles:
                drawTiles(*static_cast<const TileMapRenderer*>(item.component), view);
                break;
            case Kind::Background:
                drawBackground(*static_cast<const ParallaxBackground*>(item.component), view);
                break;
        }
    }
    // This has to come after the loop: before it, nothing would carry this frame's stamp yet and
    // the caches would be thrown away.
    releaseUndrawn();
}

void WorldDrawer::drawSprite(const SpriteRenderer& s, const WorldView& view) {
    const SpriteTexture* sheet = &textures_.get(s.sprite);
    int frame = 0;
    // The animator may sit on the sprite's own object or on the body it belongs to.
    if (const Animator* a = s.gameObject().getComponentInParent<Animator>())
        frame = animatedFrame(*a, sheet, textures_);
    if (!sheet->atlas) return;
    const Transform& t = s.transform();
    Vec2 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // Screen pixels per sheet pixel. At 48 pixels per unit, a sheet of 16 per unit and a scale of
    // -2 give kx = 6, so a 16-pixel frame is 96 wide. The sign is kept apart as a flip.
    float kx = view.pixelsPerUnit() / sheet->pixelsPerUnit * std::fabs(scale.x);
    float ky = view.pixelsPerUnit() / sheet->pixelsPerUnit * std::fabs(scale.y);
    bool flipX = scale.x < 0, flipY = scale.y < 0;
    float w = sheet->frameWidth * kx, h = sheet->frameHeight * ky;
    SDL_FPoint pivot{sheet->pivotX * kx, sheet->pivotY * ky};
    // The pivot is measured from the box's left edge, so it moves across with the picture: 24 of
    // 96 becomes 72. Without this a sprite would jump sideways when it turns round.
    if (flipX) pivot.x = w - pivot.x;
    if (flipY) pivot.y = h - pivot.y;
    Vec2 at = view.toScreen(t.position());
    SDL_FRect dst{at.x - pivot.x, at.y - pivot.y, w, h};
    if (offScreen(dst, view)) return;
    SDL_Rect src = sheet->frameRect(frame);
    // SDL turns clockwise for positive angles, hence the changed sign.
    float angle = -t.rotation();
    // Ready copies serve upright sprites only. When none is to be had, drawing goes on below with
    // the atlas; when the direct copy to the target is not made, the ready texture goes through
    // the renderer at the same place and size.
    if (angle == 0.0f && !flipY) {
        // The renderer cuts a copy's box to whole pixels; the ready copy is made at that size.
        const int iw = int(w), ih = int(h);
        if (SDL_Texture* ready = scaled_.get(*sheet, src, iw, ih, flipX, s.color)) {
            // The software renderer cuts a copy's corner to whole pixels the same way.
            SDL_Surface* picture = scaled_.lastPicture();
            if (picture && target_.copy(picture, {int(dst.x), int(dst.y)})) return;
            const SDL_FRect box{dst.x, dst.y, float(iw), float(ih)};
            SDL_RenderCopyF(renderer_, ready, nullptr, &box);
            return;
        }
    }
    // Plain copies are much cheaper than the renderer's general path: mirror from the
    // pre-flipped atlas and only turn or flip vertically through it.
    SDL_Texture* tex = sheet->atlas;
    // Clearing flipX stops the mirrored picture from being flipped back. The pivot was already
    // moved above, so it fits either way of mirroring.
    if (flipX && sheet->mirrored) {
        tex = sheet->mirrored;
        flipX = false;
    }
    // The atlas is shared by the sprites of a sheet, and SDL keeps a texture's colour until it is
    // changed, so the tint is set before each copy.
    blit::tint(tex, s.color);
    if (angle == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, double(angle), &pivot, SDL_RendererFlip(flip));
}

void WorldDrawer::drawLabel(const WorldLabel& l, const WorldView& view) {
    // The text is requested at its final pixel size and copied without scaling: a character size
    // of 0.5 at 48 pixels per unit asks for 24.
    int px = int(std::lround(l.characterSize * view.pixelsPerUnit()));
    TextCache::Text text = text_.get(l.text, px, 0, TextCache::Align::Center);
    if (!text.texture) return;
    Vec2 at = view.toScreen(l.transform().position());
    SDL_FRect dst{at.x - text.width * 0.5f, at.y - text.height * 0.5f, float(text.width),
                  float(text.height)};
    if (offScreen(dst, view)) return;
    blit::tint(text.texture, l.color);
    SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
}

// ---- tile maps ----

WorldDrawer::TileMapCache& WorldDrawer::tileCache(const TileMapRenderer& m,
                                                  const SpriteTexture& sheet) {
    // A new entry does not match the sheet and size yet, so it takes the same path as a map whose
    // sheet or size has changed: old textures are freed and the blocks start out unbaked.
    TileMapCache& c = tileMaps_[&m];
    if (c.sheet != &sheet || c.width != m.width || c.height != m.height) {
        for (TileBlock& b : c.blocks)
            if (b.texture) SDL_DestroyTexture(b.texture);
        c.sheet = &sheet;
        c.width = m.width;
        c.height = m.height;
        // Rounded up so that a partial block at the edge counts. If a block were 16 cells wide, a
        // map of 40 would need 3, the last holding 8 cells.
        const int across = (m.width + kTileBlock - 1) / kTileBlock;
        const int down = (m.height + kTileBlock - 1) / kTileBlock;
        c.blocks.assign(std::size_t(across) * std::size_t(down), {});
    }
    c.drawnFrame = frame_;
    return c;
}

const WorldDrawer::TileBlock& WorldDrawer::tileBlock(TileMapCache& cache, const TileMapRenderer& m,
                                                     int bx, int by) {
    const int across = (m.width + kTileBlock - 1) / kTileBlock;
    TileBlock& b = cache.blocks[std::size_t(by) * std::size_t(across) + std::size_t(bx)];
    const int x0 = bx * kTileBlock, y0 = by * kTileBlock;
    const int x1 = std::min(m.width, x0 + kTileBlock), y1 = std::min(m.height, y0 + kTileBlock);
    // The cells are hashed on each call, which is cheaper than baking and lets the game change
    // tiles without notifying this class.
    const std::uint64_t stamp = blockStamp(m, x0, y0, x1, y1);
    if (b.baked && b.stamp == stamp) return b;
    if (b.texture) SDL_DestroyTexture(b.texture);
    // Marked as baked before the early returns, so a block with no tiles is remembered with a null
    // texture and not baked again until its cells change.
    b = {nullptr, stamp, true};

    const SpriteTexture& sheet = *cache.sheet;
    const int frames = frameCount(sheet);
    if (frames == 0) return b;
    const int w = (x1 - x0) * sheet.frameWidth, h = (y1 - y0) * sheet.frameHeight;
    std::vector<std::uint8_t> pixels;
    if (bakeCells(m, sheet, x0, y0, x1, y1, pixels))
        b.texture = blit::texture(renderer_, w, h, pixels.data());
    return b;
}

void WorldDrawer::drawTiles(const TileMapRenderer& m, const WorldView& view) {
    if (m.width <= 0 || m.height <= 0) return;
    const SpriteTexture& sheet = textures_.get(m.sprite);
    if (!sheet.atlas || sheet.frameWidth <= 0 || sheet.frameHeight <= 0) return;
    const Vec2 scale = m.transform().lossyScale();
    const float cw = m.cellSize.x * std::fabs(scale.x), ch = m.cellSize.y * std::fabs(scale.y);
    // Written as a negation so that NaN is turned away together with zero.
    if (!(cw > 0.0f) || !(ch > 0.0f)) return;
    // A map still on show keeps its blocks while it is out of view.
    if (auto it = tileMaps_.find(&m); it != tileMaps_.end()) it->second.drawnFrame = frame_;

    // The cells in view: columns from the left, rows from the top of the grid.
    const Vec2 corner = m.transform().position();  // the grid's bottom-left corner
    // Row 0 is the top row, while world y grows upwards, so rows are measured down from this edge.
    const float top = corner.y + m.height * ch;
    const float ppu = view.pixelsPerUnit();
    const float halfW = view.width * 0.5f / ppu, halfH = view.height * 0.5f / ppu;
    // These are distances in cells and may lie outside the map. With a view 1280 wide at 64 pixels
    // per unit, halfW is 10; a centre at 15 over one-unit cells starting at 0 shows columns 5 to
    // 25.
    const float left = (view.centre.x - halfW - corner.x) / cw;
    const float right = (view.centre.x + halfW - corner.x) / cw;
    const float upper = (top - (view.centre.y + halfH)) / ch;
    const float lower = (top - (view.centre.y - halfH)) / ch;
    if (!(right > 0.0f) || !(lower > 0.0f) || !(left < m.width) || !(upper < m.height)) return;
    // Rounding outwards keeps cells that are partly in view: 4.3 to 9.1 becomes columns 4 up to,
    // but not including, 10.
    const int c0 = std::max(0, int(std::floor(left))),
              c1 = std::min(m.width, int(std::ceil(right)));
    const int r0 = std::max(0, int(std::floor(upper))),
              r1 = std::min(m.height, int(std::ceil(lower)));
    if (c0 >= c1 || r0 >= r1) return;
    // While the zoom moves, scaled blocks would be made again every frame.
    const bool white =
        m.color.r >= 1.0f && m.color.g >= 1.0f && m.color.b >= 1.0f && m.color.a >= 1.0f;
    // The direct path applies no colour, so a tinted or see-through map must not take it. The
    // block textures below are independent of zoom and take over while the scale changes; their
    // stamp was renewed above, so they survive while the map is drawn directly.
    if (target_.available() && white && steadyScaleFrames_ >= 2) {
        drawTilesDirect(m, sheet, view, c0, c1, r0, r1);
        return;
    }

    TileMapCache& cache = tileCache(m, sheet);
    // Cell edges land on whole pixels, so neighbouring blocks meet without a seam.
    auto screenX = [&](int column) {
        return std::round(view.toScreen({corner.x + column * cw, 0}).x);
    };
    auto screenY = [&](int row) { return std::round(view.toScreen({0, top - row * ch}).y); };
    const int fw = sheet.frameWidth, fh = sheet.frameHeight;
    // The end row is exclusive, hence the minus one: if blocks were 16 cells, r1 = 32 would end
    // with block 1 and r1 = 33 with block 2.
    for (int by = r0 / kTileBlock; by <= (r1 - 1) / kTileBlock; ++by) {
        for (int bx = c0 / kTileBlock; bx <= (c1 - 1) / kTileBlock; ++bx) {
            const TileBlock& b = tileBlock(cache, m, bx, by);
            if (!b.texture) continue;
            const int x0 = std::max(c0, bx * kTileBlock), x1 = std::min(c1, (bx + 1) * kTileBlock);
            const int y0 = std::max(r0, by * kTileBlock), y1 = std::min(r1, (by + 1) * kTileBlock);
            // The source counts from the block's own corner and covers just the cells in view, so
            // it has to be cut with the same x0 to y1 as the target box.
            const SDL_Rect src{(x0 - bx * kTileBlock) * fw, (y0 - by * kTileBlock) * fh,
                               (x1 - x0) * fw, (y1 - y0) * fh};
            const float sx0 = screenX(x0), sx1 = screenX(x1), sy0 = screenY(y0), sy1 = screenY(y1);
            const SDL_FRect dst{sx0, sy0, sx1 - sx0, sy1 - sy0};
            // Both edges can round to the same pixel when cells are tiny, which leaves nothing to
            // copy.
            if (dst.w <= 0 || dst.h <= 0) continue;
            blit::tint(b.texture, m.color);
            SDL_RenderCopyF(renderer_, b.texture, &src, &dst);
        }
    }
}

void WorldDrawer::drawTilesDirect(const TileMapRenderer& m, const SpriteTexture& sheet,
                                  const WorldView& view, int c0, int c1, int r0, int r1) {
    const Vec2 scale = m.transform().lossyScale();
    const float cw = m.cellSize.x * std::fabs(scale.x), ch = m.cellSize.y * std::fabs(scale.y);
    const Vec2 corner = m.transform().position();
    const float top = corner.y + m.height * ch;
    const float ppu = view.pixelsPerUnit();
    const int frames = frameCount(sheet);
    if (frames == 0) return;
    const int fw = sheet.frameWidth, fh = sheet.frameHeight;
    const int across = (m.width + kDirectBlock - 1) / kDirectBlock;
    for (int by = r0 / kDirectBlock; by <= (r1 - 1) / kDirectBlock; ++by) {
        for (int bx = c0 / kDirectBlock; bx <= (c1 - 1) / kDirectBlock; ++bx) {
            // The whole block is made even when just part of it is in view, so scrolling reuses
            // the picture and changes only where it lands.
            const int x0 = bx * kDirectBlock, x1 = std::min(m.width, x0 + kDirectBlock);
            const int y0 = by * kDirectBlock, y1 = std::min(m.height, y0 + kDirectBlock);
            // The block's exact size on screen; a block that does not end on a whole pixel is
            // one pixel wider (or taller), so that the rounding of where the next one starts
            // never leaves a gap.
            const double exactW = double(x1 - x0) * cw * ppu, exactH = double(y1 - y0) * ch * ppu;
            auto whole = [](double v) {
                const double r = std::round(v);
                return std::fabs(v - r) < 1e-3 ? int(r) : int(std::ceil(v)) + 1;
            };
            // A size of 96.0004 counts as 96, which absorbs rounding noise, while 95.4 gives 97.
            const int w = whole(exactW), h = whole(exactH);
            if (w <= 0 || h <= 0 || w > 8192 || h > 8192) continue;
            // The picture depends on the cells, its size on screen and the sheet, so a change in
            // one of them should give a new stamp. With sizes up to 8192, height and width occupy
            // separate bits.
            const std::uint64_t stamp = blockStamp(m, x0, y0, x1, y1) ^ (std::uint64_t(w) << 40) ^
                                        (std::uint64_t(h) << 20) ^
                                        std::uint64_t(reinterpret_cast<std::uintptr_t>(&sheet));
            DirectBlock& block = directBlocks_[{&m, by * across + bx}];
            block.drawnFrame = frame_;
            if (!block.made || block.stamp != stamp) {
                if (block.picture) SDL_FreeSurface(block.picture);
                // The assignment resets drawnFrame too, so the current frame is passed again. A
                // block without tiles keeps a null picture but counts as made.
                block = {nullptr, stamp, frame_, true};
                const int sw = (x1 - x0) * fw, sh = (y1 - y0) * fh;
                std::vector<std::uint8_t> cells;
                if (bakeCells(m, sheet, x0, y0, x1, y1, cells)) {
                    // Nearest pixel, each screen pixel from the cell pixel under its centre.
                    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
                    for (int y = 0; y < h; ++y) {
                        const int sy = std::min(sh - 1, int((y + 0.5) * sh / exactH));
                        for (int x = 0; x < w; ++x) {
                            // With 16 source pixels over an exact width of 40.4, the picture is 42
                            // wide. Pixel 3 reads 3.5 * 16 / 40.4, which is pixel 1, and pixel 41
                            // would read 16, so the limit repeats the last pixel, 15, in the extra
                            // column.
                            const int sx = std::min(sw - 1, int((x + 0.5) * sw / exactW));
                            std::memcpy(&out[(std::size_t(y) * w + x) * 4],
                                        &cells[(std::size_t(sy) * sw + sx) * 4], 4);
                        }
                    }
                    block.picture = SoftwareTarget::picture(w, h, out.data());
                }
            }
            if (!block.picture) continue;
            // The block's corner is rounded, not cut, to match the widths chosen above.
            const int sx = int(std::round(view.toScreen({corner.x + x0 * cw, 0}).x));
            const int sy = int(std::round(view.toScreen({0, top - y0 * ch}).y));
            target_.copy(block.picture, {sx, sy});
        }
    }
}

// ---- backgrounds ----

WorldDrawer::BackgroundCache* WorldDrawer::backgroundCache(const SpriteTexture& sheet, int height,
                                                           Color color) {
    // Tint bytes are in the pixels' own order, so the index i & 3 below picks the right channel. A
    // value of 200 under a tint of 128 becomes 200 * 128 / 255 = 100.
    const std::uint8_t tint[4] = {blit::channel(color.r), blit::channel(color.g),
                                  blit::channel(color.b), blit::channel(color.a)};
    std::uint32_t key = 0;
    // The key is just compared for equality, so byte order does not matter, and plain white is all
    // ones on any machine.
    std::memcpy(&key, tint, 4);
    // A new window height or colour makes a new entry; the old one is freed at the end of the
    // first frame that does not use it.
    auto [it, added] = backgrounds_.try_emplace({&sheet, height, key});
    BackgroundCache& c = it->second;
    c.drawnFrame = frame_;
    if (added) {
        // Keeps the picture's proportions: 320 by 180 at height 720 becomes 1280 wide. The minimum
        // of 1 also matters to drawBackground, which steps by this width and would never finish
        // with 0.
        c.width =
            std::max(1, int(std::lround(double(sheet.frameWidth) * height / sheet.frameHeight)));
        std::vector<std::uint8_t> pixels = scaledFirstFrame(sheet, c.width, height);
        // The colour is multiplied in once, as the renderer's colour modulation would do it on
        // every copy.
        if (key != 0xFFFFFFFFu)
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = std::uint8_t(pixels[i] * tint[i & 3] / 255);
        // One alpha below 255 is enough to need blending, and the search stops there. An opaque
        // picture is copied without blending, which is less work.
        c.opaque = true;
        for (std::size_t i = 3; i < pixels.size() && c.opaque; i += 4) c.opaque = pixels[i] == 255;
        c.texture = blit::texture(renderer_, c.width, height, pixels.data());
        if (c.texture)
            SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (target_.available() && !c.opaque)
            c.picture = SoftwareTarget::picture(c.width, height, pixels.data());
    }
    // A failed texture stays in the cache as null, so it is not attempted again on each frame
    // while the background is in use.
    return c.texture ? &c : nullptr;
}

void WorldDrawer::drawBackground(const ParallaxBackground& b, const WorldView& view) {
    const SpriteTexture& sheet = textures_.get(b.sprite);
    // A missing picture is logged by the texture cache; a magenta wall over the whole view
    // would hide the level, so it is left out.
    if (sheet.fallback || sheet.pixels.empty() || sheet.frameWidth <= 0 || sheet.frameHeight <= 0 ||
        view.height <= 0 || b.color.a <= 0.0f)
        return;
    BackgroundCache* c = backgroundCache(sheet, view.height, b.color);
    if (!c) return;
    const float x = b.transform().position().x;
    // A factor of 0 leaves the background fixed in the world and 1 ties it to the camera. With x =
    // 0, the camera at 100 and a factor of 0.5, it is anchored at 50, so it passes at half speed.
    const float anchor = view.toScreen({x + (view.centre.x - x) * b.factor, 0}).x;
    if (!std::isfinite(anchor)) return;
    const float w = float(c->width);
    // The first copy starts at or left of the screen's left edge, on a whole pixel.
    float left = std::round(anchor - std::ceil(anchor / w) * w);
    // With an anchor of 300 and a width of 1280, the first copy starts at 300 - 1280 = -980 and
    // the second at 300; the next would start at 1580, past a view 1280 wide, so the loop ends.
    for (; left < float(view.width); left += w) {
        if (c->picture) {
            target_.copy(c->picture, {int(left), 0});
            continue;
        }
        const SDL_FRect dst{left, 0, w, float(view.height)};
        SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
    }
}

void WorldDrawer::releaseUndrawn() {
    scaled_.endFrame();
    // Tile maps and backgrounds go as soon as a frame passes without them, which also drops
    // entries of destroyed components. Erasing returns the next entry, so the iterator is advanced
    // just when an entry stays.
    for (auto it = tileMaps_.begin(); it != tileMaps_.end();) {
        if (it->second.drawnFrame == frame_) {
            ++it;
            continue;
        }
        for (TileBlock& b : it->second.blocks)
            if (b.texture) SDL_DestroyTexture(b.texture);
        it = tileMaps_.erase(it);
    }
    for (auto it = backgrounds_.begin(); it != backgrounds_.end();) {
        if (it->second.drawnFrame == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.picture) SDL_FreeSurface(it->second.picture);
        it = backgrounds_.erase(it);
    }
    for (auto it = directBlocks_.begin(); it != directBlocks_.end();) {
        // Direct blocks are stamped one by one as they come into view, so they are kept for
        // kKeepDirectFrames more frames; otherwise a block that slips out of view and back would
        // be scaled again each time.
        if (frame_ - it->second.drawnFrame <= std::uint64_t(kKeepDirectFrames)) {
            ++it;
            continue;
        }
        if (it->second.picture) SDL_FreeSurface(it->second.picture);
        it = directBlocks_.erase(it);
    }
}

}  // namespace eb
