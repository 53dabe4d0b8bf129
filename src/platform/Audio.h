#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace eb {

// Where sound goes: SDL_mixer in the windowed game, nowhere in headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playOneShot(const std::string& clip, float volume) = 0;
    // Starts a clip on a voice and returns the voice (0 when it could not play).
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // Once a frame, after input: a backend that prepares sound ahead of time catches up here.
    virtual void update() {}
};

// Plays nothing but remembers what it was last asked to play, for tests. It keeps only the
// newest kRemembered requests, so a long headless run does not grow without end.
class SilentAudio : public AudioBackend {
public:
    static constexpr std::size_t kRemembered = 1024;

    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    void playOneShot(const std::string& clip, float volume) override;
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int, float) override {}
    bool isPlaying(int voice) const override;

    std::deque<Played> played;  // oldest first

private:
    void remember(Played p);

    std::vector<int> looping_;
    int nextVoice_ = 1;
};

// A sound source on an object: plays its clip (once or looping) at a volume, or any clip once.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;  // 0 to 1
    bool loop = false;
    bool playOnAwake = false;

    void start() override;
    void onDisable() override;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    void playOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    void setVolume(float v);

private:
    int voice_ = 0;
    bool paused_ = false;
};

}  // namespace eb
