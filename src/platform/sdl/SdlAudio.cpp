#include "platform/sdl/SdlAudio.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace eb {

namespace {
int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(ClipBank clips) : clips_(std::move(clips)), channelVoice_(kChannels, 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::error("sound: no audio ({}); the game plays silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        spdlog::error("sound: no audio device ({}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Stops every channel playing the clip and frees its chunk, before the bank lets go of the
// samples it reads.
void SdlAudio::dropChunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second) {
            Mix_HaltChannel(ch);
            channelVoice_[std::size_t(ch)] = 0;
        }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const bool music = clips_.isMusic(clip);
    if (music && !music_.empty()) {
        dropChunk(music_);
        music_.clear();
    }
    const PcmClip* pcm = clips_.find(clip);
    if (!pcm || pcm->samples.empty()) {
        if (std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
            spdlog::warn("sound: no clip \"{}\" under content/sounds or content/music", clip);
            unknown_.push_back(clip);
        }
        return nullptr;
    }
    // The bank keeps the samples alive for as long as the chunk.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
    Mix_Chunk* c = Mix_QuickLoad_RAW(bytes, Uint32(pcm->samples.size() * sizeof(std::int16_t)));
    chunks_[clip] = c;
    if (music) music_ = clip;
    return c;
}

int SdlAudio::start(const std::string& clip, float volume, bool loop) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    Mix_Volume(ch, mixVolume(volume));
    channelVoice_[std::size_t(ch)] = 0;
    return ch;
}

void SdlAudio::playOneShot(const std::string& clip, float volume) {
    start(clip, volume, false);
}

int SdlAudio::play(const std::string& clip, float volume, bool loop) {
    int ch = start(clip, volume, loop);
    if (ch < 0) return 0;
    int voice = nextVoice_++;
    channelVoice_[std::size_t(ch)] = voice;
    return voice;
}

int SdlAudio::channelOf(int voice) const {
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : int(it - channelVoice_.begin());
}

void SdlAudio::stop(int voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[std::size_t(ch)] = 0;
    }
}

void SdlAudio::setVolume(int voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudio::isPlaying(int voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace eb
