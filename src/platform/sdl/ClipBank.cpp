#include "platform/sdl/ClipBank.h"

#include <spdlog/spdlog.h>

#include <set>

#include "platform/media/MediaError.h"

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

template <class Read>
void eachJson(const std::filesystem::path& dir, Read read) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        try {
            read(entry.path().stem().string(), entry.path());
        } catch (const MediaError& e) {
            spdlog::error("{}", e.what());
        }
    }
}

}  // namespace

void ClipBank::loadFolder(const std::filesystem::path& content) {
    eachJson(content / "music", [this](std::string name, const std::filesystem::path& file) {
        music_[std::move(name)] = loadMusic(file);
    });
    eachJson(content / "sounds", [this](std::string name, const std::filesystem::path& file) {
        sounds_[std::move(name)] = loadSound(file);
    });
}

void ClipBank::add(std::string name, PcmClip clip) {
    if (name == heldMusic_) heldMusic_.clear();
    sounds_.erase(name);
    music_.erase(name);
    clips_[std::move(name)] = toStereo(std::move(clip));
}

bool ClipBank::isMusic(std::string_view name) const {
    return !sounds_.contains(name) && music_.contains(name);
}

std::size_t ClipBank::size() const {
    std::set<std::string_view> names;
    for (const auto& [name, clip] : clips_) names.insert(name);
    for (const auto& [name, def] : sounds_) names.insert(name);
    for (const auto& [name, def] : music_) names.insert(name);
    return names.size();
}

const PcmClip* ClipBank::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    try {
        if (auto s = sounds_.find(name); s != sounds_.end())
            return &(clips_[s->first] = toStereo(synthesize(s->second)));
        if (auto m = music_.find(name); m != music_.end()) {
            if (!heldMusic_.empty()) clips_.erase(heldMusic_);
            heldMusic_.clear();
            PcmClip clip = toStereo(renderMusic(m->second));
            heldMusic_ = m->first;
            return &(clips_[m->first] = std::move(clip));
        }
    } catch (const MediaError& e) {
        spdlog::error("sound \"{}\": {}", name, e.what());
        sounds_.erase(std::string(name));
        music_.erase(std::string(name));
    }
    return nullptr;
}

}  // namespace eb
