#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/media/PcmClip.h"

namespace eb {

// Every clip the game can play, made at start-up: sound effects synthesised from
// content/sounds/*.json and music sequenced from content/music/*.json, all as 44100 Hz stereo.
// A clip is named by its file's stem; a sound and a tune of the same name: the sound wins.
// A broken file is logged and left out.
class ClipBank {
public:
    void loadFolder(const std::filesystem::path& content);
    void add(std::string name, PcmClip clip);
    const PcmClip* find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, PcmClip, std::less<>> clips_;
};

}  // namespace eb
