#pragma once

// The few C++20 library pieces the game uses that not every standard library it is built with
// has yet. g++ 12's libstdc++ has them all; the libc++ 13 of the WebAssembly build lacks
// <coroutine> (it has the same thing under std::experimental), std::bit_cast and floating-point
// to_chars/from_chars. Code uses the names below, which are the standard ones where they exist.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eb::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eb::coro
#else
#include <experimental/coroutine>
namespace eb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eb::coro
#endif

namespace eb {

// std::bit_cast: the same bits read as another type of the same size.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    return __builtin_bit_cast(To, from);
}

namespace portable {

// The shortest decimal that reads back as the same float, through fmt.
inline std::string shortestDecimalByFmt(float v) {
    return fmt::format("{}", v);
}

// std::from_chars for a float or double, through strtof/strtod: the same text is taken (no
// leading space or '+', no hexadecimal) and the same errors come back.
template <class T>
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const char* start = text.c_str();
    const char* digits = start + (*start == '-');
    // from_chars reads "0x1" as the number 0 followed by other text.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = *start == '-' ? T(-0.0) : T(0);
        return {first + (digits - start) + 1, std::errc()};
    }
    char* end = nullptr;
    errno = 0;
    T parsed = std::is_same_v<T, float> ? T(std::strtof(start, &end)) : T(std::strtod(start, &end));
    if (end == start) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - start);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace portable

// The shortest decimal that reads back as the same float (1100, 5.5, 94.3).
inline std::string shortestDecimal(float v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return portable::shortestDecimalByFmt(v);
#endif
}

// std::from_chars for a float or double (decimal or scientific notation).
template <class T>
std::from_chars_result fromCharsFloat(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return portable::fromCharsByStrtod(first, last, value);
#endif
}

}  // namespace eb
