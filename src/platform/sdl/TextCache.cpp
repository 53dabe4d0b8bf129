/*
 * Renders strings to textures on first request and hands the same texture back while it stays in
 * use. get() looks in entries_ and falls back to render(), which takes its font from font();
 * fitted() and fittingSize() measure with those same fonts, and the latter also renders through
 * get(). Each hit stamps the entry with frame_, which endFrame() advances before dropping what has
 * gone stale. The cache owns the textures, so a Text kept without asking again ends up with a
 * dangling pointer.
 */
#include "platform/sdl/TextCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/Utf8.h"

namespace eb {

namespace {
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        spdlog::error("text: SDL_ttf would not start: {}", TTF_GetError());
        fontMissing_ = true;
        return;
    }
    ttfStarted_ = true;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontMissing_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!f) {
        spdlog::error("text: no font {} ({}); labels are not drawn", fontFile_.string(),
                      TTF_GetError());
        // One failed open turns off all sizes, including those already opened, so the error is
        // logged once and the file is not tried again.
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

TextCache::Text TextCache::get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Uses the clamped size and wrap width, so sizes 2 and 4, or widths -5 and 0, share one
    // texture. A failed render is stored too, as an empty Text, which avoids a new attempt and
    // warning every frame.
    Key key{text, pixelSize, std::max(wrapWidth, 0), int(align)};
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(key, Entry{render(text, pixelSize, wrapWidth, align)}).first;
    it->second.lastUsed = frame_;
    return it->second.text;
}

TextCache::Text TextCache::render(const std::string& text, int pixelSize, int wrapWidth,
                                  Align align) {
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    // The single-line call does not break at newlines, so text containing one takes the wrapped
    // path even without a width; a wrap width of 0 then breaks at newlines only.
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        // The alignment is a setting of the font, which texts of this size share, so it is set
        // before each wrapped render.
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(std::max(wrapWidth, 0)));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) {
        spdlog::warn("text: cannot draw \"{}\": {}", text, TTF_GetError());
        return {};
    }
    Text out{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

std::string TextCache::fitted(const std::string& text, int pixelSize, int width) {
    static constexpr std::string_view kEllipsis = "\u2026";
    TTF_Font* f = font(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    if (!f || text.empty()) return text;
    auto widthOf = [f](const std::string& s) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
    };
    if (widthOf(text) <= width) return text;
    // The longest beginning, in whole characters, that fits with the ellipsis: a binary search
    // over the character count, since a longer beginning is never narrower.
    std::size_t fits = 0, tooLong = utf8Length(text);
    // The count `fits` is taken to fit and `tooLong` not to, starting from 0 and the whole text,
    // which was just measured as too wide. With 10 characters of which 6 fit, mid goes 5, 7, 6 and
    // the search ends at 6 and 7. If not even one character fits, the ellipsis alone is returned.
    while (tooLong - fits > 1) {
        const std::size_t mid = (fits + tooLong) / 2;
        if (widthOf(std::string(utf8Prefix(text, mid)) + std::string(kEllipsis)) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    return std::string(utf8Prefix(text, fits)) + std::string(kEllipsis);
}

int TextCache::fittingSize(const std::string& text, int pixelSize, int width, int height,
                           int smallest) {
    // Keeps the lower bound from exceeding the start, so the result is never above `pixelSize`.
    smallest = std::min(smallest, pixelSize);
    auto key = std::make_tuple(text, pixelSize, width, height, smallest);
    auto known = fits_.find(key);
    if (known != fits_.end()) {
        known->second.lastUsed = frame_;
        return known->second.pixelSize;
    }
    auto fits = [&](int px) {
        TTF_Font* f = font(std::clamp(px, kMinPixelSize, kMaxPixelSize));
        // Without a font nothing can be measured, so the starting size is accepted.
        if (!f) return true;
        for (std::size_t from = 0; from < text.size();) {
            std::size_t to = text.find_first_of(" \n", from);
            if (to == std::string::npos) to = text.size();
            int w = 0, h = 0;
            if (to > from && TTF_SizeUTF8(f, text.substr(from, to - from).c_str(), &w, &h) == 0 &&
                w > width)
                return false;
            from = to + 1;
        }
        // A wrap width of 0 would turn wrapping off, hence at least 1. Each size tried leaves a
        // texture in entries_ that expires like the others.
        return get(text, px, std::max(1, width)).height <= height;
    };
    int px = pixelSize;
    while (px > smallest && !fits(px)) --px;
    fits_[key] = Fit{px, frame_};
    return px;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = fits_.begin(); it != fits_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? fits_.erase(it) : std::next(it);
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used at frame 0 survives 120 calls and goes on the 121st.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eb
