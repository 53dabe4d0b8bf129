#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace eb {

// Text drawn with SDL_ttf: one opened font per pixel size and one texture per (text, size,
// wrap width, alignment), tinted by colour when drawn. Textures not used for a while are
// dropped, so changing numbers (floating damage, timers) do not pile up. Without the font
// file every text is skipped after one line in the log.
class TextCache {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };
    enum class Align { Left, Center, Right };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text `pixelSize` high; `wrapWidth` > 0 breaks lines at that many pixels.
    Text get(const std::string& text, int pixelSize, int wrapWidth = 0, Align align = Align::Left);
    // `text` on one line at `pixelSize`, shortened to its longest beginning that fits `width`
    // pixels with an ellipsis after it (whole characters only); the text itself when it fits.
    std::string fitted(const std::string& text, int pixelSize, int width);
    // The largest pixel size from `pixelSize` down to `smallest` at which `text`, wrapped at
    // `width` pixels, is at most `height` high and has no word wider than `width`; `smallest`
    // when none is.
    int fittingSize(const std::string& text, int pixelSize, int width, int height, int smallest);
    // Forgets textures unused for `kKeepFrames` calls of this.
    void endFrame();
    bool hasFont() const { return !fontMissing_; }

private:
    static constexpr std::uint64_t kKeepFrames = 120;
    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        Text text;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    Text render(const std::string& text, int pixelSize, int wrapWidth, Align align);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool ttfStarted_ = false;
    bool fontMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    struct Fit {
        int pixelSize = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int, int>, Fit> fits_;
    std::uint64_t frame_ = 0;
};

}  // namespace eb
