/*
 * Turns JSON sound descriptions into 16-bit mono clips. parseSound reads the fields through
 * JsonFields into a SoundDef, using readSynthVoice for each voice, and synthesize then renders the
 * voices one at a time as floats, sums them and converts to PCM last. Each renderVoice call owns
 * its oscillator phase, filter memory and noise generator, so voices don't affect each other and
 * the same definition and seed repeat the same samples. The range limits applied while reading are
 * what the rendering arithmetic relies on.
 */
#include "platform/media/Synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/media/JsonFields.h"
#include "platform/media/MediaError.h"

namespace eb {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Also bounds the delay and the arpeggio time, so a voice read from a file lasts at most 4 * 30 =
// 120 seconds.
constexpr float kMaxSeconds = 30.0f;           // the longest envelope stage a file may ask for
constexpr float kMaxHz = 0.45f * kSampleRate;  // pitches and cutoffs stay below Nyquist

// Relies on fail() not returning, since no value is returned after it.
Wave parseWave(JsonFields& f) {
    const std::string name = f.text("wave", "square");
    if (name == "square") return Wave::Square;
    if (name == "sawtooth") return Wave::Sawtooth;
    if (name == "triangle") return Wave::Triangle;
    if (name == "sine") return Wave::Sine;
    if (name == "noise") return Wave::Noise;
    f.fail("wave", fmt::format("'{}' is not one of square, sawtooth, triangle, sine, noise", name));
}

std::size_t toSamples(float seconds) {
    return std::size_t(std::llround(double(seconds) * kSampleRate));
}

// The correction that smooths a unit step of a naive oscillator at phase 0 (polyBLEP), so the
// square and the sawtooth do not alias into hiss at high pitches.
double polyBlep(double t, double dt) {
    // Just after the step: the correction runs from -1 at t = 0 to 0 at t = dt. Added to a
    // square's high level of 1 it gives 0 at the edge, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the step: rises from 0 to 1 as the phase nears its wrap, meeting the other half
    // at the middle of the jump.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A second-order filter section (the usual audio-cookbook low-pass and high-pass).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Coefficients are already divided by a0, so step() needs no division. q must not be 0. A
    // cutoff of 0 still gives finite coefficients, which lets renderVoice build both filters even
    // when they are off.
    static Biquad make(bool lowPass, double cutoffHz, double q) {
        const double w0 = kTwoPi * std::min(cutoffHz, double(kMaxHz)) / kSampleRate;
        const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        Biquad f;
        if (lowPass) {
            f.b0 = (1.0 - c) / 2.0 / a0;
            f.b1 = (1.0 - c) / a0;
        } else {
            f.b0 = (1.0 + c) / 2.0 / a0;
            f.b1 = -(1.0 + c) / a0;
        }
        f.b2 = f.b0;
        f.a1 = -2.0 * c / a0;
        f.a2 = (1.0 - alpha) / a0;
        return f;
    }
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones are overwritten.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// A small, fast generator with a fixed sequence for a given seed.
struct NoiseSource {
    std::uint32_t state;
    // The shifts and xors in next() would keep a zero state at zero forever, so that one seed
    // result is replaced by 1.
    explicit NoiseSource(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        if (state == 0) state = 1;
    }
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to about -1..1; the largest state, 4294967295, gives exactly 1.
        return double(state) / 2147483647.5 - 1.0;
    }
};

}  // namespace

SynthVoice readSynthVoice(JsonFields& f) {
    SynthVoice v;
    v.wave = parseWave(f);
    v.duty = f.number("duty", v.duty, 0.01f, 0.99f);
    v.dutySweep = f.number("dutySweep", v.dutySweep, -10.0f, 10.0f);
    if (f.has("envelope")) {
        JsonFields e = f.child("envelope");
        v.attack = e.number("attack", v.attack, 0.0f, kMaxSeconds);
        v.sustain = e.number("sustain", v.sustain, 0.0f, kMaxSeconds);
        v.punch = e.number("punch", v.punch, 0.0f, 4.0f);
        v.decay = e.number("decay", v.decay, 0.0f, kMaxSeconds);
        e.finish();
    }
    // The upper limit is wider than kMaxHz because noise may use rates up to the sample rate;
    // renderVoice lowers tones to their own limit.
    v.frequency = f.number("frequency", v.frequency, 1.0f, float(kSampleRate));
    v.minFrequency = f.number("minFrequency", v.minFrequency, 1.0f, kMaxHz);
    v.slide = f.number("slide", v.slide, -1000.0f, 1000.0f);
    v.deltaSlide = f.number("deltaSlide", v.deltaSlide, -10000.0f, 10000.0f);
    if (f.has("vibrato")) {
        JsonFields e = f.child("vibrato");
        v.vibratoDepth = e.number("depth", 0.0f, 0.0f, 24.0f);
        v.vibratoSpeed = e.number("speed", 0.0f, 0.0f, 100.0f);
        e.finish();
    }
    if (f.has("arpeggio")) {
        JsonFields e = f.child("arpeggio");
        v.arpTime = e.number("time", 0.0f, 0.0f, kMaxSeconds);
        v.arpSemitones = e.number("semitones", 0.0f, -48.0f, 48.0f);
        e.finish();
    }
    if (f.has("filter")) {
        JsonFields e = f.child("filter");
        v.lowPass = e.number("lowPass", 0.0f, 0.0f, kMaxHz);
        v.resonance = e.number("resonance", v.resonance, 0.1f, 20.0f);
        v.highPass = e.number("highPass", 0.0f, 0.0f, kMaxHz);
        e.finish();
    }
    v.volume = f.number("volume", v.volume, 0.0f, 1.0f);
    v.delay = f.number("delay", v.delay, 0.0f, kMaxSeconds);
    return v;
}

SoundDef parseSound(std::string_view jsonText, const std::string& source) {
    const nlohmann::json doc = parseJsonText(jsonText, source);
    JsonFields top(doc, source, "");
    SoundDef sound;
    if (top.has("voices")) {
        // This is the master volume. In the single-voice form "volume" belongs to the voice and
        // the master stays at 1, so it isn't applied twice.
        sound.volume = top.number("volume", 1.0f, 0.0f, 1.0f);
        const nlohmann::json& list = top.raw("voices");
        if (!list.is_array() || list.empty()) top.fail("voices", "expected a list of voices");
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonFields vf(list[i], source, fmt::format("voices[{}]", i));
            sound.voices.push_back(readSynthVoice(vf));
            vf.finish();
        }
    } else {
        sound.voices.push_back(readSynthVoice(top));
    }
    sound.seed = std::uint32_t(top.integer("seed", 1, 0, 1 << 30));
    top.finish();
    return sound;
}

SoundDef loadSound(const std::filesystem::path& file) {
    return parseSound(readMediaFile(file), file.string());
}

// Rounds each stage separately, as renderVoice does; rounding the summed seconds instead could
// differ from the rendered length.
std::size_t voiceSampleCount(const SynthVoice& v) {
    return toSamples(v.delay) + toSamples(v.attack) + toSamples(v.sustain) + toSamples(v.decay);
}

std::vector<float> renderVoice(const SynthVoice& v, std::uint32_t seed) {
    const std::size_t start = toSamples(v.delay);
    const std::size_t na = toSamples(v.attack), ns = toSamples(v.sustain), nd = toSamples(v.decay);
    std::vector<float> out(start + na + ns + nd, 0.0f);

    const bool pitchMoves = v.slide != 0 || v.deltaSlide != 0 || v.arpTime > 0 ||
                            (v.vibratoDepth > 0 && v.vibratoSpeed > 0);
    const double dutyMin = 0.01, dutyMax = 0.99;
    Biquad low = Biquad::make(true, v.lowPass, v.resonance);
    Biquad high = Biquad::make(false, v.highPass, 0.707);
    NoiseSource noise(seed);
    double phase = 0.0, noiseHold = 1.0, noiseValue = 0.0;
    double freq = v.frequency;
    // Tones stay below Nyquist; noise may redraw as often as every sample.
    const double maxFreq = v.wave == Wave::Noise ? double(kSampleRate) : double(kMaxHz);

    for (std::size_t i = 0; i < na + ns + nd; ++i) {
        const double t = double(i) / kSampleRate;
        if (pitchMoves) {
            // The offset is the integral of a slide that itself changes: slide 12 and deltaSlide
            // -12 give 12 - 6 = 6 semitones after one second. It is worked out from the start
            // pitch each time, so clamping one sample doesn't affect later ones.
            double semis = v.slide * t + 0.5 * v.deltaSlide * t * t;
            if (v.arpTime > 0 && t >= v.arpTime) semis += v.arpSemitones;
            if (v.vibratoDepth > 0) semis += v.vibratoDepth * std::sin(kTwoPi * v.vibratoSpeed * t);
            freq = v.frequency * std::exp2(semis / 12.0);
        }
        // Applies to steady pitches too: a 10 Hz tone with the default minimum plays at 20 Hz. The
        // clamp needs minFrequency to be no higher than maxFreq, which the reader's kMaxHz limit
        // ensures.
        freq = std::clamp(freq, double(v.minFrequency), maxFreq);
        const double dt = freq / kSampleRate;

        double s = 0.0;
        switch (v.wave) {
            case Wave::Square: {
                const double duty = std::clamp(v.duty + v.dutySweep * t, dutyMin, dutyMax);
                s = phase < duty ? 1.0 : -1.0;
                s += polyBlep(phase, dt);
                // Smooths the falling edge by shifting the phase so that it reads 0 at duty.
                // Adding 1 keeps the fmod argument from going negative: phase 0.1 with duty 0.25
                // becomes 0.85.
                s -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case Wave::Sawtooth:
                s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Triangle:  // starts at 0 and rises, like the sine
                s = 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
                break;
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Noise:
                // noiseHold starts at 1, so the first sample draws a value. At 11025 Hz dt is 0.25
                // and a new value comes every fourth sample.
                noiseHold += dt;
                if (noiseHold >= 1.0) {
                    noiseHold -= std::floor(noiseHold);
                    noiseValue = noise.next();
                }
                s = noiseValue;
                break;
        }
        phase += dt;
        phase -= std::floor(phase);

        // Filtering comes before the envelope, so the fade also shapes any ringing and the voice
        // still ends quietly.
        if (v.lowPass > 0) s = low.step(s);
        if (v.highPass > 0) s = high.step(s);

        double env;
        // A stage of zero samples fails its test, so its division by zero is not reached. With
        // punch 1 the level jumps to 2 as the sustain starts and is 1.5 halfway through.
        if (i < na) {
            env = double(i) / double(na);
        } else if (i < na + ns) {
            env = 1.0 + v.punch * (1.0 - double(i - na) / double(ns));
        } else {
            env = 1.0 - double(i - na - ns) / double(nd);
        }
        out[start + i] = float(s * env * v.volume);
    }
    return out;
}

std::int16_t toPcm16(float sample) {
    const float c = std::clamp(sample, -1.0f, 1.0f);
    // The scale is symmetric, so -1 becomes -32767 and -32768 is not produced.
    return std::int16_t(std::lround(c * 32767.0f));
}

PcmClip synthesize(const SoundDef& sound) {
    std::vector<float> mix;
    for (std::size_t i = 0; i < sound.voices.size(); ++i) {
        const std::vector<float> voice =
            renderVoice(sound.voices[i], sound.seed + std::uint32_t(i) * 7919u);
        if (voice.size() > mix.size()) mix.resize(voice.size(), 0.0f);
        for (std::size_t k = 0; k < voice.size(); ++k) mix[k] += voice[k];
    }
    PcmClip clip;
    clip.samples.reserve(mix.size());
    // Clipping waits until the layers are summed and scaled: a sum of 1.5 at volume 0.5 is stored
    // as 0.75, unclipped.
    for (float s : mix) clip.samples.push_back(toPcm16(s * sound.volume));
    return clip;
}

}  // namespace eb
