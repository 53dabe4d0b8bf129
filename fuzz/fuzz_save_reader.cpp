// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must write back and read
// again to the very same record; whatever it refuses must say why. The sanitizers catch the rest.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "state/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto record = eb::decodeGameData(std::span<const std::uint8_t>(data, size), &error);
    if (!record) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The calendar fields of any accepted date must be computable.
    for (const eb::DateTime& t : {record->GetGiftTime(), record->GetRewardTime()}) {
        if (t.year() < 1 || t.year() > 9999 || t.month() < 1 || t.day() < 1 || t.hour() > 23)
            __builtin_trap();
    }
    const auto again = eb::decodeGameData(eb::encodeGameData(*record));
    if (!again || !(*again == *record)) __builtin_trap();
    return 0;
}
