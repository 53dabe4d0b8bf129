#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eb {

// UTF-8 text as players type it and files carry it. A character here is one code point.

// The length in bytes of the well-formed character that begins at s[at] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when the bytes there do not form one.
std::size_t utf8CharacterAt(std::string_view s, std::size_t at);

bool isValidUtf8(std::string_view s);

// `s` with every byte that does not belong to a well-formed character replaced by U+FFFD.
std::string repairUtf8(std::string_view s);

// The number of characters of well-formed `s`.
std::size_t utf8Length(std::string_view s);

// The first `count` characters of well-formed `s`; never cuts a character in two.
std::string_view utf8Prefix(std::string_view s, std::size_t count);

}  // namespace eb
