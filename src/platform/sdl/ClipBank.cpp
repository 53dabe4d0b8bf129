#include "platform/sdl/ClipBank.h"

#include <spdlog/spdlog.h>

#include <functional>

#include "platform/media/MediaError.h"
#include "platform/media/Sequencer.h"
#include "platform/media/Synth.h"

namespace eb {

namespace {

PcmClip toStereo(PcmClip clip) {
    if (clip.channels == 2) return clip;
    PcmClip out;
    out.sampleRate = clip.sampleRate;
    out.channels = 2;
    out.samples.reserve(clip.samples.size() * 2);
    for (std::int16_t s : clip.samples) out.samples.insert(out.samples.end(), {s, s});
    return out;
}

template <class Make>
void eachJson(const std::filesystem::path& dir, Make make) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        try {
            make(entry.path().stem().string(), entry.path());
        } catch (const MediaError& e) {
            spdlog::error("{}", e.what());
        }
    }
}

}  // namespace

void ClipBank::loadFolder(const std::filesystem::path& content) {
    eachJson(content / "music", [this](std::string name, const std::filesystem::path& file) {
        add(std::move(name), renderMusic(loadMusic(file)));
    });
    eachJson(content / "sounds", [this](std::string name, const std::filesystem::path& file) {
        add(std::move(name), synthesize(loadSound(file)));
    });
}

void ClipBank::add(std::string name, PcmClip clip) {
    clips_[std::move(name)] = toStereo(std::move(clip));
}

const PcmClip* ClipBank::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace eb
