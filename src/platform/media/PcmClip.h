#pragma once

#include <cstdint>
#include <vector>

namespace eb {

// The sample rate of every clip the game makes, in Hz.
inline constexpr int kSampleRate = 44100;

// A block of signed 16-bit PCM, interleaved when it has two channels; what the synthesiser and
// the sequencer produce and what the audio backend turns into playable chunks.
struct PcmClip {
    int sampleRate = kSampleRate;       // samples per second per channel
    int channels = 1;                   // 1 mono, 2 stereo (left, right interleaved)
    std::vector<std::int16_t> samples;  // frames × channels values

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

}  // namespace eb
