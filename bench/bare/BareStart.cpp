// The least a game on SDL does before its first frame is on screen: SDL started, a window of
// 1280 x 720 with its renderer (software where the machine has no graphics device, as the game
// chooses), the audio device opened through SDL_mixer, one cleared frame presented. The start-up
// bench (bench_scene_change) runs it beside the game to tell the game's own start-up cost from
// what any SDL program pays on the same machine at the same moment. It links SDL2 and SDL2_mixer
// only, so that it loads no more than such a program would.
#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>
#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    const bool device = access("/dev/dri", F_OK) == 0 || access("/dev/nvidiactl", F_OK) == 0;
    const Uint32 flags =
        device ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
    if (!device) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    const bool sound =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(renderer, 20, 18, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "window: first frame on screen\n");
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
