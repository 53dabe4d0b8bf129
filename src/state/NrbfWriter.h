/*
 * Turns flags, numbers and strings into bytes at the end of a vector that the caller owns. Wider
 * values are built from narrower ones: i32 and f32 pass through u32 and i64 is two u32 calls, so
 * byte order is settled in one place.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Portable.h"
#include "state/NrbfRecords.h"

namespace eb::nrbf {

// Appends the stream's basic values to a byte buffer, little-endian as the format wants.
class Writer {
public:
    // Holds a reference, so the vector must outlive the writer.
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void record(Record r) { byte(static_cast<std::uint8_t>(r)); }
    void byte(std::uint8_t v) { out_.push_back(v); }
    void boolean(bool v) { byte(v ? 1 : 0); }
    void u32(std::uint32_t v) {
        // Shifting gives the same order on any host: 0x01020304 is appended as 04 03 02 01.
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(bitCast<std::uint32_t>(v)); }
    void i64(std::int64_t v) {
        // The low half goes first, which keeps all eight bytes little-endian.
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    // Byte length in 7-bit groups, low group first, then the UTF-8 bytes.
    void text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // The high bit marks that another group follows. A length of 300 gives AC, then 02; an
        // empty string gives a single 00.
        while (n >= 0x80) {
            byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        byte(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace eb::nrbf
