/*
 * Reads whole files and cuts text into pieces, for parsers to build on.
 */
#include "platform/TextFile.h"

#include <fstream>
#include <sstream>

namespace eb {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes, line ends included, as they are on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // `<=` gives the empty last piece: "a," yields "a" and "". The pieces are views, valid only
    // while the caller's text lives.
    while (from <= text.size()) {
        std::size_t end = text.find(separator, from);
        if (end == std::string_view::npos) end = text.size();
        pieces.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return pieces;
}

}  // namespace eb
