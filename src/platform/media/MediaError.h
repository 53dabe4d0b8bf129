#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/TextFile.h"

namespace eb {

// Thrown by the sound, music and sprite loaders when a content file is broken. The message
// names the file and the field or line at fault ("content/sounds/jump.json: envelope.decay: must
// not be negative"), so a log line is enough to fix the file. Loaders never crash on bad input;
// whoever loads content catches this, logs it and goes on without the asset.
class MediaError : public std::runtime_error {
public:
    explicit MediaError(const std::string& message) : std::runtime_error(message) {}
};

// The text of a sound, music or sprite file; a MediaError when it cannot be opened.
inline std::string readMediaFile(const std::filesystem::path& file) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) throw MediaError(file.string() + ": cannot open the file");
    return std::move(*text);
}

}  // namespace eb
