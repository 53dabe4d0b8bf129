#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>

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
    float reach = d.w + d.h;  // generous, for rotated sprites
    return d.x + reach < 0 || d.y + reach < 0 || d.x - reach > v.width || d.y - reach > v.height;
}

}  // namespace

WorldDrawer::WorldDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                         const SortingLayers& layers)
    : renderer_(renderer), textures_(textures), text_(text), layers_(layers) {}

WorldView WorldDrawer::viewOf(int width, int height) {
    WorldView v;
    v.width = width;
    v.height = height;
    if (Camera* cam = Camera::main(); cam && cam->isActiveAndEnabled()) {
        v.centre = cam->transform().position();
        v.halfHeight = cam->orthographicSize;
    }
    return v;
}

void WorldDrawer::collect(Scene& scene) {
    items_.clear();
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && !s->sprite.empty())
                items_.push_back({layers_.rank(s->sortingLayer), s->order, s, nullptr});
            else if (auto* l = dynamic_cast<const WorldLabel*>(c.get()); l && !l->text.empty())
                items_.push_back({layers_.rank(l->sortingLayer), l->order, nullptr, l});
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
}

void WorldDrawer::draw(Scene& scene, const WorldView& view) {
    collect(scene);
    for (const Item& item : items_) {
        if (item.sprite)
            drawSprite(*item.sprite, view);
        else
            drawLabel(*item.label, view);
    }
}

void WorldDrawer::drawSprite(const SpriteRenderer& s, const WorldView& view) {
    const SpriteTexture* sheet = &textures_.get(s.sprite);
    int frame = 0;
    if (const Animator* a = s.getComponent<Animator>()) frame = animatedFrame(*a, sheet, textures_);
    if (!sheet->atlas) return;
    const Transform& t = s.transform();
    Vec2 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    float kx = view.pixelsPerUnit() / sheet->pixelsPerUnit * std::fabs(scale.x);
    float ky = view.pixelsPerUnit() / sheet->pixelsPerUnit * std::fabs(scale.y);
    bool flipX = scale.x < 0, flipY = scale.y < 0;
    float w = sheet->frameWidth * kx, h = sheet->frameHeight * ky;
    SDL_FPoint pivot{sheet->pivotX * kx, sheet->pivotY * ky};
    if (flipX) pivot.x = w - pivot.x;
    if (flipY) pivot.y = h - pivot.y;
    Vec2 at = view.toScreen(t.position());
    SDL_FRect dst{at.x - pivot.x, at.y - pivot.y, w, h};
    if (offScreen(dst, view)) return;
    SDL_Rect src = sheet->frameRect(frame);
    float angle = -t.rotation();
    // Plain copies are much cheaper than the renderer's general path: mirror from the
    // pre-flipped atlas and only turn or flip vertically through it.
    SDL_Texture* tex = sheet->atlas;
    if (flipX && sheet->mirrored) {
        tex = sheet->mirrored;
        flipX = false;
    }
    blit::tint(tex, s.color);
    if (angle == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, double(angle), &pivot, SDL_RendererFlip(flip));
}

void WorldDrawer::drawLabel(const WorldLabel& l, const WorldView& view) {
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

}  // namespace eb
