/*
 * Walks UTF-8 text byte by byte. Checking and repairing both step through one strict decoder,
 * moving on by the length it returns, with 0 meaning malformed. Counting and cutting do not
 * decode: they only look for bytes that are not continuation bytes (10xxxxxx), which is why they
 * need well-formed input.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace eb {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
}

std::size_t utf8CharacterAt(std::string_view s, std::size_t at) {
    if (at >= s.size()) return 0;
    const auto lead = static_cast<std::uint8_t>(s[at]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong two-byte forms, so the range opens at C2 and the
    // overlong test below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    // `at` is below the size here, so the subtraction cannot wrap.
    if (s.size() - at <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(s[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8CharacterAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8CharacterAt(s, i);
        if (n == 0) {
            out += kReplacement;
            // Moves on by one byte only, so E2 82 with its third byte missing becomes two U+FFFD.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t count = 0;
    for (const char c : s)
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string_view utf8Prefix(std::string_view s, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < s.size(); ++end) {
        if ((static_cast<std::uint8_t>(s[end]) & 0xC0) == 0x80) continue;
        // Stops on the lead byte of the first character not wanted; a `count` of 0 stops at once.
        if (seen++ == count) break;
    }
    return s.substr(0, end);
}

}  // namespace eb
