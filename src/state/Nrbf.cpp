#include "state/Nrbf.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/Portable.h"
#include "platform/Utf8.h"

namespace eb {
namespace {

// Record types of the stream.
enum class Record : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a class member is typed in its class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class Primitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// What each GameData member is in the stream.
enum class MemberKind : std::uint8_t { Bool, Int, Float, Date, String, BoolArray, IntArray };

constexpr std::size_t kLongestArray =
    std::max({SaveRecord::kLevelCount, SaveRecord::kAchievementCount, SaveRecord::kCodeCount});
using Elements = std::array<std::int32_t, kLongestArray>;

// A member's value as read, before it goes into the record.
struct Decoded {
    std::uint64_t bits = 0;  // a scalar, little-endian
    std::optional<std::string> text;
    const Elements* elements = nullptr;
};

std::int32_t int32Of(const Decoded& v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
}
float floatOf(const Decoded& v) {
    return bitCast<float>(static_cast<std::uint32_t>(v.bits));
}
template <class Array>
Array arrayOf(const Decoded& v) {
    Array a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<typename Array::value_type>((*v.elements)[i]);
    return a;
}

struct MemberSpec {
    MemberKind kind;
    std::size_t length;  // element count, arrays only
    void (*set)(SaveRecord&, const Decoded&);
};

using K = MemberKind;
// In declared order, the order of GameData::kMemberNames.
const std::array<MemberSpec, SaveRecord::kMemberCount> kMemberSpecs = {{
    {K::Bool, 0, [](SaveRecord& d, const Decoded& v) { d.SetIsGameStartedFirstTime(v.bits != 0); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPlayerDamage(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPlayerCritic(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPlayerHealth(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPlayerDefense(floatOf(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetPlayerUpLevel(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetPetUpLevel(int32Of(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPetDamage(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetPetCritic(floatOf(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetInGameGold(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetItemRedStone(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetItemPetEgg(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetItemKey(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetItemStamina(int32Of(v)); }},
    {K::BoolArray, std::tuple_size_v<SaveRecord::LevelFlags>,
     [](SaveRecord& d, const Decoded& v) { d.SetLevels(arrayOf<SaveRecord::LevelFlags>(v)); }},
    {K::IntArray, std::tuple_size_v<SaveRecord::LevelStars>,
     [](SaveRecord& d, const Decoded& v) { d.SetGStar(arrayOf<SaveRecord::LevelStars>(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetCurrentLevel(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetCurrentBoss(int32Of(v)); }},
    {K::String, 0, [](SaveRecord& d, const Decoded& v) { d.SetGameName(v.text); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetGameSound(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetGameEffect(floatOf(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetPotHp(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetPotAtk(int32Of(v)); }},
    {K::IntArray, std::tuple_size_v<SaveRecord::AchievementCounters>,
     [](SaveRecord& d, const Decoded& v) {
         d.SetAchievementTemp(arrayOf<SaveRecord::AchievementCounters>(v));
     }},
    {K::BoolArray, std::tuple_size_v<SaveRecord::AchievementFlags>,
     [](SaveRecord& d, const Decoded& v) {
         d.SetAchievementStatus(arrayOf<SaveRecord::AchievementFlags>(v));
     }},
    {K::BoolArray, std::tuple_size_v<SaveRecord::AchievementFlags>,
     [](SaveRecord& d, const Decoded& v) {
         d.SetAchievementBuyStatus(arrayOf<SaveRecord::AchievementFlags>(v));
     }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetGoGameStatus(int32Of(v)); }},
    {K::BoolArray, std::tuple_size_v<SaveRecord::CodeFlags>,
     [](SaveRecord& d, const Decoded& v) { d.SetCodeStatus(arrayOf<SaveRecord::CodeFlags>(v)); }},
    {K::Date, 0,
     [](SaveRecord& d,
        const Decoded&
            v) { d.SetGiftTime(DateTime::fromBinary(static_cast<std::int64_t>(v.bits))); }},
    {K::Date, 0,
     [](SaveRecord& d,
        const Decoded&
            v) { d.SetRewardTime(DateTime::fromBinary(static_cast<std::int64_t>(v.bits))); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetInPlayGameGold(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetInPlayGameKillMonster(int32Of(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetAtkSkillTemp(floatOf(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetGift1000(int32Of(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetGift5000(int32Of(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetBossCurrentTime01(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetBossCurrentTime02(floatOf(v)); }},
    {K::Float, 0, [](SaveRecord& d, const Decoded& v) { d.SetBossCurrentTime03(floatOf(v)); }},
    {K::Int, 0, [](SaveRecord& d, const Decoded& v) { d.SetOpenMenuShop(int32Of(v)); }},
    {K::Bool, 0, [](SaveRecord& d, const Decoded& v) { d.SetRewardGiveGoldBool(v.bits != 0); }},
    {K::Bool, 0, [](SaveRecord& d, const Decoded& v) { d.SetVoteBool(v.bits != 0); }},
}};

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "GameData";

// Limits on what a stream may claim. A GameData stream needs far less; the limits only keep a
// damaged or hostile file from making the reader allocate or loop much.
constexpr std::size_t kMaxNameBytes = 1024;  // class, member and library names
constexpr std::size_t kMaxMembers = 64;      // members of one class
constexpr std::size_t kMaxClasses = 16;      // class definitions in one stream
constexpr std::size_t kMaxObjects = 64;      // objects with an id in one stream
constexpr std::size_t kMaxLibraries = 16;
constexpr int kMaxDepth = 16;  // objects inside objects
constexpr std::int32_t kMaxArrayRank = 32;
constexpr std::size_t kMaxDecimalBytes = 64;
// Strings and library names: only the stream's own length bounds them.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

BinaryType binaryTypeOf(MemberKind k) {
    switch (k) {
        case K::String:
            return BinaryType::String;
        case K::BoolArray:
        case K::IntArray:
            return BinaryType::PrimitiveArray;
        default:
            return BinaryType::Primitive;
    }
}

Primitive primitiveOf(MemberKind k) {
    switch (k) {
        case K::Bool:
        case K::BoolArray:
            return Primitive::Boolean;
        case K::Int:
        case K::IntArray:
            return Primitive::Int32;
        case K::Float:
            return Primitive::Single;
        case K::Date:
            return Primitive::DateTime;
        case K::String:
            break;
    }
    return Primitive::String;
}

std::string_view primitiveName(Primitive p) {
    static constexpr std::array<std::string_view, 19> names = {
        "type 0", "Boolean", "Byte",   "Char",  "type 4", "Decimal",  "Double",
        "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    const auto i = static_cast<std::size_t>(p);
    return i < names.size() ? names[i] : "an unknown primitive";
}

std::string_view binaryTypeName(BinaryType t) {
    static constexpr std::array<std::string_view, 8> names = {
        "a primitive", "a string",        "an object",      "a system class",
        "a class",     "an object array", "a string array", "a primitive array"};
    return names[static_cast<std::size_t>(t)];
}

// ---- writing -------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void record(Record r) { byte(static_cast<std::uint8_t>(r)); }
    void byte(std::uint8_t v) { out_.push_back(v); }
    void boolean(bool v) { byte(v ? 1 : 0); }
    void u32(std::uint32_t v) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(bitCast<std::uint32_t>(v)); }
    void i64(std::int64_t v) {
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
        u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    // Byte length in 7-bit groups, low group first, then the UTF-8 bytes.
    void text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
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

// ---- reading -------------------------------------------------------------------------------

struct Malformed {
    std::string what;
};

struct ClassMeta {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = false;
    std::vector<BinaryType> types;      // per member, when hasTypes
    std::vector<Primitive> primitives;  // per member: the type of a primitive or its array
};

struct Value {
    enum class Tag : std::uint8_t { Null, Primitive, Object, NullRun, End };
    Tag tag = Tag::Null;
    Primitive type = Primitive::Null;  // Primitive
    std::uint64_t bits = 0;            // Primitive, little-endian
    std::int32_t id = 0;               // Object: defined here or referenced
    std::int64_t count = 0;            // NullRun
    bool defined = false;              // Object: this record defines it (not a reference)
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, OtherArray };
    Kind kind = Kind::Class;
    std::size_t classIndex = 0;  // Class
    std::string text;            // String
    Primitive elementType = Primitive::Null;
    std::int64_t length = 0;  // arrays
    // Elements of a Boolean or Int32 array short enough to belong to a GameData.
    Elements elements{};
};

std::size_t primitiveSize(Primitive p) {
    switch (p) {
        case Primitive::Boolean:
        case Primitive::Byte:
        case Primitive::SByte:
            return 1;
        case Primitive::Int16:
        case Primitive::UInt16:
            return 2;
        case Primitive::Int32:
        case Primitive::UInt32:
        case Primitive::Single:
            return 4;
        case Primitive::Int64:
        case Primitive::UInt64:
        case Primitive::Double:
        case Primitive::TimeSpan:
        case Primitive::DateTime:
            return 8;
        default:
            return 0;  // Char and Decimal vary in size; Null and String hold no value
    }
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    SaveRecord read() {
        if (byte("the stream header") != static_cast<std::uint8_t>(Record::Header))
            failHere("the stream does not begin with a header record");
        rootId_ = i32("the header");
        i32("the header");  // header id: only remoting uses it
        const std::int32_t major = i32("the header");
        const std::int32_t minor = i32("the header");
        if (major != 1 || minor != 0)
            failHere(fmt::format("format version {}.{} is not 1.0", major, minor));
        for (;;) {
            const std::size_t at = pos_;
            const Value v = record(0);
            if (v.tag == Value::Tag::End) break;
            if (v.tag != Value::Tag::Object || !v.defined)
                fail(at, "only object records may stand between objects");
        }
        // Another writer's padding or a copy cut badly: the record before it is whole.
        if (pos_ != in_.size())
            repairs_.push_back(
                fmt::format("ignored the {} bytes after the end record", in_.size() - pos_));
        return extract();
    }

    std::vector<std::string> takeRepairs() { return std::move(repairs_); }

private:
    [[noreturn]] void fail(std::size_t at, std::string what) const {
        throw Malformed{fmt::format("at byte {}: {}", at, what)};
    }
    [[noreturn]] void failHere(std::string what) const { fail(pos_, std::move(what)); }
    [[noreturn]] static void invalid(std::string what) { throw Malformed{std::move(what)}; }

    void need(std::size_t n, std::string_view what) const {
        if (in_.size() - pos_ < n) failHere(fmt::format("the stream ends inside {}", what));
    }
    std::uint64_t little(std::size_t n, std::string_view what) {
        need(n, what);
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < n; ++k) v |= std::uint64_t{in_[pos_ + k]} << (8 * k);
        pos_ += n;
        return v;
    }
    std::uint8_t byte(std::string_view what) { return static_cast<std::uint8_t>(little(1, what)); }
    std::int32_t i32(std::string_view what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(little(4, what)));
    }
    std::int32_t count(std::string_view what) {
        const std::int32_t n = i32(what);
        if (n < 0) failHere(fmt::format("{} is negative ({})", what, n));
        return n;
    }

    std::string text(std::size_t limit, std::string_view what) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (group == 5) failHere(fmt::format("the length of {} takes more than 5 bytes", what));
            const std::uint8_t b = byte(what);
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80) == 0) break;
        }
        if (length > limit)
            failHere(
                fmt::format("{} of {} bytes is longer than the {} allowed", what, length, limit));
        need(length, what);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return s;
    }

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
        if (const std::size_t size = primitiveSize(p); size != 0) return little(size, "a value");
        if (p == Primitive::Decimal) {
            text(kMaxDecimalBytes, "a decimal");
            return 0;
        }
        // Char: one UTF-8 encoded character.
        const std::uint8_t lead = byte("a character");
        const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if ((lead >= 0x80 && lead < 0xC0) || lead > 0xF4)
            fail(pos_ - 1, "a character is not valid UTF-8");
        need(extra, "a character");
        pos_ += extra;
        return lead;
    }

    void library() {
        const std::int32_t id = i32("a library record");
        text(kUnlimited, "a library name");
        if (libraries_.size() >= kMaxLibraries) failHere("too many library records");
        if (std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end())
            failHere(fmt::format("library {} is defined twice", id));
        libraries_.push_back(id);
    }

    void knownLibrary(std::int32_t id) const {
        if (std::find(libraries_.begin(), libraries_.end(), id) == libraries_.end())
            failHere(fmt::format("library {} has not been defined", id));
    }

    Object& define(std::int32_t id, std::size_t at, Object object) {
        if (id == 0) fail(at, "object id 0 is not allowed");
        if (objects_.size() >= kMaxObjects) fail(at, "too many objects");
        auto [it, added] = objects_.emplace(id, std::move(object));
        if (!added) fail(at, fmt::format("object {} is defined twice", id));
        return it->second;
    }

    static Value objectValue(std::int32_t id, bool defined = true) {
        Value v;
        v.tag = Value::Tag::Object;
        v.id = id;
        v.defined = defined;
        return v;
    }

    // Reads one record (after any library records before it) and gives what it stands for.
    Value record(int depth) {
        if (depth > kMaxDepth) failHere("objects are nested too deeply");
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
                    define(id, at, std::move(o));
                    elements(length, depth);
                    return objectValue(id);
                }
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
                    return objectValue(id, false);
                }
                case Record::ObjectNull:
                    return Value{};
                case Record::ObjectNullMultiple256:
                case Record::ObjectNullMultiple: {
                    Value v;
                    v.tag = Value::Tag::NullRun;
                    v.count = static_cast<Record>(type) == Record::ObjectNullMultiple256
                                  ? byte("a run of nulls")
                                  : count("a run of nulls");
                    return v;
                }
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
            fail(at, fmt::format("unknown record type {}", type));
        }
    }

    std::int32_t classRecord(Record type, std::size_t at, int depth) {
        const std::int32_t id = i32("a class record");
        std::size_t index = 0;
        if (type == Record::ClassWithId) {
            const std::int32_t metadataId = i32("a class record");
            const auto it = std::find_if(classes_.begin(), classes_.end(),
                                         [&](const ClassMeta& m) { return m.id == metadataId; });
            if (it == classes_.end())
                fail(at, fmt::format("object {} reuses class {}, which has not been defined", id,
                                     metadataId));
            index = static_cast<std::size_t>(it - classes_.begin());
        } else {
            index = classDefinition(type, id);
        }
        Object o;
        o.kind = Object::Kind::Class;
        o.classIndex = index;
        define(id, at, std::move(o));

        // Only the root's member values are kept: no other object can become part of a GameData.
        const bool keep = id == rootId_;
        std::vector<Value> values;
        const std::size_t memberCount = classes_[index].memberNames.size();
        if (keep) values.reserve(memberCount);
        for (std::size_t m = 0; m < memberCount; ++m) {
            const ClassMeta& meta = classes_[index];
            Value v;
            if (meta.hasTypes && meta.types[m] == BinaryType::Primitive) {
                v.tag = Value::Tag::Primitive;
                v.type = meta.primitives[m];
                v.bits = primitive(v.type);
            } else {
                const std::size_t valueAt = pos_;
                v = record(depth + 1);
                if (v.tag == Value::Tag::End || v.tag == Value::Tag::NullRun)
                    fail(valueAt,
                         fmt::format("member '{}' of class '{}' has no value",
                                     classes_[index].memberNames[m], classes_[index].name));
            }
            if (keep) values.push_back(v);
        }
        if (keep) rootValues_ = std::move(values);
        return id;
    }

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
            meta.primitives.assign(meta.memberNames.size(), Primitive::Null);
            for (std::int32_t m = 0; m < members; ++m) meta.types.push_back(binaryType());
            for (std::size_t m = 0; m < meta.types.size(); ++m) {
                switch (meta.types[m]) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        meta.primitives[m] = primitiveType("a member");
                        break;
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
        if (type == Record::ClassWithMembers || type == Record::ClassWithMembersAndTypes)
            knownLibrary(i32("a library id"));
        if (classes_.size() >= kMaxClasses) failHere("too many class definitions");
        classes_.push_back(std::move(meta));
        return classes_.size() - 1;
    }

    // The elements of a primitive array; those of a GameData-sized Boolean or Int32 array are kept.
    void primitiveElements(Object& o, Primitive p, std::int64_t length) {
        o.kind = Object::Kind::PrimitiveArray;
        o.elementType = p;
        o.length = length;
        const auto n = static_cast<std::size_t>(length);
        if (const std::size_t size = primitiveSize(p); size != 0) {
            if ((in_.size() - pos_) / size < n) failHere("the stream ends inside an array");
            if ((p == Primitive::Boolean || p == Primitive::Int32) && n <= kLongestArray) {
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
        for (std::size_t k = 0; k < n; ++k) primitive(p);
    }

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
            total *= count("an array length");
            if (total > INT32_MAX) failHere("the array holds more than 2^31 elements");
        }
        const bool offset = shape >= 3;
        if (offset)
            for (std::int32_t r = 0; r < rank; ++r) i32("an array bound");
        const BinaryType elementType = binaryType();
        Primitive p = Primitive::Null;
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
            // Only a plain one-dimensional array can stand for a GameData array.
            if (shape != 0 || rank != 1) o.kind = Object::Kind::OtherArray;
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
        std::int64_t left = length;
        while (left > 0) {
            const std::size_t at = pos_;
            const Value v = record(depth + 1);
            if (v.tag == Value::Tag::End) fail(at, "the stream ends inside an array");
            const std::int64_t n = v.tag == Value::Tag::NullRun ? v.count : 1;
            if (n < 1 || n > left)
                fail(at,
                     fmt::format("a run of {} nulls does not fit the {} elements left", n, left));
            left -= n;
        }
    }

    // ---- from the objects read to a GameData ----

    std::string describe(const Value& v) const {
        switch (v.tag) {
            case Value::Tag::Null:
                return "null";
            case Value::Tag::Primitive:
                return fmt::format("a value of type {}", primitiveName(v.type));
            case Value::Tag::Object:
                break;
            default:
                return "no value";
        }
        const auto it = objects_.find(v.id);
        if (it == objects_.end())
            return fmt::format("a reference to object {}, which the stream never defines", v.id);
        const Object& o = it->second;
        switch (o.kind) {
            case Object::Kind::Class:
                return fmt::format("an object of class '{}'", classes_[o.classIndex].name);
            case Object::Kind::String:
                return "a string";
            case Object::Kind::PrimitiveArray:
                return fmt::format("an array of {}", primitiveName(o.elementType));
            case Object::Kind::OtherArray:
                break;
        }
        return "an array of objects";
    }

    // The declared member type must fit: a value-typed member, or an `object` one.
    static void checkDeclared(const ClassMeta& meta, std::size_t m, std::string_view name,
                              BinaryType want, Primitive wantPrimitive) {
        if (!meta.hasTypes) return;
        const BinaryType got = meta.types[m];
        if (got == BinaryType::Object) return;
        if (got != want)
            invalid(fmt::format("member '{}' is declared as {}, expected {}", name,
                                binaryTypeName(got), binaryTypeName(want)));
        if ((want == BinaryType::Primitive || want == BinaryType::PrimitiveArray) &&
            meta.primitives[m] != wantPrimitive)
            invalid(fmt::format("member '{}' is declared as {} of {}, expected {}", name,
                                binaryTypeName(got), primitiveName(meta.primitives[m]),
                                primitiveName(wantPrimitive)));
    }

    std::uint64_t scalar(const Value& v, std::string_view name, Primitive p) const {
        if (v.tag != Value::Tag::Primitive || v.type != p)
            invalid(fmt::format("member '{}' holds {}, expected a value of type {}", name,
                                describe(v), primitiveName(p)));
        return v.bits;
    }

    const Object& array(const Value& v, std::string_view name, Primitive p,
                        std::size_t length) const {
        const auto it = v.tag == Value::Tag::Object ? objects_.find(v.id) : objects_.end();
        if (it == objects_.end() || it->second.kind != Object::Kind::PrimitiveArray)
            invalid(fmt::format("member '{}' holds {}, expected an array of {}", name, describe(v),
                                primitiveName(p)));
        const Object& o = it->second;
        if (o.elementType != p)
            invalid(fmt::format("member '{}' holds {} elements, expected {}", name,
                                primitiveName(o.elementType), primitiveName(p)));
        if (o.length != static_cast<std::int64_t>(length))
            invalid(
                fmt::format("member '{}' has {} elements, expected {}", name, o.length, length));
        return o;
    }

    std::optional<std::string> string(const Value& v, std::string_view name) const {
        if (v.tag == Value::Tag::Null) return std::nullopt;
        const auto it = v.tag == Value::Tag::Object ? objects_.find(v.id) : objects_.end();
        if (it == objects_.end() || it->second.kind != Object::Kind::String)
            invalid(fmt::format("member '{}' holds {}, expected a string", name, describe(v)));
        return soundGameName(it->second.text, &repairs_);
    }

    SaveRecord extract() const {
        const auto root = objects_.find(rootId_);
        if (root == objects_.end())
            invalid(fmt::format("the root object {} is never defined", rootId_));
        if (root->second.kind != Object::Kind::Class)
            invalid(fmt::format("the root object is {}, not a GameData",
                                describe(objectValue(rootId_))));
        const ClassMeta& meta = classes_[root->second.classIndex];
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
            at[ours] = m;
        }
        for (std::size_t k = 0; k < SaveRecord::kMemberCount; ++k)
            if (!seen[k])
                invalid(fmt::format("member '{}' is missing", SaveRecord::kMemberNames[k]));

        SaveRecord d;
        for (std::size_t k = 0; k < SaveRecord::kMemberCount; ++k) {
            const std::string_view name = SaveRecord::kMemberNames[k];
            const MemberSpec member = kMemberSpecs[k];
            const Primitive p = primitiveOf(member.kind);
            const Value& v = rootValues_[at[k]];
            checkDeclared(meta, at[k], name, binaryTypeOf(member.kind), p);
            Decoded decoded;
            switch (member.kind) {
                case K::String:
                    decoded.text = string(v, name);
                    break;
                case K::BoolArray:
                case K::IntArray:
                    decoded.elements = &array(v, name, p, member.length).elements;
                    break;
                default:
                    decoded.bits = scalar(v, name, p);
                    break;
            }
            if (const auto ticks =
                    static_cast<std::int64_t>(decoded.bits) & ~(std::int64_t{3} << 62);
                member.kind == K::Date && ticks > DateTime::kMaxTicks)
                invalid(fmt::format("member '{}' holds {} ticks, past the year 9999", name, ticks));
            member.set(d, decoded);
        }
        return d;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    std::vector<std::int32_t> libraries_;
    std::vector<ClassMeta> classes_;
    std::map<std::int32_t, Object> objects_;
    std::vector<Value> rootValues_;
    mutable std::vector<std::string> repairs_;
};

}  // namespace

std::vector<std::uint8_t> encodeGameData(const SaveRecord& d, std::string_view libraryName) {
    const std::optional<std::string>& gameName = d.GetGameName();
    const std::string name = gameName ? soundGameName(*gameName) : std::string();
    std::vector<std::uint8_t> out;
    out.reserve(1280 + libraryName.size() + name.size());
    Writer w(out);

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
    for (const MemberSpec& s : kMemberSpecs)
        w.byte(static_cast<std::uint8_t>(binaryTypeOf(s.kind)));
    for (const MemberSpec& s : kMemberSpecs)
        if (s.kind != K::String) w.byte(static_cast<std::uint8_t>(primitiveOf(s.kind)));
    w.i32(kLibraryId);

    // Objects after the root get ids in the order they are met; arrays follow the root's values.
    std::int32_t nextId = kLibraryId + 1;
    struct PendingArray {
        std::int32_t id;
        Primitive type;
        const bool* flags;
        const std::int32_t* numbers;
        std::size_t length;
    };
    std::array<PendingArray, 6> arrays{};
    std::size_t arrayCount = 0;
    auto flags = [&](const auto& a) {
        w.record(Record::MemberReference);
        w.i32(nextId);
        arrays[arrayCount++] = {nextId++, Primitive::Boolean, a.data(), nullptr, a.size()};
    };
    auto numbers = [&](const auto& a) {
        w.record(Record::MemberReference);
        w.i32(nextId);
        arrays[arrayCount++] = {nextId++, Primitive::Int32, nullptr, a.data(), a.size()};
    };

    w.boolean(d.GetIsGameStartedFirstTime());
    w.f32(d.GetPlayerDamage());
    w.f32(d.GetPlayerCritic());
    w.f32(d.GetPlayerHealth());
    w.f32(d.GetPlayerDefense());
    w.i32(d.GetPlayerUpLevel());
    w.i32(d.GetPetUpLevel());
    w.f32(d.GetPetDamage());
    w.f32(d.GetPetCritic());
    w.i32(d.GetInGameGold());
    w.i32(d.GetItemRedStone());
    w.i32(d.GetItemPetEgg());
    w.i32(d.GetItemKey());
    w.i32(d.GetItemStamina());
    flags(d.GetLevels());
    numbers(d.GetGStar());
    w.i32(d.GetCurrentLevel());
    w.i32(d.GetCurrentBoss());
    if (gameName) {
        w.record(Record::ObjectString);
        w.i32(nextId++);
        w.text(name);
    } else {
        w.record(Record::ObjectNull);
    }
    w.f32(d.GetGameSound());
    w.f32(d.GetGameEffect());
    w.i32(d.GetPotHp());
    w.i32(d.GetPotAtk());
    numbers(d.GetAchievementTemp());
    flags(d.GetAchievementStatus());
    flags(d.GetAchievementBuyStatus());
    w.i32(d.GetGoGameStatus());
    flags(d.GetCodeStatus());
    w.i64(d.GetGiftTime().toBinary());
    w.i64(d.GetRewardTime().toBinary());
    w.i32(d.GetInPlayGameGold());
    w.i32(d.GetInPlayGameKillMonster());
    w.f32(d.GetAtkSkillTemp());
    w.i32(d.GetGift1000());
    w.i32(d.GetGift5000());
    w.f32(d.GetBossCurrentTime01());
    w.f32(d.GetBossCurrentTime02());
    w.f32(d.GetBossCurrentTime03());
    w.i32(d.GetOpenMenuShop());
    w.boolean(d.GetRewardGiveGoldBool());
    w.boolean(d.GetVoteBool());

    for (std::size_t a = 0; a < arrayCount; ++a) {
        const PendingArray& p = arrays[a];
        w.record(Record::ArraySinglePrimitive);
        w.i32(p.id);
        w.i32(static_cast<std::int32_t>(p.length));
        w.byte(static_cast<std::uint8_t>(p.type));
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

std::string soundGameName(std::string_view name, std::vector<std::string>* repairs) {
    std::string sound = repairUtf8(name);
    if (repairs != nullptr && sound.size() != name.size())
        repairs->push_back("replaced the bytes of the name that are not UTF-8");
    if (const std::size_t length = utf8Length(sound); length > kMaxGameNameCharacters) {
        sound.resize(utf8Prefix(sound, kMaxGameNameCharacters).size());
        if (repairs != nullptr)
            repairs->push_back(fmt::format("cut the name of {} characters to its first {}", length,
                                           kMaxGameNameCharacters));
    }
    return sound;
}

std::optional<SaveRecord> decodeGameData(std::span<const std::uint8_t> bytes, std::string* error,
                                         std::vector<std::string>* repairs) {
    try {
        Reader reader(bytes);
        SaveRecord d = reader.read();
        if (repairs != nullptr) *repairs = reader.takeRepairs();
        return d;
    } catch (const Malformed& m) {
        if (error != nullptr) *error = m.what;
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace eb
