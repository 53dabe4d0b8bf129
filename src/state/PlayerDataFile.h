#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eb {

// One file that carries a player's data to another device, or back to this one: the save
// (GameData.dat), the control settings (controls.json) and the options (options.json), those
// of them that exist, each exactly as it is on disk. It is JSON:
//
//   { "format": "Emberblade player data", "version": 1,
//     "files": { "GameData.dat": { "base64": "...", "crc32": "..." },
//                "controls.json": { "text": "..." } } }
//
// Importing checks the whole file first: it must be of this format, hold a save whose bytes
// match their CRC-32 and read as a game in progress, and hold only these files, each readable (the
// JSON files as JSON objects). A file that fails any check changes nothing. Otherwise the save it
// replaces is kept beside it as GameData.dat.before-import, and each file it holds is written over
// its own (through the safe-write path); the files it does not hold are left as they are.
class PlayerDataFile {
public:
    static constexpr const char* kFormat = "Emberblade player data";
    static constexpr int kVersion = 1;
    static constexpr const char* kSaveName = "GameData.dat";
    static constexpr const char* kSaveCopyName = "GameData.dat.before-import";
    static constexpr const char* kSuggestedName = "Emberblade player data.json";
    static constexpr std::size_t kMostBytes = 4 << 20;  // larger files are not read

    // The player data of `dataDir` as one file; empty (with `error` said) when there is no
    // save to export or it cannot be read.
    static std::string exportFrom(const std::filesystem::path& dataDir, std::string& error);

    enum class Import {
        done,        // the files were written
        notOurs,     // not JSON, or another kind of file
        damaged,     // ours, but the save or another file in it does not read
        notWritten,  // good, but the data folder refused it (the save is as it was)
    };
    // Imports `fileText` into `dataDir`; `detail` says what was wrong, for the log.
    static Import importInto(const std::filesystem::path& dataDir, std::string_view fileText,
                             std::string& detail);
};

// Base64 (RFC 4648, with padding), for the save's bytes inside the JSON file.
std::string toBase64(std::string_view bytes);
// The bytes, or false when `text` is not base64.
bool fromBase64(std::string_view text, std::string& bytes);

}  // namespace eb
