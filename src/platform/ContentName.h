#pragma once

#include <string_view>

namespace eb {

// True when `name` may name a file under content/: one or more plain segments ("fx/embers",
// "levels/level01.tmj") of letters, digits, '_', '-', '.' and spaces, none of them "." or "..",
// and nothing absolute. A name from a content file that fails this never reaches the file
// system, so no content can make the game read outside its content folder.
constexpr bool isContentName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view segment = name.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
        if (!plain) return false;
    }
    return true;
}

}  // namespace eb
