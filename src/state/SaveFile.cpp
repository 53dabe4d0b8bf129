/*
 * Reads a save file whole, giving the shared regular-file reader the save's size limit and
 * wording.
 */
#include "state/SaveFile.h"

namespace eb {

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::string& error, ReadFailure* why) {
    return readRegularFile(file, kMaxSaveFileBytes, "a save file", error, why);
}

}  // namespace eb
