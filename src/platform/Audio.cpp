/*
 * Holds a backend that records requests instead of sounding them, and the component through which
 * objects play clips. AudioSource keeps the number of its current voice, 0 for none, and passes it
 * to the engine's backend for later changes.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Engine.h"

namespace eb {

void SilentAudio::remember(Played p) {
    if (played.size() >= kRemembered) played.pop_front();
    played.push_back(std::move(p));
}

void SilentAudio::playOneShot(const std::string& clip, float volume) {
    remember({clip, volume, false});
}

int SilentAudio::play(const std::string& clip, float volume, bool loop) {
    remember({clip, volume, loop});
    int voice = nextVoice_++;
    // Only loops are tracked, so isPlaying() is false at once for a clip played a single time.
    if (loop) looping_.push_back(voice);
    return voice;
}

void SilentAudio::stop(int voice) {
    std::erase(looping_, voice);
}

bool SilentAudio::isPlaying(int voice) const {
    return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    if (clip.empty()) return;
    // The old voice must be stopped before its number is overwritten, or a loop could no longer be
    // reached.
    stop();
    paused_ = false;
    voice_ = Engine::current().audio().play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::stop() {
    if (voice_ != 0 && Engine::exists()) Engine::current().audio().stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    if (voice_ == 0) return;
    // Pausing mutes the voice and keeps its number, so unPause() has only to restore the volume.
    Engine::current().audio().setVolume(voice_, 0.0f);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    Engine::current().audio().setVolume(voice_, std::clamp(volume, 0.0f, 1.0f));
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && !paused_ && Engine::current().audio().isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    Engine::current().audio().playOneShot(oneShotClip,
                                          std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::setVolume(float v) {
    volume = v;
    // While paused only the field changes; unPause() applies it.
    if (voice_ != 0 && !paused_)
        Engine::current().audio().setVolume(voice_, std::clamp(v, 0.0f, 1.0f));
}

}  // namespace eb
