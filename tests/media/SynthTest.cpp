/*
 * Renders sounds described in JSON and judges the samples by what can be counted in them, such as
 * length, zero crossings, silence and peaks, not against stored audio. The rendering tests pass a
 * literal to parseSound and its result to synthesize. The error table stops at parseSound and
 * compares the message that errorOf catches. The last test uses neither: it hands a small clip to
 * encodeWav and reads header fields back from the bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/media/MediaError.h"
#include "platform/media/Synth.h"
#include "platform/media/Wav.h"

namespace eb {
namespace {

std::string errorOf(const std::string& json) {
    try {
        parseSound(json, "sounds/test.json");
    } catch (const MediaError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Synth, BadParameterFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Misspelt names such as atack and volum have to be refused, or a typo would quietly change
    // nothing. A nested field is named by its path, and voices count from 0, so the second is
    // voices[1].
    const Case cases[] = {
        {R"({"wave": "square",)", "not valid JSON"},
        {R"([1, 2])", "top level: expected an object"},
        {R"({"wave": "organ"})", "wave: 'organ' is not one of"},
        {R"({"wave": 3})", "wave: expected a string"},
        {R"({"frequency": -5})", "frequency: -5 is outside"},
        {R"({"duty": 1.5})", "duty: 1.5 is outside"},
        {R"({"envelope": {"decay": -0.1}})", "envelope.decay: -0.1 is outside"},
        {R"({"envelope": {"atack": 0.1}})", "envelope.atack: unknown field"},
        {R"({"envelope": 0.3})", "envelope: expected an object"},
        {R"({"filter": {"lowPass": "high"}})", "filter.lowPass: expected a number"},
        {R"({"volum": 0.5})", "volum: unknown field"},
        {R"({"voices": []})", "voices: expected a list"},
        {R"({"voices": [{}, {"slide": "up"}]})", "voices[1].slide: expected a number"},
        {R"({"seed": 1.5})", "seed: expected a whole number"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.json);
        EXPECT_NE(message.find("sounds/test.json: "), std::string::npos)
            << c.json << " -> " << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.json << " -> " << message;
    }
}

TEST(Synth, MissingFileIsAnErrorNotACrash) {
    EXPECT_THROW(loadSound("/nonexistent/sound.json"), MediaError);
}

TEST(Synth, LengthIsTheSumOfTheEnvelopeStagesOfTheLongestVoice) {
    struct Case {
        const char* json;
        std::size_t samples;
    };
    // The length is seconds times 44100, delay included: 0.5 + 1 s gives 66150. An attack of
    // 0.00001 s is 0.44 of a sample and adds nothing to the sustain's 22050. With two voices the
    // later end counts: 0.2 + 0.1 + 0.1 = 0.4 s gives 17640, not the first voice's 4410.
    const Case cases[] = {
        {R"({"envelope": {"attack": 0.1, "sustain": 0.2, "decay": 0.3}})", 26460},
        {R"({"envelope": {"attack": 0, "sustain": 0, "decay": 0}})", 0},
        {R"({"envelope": {"attack": 0.00001, "sustain": 0.5, "decay": 0}})", 22050},
        {R"({"delay": 0.5, "envelope": {"sustain": 1, "decay": 0}})", 66150},
        {R"({"voices": [{"envelope": {"sustain": 0.1, "decay": 0}},
                        {"delay": 0.2, "envelope": {"sustain": 0.1, "decay": 0.1}}]})",
         17640},
    };
    for (const Case& c : cases) {
        const PcmClip clip = synthesize(parseSound(c.json, "t"));
        EXPECT_EQ(clip.samples.size(), c.samples) << c.json;
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
    }
}

TEST(Synth, DelayedVoiceIsSilentUntilItStarts) {
    const PcmClip clip = synthesize(parseSound(
        R"({"wave": "sine", "delay": 0.1, "envelope": {"sustain": 0.1, "decay": 0}})", "t"));
    for (std::size_t i = 0; i < 4410; ++i) ASSERT_EQ(clip.samples[i], 0) << i;
    int loud = 0;
    for (std::size_t i = 4410; i < clip.samples.size(); ++i) loud += clip.samples[i] != 0;
    // 4410 samples follow the delay. The bound is lower because a sine passes through zero.
    EXPECT_GT(loud, 4000);
}

TEST(Synth, SquareAt440HzCrossesZero880TimesASecond) {
    for (const char* duty : {"0.5", "0.25"}) {
        const PcmClip clip = synthesize(parseSound(
            std::string(R"({"wave": "square", "frequency": 440, "volume": 1, "duty": )") + duty +
                R"(, "envelope": {"attack": 0, "sustain": 1, "decay": 0}})",
            "t"));
        ASSERT_EQ(clip.samples.size(), 44100u);
        int crossings = 0, last = 0;
        // A zero sample takes no side: +, 0, - counts as one crossing, and the first non-zero
        // sample as none. A cycle has one rise and one fall whatever the duty, so both duties give
        // 880; the margin of 2 allows for the ends of the clip.
        for (std::int16_t s : clip.samples) {
            const int sign = (s > 0) - (s < 0);
            if (sign != 0 && last != 0 && sign != last) ++crossings;
            if (sign != 0) last = sign;
        }
        EXPECT_NEAR(crossings, 880, 2) << "duty " << duty;
    }
}

TEST(Synth, SlideRaisesThePitch) {
    // An octave per second upwards: the second half crosses zero more often than the first.
    const PcmClip clip = synthesize(parseSound(
        R"({"wave": "sine", "frequency": 200, "slide": 12, "envelope": {"sustain": 1, "decay": 0}})",
        "t"));
    // With two crossings a cycle, half a second holds as many crossings as the mean pitch in Hz.
    // The pitch is 200 * 2^t, which makes about 119.5 cycles in the first half and 169 in the
    // second.
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        }
        return n;
    };
    // Over [0, 0.5] s the mean pitch is about 239 Hz, over [0.5, 1] about 338 Hz.
    EXPECT_NEAR(crossings(0, 22050), 239, 4);
    EXPECT_NEAR(crossings(22050, 44100), 338, 4);
}

TEST(Synth, SameFileGivesTheSameSamplesAndTheSeedVariesTheNoise) {
    const char* noise = R"({"wave": "noise", "frequency": 8000, "seed": %d,
        "filter": {"lowPass": 3000, "highPass": 100}, "envelope": {"sustain": 0.1}})";
    auto render = [&](int seed) {
        char text[256];
        std::snprintf(text, sizeof text, noise, seed);
        return synthesize(parseSound(text, "t")).samples;
    };
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
    const auto samples = render(7);
    // Silent clips would be equal as well, so at least one sample has to be non-zero.
    EXPECT_NE(std::count(samples.begin(), samples.end(), 0), std::ptrdiff_t(samples.size()));
}

TEST(Synth, LoudMixesClipInsteadOfWrapping) {
    const PcmClip clip = synthesize(parseSound(
        R"({"voices": [{"wave": "square", "volume": 1, "envelope": {"sustain": 0.05, "punch": 2}},
                       {"wave": "square", "volume": 1, "envelope": {"sustain": 0.05, "punch": 2}}]})",
        "t"));
    const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    // Two full-volume squares add up to more than 16 bits hold, and a wrapped sum could come out
    // with the wrong sign. The limit is the same on both sides, so the lowest sample is -32767,
    // not -32768.
    EXPECT_EQ(*hi, 32767);
    EXPECT_EQ(*lo, -32767);
}

TEST(Wav, HeaderDescribesTheClip) {
    PcmClip clip;
    clip.channels = 2;
    clip.samples = {1, -1, 256, -256};
    const auto bytes = encodeWav(clip);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    // The top byte is made unsigned before its shift, since as an int a byte of 0x80 or more would
    // reach the sign bit.
    auto u32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               std::uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(bytes[22], 2);         // channels
    EXPECT_EQ(u32(24), 44100u);      // sample rate
    EXPECT_EQ(u32(28), 44100u * 4);  // bytes per second
    EXPECT_EQ(u32(40), 8u);          // data bytes
    // Samples start at byte 44 and take two bytes each, so the second one lies at 46.
    EXPECT_EQ(bytes[46], 0xFF);      // -1, little-endian
    EXPECT_EQ(bytes[47], 0xFF);
}

}  // namespace
}  // namespace eb
