/*
 * Turns the scene's interface elements into pixels, with the focus ring or the on-screen keyboard
 * laid over them afterwards. A frame starts in draw(), which stores the screen size and the pixels
 * per canvas unit that everything else reads. Each element then passes through place(), which
 * gives its screen rectangle, and drawElement(), which sets the text scale before choosing the
 * method for its kind. Those methods mostly end in fill(), drawFrame() or drawPart(), which prefer
 * a solid box or a ready-made copy and fall back on the renderer. Text goes through drawTextAt(),
 * where sizes are already in pixels.
 */
#include "platform/sdl/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/sdl/Blit.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace eb {

namespace {

constexpr Color kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};  // a pressed button without its own frame
constexpr Color kSwitchedOffTint{0.45f, 0.45f, 0.5f, 0.7f};
constexpr Color kTrack{0.1f, 0.09f, 0.15f, 0.85f};  // slider groove and text-entry box
constexpr Color kSliderFill{0.96f, 0.69f, 0.19f, 1.0f};
constexpr Color kEntryText{1, 1, 1, 1};
constexpr Color kPlaceholder{0.6f, 0.6f, 0.65f, 1.0f};
constexpr Color kFocusRing{1.0f, 0.8f, 0.25f, 1.0f};      // the ember gold of the sliders, lit
constexpr Color kFocusShadow{0.12f, 0.05f, 0.02f, 0.9f};  // keeps the ring plain on gold art
constexpr float kFocusGap = 4.0f;                         // canvas units between widget and ring
constexpr float kFocusRingWidth = 7.0f;                   // canvas units
constexpr float kFocusShadowWidth = 3.0f;                 // canvas units, each side of the ring
constexpr float kFocusRingMinPixels = 3.0f;               // on the smallest screens
constexpr Color kKeyboardBack{0.06f, 0.05f, 0.09f, 0.94f};
constexpr float kKeyboardKey = 96.0f;       // canvas units: a key's width, wide enough to read
constexpr float kKeyboardKeyHeight = 0.6f;  // of its width
constexpr float kKeyboardGap = 10.0f;       // canvas units between keys
constexpr float kKeyboardFont = 30.0f;      // canvas units
constexpr float kEntryFontShare = 0.6f;     // text-entry text height per box height
constexpr float kBorderPixels = 3.0f;
// This is an area, not a side: a 1280 x 52 strip (66560 pixels) qualifies, a 200 x 200 box (40000)
// does not.
constexpr int kDirectFillPixels = 256 * 256;  // boxes this large skip the renderer's fill    //
                                              // screen pixels per border sprite pixel, on 720 lines

Color times(Color a, Color b) {
    // Alpha is multiplied too, so a switched-off tint also makes an opaque colour 0.7 opaque.
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Any word other than "left" or "right" centres the text.
TextCache::Align alignOf(const std::string& a) {
    if (a == "left") return TextCache::Align::Left;
    if (a == "right") return TextCache::Align::Right;
    return TextCache::Align::Center;
}

}  // namespace

InterfaceDrawer::InterfaceDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                                 SoftwareTarget& target)
    : renderer_(renderer),
      target_(target),
      textures_(textures),
      text_(text),
      radial_(renderer),
      scaled_(renderer, target.available()) {
    // drawFrame() and drawPart() recognise this sheet by its address, so it has to be handed on by
    // reference; a copy would miss the solid-box route.
    white_.atlas = textures_.white();
    white_.pixels = {255, 255, 255, 255};
    white_.frameWidth = white_.frameHeight = 1;
    white_.frameNames = {"white"};
}

// Scales in canvas units, from the element outward through its parents, then converts to pixels.
// With pivot 0.5 and scale 0.5, x 100 and width 200 put the pivot at 200, giving x 150 and width
// 100.
InterfaceDrawer::Placed InterfaceDrawer::place(const UIElement& e) const {
    UIElement::Rect r = e.canvasRect();
    Vec2 total{1, 1};
    // The element's own scale, then each interface parent's, each about that one's pivot.
    for (const GameObject* o = &e.gameObject(); o; o = o->parent()) {
        const Vec2 k = o->transform().localScale();
        if (k.x == 1.0f && k.y == 1.0f) continue;
        // A parent without a UIElement has no pivot to scale about, so its scale is passed over,
        // but the walk goes on to its own parents.
        const UIElement* owner = o == &e.gameObject() ? &e : o->getComponent<UIElement>();
        if (!owner) continue;
        const UIElement::Rect p = owner->canvasRect();
        const float px = p.x + p.w * owner->pivot.x, py = p.y + p.h * owner->pivot.y;
        r = {px + (r.x - px) * k.x, py + (r.y - py) * k.y, r.w * k.x, r.h * k.y};
        // A negative scale leaves a negative size; the corner moves so that the same area has a
        // positive one. Width -50 at x 200 becomes width 50 at x 150. The picture itself is not
        // mirrored.
        if (r.w < 0) r.x += r.w, r.w = -r.w;
        if (r.h < 0) r.y += r.h, r.h = -r.h;
        total = {total.x * k.x, total.y * k.y};
    }
    // The canvas counts y upward and the screen downward, so the top edge is measured from the
    // screen's height: at height 1080 and scale 1.5, y 20 and height 100 give 1080 - 120 * 1.5 =
    // 900.
    return {{r.x * scale_, height_ - (r.y + r.h) * scale_, r.w * scale_, r.h * scale_},
            std::fabs(total.y),
            total.x == 0.0f || total.y == 0.0f};
}

void InterfaceDrawer::draw(Scene& scene, int width, int height, const Editing& editing) {
    width_ = width;
    height_ = height;
    // Only the height sets the scale, 1.5 at 1080 pixels; a wider screen shows more canvas, not
    // larger widgets.
    scale_ = height / UIElement::kCanvasHeight;
    for (const auto& o : scene.objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* e = dynamic_cast<const UIElement*>(c.get()); e && e->enabled())
                drawElement(*e, editing);
    }
    // The overlays come after every element so that nothing covers them, and an open keyboard
    // replaces the ring around the focused widget. The ring relies on focused() being non-null
    // whenever highlighted() is true.
    if (!Engine::exists()) return;
    UIModel& ui = Engine::current().ui();
    if (ui.onScreenKeyboard().open())
        drawKeyboard(ui.onScreenKeyboard(), editing);
    else if (ui.focus().highlighted())
        drawFocusRing(*ui.focus().focused());
}

// Placing the element again makes the ring follow its scale; one scaled to nothing gets no ring.
void InterfaceDrawer::drawFocusRing(const UIElement& e) {
    const Placed placed = place(e);
    if (!placed.vanished) drawRing(placed.rect);
}

void InterfaceDrawer::drawKeyboard(OnScreenKeyboard& keyboard, const Editing& editing) {
    const auto& rows = OnScreenKeyboard::rows();
    const float gapPx = kKeyboardGap * scale_;
    // As wide as it can be up to its own size: a 4:3 screen is narrower than the keys.
    const float key = std::min(kKeyboardKey * scale_,
                               (float(width_) - gapPx) / OnScreenKeyboard::kColumns - gapPx);
    // When the screen limits the key size, this comes to the screen's width, outer gaps included.
    const float width = OnScreenKeyboard::kColumns * (key + gapPx) + gapPx;
    // The extra row holds the text preview.
    const float height = float(rows.size() + 1) * (key * kKeyboardKeyHeight + gapPx) + gapPx;
    const SDL_FRect board{(width_ - width) * 0.5f, height_ - height, width, height};
    fill(board, kKeyboardBack);
    // The text so far, over the keys: the entry itself may be under the keyboard.
    const float rowHeight = key * kKeyboardKeyHeight;
    const SDL_FRect preview{board.x + gapPx, board.y + gapPx, width - 2 * gapPx, rowHeight};
    blit::fillRect(renderer_, preview, kTrack);
    // The last element drawn leaves its own text scale behind, which must not reach the keyboard's
    // text.
    textScale_ = 1.0f;
    drawText(editing.text + "|", int(kKeyboardFont), "center", kEntryText, preview);
    const SpriteTexture& face = textures_.get(kDefaultButtonSprite);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        float x = board.x + gapPx;
        // Row 0 of the board is the preview, so key row r sits at r + 1.
        const float y = board.y + gapPx + float(r + 1) * (rowHeight + gapPx);
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            const OnScreenKeyboard::Key& cell = rows[r][k];
            // A wide key also covers the gaps it spans, which keeps the columns in line: with key
            // 96 and gap 10, a span of 2 is 2 * 106 - 10 = 202.
            const float w = float(cell.span) * (key + gapPx) - gapPx;
            const SDL_FRect box{x, y, w, rowHeight};
            drawFrame(face, 0, box, kBorderPixels * scale_ * 0.5f, Color{1, 1, 1, 1});
            drawText(keyboard.shownText(cell), int(kKeyboardFont), "center", kEntryText, box);
            if (int(r) == keyboard.row() && int(k) == keyboard.key()) drawRing(box);
            x += w + gapPx;
        }
    }
}

// The dark frame is drawn first and the gold one over its middle. At scale 1 the dark band reaches
// from 1 to 14 pixels outside the widget and the gold from 4 to 11, leaving 3 dark pixels on each
// side.
void InterfaceDrawer::drawRing(const SDL_FRect& around) {
    const float ring = std::max(kFocusRingWidth * scale_, kFocusRingMinPixels);
    const float shadow = std::max(kFocusShadowWidth * scale_, 1.0f);
    // The upright sides stop short of the top and bottom bars, so a translucent colour is not laid
    // twice in the corners.
    auto frame = [this](SDL_FRect r, float width, Color c) {
        fill({r.x, r.y, r.w, width}, c);
        fill({r.x, r.y + r.h - width, r.w, width}, c);
        fill({r.x, r.y + width, width, r.h - 2 * width}, c);
        fill({r.x + r.w - width, r.y + width, width, r.h - 2 * width}, c);
    };
    auto grown = [](SDL_FRect r, float by) {
        return SDL_FRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
    };
    const SDL_FRect inner = grown(around, kFocusGap * scale_);
    frame(grown(inner, ring + shadow), ring + 2 * shadow, kFocusShadow);
    frame(grown(inner, ring), ring, kFocusRing);
}

void InterfaceDrawer::drawElement(const UIElement& e, const Editing& editing) {
    const Placed placed = place(e);
    const SDL_FRect& r = placed.rect;
    // Elements wholly off the screen are skipped before any texture or text is asked for.
    if (placed.vanished || r.x > width_ || r.y > height_ || r.x + r.w < 0 || r.y + r.h < 0) return;
    // drawText(), drawLabel() and drawEntry() read this, so it has to be set before the choice
    // below.
    textScale_ = placed.textScale;
    if (auto* p = dynamic_cast<const Panel*>(&e))
        drawPanel(*p, r);
    else if (auto* b = dynamic_cast<const Button*>(&e))
        drawButton(*b, r);
    else if (auto* s = dynamic_cast<const Slider*>(&e))
        drawSlider(*s, r);
    else if (auto* l = dynamic_cast<const Label*>(&e))
        drawLabel(*l, r);
    else if (auto* i = dynamic_cast<const Image*>(&e))
        drawImage(*i, r);
    else if (auto* t = dynamic_cast<const TextEntry*>(&e))
        drawEntry(*t, r, editing);
}

// The picture comes from scaled_ and not from `texture`, so this must follow straight after the
// scaled_.get() that returned the texture. If there is no picture or the target declines it, the
// texture is copied through the renderer.
void InterfaceDrawer::copyReady(SDL_Texture* texture, float x, float y, int w, int h) {
    // The software renderer cuts a copy's corner to whole pixels the same way.
    if (SDL_Surface* picture = scaled_.lastPicture();
        picture && target_.copy(picture, {int(x), int(y)}))
        return;
    const SDL_FRect dst{x, y, float(w), float(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void InterfaceDrawer::fill(const SDL_FRect& r, Color c) {
    // The software renderer cuts a box to whole pixels the same way.
    const SDL_Rect box{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
    // If the target declines the box, the renderer draws it after all.
    if (box.w * box.h >= kDirectFillPixels && target_.fill(box, c)) return;
    blit::fillRect(renderer_, r, c);
}

const SpriteTexture& InterfaceDrawer::sheetOrWhite(const std::string& sprite) {
    return sprite.empty() ? white_ : textures_.get(sprite);
}

// Tries the cheapest route first: nothing for a missing atlas or zero alpha, a solid box for the
// white sheet, a ready copy, and last the renderer's own framing.
void InterfaceDrawer::drawFrame(const SpriteTexture& s, int frame, const SDL_FRect& r,
                                float borderScale, Color c) {
    if (!s.atlas || c.a <= 0.0f) return;
    if (&s == &white_) {
        fill(r, c);
        return;
    }
    // The renderer cuts a copy's box to whole pixels; the ready copy is made at that size.
    const int w = int(r.w), h = int(r.h);
    if (SDL_Texture* t = scaled_.get(s, s.frameRect(frame), w, h, false, c, borderScale)) {
        copyReady(t, r.x, r.y, w, h);
        return;
    }
    blit::frame(renderer_, s, frame, r, borderScale, c);
}

void InterfaceDrawer::drawPart(const SpriteTexture& s, const SDL_Rect& src, const SDL_FRect& r,
                               Color c) {
    if (!s.atlas || c.a <= 0.0f) return;
    if (&s == &white_) {
        fill(r, c);
        return;
    }
    const int w = int(r.w), h = int(r.h);
    if (SDL_Texture* t = scaled_.get(s, src, w, h, false, c)) {
        copyReady(t, r.x, r.y, w, h);
        return;
    }
    // The tint is set on the atlas that other draws share, so it is set anew just before the copy.
    blit::tint(s.atlas, c);
    SDL_RenderCopyF(renderer_, s.atlas, &src, &r);
}

void InterfaceDrawer::drawPanel(const Panel& p, const SDL_FRect& r) {
    drawFrame(sheetOrWhite(p.sprite), 0, r, kBorderPixels * scale_, p.color);
}

void InterfaceDrawer::drawButton(const Button& b, const SDL_FRect& r) {
    const SpriteTexture& s = textures_.get(b.sprite.empty() ? kDefaultButtonSprite : b.sprite);
    // Being switched off wins over being pressed.
    const char* look = !b.interactable ? "disabled" : b.pressedLook() ? "pressed" : "normal";
    int frame = s.findFrame(look);
    Color c = b.color;
    // Only a sheet without a frame for this look gets a tint; a frame made for it keeps the
    // button's plain colour.
    if (frame < 0) {
        frame = 0;
        if (!b.interactable) c = times(c, kSwitchedOffTint);
        if (b.interactable && b.pressedLook()) c = times(c, kPressedTint);
    }
    drawFrame(s, frame, r, kBorderPixels * scale_, c);
}

void InterfaceDrawer::drawSlider(const Slider& s, const SDL_FRect& r) {
    float v = std::clamp(s.value, 0.0f, 1.0f);
    blit::fillRect(renderer_, r, kTrack);
    Color fill = s.interactable ? kSliderFill : times(kSliderFill, kSwitchedOffTint);
    blit::fillRect(renderer_, {r.x, r.y, r.w * v, r.h}, fill);
    float knob = r.h * 1.4f;
    // The knob is centred on the end of the fill and stands out above and below the groove. For a
    // groove at x 100, 200 wide and 20 high, value 0.25 fills 50 pixels and puts a 28-pixel knob
    // at x 136.
    SDL_FRect k{r.x + r.w * v - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob};
    drawFrame(textures_.get(kDefaultButtonSprite), 0, k, kBorderPixels * scale_ * 0.5f,
              s.interactable ? Color{1, 1, 1, 1} : kSwitchedOffTint);
}

void InterfaceDrawer::drawText(const std::string& text, int fontSize, const std::string& align,
                               Color c, const SDL_FRect& r) {
    drawTextAt(text, int(std::lround(fontSize * scale_ * textScale_)), align, c, r);
}

void InterfaceDrawer::drawTextAt(const std::string& text, int px, const std::string& align, Color c,
                                 const SDL_FRect& r) {
    if (px <= 0) return;
    TextCache::Align a = alignOf(align);
    TextCache::Text t = text_.get(text, px, std::max(1, int(r.w)), a);
    if (!t.texture) return;
    float x = a == TextCache::Align::Left    ? r.x
              : a == TextCache::Align::Right ? r.x + r.w - t.width
                                             : r.x + (r.w - t.width) * 0.5f;
    // Whole-pixel positions keep the text from being drawn between pixels. Text taller than its
    // box sticks out equally above and below.
    SDL_FRect dst{std::round(x), std::round(r.y + (r.h - t.height) * 0.5f), float(t.width),
                  float(t.height)};
    blit::tint(t.texture, c);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

void InterfaceDrawer::drawLabel(const Label& l, const SDL_FRect& r) {
    if (l.overflow == "ellipsis") {
        // The same sum as in drawText(), so the text is shortened at the size it is then drawn at.
        const int px = int(std::lround(l.fontSize * scale_ * textScale_));
        drawText(text_.fitted(l.text, px, std::max(1, int(r.w))), l.fontSize, l.align, l.color, r);
        return;
    }
    // A text too long for its box (a longer language) is drawn smaller, as far as it may go.
    const float pixelsPerUnit = scale_ * textScale_;
    const int px = int(std::lround(l.fontSize * pixelsPerUnit));
    if (px <= 0) return;
    const int smallest = int(std::lround(l.smallestFontSize() * pixelsPerUnit));
    drawTextAt(l.text, text_.fittingSize(l.text, px, std::max(1, int(r.w)), int(r.h), smallest),
               l.align, l.color, r);
}

void InterfaceDrawer::drawImage(const Image& i, const SDL_FRect& r) {
    const SpriteTexture& s = sheetOrWhite(i.sprite);
    if (i.fillAmount >= 1.0f) {
        drawFrame(s, 0, r, kBorderPixels * scale_, i.color);
    } else if (i.fillMethod == "horizontal" || i.fillMethod == "vertical") {
        SDL_Rect src;
        SDL_FRect dst;
        // filledPart() sets both rectangles, and they are used only when it returns true.
        if (blit::filledPart(s.frameRect(0), r, i.fillAmount, i.fillMethod, src, dst))
            drawPart(s, src, dst, i.color);
    } else if (i.color.a > 0.0f) {
        const int w = int(r.w), h = int(r.h);
        // The tint is already in the returned texture, so none is set before the copy.
        if (SDL_Texture* t = radial_.get(s, 0, i.fillAmount, w, h, i.color)) {
            const SDL_FRect dst{r.x, r.y, float(w), float(h)};
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        }
    }
}

void InterfaceDrawer::drawEntry(const TextEntry& t, const SDL_FRect& r, const Editing& editing) {
    blit::fillRect(renderer_, r, kTrack);
    bool focused = editing.entry == &t;
    std::string shown = focused ? editing.text + "|" : t.text;
    // While being edited the entry shows at least the caret, so the placeholder appears only in an
    // empty entry without focus.
    bool placeholder = shown.empty();
    if (placeholder) shown = t.placeholder;
    // Divides out the scale that drawText() multiplies back in: a box 60 pixels high at scale 1.5
    // gives size 24, drawn at 36 pixels. The lower bound avoids dividing by zero.
    int size = int(r.h * kEntryFontShare / std::max(scale_ * textScale_, 0.01f));
    SDL_FRect inner{r.x + r.h * 0.2f, r.y, r.w - r.h * 0.4f, r.h};
    drawText(shown, size, "left", placeholder ? kPlaceholder : kEntryText, inner);
}

}  // namespace eb
