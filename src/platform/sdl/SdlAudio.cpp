/*
 * Turns clip names into mixer chunks and play requests into voice numbers tied to mixer channels.
 * A request passes known(), chunk() and start(), after which channelVoice_ records the voice
 * holding the channel. A tune whose samples are not made yet goes into waiting_ instead, and
 * update() retries it. stop(), setVolume() and isPlaying() look in both places, so a caller need
 * not know where its voice is.
 */
#include "platform/sdl/SdlAudio.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace eb {

namespace {
// Clamping comes first because SDL_mixer takes a negative volume as a query and changes nothing.
// 0.5 gives 64 of the mixer's 128, 1.7 gives 128 and -1 gives 0.
int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(ClipBank clips) : clips_(std::move(clips)), channelVoice_(kChannels, 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::error("sound: no audio ({}); the game plays silently", SDL_GetError());
        return;
    }
    // Without a device the audio subsystem stays up until SDL_Quit: shutting it down here
    // blocks for about 0.1 s, which the player would wait for at every start.
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        spdlog::error("sound: no audio device ({}); the game plays silently", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    clips_.renderMusicAhead();
    // Set last: play() and playOneShot() refuse, and the destructor leaves the mixer alone, unless
    // every step above succeeded.
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Channels must stop before their chunks are freed, and chunks go before the mixer closes.
    // Freeing a quick-loaded chunk leaves its samples alone, since they belong to the bank.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::known(const std::string& clip) {
    if (clips_.isMusic(clip) || chunks_.contains(clip) || clips_.ready(clip)) return true;
    if (std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
        spdlog::warn("sound: no clip \"{}\" under content/sounds or content/music", clip);
        unknown_.push_back(clip);
    }
    return false;
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const PcmClip* pcm = clips_.ready(clip);
    // This miss is not cached, so update() can ask again until the tune is made.
    if (!pcm || pcm->samples.empty()) return nullptr;
    // The bank keeps the samples alive for as long as the chunk.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
    Mix_Chunk* c = Mix_QuickLoad_RAW(bytes, Uint32(pcm->samples.size() * sizeof(std::int16_t)));
    chunks_[clip] = c;
    return c;
}

int SdlAudio::start(Mix_Chunk* c, float volume, bool loop) {
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    Mix_Volume(ch, mixVolume(volume));
    // A finished voice stays recorded until its channel is reused. Clearing it here keeps the old
    // number from controlling the new sound; play() and update() then write their own voice, while
    // a one-shot leaves 0.
    channelVoice_[std::size_t(ch)] = 0;
    return ch;
}

void SdlAudio::playOneShot(const std::string& clip, float volume) {
    if (!open_ || !known(clip)) return;
    // A one-shot is only worth playing now: a tune that is not made yet is skipped.
    if (Mix_Chunk* c = chunk(clip)) start(c, volume, false);
}

void SdlAudio::stopMusic() {
    if (musicVoice_ != 0) stop(musicVoice_);
    musicVoice_ = 0;
}

int SdlAudio::play(const std::string& clip, float volume, bool loop) {
    if (!open_ || !known(clip)) return 0;
    const bool music = clips_.isMusic(clip);
    // The old tune stops before the new one has a channel, so if start() fails below there is no
    // music at all.
    if (music) stopMusic();
    const int voice = nextVoice_++;
    if (Mix_Chunk* c = chunk(clip)) {
        int ch = start(c, volume, loop);
        if (ch < 0) return 0;
        channelVoice_[std::size_t(ch)] = voice;
    } else if (music) {
        waiting_.push_back({voice, clip, volume, loop});
    } else {
        return 0;
    }
    if (music) musicVoice_ = voice;
    return voice;
}

void SdlAudio::update() {
    clips_.sequenceFor(kSequencingSecondsPerFrame);
    for (std::size_t i = 0; i < waiting_.size();) {
        Mix_Chunk* c = chunk(waiting_[i].clip);
        if (!c && clips_.isMusic(waiting_[i].clip)) {
            ++i;
            continue;
        }
        // Moved out before the erase destroys the element; i stays put because the next entry
        // slides into its place. If no channel is free the tune is dropped, not retried, and its
        // voice stops counting as playing.
        WaitingTune tune = std::move(waiting_[i]);
        waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
        if (c) {
            if (int ch = start(c, tune.volume, tune.loop); ch >= 0)
                channelVoice_[std::size_t(ch)] = tune.voice;
        }
    }
}

bool SdlAudio::waiting(int voice) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [voice](const WaitingTune& t) { return t.voice == voice; });
}

int SdlAudio::channelOf(int voice) const {
    // 0 marks channels without a voice, so searching for it would hit an idle or one-shot channel.
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : int(it - channelVoice_.begin());
}

void SdlAudio::stop(int voice) {
    std::erase_if(waiting_, [voice](const WaitingTune& t) { return t.voice == voice; });
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[std::size_t(ch)] = 0;
    }
}

void SdlAudio::setVolume(int voice, float volume) {
    for (WaitingTune& t : waiting_)
        if (t.voice == voice) t.volume = volume;
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudio::isPlaying(int voice) const {
    if (waiting(voice)) return true;
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace eb
