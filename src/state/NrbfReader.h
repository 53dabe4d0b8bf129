#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "state/NrbfRecords.h"
#include "state/SaveRecord.h"

namespace eb::nrbf {

// A stream that cannot be read: what is wrong, and where when that is known.
struct Malformed {
    std::string what;
};

// Arrays up to this length keep their elements (Boolean or Int32): the longest a save record has.
inline constexpr std::size_t kLongestKeptArray =
    std::max({SaveRecord::kLevelCount, SaveRecord::kAchievementCount, SaveRecord::kCodeCount});
using Elements = std::array<std::int32_t, kLongestKeptArray>;

// A class as its class record describes it.
struct ClassMeta {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = false;
    std::vector<BinaryType> types;      // per member, when hasTypes
    std::vector<Primitive> primitives;  // per member: the type of a primitive or its array
};

// One value as a record or a member list gives it.
struct Value {
    enum class Tag : std::uint8_t { Null, Primitive, Object, NullRun, End };
    Tag tag = Tag::Null;
    Primitive type = Primitive::Null;  // Primitive
    std::uint64_t bits = 0;            // Primitive, little-endian
    std::int32_t id = 0;               // Object: defined here or referenced
    std::int64_t count = 0;            // NullRun
    bool defined = false;              // Object: this record defines it (not a reference)
};

inline Value objectValue(std::int32_t id, bool defined = true) {
    Value v;
    v.tag = Value::Tag::Object;
    v.id = id;
    v.defined = defined;
    return v;
}

// An object with an id.
struct Object {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, OtherArray };
    Kind kind = Kind::Class;
    std::size_t classIndex = 0;  // Class
    std::string text;            // String
    Primitive elementType = Primitive::Null;
    std::int64_t length = 0;  // arrays
    // Elements of a Boolean or Int32 array of at most kLongestKeptArray.
    Elements elements{};
};

// What a whole stream holds: its classes and objects by id, and the root object's member values
// (the only values kept: nothing else can become part of a save record).
struct Stream {
    std::int32_t rootId = 0;
    std::vector<ClassMeta> classes;
    std::map<std::int32_t, Object> objects;
    std::vector<Value> rootValues;
    std::vector<std::string> repairs;  // what was mended while reading

    // "null", "a string", "an object of class 'X'", ...: for messages about a damaged stream.
    std::string describe(const Value& v) const;
};

// Reads a stream from its header to its end record, per the format. Any library name is
// accepted, references are resolved by id wherever their object stands, and records that a save
// record never needs are read and skipped. Bytes after the end record are noted in `repairs`.
// Nothing in the input is trusted: every read is bounds-checked, claimed lengths never size an
// allocation before the bytes are known to be there, and nesting is limited. Throws Malformed.
Stream readStream(std::span<const std::uint8_t> bytes);

}  // namespace eb::nrbf
