#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/PcmClip.h"
#include "platform/media/Sequencer.h"
#include "platform/media/Synth.h"

namespace eb {

class TuneRenderer;

// Every clip the game can play: sound effects synthesised from content/sounds/*.json and music
// sequenced from content/music/*.json, all as 44100 Hz stereo. The files are read at start-up
// (a broken one is logged and left out); a clip is made the first time it is asked for and then
// kept. A clip is named by its file's stem; a sound and a tune of the same name: the sound wins.
//
// Sounds are short and made on the spot. A tune takes 0.1-0.2 s to sequence, too long for a
// frame, so after renderMusicAhead() a worker thread sequences every tune in the background,
// the one asked for first; ready() never waits for it. In a browser without threads the tunes
// are sequenced a few notes a frame instead, in the time sequenceFor() is given. All tunes are kept
// once made (six tunes of 13-20 s hold about 17 MB), so a scene change never sequences a tune
// again.
class ClipBank {
public:
    ClipBank();
    ~ClipBank();
    ClipBank(ClipBank&&) noexcept;
    ClipBank& operator=(ClipBank&&) noexcept;

    void loadFolder(const std::filesystem::path& content);
    void add(std::string name, PcmClip clip);
    // Starts sequencing every tune on a worker thread.
    void renderMusicAhead();
    // Without threads: sequences notes of the tunes still to be made for about `seconds` (the
    // tune asked for first). With a worker thread it does nothing.
    void sequenceFor(double seconds);

    // The clip, made now (a tune: waited for) if it has not been; nullptr when there is none of
    // that name. The pointer stays valid as long as the bank, unless add() replaces the clip.
    const PcmClip* find(std::string_view name);
    // The same without waiting for a tune: nullptr while it is still being sequenced (it is then
    // moved to the front of the worker's queue) or when there is no clip of that name.
    const PcmClip* ready(std::string_view name);
    bool isMusic(std::string_view name) const;
    // Clips known, made or not.
    std::size_t size() const;

private:
    const PcmClip* sound(std::string_view name);
    const PcmClip* tune(std::string_view name, bool wait);

    std::map<std::string, PcmClip, std::less<>> clips_;  // made so far
    std::map<std::string, SoundDef, std::less<>> sounds_;
    std::map<std::string, MusicDef, std::less<>> music_;
    std::unique_ptr<TuneRenderer> renderer_;  // while tunes are being sequenced ahead
};

}  // namespace eb
