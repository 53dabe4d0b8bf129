#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdl/SpriteTexture.h"

namespace eb {

// Sprite sheets by name (content/sprites/NAME.txt), loaded into textures the first time they
// are drawn and kept until the renderer goes. A missing or broken sheet is logged once and
// drawn as a magenta box.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path spriteDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const SpriteTexture& get(std::string_view name);
    // A plain white pixel, stretched for solid rectangles and tinted by colour.
    SDL_Texture* white() const { return white_; }

private:
    SpriteTexture load(const std::string& name);
    SpriteTexture fallback();

    SDL_Renderer* renderer_;
    std::filesystem::path spriteDir_;
    std::map<std::string, SpriteTexture, std::less<>> sheets_;
    SDL_Texture* white_ = nullptr;
};

}  // namespace eb
