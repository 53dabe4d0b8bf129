#pragma once

#include <SDL.h>

#include <string>

#include "platform/Math.h"
#include "platform/sdl/RadialFillCache.h"
#include "platform/sdl/ScaledFrameCache.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/SpriteTexture.h"

namespace eb {

class Scene;
class Component;
class UIElement;
class Panel;
class Button;
class Slider;
class Label;
class Image;
class TextEntry;
class OnScreenKeyboard;
class TextureCache;
class TextCache;

// Draws the screen-space interface over the world: every shown panel, button (with its pressed
// and switched-off looks), slider, label, image (partly filled for cool-downs) and text entry,
// in creation order, each in the rectangle its anchors give on the 720-unit-high canvas, scaled
// about its pivot by its transform's scale and its interface parents'.
class InterfaceDrawer {
public:
    // The text entry being typed into, shown with its unfinished text and a caret.
    struct Editing {
        const Component* entry = nullptr;
        std::string text;
    };

    InterfaceDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& text,
                    SoftwareTarget& target);

    void draw(Scene& scene, int width, int height, const Editing& editing);
    void endFrame() {
        radial_.endFrame();
        scaled_.endFrame();
    }

    // The sheet used by buttons that name none.
    static constexpr const char* kDefaultButtonSprite = "button";

private:
    // A solid box: straight into a software renderer's pixels when it is large (the dark
    // overlay behind a menu), else through the renderer.
    void fill(const SDL_FRect& r, Color c);
    // A copy the frame cache made ready at w x h, with its top left corner at (x, y).
    void copyReady(SDL_Texture* texture, float x, float y, int w, int h);

    // Where an element lands on the screen, its transform's scale applied, how much its text
    // grows with that scale, and whether a zero scale leaves nothing to draw.
    struct Placed {
        SDL_FRect rect;
        float textScale;
        bool vanished;
    };
    Placed place(const UIElement& e) const;
    void drawElement(const UIElement& e, const Editing& editing);
    void drawPanel(const Panel& p, const SDL_FRect& r);
    void drawButton(const Button& b, const SDL_FRect& r);
    void drawSlider(const Slider& s, const SDL_FRect& r);
    void drawLabel(const Label& l, const SDL_FRect& r);
    void drawImage(const Image& i, const SDL_FRect& r);
    void drawEntry(const TextEntry& t, const SDL_FRect& r, const Editing& editing);
    // The keys' and gamepad's focus: a gold frame around the widget, edged dark.
    void drawFocusRing(const UIElement& e);
    void drawRing(const SDL_FRect& around);
    // The gamepad's keyboard along the bottom of the screen, with the text typed so far.
    void drawKeyboard(OnScreenKeyboard& keyboard, const Editing& editing);
    void drawText(const std::string& text, int fontSize, const std::string& align, Color c,
                  const SDL_FRect& r);
    // The same at `px` pixels high.
    void drawTextAt(const std::string& text, int px, const std::string& align, Color c,
                    const SDL_FRect& r);
    const SpriteTexture& sheetOrWhite(const std::string& sprite);
    // One frame (nine-sliced when the sheet has borders) or the part of it `src` names,
    // stretched over `r`: a ready copy at that size when one can be made, and a solid box
    // for the plain white sheet.
    void drawFrame(const SpriteTexture& s, int frame, const SDL_FRect& r, float borderScale,
                   Color c);
    void drawPart(const SpriteTexture& s, const SDL_Rect& src, const SDL_FRect& r, Color c);

    SDL_Renderer* renderer_;
    SoftwareTarget& target_;
    TextureCache& textures_;
    TextCache& text_;
    SpriteTexture white_;
    RadialFillCache radial_;
    ScaledFrameCache scaled_;
    int width_ = 0, height_ = 0;
    float scale_ = 1.0f;      // pixels per canvas unit
    float textScale_ = 1.0f;  // of the element being drawn: its vertical scale
};

}  // namespace eb
