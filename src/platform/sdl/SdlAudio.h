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
// at its own volume. Tunes are sequenced ahead on the bank's worker: a tune asked for before it
// is ready waits on its voice (which counts as playing) and starts in the first update() after it
// is made, so no frame waits for music. One tune plays at a time: starting one stops the one
// before. A voice number stays valid until its channel plays something else. When no audio
// device opens, or a clip is unknown, it stays silent and says so once in the log.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kBufferFrames = 1024;
    // Where there are no threads, each frame sequences tunes for this long (seconds).
    static constexpr double kSequencingSecondsPerFrame = 0.003;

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
    void update() override;
    // Whether the voice is a tune still waiting to be made.
    bool waiting(int voice) const;

private:
    // A tune asked for before it was made.
    struct WaitingTune {
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };

    // The clip's chunk; nullptr when it is unknown or (a tune) not made yet.
    Mix_Chunk* chunk(const std::string& clip);
    bool known(const std::string& clip);
    int start(Mix_Chunk* c, float volume, bool loop);
    void stopMusic();
    int channelOf(int voice) const;

    ClipBank clips_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<std::string> unknown_;
    std::vector<WaitingTune> waiting_;
    int musicVoice_ = 0;             // the tune playing or waiting, if any
    std::vector<int> channelVoice_;  // voice now on each channel (0: none or a one-shot)
    int nextVoice_ = 1;
};

}  // namespace eb
