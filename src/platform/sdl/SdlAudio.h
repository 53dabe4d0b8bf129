#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/ClipBank.h"

namespace eb {

// Sound through SDL_mixer: the game's synthesised clips on mixer channels, once or looping, each
// at its own volume. Clips are made when first played; starting a new tune stops and lets go
// of the one before, so only one track of music is held at a time. A voice number stays valid until
// its channel plays something else. When no audio device opens, or a clip is unknown, it stays
// silent and says so once in the log.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kBufferFrames = 1024;

    explicit SdlAudio(ClipBank clips);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }

    void playOneShot(const std::string& clip, float volume) override;
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    Mix_Chunk* chunk(const std::string& clip);
    void dropChunk(const std::string& clip);
    int start(const std::string& clip, float volume, bool loop);
    int channelOf(int voice) const;

    ClipBank clips_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<std::string> unknown_;
    std::string music_;              // the tune whose chunk is held, if any
    std::vector<int> channelVoice_;  // voice now on each channel (0: none or a one-shot)
    int nextVoice_ = 1;
};

}  // namespace eb
