/*
 * Parses a .NET binary serialization stream in one forward pass, turning it into class
 * definitions, a table of objects by id and the member values of the root object. After the
 * header, read() takes top-level records until the end record; record() decodes one and comes back
 * to itself through classRecord and elements when objects are nested. References are left as ids
 * for the caller to resolve, since their target may come later. Content that a save record cannot
 * use is still parsed, because the cursor can find the next record only by going through it. Any
 * violation throws Malformed with a byte position, so no half-read Stream gets out.
 */
#include "state/NrbfReader.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

namespace eb::nrbf {
namespace {

// Limits on what a stream may claim. A save file needs far less; the limits only keep a
// damaged or hostile file from making the reader allocate or loop much.
constexpr std::size_t kMaxNameBytes = 1024;  // class, member and library names
// Checked before the name list is reserved, so a huge claimed count costs no memory.
constexpr std::size_t kMaxMembers = 64;      // members of one class
constexpr std::size_t kMaxClasses = 16;      // class definitions in one stream
// Nested and unused objects count too, because each one takes an entry in the table.
constexpr std::size_t kMaxObjects = 64;      // objects with an id in one stream
constexpr std::size_t kMaxLibraries = 16;
// Top-level records have depth 0, so a record at depth 17 is refused. This bounds the recursion,
// and with it the use of the call stack.
constexpr int kMaxDepth = 16;  // objects inside objects
constexpr std::int32_t kMaxArrayRank = 32;
constexpr std::size_t kMaxDecimalBytes = 64;
// Strings and library names: only the stream's own length bounds them.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Holds the cursor and the result for one stream. Reading a second time with the same Reader is
// not possible, as read() moves the result out. The cursor never passes the end of the input: each
// advance follows a check that the bytes exist.
class Reader {
public:
    // Only the view is kept, so the bytes must stay alive until read() returns.
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    Stream read() {
        if (byte("the stream header") != static_cast<std::uint8_t>(Record::Header))
            failHere("the stream does not begin with a header record");
        // The root id has to be known before any object is read, because classRecord decides by it
        // whose member values to keep.
        stream_.rootId = i32("the header");
        i32("the header");  // header id: only remoting uses it
        const std::int32_t major = i32("the header");
        const std::int32_t minor = i32("the header");
        if (major != 1 || minor != 0)
            failHere(fmt::format("format version {}.{} is not 1.0", major, minor));
        for (;;) {
            const std::size_t at = pos_;
            const Value v = record(0);
            if (v.tag == Value::Tag::End) break;
            // References, nulls and bare values make sense only inside an object or array. The
            // `defined` flag tells an object that was just read from a mere reference to one.
            if (v.tag != Value::Tag::Object || !v.defined)
                fail(at, "only object records may stand between objects");
        }
        // Another writer's padding or a copy cut badly: the record before it is whole.
        if (pos_ != in_.size())
            stream_.repairs.push_back(
                fmt::format("ignored the {} bytes after the end record", in_.size() - pos_));
        return std::move(stream_);
    }

private:
    [[noreturn]] void fail(std::size_t at, std::string what) const {
        throw Malformed{fmt::format("at byte {}: {}", at, what)};
    }
    // Reports the cursor, which stands after the fields already read. Callers that want to name
    // the start of a record or a single bad byte pass that position to fail instead.
    [[noreturn]] void failHere(std::string what) const { fail(pos_, std::move(what)); }

    // Compares with the bytes left rather than computing pos_ + n, which could wrap around for a
    // very large n.
    void need(std::size_t n, std::string_view what) const {
        if (in_.size() - pos_ < n) failHere(fmt::format("the stream ends inside {}", what));
    }
    // Puts n bytes together with the lowest first: 2C 01 00 00 gives 0x012C, which is 300. The
    // result has 64 bits, so n may be at most 8.
    std::uint64_t little(std::size_t n, std::string_view what) {
        need(n, what);
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < n; ++k) v |= std::uint64_t{in_[pos_ + k]} << (8 * k);
        pos_ += n;
        return v;
    }
    std::uint8_t byte(std::string_view what) { return static_cast<std::uint8_t>(little(1, what)); }
    // Narrowing through the unsigned type restores the sign: FF FF FF FF becomes -1.
    std::int32_t i32(std::string_view what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(little(4, what)));
    }
    // For lengths and counts, where a negative number would turn into a huge one once converted to
    // size_t.
    std::int32_t count(std::string_view what) {
        const std::int32_t n = i32(what);
        if (n < 0) failHere(fmt::format("{} is negative ({})", what, n));
        return n;
    }

    // The length prefix holds seven bits per byte, lowest group first, and the high bit says that
    // another byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string text(std::size_t limit, std::string_view what) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            // Tested before a sixth byte is read, so the shift below is at most 28 and stays
            // within the 32 bits of `length`.
            if (group == 5) failHere(fmt::format("the length of {} takes more than 5 bytes", what));
            const std::uint8_t b = byte(what);
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80) == 0) break;
        }
        // Both this limit and the check of the bytes left come before the string is built, so a
        // false length cannot cause a large allocation.
        if (length > limit)
            failHere(
                fmt::format("{} of {} bytes is longer than the {} allowed", what, length, limit));
        need(length, what);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // The valid codes have a gap at 4, and the range ends at UInt64, so the format's Null and
    // String codes are refused as element or value types. The error points at the code itself, one
    // byte before the cursor.
    Primitive primitiveType(std::string_view what) {
        const std::uint8_t t = byte(what);
        if (t == 0 || t == 4 || t > static_cast<std::uint8_t>(Primitive::UInt64))
            fail(pos_ - 1, fmt::format("{} has no valid primitive type ({})", what, t));
        return static_cast<Primitive>(t);
    }

    BinaryType binaryType() {
        const std::uint8_t t = byte("a member type");
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            fail(pos_ - 1, fmt::format("unknown member type {}", t));
        return static_cast<BinaryType>(t);
    }

    // One value of type p, as it stands inside a record or a class's member list.
    std::uint64_t primitive(Primitive p) {
        // A size of 0 marks the types without a fixed width; those go on to the cases below.
        if (const std::size_t size = primitiveSize(p); size != 0) return little(size, "a value");
        // Decimals are stored as text. The text is read only to get past it, and 0 stands in for
        // the value, since no save field is a decimal.
        if (p == Primitive::Decimal) {
            text(kMaxDecimalBytes, "a decimal");
            return 0;
        }
        // Char: one UTF-8 encoded character.
        const std::uint8_t lead = byte("a character");
        // The lead byte gives the number of bytes that follow: 0x41 has none, 0xC3 one, 0xE2 two
        // and 0xF0 three. Continuation bytes and leads above 0xF4 also get a number here, but the
        // next test refuses them before it is used.
        const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if ((lead >= 0x80 && lead < 0xC0) || lead > 0xF4)
            fail(pos_ - 1, "a character is not valid UTF-8");
        need(extra, "a character");
        pos_ += extra;
        return lead;
    }

    // Only the id is kept, to check later class definitions against. The name is dropped, which is
    // why any library name is accepted.
    void library() {
        const std::int32_t id = i32("a library record");
        text(kUnlimited, "a library name");
        if (libraries_.size() >= kMaxLibraries) failHere("too many library records");
        if (std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end())
            failHere(fmt::format("library {} is defined twice", id));
        libraries_.push_back(id);
    }

    // A library must be defined before the first class that names it, unlike an object, which may
    // be referred to in advance.
    void knownLibrary(std::int32_t id) const {
        if (std::find(libraries_.begin(), libraries_.end(), id) == libraries_.end())
            failHere(fmt::format("library {} has not been defined", id));
    }

    // Registers an object under its id, which must be nonzero and new. Here `at` is the start of
    // the object's record, so the message points there even though the cursor has moved on.
    Object& define(std::int32_t id, std::size_t at, Object object) {
        if (id == 0) fail(at, "object id 0 is not allowed");
        if (stream_.objects.size() >= kMaxObjects) fail(at, "too many objects");
        auto [it, added] = stream_.objects.emplace(id, std::move(object));
        if (!added) fail(at, fmt::format("object {} is defined twice", id));
        return it->second;
    }

    // Reads one record (after any library records before it) and gives what it stands for.
    Value record(int depth) {
        // Guards every way of nesting, since class members and array elements are both read
        // through this function with depth + 1.
        if (depth > kMaxDepth) failHere("objects are nested too deeply");
        // Only a library record goes round again, because it stands for no value; all other cases
        // return or throw. A library may therefore come directly before a nested object, in the
        // place of a member's value.
        for (;;) {
            const std::size_t at = pos_;
            const std::uint8_t type = byte("a record");
            switch (static_cast<Record>(type)) {
                case Record::Library:
                    library();
                    continue;
                case Record::ClassWithId:
                case Record::SystemClassWithMembers:
                case Record::ClassWithMembers:
                case Record::SystemClassWithMembersAndTypes:
                case Record::ClassWithMembersAndTypes:
                    // The result carries just the id; the object itself is already in the table by
                    // then.
                    return objectValue(classRecord(static_cast<Record>(type), at, depth));
                case Record::ObjectString: {
                    const std::int32_t id = i32("a string record");
                    Object o;
                    o.kind = Object::Kind::String;
                    o.text = text(kUnlimited, "a string");
                    define(id, at, std::move(o));
                    return objectValue(id);
                }
                case Record::ArraySinglePrimitive:
                    return objectValue(primitiveArray(at));
                case Record::BinaryArray:
                    return objectValue(binaryArray(at, depth));
                case Record::ArraySingleObject:
                case Record::ArraySingleString: {
                    const std::int32_t id = i32("an array record");
                    const std::int32_t length = count("the array length");
                    Object o;
                    o.kind = Object::Kind::OtherArray;
                    o.length = length;
                    // Registered before its elements are read, so a nested object that repeats
                    // this id is the one reported as the duplicate.
                    define(id, at, std::move(o));
                    elements(length, depth);
                    return objectValue(id);
                }
                // A primitive that brings its own type code, as needed where the declaration does
                // not give one, for instance in a member declared as Object.
                case Record::MemberPrimitiveTyped: {
                    Value v;
                    v.tag = Value::Tag::Primitive;
                    v.type = primitiveType("a typed value");
                    v.bits = primitive(v.type);
                    return v;
                }
                case Record::MemberReference: {
                    const std::int32_t id = i32("a reference");
                    if (id == 0) fail(at, "a reference to object id 0");
                    // Marked as not defined and not looked up, since the target may still be ahead
                    // in the stream.
                    return objectValue(id, false);
                }
                case Record::ObjectNull:
                    return Value{};
                case Record::ObjectNullMultiple256:
                // Both forms give a number of nulls, one in a single byte and the other as an
                // Int32. Whether a run is allowed and fits is for the caller to decide: elements
                // accepts it, while classRecord and read refuse it.
                case Record::ObjectNullMultiple: {
                    Value v;
                    v.tag = Value::Tag::NullRun;
                    v.count = static_cast<Record>(type) == Record::ObjectNullMultiple256
                                  ? byte("a run of nulls")
                                  : count("a run of nulls");
                    return v;
                }
                // Returned as a value rather than acted on here, because only read() may accept
                // the end; inside an object or array it means that the data breaks off.
                case Record::MessageEnd: {
                    Value v;
                    v.tag = Value::Tag::End;
                    return v;
                }
                case Record::Header:
                    fail(at, "a second stream header");
                case Record::MethodCall:
                case Record::MethodReturn:
                    fail(at,
                         fmt::format("record type {} (a remoting call) has no place here", type));
            }
            // Reached by type bytes that match no case, since the cast above accepts any number.
            fail(at, fmt::format("unknown record type {}", type));
        }
    }

    std::int32_t classRecord(Record type, std::size_t at, int depth) {
        const std::int32_t id = i32("a class record");
        std::size_t index = 0;
        // This form has no definition of its own: it names an earlier object whose class it
        // shares. Object 5 with metadata id 1 takes the member list that came with object 1.
        if (type == Record::ClassWithId) {
            const std::int32_t metadataId = i32("a class record");
            const auto it = std::find_if(stream_.classes.begin(), stream_.classes.end(),
                                         [&](const ClassMeta& m) { return m.id == metadataId; });
            if (it == stream_.classes.end())
                fail(at, fmt::format("object {} reuses class {}, which has not been defined", id,
                                     metadataId));
            index = static_cast<std::size_t>(it - stream_.classes.begin());
        } else {
            // The definition takes the id of this object, which is how a later ClassWithId record
            // finds it.
            index = classDefinition(type, id);
        }
        Object o;
        o.kind = Object::Kind::Class;
        o.classIndex = index;
        // The object is registered before its members are read, so it counts towards the object
        // limit before any nesting goes deeper.
        define(id, at, std::move(o));

        // Only the root's member values are kept: no other object can become part of a save record.
        const bool keep = id == stream_.rootId;
        // The values of other objects are parsed and dropped, so only the root needs room for
        // them.
        std::vector<Value> values;
        const std::size_t memberCount = stream_.classes[index].memberNames.size();
        if (keep) values.reserve(memberCount);
        for (std::size_t m = 0; m < memberCount; ++m) {
            // Fetched anew for each member, because a nested record may define another class and
            // make the vector move its contents. For the same reason the error below uses the
            // index again and not this reference.
            const ClassMeta& meta = stream_.classes[index];
            Value v;
            // A declared primitive stands bare, with no record byte in front. Without type
            // information even primitives come as records and take the other branch.
            if (meta.hasTypes && meta.types[m] == BinaryType::Primitive) {
                v.tag = Value::Tag::Primitive;
                v.type = meta.primitives[m];
                v.bits = primitive(v.type);
            } else {
                const std::size_t valueAt = pos_;
                v = record(depth + 1);
                // A member needs exactly one value, so a run of nulls is refused here even if its
                // count is 1.
                if (v.tag == Value::Tag::End || v.tag == Value::Tag::NullRun)
                    fail(valueAt, fmt::format("member '{}' of class '{}' has no value",
                                              stream_.classes[index].memberNames[m],
                                              stream_.classes[index].name));
            }
            if (keep) values.push_back(v);
        }
        // Stored complete and in declaration order, so rootValues[m] belongs to memberNames[m] of
        // the root's class.
        if (keep) stream_.rootValues = std::move(values);
        return id;
    }

    // Reads the fields in the fixed order of the format: name, member count, member names, type
    // bytes, extra type details, library id. Returns an index rather than a reference, as the
    // class list may grow later.
    std::size_t classDefinition(Record type, std::int32_t id) {
        ClassMeta meta;
        meta.id = id;
        meta.name = text(kMaxNameBytes, "a class name");
        const std::int32_t members = count("the member count");
        if (static_cast<std::size_t>(members) > kMaxMembers)
            failHere(fmt::format("class '{}' claims {} members, more than the {} allowed",
                                 meta.name, members, kMaxMembers));
        meta.memberNames.reserve(static_cast<std::size_t>(members));
        for (std::int32_t m = 0; m < members; ++m)
            meta.memberNames.push_back(text(kMaxNameBytes, "a member name"));
        meta.hasTypes = type == Record::ClassWithMembersAndTypes ||
                        type == Record::SystemClassWithMembersAndTypes;
        if (meta.hasTypes) {
            meta.types.reserve(meta.memberNames.size());
            // Filled for all members, so that this list can be indexed like the names and types;
            // Null stays where a member has no primitive type.
            meta.primitives.assign(meta.memberNames.size(), Primitive::Null);
            // The type bytes of all members come before any details, hence two loops. For
            // Primitive, String, PrimitiveArray the stream holds three type bytes, then two
            // primitive codes.
            for (std::int32_t m = 0; m < members; ++m) meta.types.push_back(binaryType());
            for (std::size_t m = 0; m < meta.types.size(); ++m) {
                switch (meta.types[m]) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        meta.primitives[m] = primitiveType("a member");
                        break;
                    // The names and library ids of class-typed members are read only to move past
                    // them; members of these types match no save field.
                    case BinaryType::SystemClass:
                        text(kMaxNameBytes, "a class name");
                        break;
                    case BinaryType::Class:
                        text(kMaxNameBytes, "a class name");
                        i32("a library id");
                        break;
                    default:
                        break;
                }
            }
        }
        // Only the two non-system forms end with a library id. Reading one for a system class
        // would swallow the first bytes of its member values.
        if (type == Record::ClassWithMembers || type == Record::ClassWithMembersAndTypes)
            knownLibrary(i32("a library id"));
        if (stream_.classes.size() >= kMaxClasses) failHere("too many class definitions");
        stream_.classes.push_back(std::move(meta));
        // No records are read between the push and this line, so the last entry is the new class.
        return stream_.classes.size() - 1;
    }

    // The elements of a primitive array; those of a short Boolean or Int32 array are kept.
    void primitiveElements(Object& o, Primitive p, std::int64_t length) {
        o.kind = Object::Kind::PrimitiveArray;
        o.elementType = p;
        o.length = length;
        const auto n = static_cast<std::size_t>(length);
        if (const std::size_t size = primitiveSize(p); size != 0) {
            // Dividing the bytes left avoids the product n * size. With 10 bytes left and 4-byte
            // elements there is room for 2, so a claim of 3 fails.
            if ((in_.size() - pos_) / size < n) failHere("the stream ends inside an array");
            // Longer arrays and other element types are skipped in one step. Their type and length
            // are still recorded, so a mismatch can be described in an error message.
            if ((p == Primitive::Boolean || p == Primitive::Int32) && n <= kLongestKeptArray) {
                for (std::size_t k = 0; k < n; ++k)
                    o.elements[k] = static_cast<std::int32_t>(
                        static_cast<std::uint32_t>(little(size, "an array")));
            } else {
                pos_ += n * size;
            }
            return;
        }
        // Characters and decimals take at least one byte each.
        need(n, "an array");
        // Read one by one because their widths vary. The check above limits the number of rounds
        // to the number of bytes left.
        for (std::size_t k = 0; k < n; ++k) primitive(p);
    }

    // The length comes before the element type here, whereas binaryArray gives its dimensions
    // first and its type last.
    std::int32_t primitiveArray(std::size_t at) {
        const std::int32_t id = i32("an array record");
        const std::int32_t length = count("the array length");
        const Primitive p = primitiveType("an array");
        Object o;
        primitiveElements(o, p, length);
        define(id, at, std::move(o));
        return id;
    }

    std::int32_t binaryArray(std::size_t at, int depth) {
        const std::int32_t id = i32("an array record");
        const std::uint8_t shape = byte("an array record");
        if (shape > 5) fail(pos_ - 1, fmt::format("unknown array shape {}", shape));
        const std::int32_t rank = count("the array rank");
        if (rank < 1 || rank > kMaxArrayRank) failHere(fmt::format("bad array rank {}", rank));
        std::int64_t total = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
            // The test after each factor keeps both operands below 2^31, so the 64-bit product
            // cannot overflow. Dimensions of 65536 by 65536 give 2^32 and are refused. A dimension
            // of 0 makes the total 0, and then no elements follow.
            total *= count("an array length");
            if (total > INT32_MAX) failHere("the array holds more than 2^31 elements");
        }
        // Shapes from 3 up also store a lower bound for each dimension, which must be read to
        // reach the element type.
        const bool offset = shape >= 3;
        if (offset)
            for (std::int32_t r = 0; r < rank; ++r) i32("an array bound");
        const BinaryType elementType = binaryType();
        Primitive p = Primitive::Null;
        // The element type is followed by the same details as a member type in a class definition.
        if (elementType == BinaryType::Primitive || elementType == BinaryType::PrimitiveArray) {
            p = primitiveType("an array");
        } else if (elementType == BinaryType::SystemClass) {
            text(kMaxNameBytes, "a class name");
        } else if (elementType == BinaryType::Class) {
            text(kMaxNameBytes, "a class name");
            i32("a library id");
        }
        Object o;
        if (elementType == BinaryType::Primitive) {
            primitiveElements(o, p, total);
            // Only a plain one-dimensional array can stand for a save record's array.
            if (shape != 0 || rank != 1) o.kind = Object::Kind::OtherArray;
            // With shape 0 and rank 1 the object looks just like one from an ArraySinglePrimitive
            // record, so a save field accepts either form.
            define(id, at, std::move(o));
        } else {
            o.kind = Object::Kind::OtherArray;
            o.length = total;
            define(id, at, std::move(o));
            elements(total, depth);
        }
        return id;
    }

    // Element records of an array of objects; a run of nulls stands for several elements.
    void elements(std::int64_t length, int depth) {
        // Counts elements, not records. For 5 elements, a string, a run of 3 nulls and a single
        // null take `left` from 5 to 4, 1 and 0. The values are dropped, but nested objects still
        // enter the table.
        std::int64_t left = length;
        while (left > 0) {
            const std::size_t at = pos_;
            const Value v = record(depth + 1);
            if (v.tag == Value::Tag::End) fail(at, "the stream ends inside an array");
            const std::int64_t n = v.tag == Value::Tag::NullRun ? v.count : 1;
            // A run has to cover at least one element and may not reach past the end of the array.
            if (n < 1 || n > left)
                fail(at,
                     fmt::format("a run of {} nulls does not fit the {} elements left", n, left));
            left -= n;
        }
    }

    std::span<const std::uint8_t> in_;
    // The next unread byte; equal to the input's size once everything is consumed.
    std::size_t pos_ = 0;
    std::vector<std::int32_t> libraries_;
    Stream stream_;
};

}  // namespace

// Words a value so that it fits after "holds" in an error message. References are looked up, so
// the text tells what the target is and not just its id.
std::string Stream::describe(const Value& v) const {
    switch (v.tag) {
        case Value::Tag::Null:
            return "null";
        case Value::Tag::Primitive:
            return fmt::format("a value of type {}", primitiveName(v.type));
        case Value::Tag::Object:
            break;
        // Covers the end marker and runs of nulls, neither of which stands for a single value.
        default:
            return "no value";
    }
    const auto it = objects.find(v.id);
    // Needed because reading never checks that a reference has a target; a dangling one shows up
    // only when it is looked up.
    if (it == objects.end())
        return fmt::format("a reference to object {}, which the stream never defines", v.id);
    const Object& o = it->second;
    switch (o.kind) {
        case Object::Kind::Class:
            return fmt::format("an object of class '{}'", classes[o.classIndex].name);
        case Object::Kind::String:
            return "a string";
        case Object::Kind::PrimitiveArray:
            return fmt::format("an array of {}", primitiveName(o.elementType));
        case Object::Kind::OtherArray:
            break;
    }
    return "an array of objects";
}

// A new Reader for each call, so no state passes from one stream to the next.
Stream readStream(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).read();
}

}  // namespace eb::nrbf
