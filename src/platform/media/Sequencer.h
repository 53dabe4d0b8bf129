#pragma once

// Music is sequenced from note files, content/music/NAME.json:
//
//   {
//     "tempo": 96,           beats per minute
//     "beatsPerBar": 4,      (4)
//     "bars": 8,             loop length; by default the longest track rounded up to whole bars
//     "volume": 0.8,         master volume 0-1 (0.8)
//     "instruments": {
//       "lead": { voice fields as in a sound file (see Synth.h), plus
//                 "pan": -1 left .. 1 right (0),
//                 "gate": fraction of each note's length that it is held, 0-1 (0.9),
//                 "oneShot": true plays the voice's own envelope whatever the note length
//                           (drums, plucks); otherwise the note length sets the sustain and
//                           the envelope's decay is the release (false) }
//     },
//     "tracks": [ { "instrument": "lead", "notes": "C5:1 E5:0.5 G5 | [A4:1 r:1]x2 |" } ]
//   }
//
// "notes" is one string or a list of strings read one after another. Tokens, separated by
// spaces:
//   C4 F#3 Bb5      a note: letter, optional # or b, octave (A4 = 440 Hz)
//   C4+E4+G4        a chord
//   x               a hit at the instrument's own "frequency" (drums)
//   r               a rest
//   :1  :0.5  :1/3  a length in beats after any of the above; without one the previous
//                   length is kept (the first is 1 beat)
//   [ ... ]x3       repeat the enclosed tokens three times (groups nest)
//   |               a bar line: an error unless it falls on a whole bar
//
// The rendered clip is stereo, 44100 Hz, exactly `bars` bars long. Notes that ring past the end
// wrap round onto the start, so the clip loops with no gap and no click. If the mix would clip
// it is scaled down to fit.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/PcmClip.h"
#include "platform/media/Synth.h"

namespace eb {

// A synth voice played by a music track.
struct Instrument {
    std::string name;
    SynthVoice voice;      // "frequency" is the pitch of `x` hits
    float pan = 0.0f;      // -1 left, 1 right
    float gate = 0.9f;     // fraction of a note's length it is held
    bool oneShot = false;  // the voice's own envelope, whatever the note length
};

// One note (or chord, or hit) at a place in the tune.
struct NoteEvent {
    double beat = 0.0;               // start, in beats from the top
    double beats = 1.0;              // length in beats
    std::vector<float> frequencies;  // Hz; one per chord note
};

// The notes one instrument plays.
struct MusicTrack {
    int instrument = 0;            // index into MusicDef::instruments
    std::vector<NoteEvent> notes;  // in time order
    double lengthBeats = 0.0;      // where its last note or rest ends
};

// A whole tune, ready to render.
struct MusicDef {
    float tempo = 120.0f;  // beats per minute
    int beatsPerBar = 4;
    int bars = 1;         // loop length
    float volume = 0.8f;  // 0-1
    std::vector<Instrument> instruments;
    std::vector<MusicTrack> tracks;

    double secondsPerBeat() const { return 60.0 / tempo; }
};

// The frequency of a note name such as "A4" or "C#5", or a negative number when it is not one.
float noteFrequency(std::string_view name);

// Parses a note file; `source` names it in errors. Throws MediaError.
MusicDef parseMusic(std::string_view jsonText, const std::string& source);
// Reads and parses a note file. Throws MediaError.
MusicDef loadMusic(const std::filesystem::path& file);

// The length of the loop in sample frames (bars × beatsPerBar beats).
std::size_t loopFrameCount(const MusicDef& music);
// Renders the tune to a stereo clip of loopFrameCount() frames.
PcmClip renderMusic(const MusicDef& music);

// A tune rendered a few notes at a time, where there is no thread to render it on: each
// advance() renders notes until its time is up, and finish() mixes the clip, the same clip
// that renderMusic() makes at once. The tune must outlive the rendering.
class MusicRendering {
public:
    explicit MusicRendering(const MusicDef& music);

    // Renders notes until `timeIsUp()` (asked after each note) says so; true once every note
    // has been rendered.
    template <class TimeIsUp>
    bool advance(TimeIsUp timeIsUp) {
        while (!done()) {
            renderNextNote();
            if (timeIsUp()) break;
        }
        return done();
    }
    bool done() const { return track_ >= music_->tracks.size(); }
    // The clip; only once done().
    PcmClip finish();

private:
    void renderNextNote();

    const MusicDef* music_;
    std::vector<float> left_, right_;
    std::size_t track_ = 0;  // the next note to render: its track and its place there
    std::size_t note_ = 0;
};

}  // namespace eb
