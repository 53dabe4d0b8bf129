#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/media/PcmClip.h"
#include "platform/media/Sequencer.h"
#include "platform/media/Synth.h"

namespace eb {

// Every clip the game can play: sound effects synthesised from content/sounds/*.json and music
// sequenced from content/music/*.json, all as 44100 Hz stereo. The files are read at start-up
// (a broken one is logged and left out) but a clip is only made the first time it is asked
// for. Sounds are kept once made; of the music only the track asked for last is held, since
// each is several megabytes. A clip is named by its file's stem; a sound and a tune of the
// same name: the sound wins.
class ClipBank {
public:
    void loadFolder(const std::filesystem::path& content);
    void add(std::string name, PcmClip clip);
    // The clip, made now if it has not been; nullptr when there is none of that name. Asking
    // for a tune lets go of the one held before (its pointer then dangles).
    const PcmClip* find(std::string_view name);
    bool isMusic(std::string_view name) const;
    // Clips known, made or not.
    std::size_t size() const;

private:
    std::map<std::string, PcmClip, std::less<>> clips_;  // made so far
    std::map<std::string, SoundDef, std::less<>> sounds_;
    std::map<std::string, MusicDef, std::less<>> music_;
    std::string heldMusic_;  // the tune in clips_, if any
};

}  // namespace eb
