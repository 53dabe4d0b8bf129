#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/SaveRecord.h"

namespace eb {

// The library name that our save files carry: the display name of the game's code module.
inline constexpr std::string_view kGameLibraryName =
    "Emberblade, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// `name` as the game may keep it: well-formed UTF-8 (each stray byte becomes U+FFFD), whatever
// its length (only typing a name is limited; a file from another program keeps its whole name).
// Each change made is described in `repairs` (when given).
std::string soundGameName(std::string_view name, std::vector<std::string>* repairs = nullptr);

// Writes `data` as one MS-NRBF stream, the same bytes that .NET's BinaryFormatter writes for a
// [Serializable] GameData class of a library named `libraryName`: header, library (id 2), the
// class with its members and types (id 1), the member values, the arrays in the order they were
// referenced (ids handed out in the order met), and the end record. The name is written as
// soundGameName gives it, so the reader takes back whatever the writer wrote.
std::vector<std::uint8_t> encodeGameData(const SaveRecord& data,
                                         std::string_view libraryName = kGameLibraryName);

// Reads a GameData from an MS-NRBF stream written by us or by a BinaryFormatter. Any library name
// is accepted, references are resolved by id wherever their object stands, and records this
// class never needs are read per the format and skipped. Members are matched by name: a missing
// or unknown member, an array of another length or element type, a member of another type or any
// damage to the records makes the whole stream unreadable; then the result is empty and `error`
// (when given) says what was wrong and where. What can be mended without guessing at progress is
// mended and described in `repairs` (when given): a name that is too long or not well-formed
// UTF-8 (see soundGameName) and bytes after the end record. Nothing in the input is trusted:
// every read is bounds-checked, claimed lengths never size an allocation before the bytes are
// known to be there, and nesting is limited.
std::optional<SaveRecord> decodeGameData(std::span<const std::uint8_t> bytes,
                                         std::string* error = nullptr,
                                         std::vector<std::string>* repairs = nullptr);

}  // namespace eb
