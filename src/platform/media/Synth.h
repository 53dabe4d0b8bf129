#pragma once

// Sound effects are made at start-up from small parameter files, content/sounds/NAME.json.
// A file is one voice (its fields at the top level) or several layered voices:
//
//   { "volume": 0.9, "seed": 3, "voices": [ {voice}, {voice} ] }
//
// A voice (every field optional; units in brackets):
//   "wave":         "square" | "sawtooth" | "triangle" | "sine" | "noise"
//   "duty":         square: fraction of the period spent high, 0.01-0.99 (0.5)
//   "dutySweep":    change of duty per second (0)
//   "envelope":     { "attack": s, "sustain": s, "punch": 0-4, "decay": s }
//                   rises linearly over attack, holds over sustain starting at 1 + punch and
//                   falling to 1, then falls linearly to silence over decay (0, 0.1, 0, 0.2)
//   "frequency":    start pitch [Hz]; for noise, new random values per second, up to
//                   44100 (440)
//   "minFrequency": the slide never goes below this [Hz] (20)
//   "slide":        pitch change [semitones per second] (0)
//   "deltaSlide":   change of the slide [semitones per second²] (0)
//   "vibrato":      { "depth": semitones, "speed": Hz }
//   "arpeggio":     { "time": s after the start, "semitones": jump } (off)
//   "filter":       { "lowPass": cutoff Hz (0 off), "resonance": Q (0.707),
//                     "highPass": cutoff Hz (0 off) }
//   "volume":       0-1 (0.5)
//   "delay":        silence before this voice starts [s] (0)
//
// Clips are mono at 44100 Hz. A voice lasts delay + attack + sustain + decay, each rounded to
// whole samples; a layered sound lasts as long as its longest voice. Noise is drawn from a
// generator seeded by "seed" (1), so the same file always gives the same samples.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/PcmClip.h"

namespace eb {

class JsonFields;

// The oscillator shape of a synth voice.
enum class Wave {
    Square,    // two levels, the high part lasting `duty` of the period
    Sawtooth,  // a ramp up and a drop
    Triangle,  // a ramp up and a ramp down
    Sine,      // a pure tone
    Noise,     // random levels held for 1/frequency seconds
};

// One oscillator with its envelope, pitch movement and filters.
struct SynthVoice {
    Wave wave = Wave::Square;
    float duty = 0.5f;           // fraction of the period
    float dutySweep = 0.0f;      // duty change per second
    float attack = 0.0f;         // seconds
    float sustain = 0.1f;        // seconds
    float punch = 0.0f;          // extra level at the start of the sustain (1 = double)
    float decay = 0.2f;          // seconds
    float frequency = 440.0f;    // Hz
    float minFrequency = 20.0f;  // Hz
    float slide = 0.0f;          // semitones per second
    float deltaSlide = 0.0f;     // semitones per second²
    float vibratoDepth = 0.0f;   // semitones
    float vibratoSpeed = 0.0f;   // Hz
    float arpTime = 0.0f;        // seconds after the start; 0 = no arpeggio
    float arpSemitones = 0.0f;   // semitones
    float lowPass = 0.0f;        // cutoff Hz; 0 = off
    float resonance = 0.707f;    // Q of the low-pass
    float highPass = 0.0f;       // cutoff Hz; 0 = off
    float volume = 0.5f;         // 0-1
    float delay = 0.0f;          // seconds of silence before the voice
};

// A sound effect: one or more voices mixed at a master volume.
struct SoundDef {
    std::vector<SynthVoice> voices;
    float volume = 1.0f;     // 0-1
    std::uint32_t seed = 1;  // noise seed
};

// Reads the voice fields of a sound file or of a music instrument from `fields` (the caller
// calls finish() once it has read its own fields too).
SynthVoice readSynthVoice(JsonFields& fields);

// Parses a sound parameter file; `source` names it in errors. Throws MediaError.
SoundDef parseSound(std::string_view jsonText, const std::string& source);
// Reads and parses a sound file. Throws MediaError.
SoundDef loadSound(const std::filesystem::path& file);

// The number of samples a voice lasts, its delay included.
std::size_t voiceSampleCount(const SynthVoice& voice);
// Renders one voice as floats in -1..1 (more with punch) at 44100 Hz.
std::vector<float> renderVoice(const SynthVoice& voice, std::uint32_t seed);
// Renders a sound effect to a mono clip.
PcmClip synthesize(const SoundDef& sound);

// Converts float samples to 16-bit, clipping at ±1.
std::int16_t toPcm16(float sample);

}  // namespace eb
