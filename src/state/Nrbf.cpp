/*
 * Converts a SaveRecord to and from a stream of tagged records. Both directions are driven by the
 * same field list: each member's C++ type gives its kind, and the kind gives the type codes that
 * the encoder writes and the decoder demands. Decoding parses the whole stream first, then matches
 * members by name and checks each value before storing it. Encoding writes the members in list
 * order and puts the array bodies after the root object. Malformed input is reported by an
 * exception that stays inside decodeGameData().
 */
#include "state/Nrbf.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "platform/Portable.h"
#include "platform/Utf8.h"
#include "state/NrbfReader.h"
#include "state/NrbfWriter.h"

namespace eb {
namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::Record;

// What a save record's member is in the stream; it follows from the member's C++ type.
enum class MemberKind : std::uint8_t { Bool, Int, Float, Date, String, BoolArray, IntArray };

// Maps a field's type to its kind at compile time. The optional string has to be matched before
// the value_type tests, since std::optional has a value_type too.
template <class T>
constexpr MemberKind kindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return MemberKind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return MemberKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return MemberKind::Float;
    else if constexpr (std::is_same_v<T, DateTime>)
        return MemberKind::Date;
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return MemberKind::String;
    else if constexpr (std::is_same_v<typename T::value_type, bool>)
        return MemberKind::BoolArray;
    else {
        // A field of an unsupported type stops the build here instead of being written in a form
        // the reader does not know.
        static_assert(std::is_same_v<typename T::value_type, std::int32_t>,
                      "a save file holds bools, Int32s, Singles, DateTimes, strings and arrays of "
                      "bools or Int32s");
        return MemberKind::IntArray;
    }
}

// The members' kinds in the file's order.
constexpr std::array<MemberKind, SaveRecord::kMemberCount> kMemberKinds = {
#define EB_KIND(name, Accessor, Type, newGame) kindOf<Type>(),
    EB_SAVE_FIELDS(EB_KIND)
#undef EB_KIND
};
// Counted at compile time from the field list, so the encoder's table of pending arrays grows with
// it when an array member is added.
constexpr auto kArrayCount = static_cast<std::size_t>(std::count_if(
    kMemberKinds.begin(), kMemberKinds.end(),
    [](MemberKind k) { return k == MemberKind::BoolArray || k == MemberKind::IntArray; }));

// Both array kinds share one code; what tells them apart in the stream is the element type from
// primitiveOf().
BinaryType binaryTypeOf(MemberKind k) {
    switch (k) {
        case MemberKind::String:
            return BinaryType::String;
        case MemberKind::BoolArray:
        case MemberKind::IntArray:
            return BinaryType::PrimitiveArray;
        default:
            return BinaryType::Primitive;
    }
}

// For arrays this is the element type. The String result is only a filler: the encoder writes no
// primitive code for strings, and checkDeclared() does not compare one.
Primitive primitiveOf(MemberKind k) {
    switch (k) {
        case MemberKind::Bool:
        case MemberKind::BoolArray:
            return Primitive::Boolean;
        case MemberKind::Int:
        case MemberKind::IntArray:
            return Primitive::Int32;
        case MemberKind::Float:
            return Primitive::Single;
        case MemberKind::Date:
            return Primitive::DateTime;
        case MemberKind::String:
            break;
    }
    return Primitive::String;
}

// These two ids are taken before any member is written, so strings and arrays are numbered from 3
// upwards.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "GameData";

// ---- from a stream to a save record ----

[[noreturn]] void invalid(std::string what) {
    // Leaves the whole decoding at once; decodeGameData() catches the exception and passes its
    // text on as the error.
    throw nrbf::Malformed{std::move(what)};
}

// The declared member type must fit: a value-typed member, or an `object` one.
void checkDeclared(const nrbf::ClassMeta& meta, std::size_t m, std::string_view name,
                   BinaryType want, Primitive wantPrimitive) {
    // Without declared types there is nothing to compare here. The value itself is still checked
    // by scalar(), array() or string().
    if (!meta.hasTypes) return;
    const BinaryType got = meta.types[m];
    // An object member may hold anything, so its declaration says nothing and the check of the
    // actual value decides.
    if (got == BinaryType::Object) return;
    if (got != want)
        invalid(fmt::format("member '{}' is declared as {}, expected {}", name, binaryTypeName(got),
                            binaryTypeName(want)));
    // Only these two types carry a primitive code to compare; the first test has already made sure
    // that got equals want.
    if ((want == BinaryType::Primitive || want == BinaryType::PrimitiveArray) &&
        meta.primitives[m] != wantPrimitive)
        invalid(fmt::format("member '{}' is declared as {} of {}, expected {}", name,
                            binaryTypeName(got), primitiveName(meta.primitives[m]),
                            primitiveName(wantPrimitive)));
}

// Returns the raw bits of a value after checking that it is a primitive of exactly type p. No
// conversion between number types is made; the caller turns the bits into the field's type.
std::uint64_t scalar(const nrbf::Stream& s, const nrbf::Value& v, std::string_view name,
                     Primitive p) {
    if (v.tag != nrbf::Value::Tag::Primitive || v.type != p)
        invalid(fmt::format("member '{}' holds {}, expected a value of type {}", name,
                            s.describe(v), primitiveName(p)));
    return v.bits;
}

// Follows a reference to the array's object and checks kind, element type and exact length, so the
// caller can index up to length without further tests. The result refers into the stream's object
// table and must not outlive the stream.
const nrbf::Object& array(const nrbf::Stream& s, const nrbf::Value& v, std::string_view name,
                          Primitive p, std::size_t length) {
    const auto it = v.tag == nrbf::Value::Tag::Object ? s.objects.find(v.id) : s.objects.end();
    if (it == s.objects.end() || it->second.kind != nrbf::Object::Kind::PrimitiveArray)
        invalid(fmt::format("member '{}' holds {}, expected an array of {}", name, s.describe(v),
                            primitiveName(p)));
    const nrbf::Object& o = it->second;
    if (o.elementType != p)
        invalid(fmt::format("member '{}' holds {} elements, expected {}", name,
                            primitiveName(o.elementType), primitiveName(p)));
    if (o.length != static_cast<std::int64_t>(length))
        invalid(fmt::format("member '{}' has {} elements, expected {}", name, o.length, length));
    return o;
}

// A null in the stream becomes nullopt, which stays distinct from an empty string. The stream is
// not const because a name that had to be repaired adds a note to its repairs.
std::optional<std::string> string(nrbf::Stream& s, const nrbf::Value& v, std::string_view name) {
    if (v.tag == nrbf::Value::Tag::Null) return std::nullopt;
    const auto it = v.tag == nrbf::Value::Tag::Object ? s.objects.find(v.id) : s.objects.end();
    if (it == s.objects.end() || it->second.kind != nrbf::Object::Kind::String)
        invalid(fmt::format("member '{}' holds {}, expected a string", name, s.describe(v)));
    return soundGameName(it->second.text, &s.repairs);
}

// Reads one member's value out of the stream into `field`, checking its declared and its actual
// type on the way.
template <class T>
void readMember(nrbf::Stream& s, const nrbf::ClassMeta& meta, std::size_t at, std::string_view name,
                T& field) {
    constexpr MemberKind kind = kindOf<T>();
    const Primitive p = primitiveOf(kind);
    // The index is the member's place in the stream, not in our field list; extract() has worked
    // it out.
    const nrbf::Value& v = s.rootValues[at];
    checkDeclared(meta, at, name, binaryTypeOf(kind), p);
    if constexpr (kind == MemberKind::String) {
        field = string(s, v, name);
    } else if constexpr (kind == MemberKind::BoolArray || kind == MemberKind::IntArray) {
        // The field's own size is the required length, so a shorter or longer array in the stream
        // is refused and not cut or padded.
        const nrbf::Elements& elements = array(s, v, name, p, field.size()).elements;
        for (std::size_t i = 0; i < field.size(); ++i)
            field[i] = static_cast<typename T::value_type>(elements[i]);
    } else {
        const std::uint64_t bits = scalar(s, v, name, p);
        if constexpr (kind == MemberKind::Bool) {
            field = bits != 0;
        } else if constexpr (kind == MemberKind::Int) {
            // Takes the low 32 bits first and then reads them as signed, so 0xFFFFFFFF becomes -1.
            field = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        } else if constexpr (kind == MemberKind::Float) {
            // The bits are reinterpreted, not converted as a number, so the float is exactly the
            // one stored.
            field = bitCast<float>(static_cast<std::uint32_t>(bits));
        } else {
            const std::int64_t binary = static_cast<std::int64_t>(bits);
            // The top two bits hold the kind and are cleared for the range check. A local time has
            // the highest bit set and would be negative as a whole, which would slip past the
            // comparison. The field keeps the uncleared value, kind included.
            if (const std::int64_t ticks = binary & ~(std::int64_t{3} << 62);
                ticks > DateTime::kMaxTicks)
                invalid(fmt::format("member '{}' holds {} ticks, past the year 9999", name, ticks));
            field = DateTime::fromBinary(binary);
        }
    }
}

// Checks that the root is a GameData object whose member names match ours exactly, then reads the
// fields. Names are matched one by one, so the stream may list its members in another order; an
// unknown, repeated or absent member ends the decoding.
SaveRecord extract(nrbf::Stream& s) {
    const auto root = s.objects.find(s.rootId);
    if (root == s.objects.end())
        invalid(fmt::format("the root object {} is never defined", s.rootId));
    if (root->second.kind != nrbf::Object::Kind::Class)
        invalid(fmt::format("the root object is {}, not a GameData",
                            s.describe(nrbf::objectValue(s.rootId))));
    const nrbf::ClassMeta& meta = s.classes[root->second.classIndex];
    if (meta.name != kClassName)
        invalid(fmt::format("the root object is a '{}', not a GameData", meta.name));

    // Where each of our members stands in the stream's member list.
    std::array<std::size_t, SaveRecord::kMemberCount> at{};
    std::array<bool, SaveRecord::kMemberCount> seen{};
    for (std::size_t m = 0; m < meta.memberNames.size(); ++m) {
        const auto& names = SaveRecord::kMemberNames;
        const auto it = std::find(names.begin(), names.end(), meta.memberNames[m]);
        if (it == names.end())
            invalid(fmt::format("GameData has no member '{}'", meta.memberNames[m]));
        const auto ours = static_cast<std::size_t>(it - names.begin());
        if (seen[ours]) invalid(fmt::format("member '{}' appears twice", *it));
        seen[ours] = true;
        // If our member 0 stands third in the stream, at[0] becomes 2.
        at[ours] = m;
    }
    // Runs after all names are matched, so every entry of at has been set by the time the values
    // are read.
    for (std::size_t k = 0; k < SaveRecord::kMemberCount; ++k)
        if (!seen[k]) invalid(fmt::format("member '{}' is missing", SaveRecord::kMemberNames[k]));

    SaveRecord d;
    // k advances once per visited field, so this relies on forEachMember() visiting in the order
    // of kMemberNames. Changing one order without the other would read values into the wrong
    // fields.
    std::size_t k = 0;
    d.forEachMember(
        [&](std::string_view name, auto& field) { readMember(s, meta, at[k++], name, field); });
    return d;
}

}  // namespace

// Writes header, library, class description, member values, array bodies and end mark, in that
// order. The class description has to name and type the members in the same order in which their
// values follow, because the values carry no names.
std::vector<std::uint8_t> encodeGameData(const SaveRecord& d, std::string_view libraryName) {
    const std::optional<std::string>& gameName = d.GetGameName();
    std::vector<std::uint8_t> out;
    // Only an estimate to spare reallocations; the buffer still grows if the record turns out
    // longer.
    out.reserve(1280 + libraryName.size() + (gameName ? gameName->size() : 0));
    nrbf::Writer w(out);

    w.record(Record::Header);
    w.i32(kRootId);
    w.i32(-1);
    w.i32(1);
    w.i32(0);

    w.record(Record::Library);
    w.i32(kLibraryId);
    w.text(libraryName);

    w.record(Record::ClassWithMembersAndTypes);
    w.i32(kRootId);
    w.text(kClassName);
    w.i32(static_cast<std::int32_t>(SaveRecord::kMemberCount));
    for (const std::string_view member : SaveRecord::kMemberNames) w.text(member);
    // All type codes come first, then the primitive codes in a second pass. Strings have no entry
    // in the second list, so the reader must skip them when pairing the two.
    for (const MemberKind k : kMemberKinds) w.byte(static_cast<std::uint8_t>(binaryTypeOf(k)));
    for (const MemberKind k : kMemberKinds)
        if (k != MemberKind::String) w.byte(static_cast<std::uint8_t>(primitiveOf(k)));
    // Ties the class to the library record written above, which is why that record comes first.
    w.i32(kLibraryId);

    // Objects after the root get ids in the order they are met; arrays follow the root's values.
    std::int32_t nextId = kLibraryId + 1;
    // An array whose body is still to be written. flags is set for bools and numbers for integers;
    // the loop below tells the two apart by whether flags is null. Both point into d, so nothing
    // is copied.
    struct PendingArray {
        std::int32_t id;
        const bool* flags;
        const std::int32_t* numbers;
        std::size_t length;
    };
    std::array<PendingArray, kArrayCount> arrays{};
    std::size_t arrayCount = 0;
    d.forEachMember([&](std::string_view, const auto& v) {
        // A writer of its own: the writes then reach the buffer directly, not through the
        // closure (a fifth of the encoding time).
        nrbf::Writer writer(out);
        using T = std::remove_cvref_t<decltype(v)>;
        constexpr MemberKind kind = kindOf<T>();
        if constexpr (kind == MemberKind::Bool) {
            writer.boolean(v);
        } else if constexpr (kind == MemberKind::Int) {
            writer.i32(v);
        } else if constexpr (kind == MemberKind::Float) {
            writer.f32(v);
        } else if constexpr (kind == MemberKind::Date) {
            writer.i64(v.toBinary());
        } else if constexpr (kind == MemberKind::String) {
            if (v) {
                writer.record(Record::ObjectString);
                // A string is written in place and takes its id now, before later arrays take
                // theirs.
                writer.i32(nextId++);
                // Repaired on the way out as well, so a name with broken bytes in memory does not
                // reach the file.
                writer.text(soundGameName(*v));
            } else {
                writer.record(Record::ObjectNull);
            }
        } else {
            // Only a reference stands among the root's values. With nextId at 5, it writes a
            // reference to 5, notes 5 for the pending body and leaves 6 for the next object.
            writer.record(Record::MemberReference);
            writer.i32(nextId);
            if constexpr (kind == MemberKind::BoolArray)
                arrays[arrayCount++] = {nextId++, v.data(), nullptr, v.size()};
            else
                arrays[arrayCount++] = {nextId++, nullptr, v.data(), v.size()};
        }
    });

    // Bodies follow in the order of their references, each under the id that its reference already
    // used.
    for (std::size_t a = 0; a < arrayCount; ++a) {
        const PendingArray& p = arrays[a];
        w.record(Record::ArraySinglePrimitive);
        w.i32(p.id);
        w.i32(static_cast<std::int32_t>(p.length));
        w.byte(
            static_cast<std::uint8_t>(p.flags != nullptr ? Primitive::Boolean : Primitive::Int32));
        for (std::size_t i = 0; i < p.length; ++i) {
            if (p.flags != nullptr)
                w.boolean(p.flags[i]);
            else
                w.i32(p.numbers[i]);
        }
    }
    w.record(Record::MessageEnd);
    return out;
}

// Returns the name as valid UTF-8. repairs may be null, as when the encoder calls this, and then
// no note is kept.
std::string soundGameName(std::string_view name, std::vector<std::string>* repairs) {
    std::string sound = repairUtf8(name);
    if (repairs != nullptr && sound.size() != name.size())
        repairs->push_back("replaced the bytes of the name that are not UTF-8");
    return sound;
}

// Returns the record, or nullopt with the reason in error. Both output pointers may be null.
// repairs is replaced, not added to, and only on success; on failure it keeps what it held.
std::optional<SaveRecord> decodeGameData(std::span<const std::uint8_t> bytes, std::string* error,
                                         std::vector<std::string>* repairs) {
    try {
        nrbf::Stream stream = nrbf::readStream(bytes);
        // Arrays and strings are read out of the stream's object table, so the stream has to stay
        // alive until the record is filled.
        SaveRecord d = extract(stream);
        if (repairs != nullptr) *repairs = std::move(stream.repairs);
        return d;
    } catch (const nrbf::Malformed& m) {
        if (error != nullptr) *error = m.what;
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace eb
