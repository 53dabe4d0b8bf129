/*
 * Takes tunes from JSON text to rendered samples and checks each stage. Note names become pitches,
 * parseMusic lays tracks out in beats and bars as a MusicDef, and renderMusic, or MusicRendering
 * one step at a time, turns that into a stereo PcmClip. The parsing tests look at beats, lengths
 * and error texts; the rendering tests look at loop length, the wrap at the loop point, panning,
 * headroom and repeatability. The helper tune() supplies two ready instruments around the given
 * tracks, and errorOf() turns a MediaError into text that can be searched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/MediaError.h"
#include "platform/media/Sequencer.h"

namespace eb {
namespace {

// A tune with one sine instrument "tone" and the given tracks (a JSON list body).
std::string tune(const std::string& tracks, const std::string& extra = "") {
    // The extra fields land between tempo and instruments, so when given they must end in a comma,
    // as in "bars": 1, with the comma included. Several tracks are separated by commas inside the
    // tracks text itself.
    return R"({"tempo": 120, )" + extra +
           R"("instruments": {"tone": {"wave": "sine", "envelope": {"attack": 0.01, "decay": 0.05}},
                              "drum": {"wave": "noise", "frequency": 3000, "oneShot": true}},
               "tracks": [)" +
           tracks + "]}";
}

// Only MediaError is caught; another exception escapes and fails the test. Input that parses gives
// "(no error)", which holds none of the texts searched for, so a case wrongly accepted shows up as
// such in the failure message.
std::string errorOf(const std::string& json) {
    try {
        parseMusic(json, "music/test.json");
    } catch (const MediaError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Sequencer, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    // Pitches are 440 * 2^(n/12) with n in semitones from A4, so C4 at n = -9 gives 261.63. The
    // octave number changes at C, which makes Cb4 the same pitch as B3. A small letter is accepted
    // too.
    const Case cases[] = {{"A4", 440.0f},   {"A3", 220.0f},  {"C4", 261.63f},  {"C#4", 277.18f},
                          {"Db4", 277.18f}, {"B3", 246.94f}, {"Cb4", 246.94f}, {"E2", 82.41f},
                          {"g5", 783.99f},  {"C0", 16.35f}};
    for (const Case& c : cases) EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01f) << c.name;
    // A bad name gives a negative number, not an exception. The octave is required and has a
    // single digit, so "A", "A#" and "A10" are all refused.
    for (const char* bad : {"", "A", "H4", "A#", "A10", "Ax4", "4A", "A-1"}) {
        EXPECT_LT(noteFrequency(bad), 0.0f) << bad;
    }
}

TEST(Sequencer, LengthsRestsChordsAndRepeatsLayOutTheNotes) {
    // C4 takes beats 0 to 0.5, E4 ends at 1 and the rest runs to 4, where the bar line is allowed.
    // Each pass of the repeat is a chord of 1/2 and a rest that inherits 1/2, one beat in all, so
    // the chords fall on 4, 5 and 6. The second string continues the first: A4 starts at 7, still
    // 0.5 long, and the track ends at 7.5.
    const MusicDef m = parseMusic(
        tune(R"({"instrument": "tone", "notes": ["C4:0.5 E4 r:3 | [ G4+B4:1/2 r ]x3", "A4"]})"),
        "t");
    ASSERT_EQ(m.tracks.size(), 1u);
    const auto& notes = m.tracks[0].notes;
    // C4, E4 (length carried over), three chords 1 beat apart, then A4 with the last length.
    ASSERT_EQ(notes.size(), 6u);
    const double beats[] = {0.0, 0.5, 4.0, 5.0, 6.0, 7.0};
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_DOUBLE_EQ(notes[i].beat, beats[i]) << i;
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
    // A chord is one note with several frequencies in written order, so index 1 is B4.
    EXPECT_EQ(notes[2].frequencies.size(), 2u);
    EXPECT_NEAR(notes[2].frequencies[1], 493.88f, 0.01f);
    EXPECT_DOUBLE_EQ(m.tracks[0].lengthBeats, 7.5);
    EXPECT_EQ(m.bars, 2);  // 7.5 beats round up to two bars of four
}

TEST(Sequencer, NestedRepeatsMultiply) {
    const MusicDef m =
        parseMusic(tune(R"({"instrument": "drum", "notes": "[ x:0.25 [ x r ]x2 ]x4"})"), "t");
    // The length 0.25 carries into the inner brackets. One outer pass has 1 + 2 = 3 hits and lasts
    // 0.25 + 2 * 0.5 = 1.25 beats, so four passes give 12 hits in 5 beats.
    EXPECT_EQ(m.tracks[0].notes.size(), 12u);
    EXPECT_DOUBLE_EQ(m.tracks[0].lengthBeats, 5.0);
    EXPECT_FLOAT_EQ(m.tracks[0].notes[0].frequencies[0],
                    3000.0f);  // x plays the instrument's pitch
}

TEST(Sequencer, BadNoteFilesNameTheFileAndThePlace) {
    struct Case {
        std::string json;
        const char* mentions;
    };
    // Tokens are counted from 1 but tracks from 0, so the H4 in "C4 H4" is token 2 of tracks[0]. A
    // bar line is checked against the beat it stands on: after C4:3 it sits at beat 3, which is no
    // multiple of 4. A repeat needs a count of at least 1, so ]x0 and a bare ] get the same
    // message.
    const Case cases[] = {
        {R"({"tempo": 120, "instruments": {}, "tracks": []})", "instruments: expected an object"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4"}]})",
         "tempo: is missing"},
        {tune(R"({"instrument": "piano", "notes": "C4"})"),
         "tracks[0].instrument: no instrument named 'piano'"},
        {tune(R"({"instrument": "tone", "notes": "C4 H4"})"),
         "tracks[0].notes: token 2 'H4': not a note"},
        {tune(R"({"instrument": "tone", "notes": "C4:0"})"), "token 1 'C4:0': the length must be"},
        {tune(R"({"instrument": "tone", "notes": "C4:1/0"})"), "the length must be"},
        {tune(R"({"instrument": "tone", "notes": "C4:abc"})"), "the length must be"},
        {tune(R"({"instrument": "tone", "notes": "C4:3 |"})"),
         "bar line at beat 3 is not on a bar"},
        {tune(R"({"instrument": "tone", "notes": "[ C4 D4"})"), "'[' without a matching"},
        {tune(R"({"instrument": "tone", "notes": "C4 ]x2"})"), "']' without a matching '['"},
        {tune(R"({"instrument": "tone", "notes": "[ C4 ]x0"})"), "closes with ]xN"},
        {tune(R"({"instrument": "tone", "notes": "[ C4 ]"})"), "closes with ]xN"},
        {tune(R"({"instrument": "tone", "notes": 5})"), "notes: expected a string or a list"},
        {tune(R"({"instrument": "tone", "notes": "C4:8"})", R"("bars": 1, )"),
         "bars: the tracks run 8 beats"},
        {tune(R"({"instrument": "tone", "notes": "C4", "volume": 1})"),
         "tracks[0].volume: unknown field"},
        {R"({"tempo": 120, "instruments": {"a": {"pan": 3}}, "tracks": []})",
         "instruments.a.pan: 3 is outside"},
    };
    // The file name and the expected text may stand anywhere in the message, so the wording around
    // them is free to change.
    for (const Case& c : cases) {
        const std::string message = errorOf(c.json);
        EXPECT_NE(message.find("music/test.json: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.json << "\n -> " << message;
    }
}

TEST(Sequencer, LoopIsAWholeNumberOfBars) {
    struct Case {
        const char* tempoAndBars;
        const char* notes;
        std::size_t frames;
    };
    // Without beatsPerBar a bar has 4 beats, and without bars the count comes from the longest
    // track, rounded up.
    const Case cases[] = {
        {R"("tempo": 120,)", "C4:1", 88200},                         // one bar of 4 at 0.5 s a beat
        {R"("tempo": 120,)", "C4:4.5", 176400},                      // rounds up to two bars
        {R"("tempo": 120, "bars": 3,)", "C4:1", 264600},             // explicit length
        {R"("tempo": 90, "beatsPerBar": 3,)", "C4:3 D4:1", 176400},  // 2 bars of 3 at 2/3 s
        {R"("tempo": 100,)", "C4:1", 105840},                        // 2.4 s
    };
    for (const Case& c : cases) {
        // The first column ends in a comma because the instruments field follows it directly.
        const std::string json = std::string("{") + c.tempoAndBars +
                                 R"( "instruments": {"t": {"wave": "sine"}},
                                     "tracks": [{"instrument": "t", "notes": ")" +
                                 c.notes + R"("}]})";
        const MusicDef m = parseMusic(json, "t");
        const double beats = double(m.bars) * m.beatsPerBar;
        EXPECT_EQ(loopFrameCount(m), c.frames) << json;
        // The length is worked out again from the parsed bars and tempo; half a frame is the most
        // that rounding to a whole frame can add or take away.
        EXPECT_NEAR(double(loopFrameCount(m)), beats * 60.0 / m.tempo * 44100.0, 0.5);
        const PcmClip clip = renderMusic(m);
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.frames(), c.frames);
    }
}

TEST(Sequencer, ANoteRingingPastTheEndWrapsOntoTheStart) {
    // A long-released note on the last beat: without wrapping the loop would cut it off at full
    // level and the first frames would be silent.
    const MusicDef m = parseMusic(R"({"tempo": 120, "volume": 1,
        "instruments": {"pad": {"wave": "sine", "volume": 0.5,
                                "envelope": {"attack": 0.01, "decay": 1.0}}},
        "tracks": [{"instrument": "pad", "notes": "r:3 A3:1"}]})",
                                  "t");
    const PcmClip clip = renderMusic(m);
    const std::size_t n = clip.frames();
    ASSERT_EQ(n, 88200u);
    // The tail sounds at the top of the loop...
    int maxStart = 0;
    // Samples alternate left and right, so 2 * i is the left side of frame i. A3 at 220 Hz has a
    // period of about 200 frames, so 2000 frames hold some ten periods and are sure to include
    // peaks.
    for (std::size_t i = 0; i < 2000; ++i)
        maxStart = std::max(maxStart, std::abs(int(clip.samples[2 * i])));
    EXPECT_GT(maxStart, 5000);
    // ...and crossing the loop point is no bigger a step than any step inside the clip.
    int maxStep = 0;
    for (std::size_t i = 1; i < n; ++i) {
        maxStep = std::max(maxStep, std::abs(clip.samples[2 * i] - clip.samples[2 * (i - 1)]));
    }
    // When the clip loops, the last frame and the first are neighbours. The largest step inside
    // the clip serves as the limit, so it follows the loudness and pitch of the note instead of a
    // fixed number.
    EXPECT_LE(std::abs(clip.samples[0] - clip.samples[2 * (n - 1)]), maxStep);
}

TEST(Sequencer, PanSendsAnInstrumentToOneSide) {
    const MusicDef m = parseMusic(R"({"tempo": 120,
        "instruments": {"left": {"wave": "square", "pan": -1}},
        "tracks": [{"instrument": "left", "notes": "C4:2"}]})",
                                  "t");
    const PcmClip clip = renderMusic(m);
    // The sums need long long: 88200 frames of up to 32767 could reach about 2.9 billion, more
    // than a 32-bit int holds.
    long long l = 0, r = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        l += std::abs(clip.samples[2 * i]);
        r += std::abs(clip.samples[2 * i + 1]);
    }
    EXPECT_GT(l, 0);
    EXPECT_EQ(r, 0);
}

TEST(Sequencer, RenderingIsDeterministicAndDoesNotClip) {
    const std::string json = tune(R"({"instrument": "tone", "notes": "C4+E4+G4+C5:4"},
                                     {"instrument": "drum", "notes": "[ x:0.5 ]x8"})",
                                  R"("volume": 1, )");
    const PcmClip a = renderMusic(parseMusic(json, "t"));
    const PcmClip b = renderMusic(parseMusic(json, "t"));
    // The drum is noise, so equal samples mean that its random values come out the same in each
    // rendering.
    EXPECT_EQ(a.samples, b.samples);
    const auto [lo, hi] = std::minmax_element(a.samples.begin(), a.samples.end());
    // Strictly inside the limits, since a sample resting on 32767 or -32767 would count as
    // clipped.
    EXPECT_LT(*hi, 32767);
    EXPECT_GT(*lo, -32767);
}

// Rendered a note at a time (as a browser without threads does, over many frames), a tune
// comes out exactly as rendered at once, a track without notes included.
TEST(Sequencer, ATuneRenderedNoteByNoteIsTheSameClip) {
    const MusicDef m = parseMusic(tune(R"({"instrument": "tone", "notes": "C4 E4:0.5 G4+C5:2"},
                                          {"instrument": "drum", "notes": "r:4"},
                                          {"instrument": "drum", "notes": "[ x:0.5 ]x8"})"),
                                  "t");
    MusicRendering rendering(m);
    // Counts only the calls that return false. The first track has 3 notes, with the chord as one,
    // the track of rests has none and the drum has 8, which makes 11; the call for the last one
    // returns true and is not counted.
    int calls = 0;
    while (!rendering.advance([] { return true; })) ++calls;
    EXPECT_EQ(calls, 3 + 8 - 1);  // one note a call; the last call finishes
    // finish() comes only after advance() has returned true, when all the notes are in.
    EXPECT_EQ(rendering.finish().samples, renderMusic(m).samples);
}

}  // namespace
}  // namespace eb
