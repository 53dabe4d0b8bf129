/*
 * Turns a music file's JSON into a MusicDef and renders that into one stereo loop of PCM.
 * parseMusic reads the instruments first, then has a NoteParser turn each track's text into events
 * timed in beats, and only then settles the bar count, which depends on the longest track.
 * MusicRendering adds one note at a time into two float buffers as long as the loop, and its
 * finish() scales them to 16 bits. Anything malformed in the text ends in a MediaError that names
 * the place.
 */
#include "platform/media/Sequencer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/Portable.h"
#include "platform/media/JsonFields.h"
#include "platform/media/MediaError.h"

namespace eb {

namespace {

// Beats are sums of doubles, so three notes of 1/3 may miss a whole beat by a hair; bar
// comparisons allow this much.
constexpr double kBeatEpsilon = 1e-6;
constexpr int kMaxRepeat = 256;
// Groups nest and their counts multiply: two levels of 256 already play their notes 65536 times. A
// chord counts as one event.
constexpr std::size_t kMaxEventsPerTrack = 100000;
constexpr double kMaxLoopSeconds = 600.0;

// Succeeds only when the whole text is one finite number, so "2x", "" and "inf" are refused.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = fromCharsFloat(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Turns one track's note text into timed events (see the format in Sequencer.h).
class NoteParser {
public:
    NoteParser(std::vector<std::string> tokens, int beatsPerBar, float hitFrequency,
               std::string where)
        : tokens_(std::move(tokens)),
          beatsPerBar_(beatsPerBar),
          hitFrequency_(hitFrequency),
          where_(std::move(where)) {}

    // Good for one call: the finished track is moved out of the parser.
    MusicTrack run() {
        parseRange(0, tokens_.size());
        track_.lengthBeats = beat_;
        return std::move(track_);
    }

private:
    [[noreturn]] void fail(std::size_t token, const std::string& message) const {
        throw MediaError(
            fmt::format("{}: token {} '{}': {}", where_, token + 1, tokens_[token], message));
    }

    // Plays tokens [begin, end) at the current beat. A group is parsed again for each repeat, so
    // beat_ and length_ carry over from one pass to the next, and a bar line inside it is checked
    // at a different beat each time.
    void parseRange(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string& tok = tokens_[i];
            if (tok == "[") {
                const std::size_t close = matchingClose(i, end);
                const int count = repeatCount(close);
                for (int k = 0; k < count; ++k) parseRange(i + 1, close);
                // The loop's own ++i then steps past the closing token.
                i = close;
            } else if (tok[0] == ']') {
                fail(i, "']' without a matching '['");
            } else if (tok == "|") {
                const double inBar = std::fmod(beat_, double(beatsPerBar_));
                // fmod leaves a beat just short of the bar close to beatsPerBar_ rather than 0, so
                // both ends are tested: 3.9999999 in a bar of 4 passes, 3.5 does not.
                if (inBar > kBeatEpsilon && beatsPerBar_ - inBar > kBeatEpsilon) {
                    fail(i, fmt::format("bar line at beat {} is not on a bar boundary", beat_));
                }
            } else {
                parseNote(i);
            }
        }
    }

    // Counts depth from the opening token itself, so inner pairs cancel out: in "[ A4 [ B4 ]x2
    // ]x3" the first bracket matches "]x3".
    std::size_t matchingClose(std::size_t open, std::size_t end) const {
        int depth = 0;
        for (std::size_t j = open; j < end; ++j) {
            if (tokens_[j] == "[") ++depth;
            if (tokens_[j][0] == ']' && --depth == 0) return j;
        }
        fail(open, "'[' without a matching ']xN'");
    }

    int repeatCount(std::size_t close) const {
        const std::string& tok = tokens_[close];
        double n = 0;
        // The number is read as a double and range-checked before the cast to int; "]x2.5" and
        // "]x0" fail here.
        if (tok.size() < 3 || tok[1] != 'x' || !parseNumber(std::string_view(tok).substr(2), n) ||
            n != std::floor(n) || n < 1 || n > kMaxRepeat) {
            fail(close, fmt::format("a group closes with ]xN, N a whole number 1-{}", kMaxRepeat));
        }
        return int(n);
    }

    // A length stays in force until another is given, rests included: in "C4:1/2 E4 r:1 G4" the
    // first two notes last half a beat, the rest and G4 one beat each.
    void parseNote(std::size_t i) {
        const std::string& tok = tokens_[i];
        const std::size_t colon = tok.find(':');
        const std::string_view head = std::string_view(tok).substr(0, colon);
        if (colon != std::string::npos)
            length_ = parseLength(i, std::string_view(tok).substr(colon + 1));

        NoteEvent ev;
        ev.beat = beat_;
        ev.beats = length_;
        if (head == "x") {
            ev.frequencies.push_back(hitFrequency_);
        } else if (head != "r") {
            std::size_t from = 0;
            // The <= lets an empty last piece through to noteFrequency, which refuses it, so "C4+"
            // and ":2" are errors. After the last real piece, from is head.size() + 1 and the loop
            // ends.
            while (from <= head.size()) {
                const std::size_t plus = std::min(head.find('+', from), head.size());
                const float f = noteFrequency(head.substr(from, plus - from));
                if (f <= 0) fail(i, "not a note (like C4, F#3, Bb5), a chord (C4+E4), x or r");
                ev.frequencies.push_back(f);
                from = plus + 1;
            }
        }
        // A rest stores no event; it only moves the beat on.
        if (!ev.frequencies.empty()) {
            if (track_.notes.size() >= kMaxEventsPerTrack) fail(i, "too many notes in one track");
            track_.notes.push_back(std::move(ev));
        }
        beat_ += length_;
    }

    double parseLength(std::size_t i, std::string_view text) const {
        double value = 0;
        const std::size_t slash = text.find('/');
        bool ok;
        if (slash == std::string_view::npos) {
            ok = parseNumber(text, value);
        } else {
            double num = 0, den = 0;
            ok = parseNumber(text.substr(0, slash), num) &&
                 parseNumber(text.substr(slash + 1), den) && den > 0;
            // Divides only once den is known to be above 0; a quotient that is too large is caught
            // by the 1024 limit below.
            value = ok ? num / den : 0;
        }
        if (!ok || value <= 0 || value > 1024)
            fail(i, "the length must be a positive number of beats");
        return value;
    }

    std::vector<std::string> tokens_;
    int beatsPerBar_;
    float hitFrequency_;
    std::string where_;
    MusicTrack track_;
    // Where the next note starts, in beats from the top of the track.
    double beat_ = 0.0;
    double length_ = 1.0;
};

// Splits on any whitespace and never yields an empty token, which lets the parser look at tok[0]
// unchecked.
std::vector<std::string> splitTokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(tok);
    return out;
}

Instrument readInstrument(const nlohmann::json& value, const std::string& name,
                          const std::string& source) {
    JsonFields f(value, source, "instruments." + name);
    Instrument inst;
    inst.name = name;
    inst.voice = readSynthVoice(f);
    inst.pan = f.number("pan", inst.pan, -1.0f, 1.0f);
    inst.gate = f.number("gate", inst.gate, 0.01f, 1.0f);
    inst.oneShot = f.flag("oneShot", inst.oneShot);
    // Has to follow the last read, because a field not yet read counts as unknown.
    f.finish();
    return inst;
}

}  // namespace

// Returns the pitch in Hz, or -1 when the name is not a letter, an optional # or b, and one octave
// digit. C4 gives 12 * 5 + 0 = 60, nine semitones below A4 (69, 440 Hz), so about 261.6 Hz.
// Accidentals may cross the octave: B#4 comes out as C5.
float noteFrequency(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1.0f;
    const char letter = char(name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0]);
    if (letter < 'A' || letter > 'G') return -1.0f;
    int semitone = kSemitone[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // The size test comes first: for "C#" at is already past the end, and name[at] must not be
    // read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -1.0f;
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return float(440.0 * std::exp2((midi - 69) / 12.0));
}

MusicDef parseMusic(std::string_view jsonText, const std::string& source) {
    const nlohmann::json doc = parseJsonText(jsonText, source);
    JsonFields top(doc, source, "");
    MusicDef music;
    if (!top.has("tempo")) top.fail("tempo", "is missing");
    music.tempo = top.number("tempo", music.tempo, 20.0f, 400.0f);
    music.beatsPerBar = top.integer("beatsPerBar", music.beatsPerBar, 1, 32);
    music.volume = top.number("volume", music.volume, 0.0f, 1.0f);

    const nlohmann::json& instruments = top.raw("instruments");
    if (!instruments.is_object() || instruments.empty()) {
        top.fail("instruments", "expected an object of named instruments");
    }
    for (auto it = instruments.begin(); it != instruments.end(); ++it) {
        music.instruments.push_back(readInstrument(it.value(), it.key(), source));
    }

    const nlohmann::json& tracks = top.raw("tracks");
    if (!tracks.is_array() || tracks.empty()) top.fail("tracks", "expected a list of tracks");
    double longest = 0.0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const std::string path = fmt::format("tracks[{}]", t);
        JsonFields tf(tracks[t], source, path);
        const std::string instName = tf.text("instrument", "");
        auto inst = std::find_if(music.instruments.begin(), music.instruments.end(),
                                 [&](const Instrument& i) { return i.name == instName; });
        if (inst == music.instruments.end()) {
            tf.fail("instrument", fmt::format("no instrument named '{}'", instName));
        }
        std::string text;
        const nlohmann::json& notes = tf.raw("notes");
        if (notes.is_string()) {
            text = notes.get<std::string>();
        } else if (notes.is_array()) {
            for (const auto& line : notes) {
                if (!line.is_string()) tf.fail("notes", "expected strings of notes");
                // The space keeps the last token of one line apart from the first of the next; a
                // group may span lines.
                text += line.get<std::string>() + " ";
            }
        } else {
            tf.fail("notes", "expected a string or a list of strings");
        }
        tf.finish();
        // A hit, "x", sounds at the frequency of the instrument's own voice.
        NoteParser parser(splitTokens(text), music.beatsPerBar, inst->voice.frequency,
                          fmt::format("{}: {}.notes", source, path));
        MusicTrack track = parser.run();
        // An index into music.instruments, so the order of that list must not change afterwards.
        track.instrument = int(inst - music.instruments.begin());
        longest = std::max(longest, track.lengthBeats);
        music.tracks.push_back(std::move(track));
    }

    // Rounds up to whole bars, at least one: 9 beats in bars of 4 make 3 bars. The epsilon keeps a
    // sum a hair over 8 beats at 2.
    const int wholeBars = std::max(1, int(std::ceil(longest / music.beatsPerBar - kBeatEpsilon)));
    music.bars = top.integer("bars", wholeBars, 1, 4096);
    // "bars" may lengthen the loop with silence but never cut a track short.
    if (longest > double(music.bars) * music.beatsPerBar + kBeatEpsilon) {
        top.fail("bars",
                 fmt::format("the tracks run {} beats, longer than {} bars", longest, music.bars));
    }
    // Also bounds the mix buffers, which hold one float per frame and channel.
    if (music.bars * music.beatsPerBar * music.secondsPerBeat() > kMaxLoopSeconds) {
        top.fail("bars", fmt::format("the loop is longer than {} seconds", kMaxLoopSeconds));
    }
    top.finish();
    return music;
}

MusicDef loadMusic(const std::filesystem::path& file) {
    return parseMusic(readMediaFile(file), file.string());
}

std::size_t loopFrameCount(const MusicDef& music) {
    return std::size_t(std::llround(double(music.bars) * music.beatsPerBar *
                                    music.secondsPerBeat() * kSampleRate));
}

PcmClip renderMusic(const MusicDef& music) {
    MusicRendering rendering(music);
    rendering.advance([] { return false; });
    return rendering.finish();
}

// Keeps a pointer to the music, which must outlive the rendering. Tracks with no notes are skipped
// here and in renderNextNote, so track_ rests on a track with notes or at the end of the list.
MusicRendering::MusicRendering(const MusicDef& music)
    : music_(&music), left_(loopFrameCount(music), 0.0f), right_(left_.size(), 0.0f) {
    while (track_ < music_->tracks.size() && music_->tracks[track_].notes.empty()) ++track_;
}

// Mixes in one event, all tones of a chord, then moves the cursor on. Must not be called once
// track_ is at the end.
void MusicRendering::renderNextNote() {
    const MusicDef& music = *music_;
    const std::size_t frames = left_.size();
    const double spb = music.secondsPerBeat();
    const std::size_t t = track_, e = note_;
    const MusicTrack& track = music.tracks[t];
    const Instrument& inst = music.instruments[std::size_t(track.instrument)];
    // Panning only turns down the far side: -0.5 gives 1.0 left and 0.5 right, the centre 1.0 on
    // both.
    const float gainL = inst.pan <= 0 ? 1.0f : 1.0f - inst.pan;
    const float gainR = inst.pan >= 0 ? 1.0f : 1.0f + inst.pan;
    const NoteEvent& ev = track.notes[e];
    SynthVoice v = inst.voice;
    v.delay = 0.0f;
    if (!inst.oneShot) {
        // Attack and sustain together fill the gated part of the note: 0.5 s at gate 0.8 with an
        // attack of 0.05 s sustains for 0.35 s. An attack longer than that leaves no sustain. A
        // one-shot keeps its own sustain whatever the note's length.
        v.sustain = float(std::max(0.0, ev.beats * spb * inst.gate - v.attack));
    }
    // Worked out from the absolute beat, so rounding does not add up along the track.
    const std::size_t start = std::size_t(std::llround(ev.beat * spb * kSampleRate));
    for (std::size_t c = 0; c < ev.frequencies.size(); ++c) {
        v.frequency = ev.frequencies[c];
        // Built only from the note's position, so the same music gets the same seeds on every
        // rendering.
        const std::uint32_t seed = std::uint32_t(1 + t * 100003 + e * 31 + c);
        const std::vector<float> samples = renderVoice(v, seed);
        for (std::size_t k = 0; k < samples.size(); ++k) {
            // In a loop of 176400 frames, a note of 1000 samples starting at 176000 puts its last
            // 600 at the start, so it rings on across the repeat.
            const std::size_t at = (start + k) % frames;  // tails wrap onto the top
            left_[at] += samples[k] * gainL;
            right_[at] += samples[k] * gainR;
        }
    }
    if (++note_ < track.notes.size()) return;
    note_ = 0;
    do ++track_;
    while (track_ < music.tracks.size() && music.tracks[track_].notes.empty());
}

PcmClip MusicRendering::finish() {
    const std::size_t frames = left_.size();
    float peak = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
    }
    constexpr float kHeadroom = 0.98f;
    float scale = music_->volume;
    // Overlapping notes can sum past full scale. One factor for both channels keeps the balance:
    // peak 3.0 at volume 0.5 would reach 1.5, so scale drops to about 0.327. A quiet mix is not
    // raised, and silence never gets to the division.
    if (peak * scale > kHeadroom) scale = kHeadroom / peak;

    PcmClip clip;
    clip.channels = 2;
    clip.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        clip.samples[2 * i] = toPcm16(left_[i] * scale);
        clip.samples[2 * i + 1] = toPcm16(right_[i] * scale);
    }
    return clip;
}

}  // namespace eb
