/*
 * Tests encodeGameData and decodeGameData from both sides: against files Mono wrote, and against
 * streams put together here by a second, independent writer. Small helpers append little-endian
 * numbers and length-prefixed text to a byte vector, Member pairs a declared type with its value
 * bytes, and streamOf turns a SaveRecord into a Stream of such pieces. A test case receives its
 * own copy of that Stream, alters one piece and calls bytes(), so nothing carries over between
 * cases. The result must decode to the same record, be refused with a given message, or be mended
 * with a note of what was changed.
 */
#include "state/Nrbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "SampleGameData.h"
#include "platform/UI.h"

namespace eb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The library name is part of the stream, so a byte comparison with the stored Mono files holds
// only when the encoder is given the name those files carry.
constexpr std::string_view kPeerLibrary =
    "peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// What Mono's BinaryFormatter wrote for test::sampleRecord(nameMode) (see tests/interop).
Bytes monoFile(std::string_view nameMode) {
    // The mode "name" selects mono_name.bin; the others go in the middle, so "null" selects
    // mono_null_name.bin and "empty" selects mono_empty_name.bin.
    const std::string file =
        nameMode == "name" ? "mono_name.bin" : "mono_" + std::string(nameMode) + "_name.bin";
    // Binary mode keeps bytes that look like line ends as they are. If the file cannot be opened,
    // the result is an empty vector rather than an error, so callers have to check for that.
    std::ifstream in(std::string(EB_TEST_DIR) + "/state/data/" + file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// ---- a small independent writer, to build the streams other writers could produce ----

void put(Bytes& b, std::initializer_list<std::uint8_t> v) {
    b.insert(b.end(), v);
}
// Low byte first. The cast to unsigned makes the shift work on the plain bit pattern, so -1
// becomes FF FF FF FF.
void putI32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
void putI64(Bytes& b, std::int64_t v) {
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
}
// The length goes first, seven bits to a byte with the lowest group in front; a set high bit means
// another byte follows. A text of 300 bytes gets the prefix AC 02: 300 & 0x7F is 2C, with the high
// bit AC, and 300 >> 7 is 2. The length counts bytes, not characters.
void putText(Bytes& b, std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
        b.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    b.push_back(static_cast<std::uint8_t>(n));
    b.insert(b.end(), s.begin(), s.end());
}
// The first operand is taken by value, so the caller's vector stays as it was and a result may be
// assigned back to either operand, as in s.tail = cat(extra, s.tail).
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One member of the class record: its name, its member type with additional info, and the bytes
// of its value in the member list.
struct Member {
    std::string name;
    // Must hold at least one byte, because Stream::bytes() reads the first one and copies from the
    // second on. Examples: {0, 8} is a primitive Int32, {7, 1} an array of Booleans, {1} a string
    // and {2} an object.
    Bytes typeInfo;  // binary type, then the additional info (if any)
    Bytes value;
};

// The primitive type codes as the stream stores them. The enum is unscoped with a byte as its
// base, so the values go straight into byte lists without a cast.
enum : std::uint8_t { kBool = 1, kInt = 8, kFloat = 11, kDate = 13 };

// Binary type 0 means a primitive, and its type code is the additional info. The value then stands
// bare in the member list, with no record byte before it.
Member scalar(std::string name, std::uint8_t type, Bytes raw) {
    return {std::move(name), {0, type}, std::move(raw)};
}
Member boolean(std::string name, bool v) {
    return scalar(std::move(name), kBool, {std::uint8_t(v)});
}
Member integer(std::string name, std::int32_t v) {
    Bytes b;
    putI32(b, v);
    return scalar(std::move(name), kInt, b);
}
// Copies the bits rather than converting the number, so 1.0f is written as 00 00 80 3F, and the
// sign of zero and the payload of a NaN survive.
Member real(std::string name, float v) {
    Bytes b;
    putI32(b, std::bit_cast<std::int32_t>(v));
    return scalar(std::move(name), kFloat, b);
}
Member date(std::string name, DateTime v) {
    Bytes b;
    putI64(b, v.toBinary());
    return scalar(std::move(name), kDate, b);
}
// Record type 9 carries nothing but the id of an object defined elsewhere in the stream, which may
// come later: streamOf puts its arrays into the tail, after the references to them.
Bytes reference(std::int32_t id) {
    Bytes b{9};
    putI32(b, id);
    return b;
}
// Record type 15: id, element count, element type, then the bare elements. Booleans take one byte
// and everything else is written as a four-byte integer, so kBool and kInt are the types to pass.
// An array of 24 Booleans takes 1 + 4 + 4 + 1 + 24 = 34 bytes.
template <class A>
Bytes primitiveArray(std::int32_t id, const A& a, std::uint8_t type) {
    Bytes b{15};
    putI32(b, id);
    putI32(b, static_cast<std::int32_t>(a.size()));
    b.push_back(type);
    for (auto v : a) {
        if (type == kBool)
            b.push_back(v ? 1 : 0);
        else
            putI32(b, static_cast<std::int32_t>(v));
    }
    return b;
}
// Record type 6. Unlike an array in streamOf, a string is written in place as the member's value,
// yet it still takes an id of its own.
Bytes stringRecord(std::int32_t id, std::string_view s) {
    Bytes b{6};
    putI32(b, id);
    putText(b, s);
    return b;
}

// A GameData stream as .NET writes it, taken apart so that tests can change one piece.
struct Stream {
    std::string library = std::string(kGameLibraryName);
    std::string className = "GameData";
    std::vector<Member> members;
    Bytes tail;  // the records after the root object's values

    // Joins the pieces in the order the format demands. The count is taken from members, so adding
    // or erasing one keeps the stream consistent; ids inside values and tail are written as they
    // stand, which lets a test create duplicate or dangling ones.
    Bytes bytes() const {
        Bytes b{0};
        putI32(b, 1);
        putI32(b, -1);
        putI32(b, 1);
        putI32(b, 0);
        // The library record defines id 2, and the class record refers back to that id after its
        // member types.
        b.push_back(12);
        putI32(b, 2);
        putText(b, library);
        // The class record carries id 1, the root id that the header announces.
        b.push_back(5);
        putI32(b, 1);
        putText(b, className);
        putI32(b, static_cast<std::int32_t>(members.size()));
        // Names, binary types and additional infos are three separate runs, each in member order.
        // Writing them member by member in a single loop would give a different format.
        for (const Member& m : members) putText(b, m.name);
        for (const Member& m : members) b.push_back(m.typeInfo[0]);
        for (const Member& m : members) b.insert(b.end(), m.typeInfo.begin() + 1, m.typeInfo.end());
        putI32(b, 2);
        for (const Member& m : members) b = cat(b, m.value);
        b = cat(b, tail);
        b.push_back(11);
        return b;
    }

    // Returns the member itself, so a test can change it in place. An unknown name throws, so a
    // misspelt one fails the test instead of leaving the stream unaltered. The reference does not
    // outlive a change to the size of members.
    Member& operator[](std::string_view name) {
        for (Member& m : members)
            if (m.name == name) return m;
        throw std::out_of_range(std::string(name));
    }
    // Takes out the name, type and value. An array the member referred to stays in the tail, where
    // it is simply an object nobody refers to.
    void erase(std::string_view name) {
        std::erase_if(members, [&](const Member& m) { return m.name == name; });
    }
};

// The record's members in its order, each written by the small writer above.
Stream streamOf(const SaveRecord& d) {
    Stream s;
    // Ids 1 and 2 belong to the root object and the library, so strings and arrays count from 3 in
    // member order. Two arrays come before the name, which is why the tests below find the name
    // under id 5.
    std::int32_t id = 3;
    // The C++ type of a member picks its form in the stream, so a field of another type needs a
    // branch here; the last one takes whatever is left to be an array.
    d.forEachMember([&](std::string_view member, const auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        std::string name(member);
        if constexpr (std::is_same_v<T, bool>) {
            s.members.push_back(boolean(std::move(name), v));
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            s.members.push_back(integer(std::move(name), v));
        } else if constexpr (std::is_same_v<T, float>) {
            s.members.push_back(real(std::move(name), v));
        } else if constexpr (std::is_same_v<T, DateTime>) {
            s.members.push_back(date(std::move(name), v));
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // The id is used up only when there is a string. With a null name, the arrays after it
            // get ids one lower than they would otherwise.
            s.members.push_back({std::move(name), {1}, v ? stringRecord(id++, *v) : Bytes{10}});
        } else {
            const std::uint8_t type = std::is_same_v<typename T::value_type, bool> ? kBool : kInt;
            // The array is written with the current id before reference(id++) moves on; both must
            // use the same number, or the reference would point to the next object.
            s.tail = cat(s.tail, primitiveArray(id, v, type));
            s.members.push_back({std::move(name), {7, type}, reference(id++)});
        }
    });
    return s;
}

// When decoding succeeds, the text returned matches none of the expected messages, so a stream
// accepted by mistake shows up as a failure that says so.
std::string decodeError(const Bytes& b) {
    std::string error;
    const auto d = decodeGameData(b, &error);
    return d ? "<decoded>" : error;
}

// ---- writing ----

TEST(Nrbf, WritesExactlyWhatMonoBinaryFormatterWrites) {
    for (const char* mode : {"name", "null", "empty"}) {
        const Bytes mono = monoFile(mode);
        // A missing data file reads as no bytes; stopping here tells that apart from an encoder
        // that wrote something different.
        ASSERT_FALSE(mono.empty()) << mode;
        EXPECT_EQ(encodeGameData(test::sampleRecord(mode), kPeerLibrary), mono) << mode;
    }
}

// Pins the opening bytes by hand, then compares the whole stream with the independent writer, so
// an error shared by the encoder and decoder cannot hide as it could in a round trip.
TEST(Nrbf, StreamLayout) {
    SaveRecord d;
    const Bytes b = encodeGameData(d);
    // Header: record 0, root id 1, header id -1, version 1.0; then library 2 with our name.
    Bytes start = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0};
    putText(start, kGameLibraryName);
    put(start, {5, 1, 0, 0, 0, 8});
    // The 8 before this is the length of "GameData". After the class name come the member count
    // 41, in four bytes, and 22, the length of the first member's name.
    start.insert(start.end(), {'G', 'a', 'm', 'e', 'D', 'a', 't', 'a', 41, 0, 0, 0, 22});
    ASSERT_GE(b.size(), start.size());
    EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    EXPECT_EQ(b, streamOf(d).bytes());
    EXPECT_EQ(b.back(), 11);

    // A null name is an object-null record and takes no id; an empty one is a string record.
    SaveRecord empty = d;
    // An empty string, as opposed to the null name a fresh record has.
    empty.SetGameName(std::string());
    const Bytes e = encodeGameData(empty);
    // Null is the single byte 10, while an empty string takes six: record type, four bytes of id
    // and a zero length. Later ids move up by one but keep their width, so the difference is
    // exactly five.
    ASSERT_EQ(e.size(), b.size() + 5);
    const Bytes emptyRecord = {6, 5, 0, 0, 0, 0};
    EXPECT_NE(std::search(e.begin(), e.end(), emptyRecord.begin(), emptyRecord.end()), e.end());
    EXPECT_EQ(e, streamOf(empty).bytes());
}

// Every name the game can hold goes through the name entry; what the entry keeps, the save file
// gives back to the byte, and a name is never cut in the middle of a character.
TEST(Nrbf, EveryNameTheEntryKeepsRoundTrips) {
    // Each of these characters takes two bytes in UTF-8, so the sixteen make 32 bytes; the sword
    // below takes four bytes, which makes 64.
    const std::string a16(16, 'a'), ae16 = [] {
        std::string s;
        for (int i = 0; i < 16; ++i) s += "\u00c6";
        return s;
    }();
    std::string sword16;
    for (int i = 0; i < 16; ++i) sword16 += "\U0001F5E1";
    struct Case {
        std::string typed;
        std::string kept;
    };
    // In the case of "x" and sixteen two-byte letters, 17 characters are typed and 16 kept: the x
    // and 15 letters, hence substr(0, 30). The text with a zero byte gives its length, since a
    // plain literal would end at the zero.
    const Case cases[] = {
        {"", ""},
        {"Kai", "Kai"},
        {a16, a16},
        {a16 + "b", a16},
        {ae16, ae16},
        {"x" + ae16, "x" + ae16.substr(0, 30)},  // 16 characters, not 16 bytes
        {sword16 + "!", sword16},
        {"e\u0301\u00e9\u2713 \u05e9\u05dc\u05d5\u05dd",
         "e\u0301\u00e9\u2713 \u05e9\u05dc\u05d5\u05dd"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xC3(", "\uFFFD("},                    // a lone lead byte
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF0\x9F\x97", "\uFFFD\uFFFD\uFFFD"},  // a character cut short
    };
    for (const Case& c : cases) {
        TextEntry entry;
        entry.setText(c.typed);
        EXPECT_EQ(entry.text, c.kept) << c.typed;
        SaveRecord d = test::sampleRecord();
        d.SetGameName(entry.text);
        std::string error;
        const auto back = decodeGameData(encodeGameData(d), &error);
        ASSERT_TRUE(back) << c.typed << ": " << error;
        EXPECT_TRUE(*back == d) << c.typed;
    }
    // A name from elsewhere that the entry could never have made is written as the reader
    // would mend it, so the writer never writes what its own reader refuses.
    for (const std::string& odd :
         {std::string(5000, 'z'), std::string("\xFF\xFE"), sword16 + a16}) {
        SaveRecord d;
        d.SetGameName(odd);
        const auto back = decodeGameData(encodeGameData(d));
        ASSERT_TRUE(back);
        // The expected name comes from soundGameName itself, so this checks that the written file
        // agrees with it, not what the mended text looks like.
        EXPECT_EQ(back->GetGameName(), soundGameName(odd));
    }
}

// ---- reading ----

TEST(Nrbf, RoundTrips) {
    // Values that a careless conversion would change: a NaN with a payload, negative zero, a date
    // with both of the top bits set, and the latest date that can be held. A plain float
    // comparison finds a NaN unequal to itself, so the record's == has to do better than that
    // here.
    SaveRecord nan = test::sampleRecord();
    nan.SetGameSound(std::bit_cast<float>(0x7FC01234u));
    nan.SetPlayerDefense(-0.0f);
    nan.SetGiftTime(DateTime::fromBinary(static_cast<std::int64_t>(0xC000'0000'0000'0001ull)));
    nan.SetRewardTime(DateTime::fromTicks(DateTime::kMaxTicks, DateTime::Kind::Utc));
    for (const SaveRecord& d : {SaveRecord(), test::sampleRecord(), test::sampleRecord("null"),
                                test::sampleRecord("empty"), nan}) {
        const Bytes b = encodeGameData(d, "Some.Other.Library");
        std::string error;
        const auto back = decodeGameData(b, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(*back == d);
        // Comparing the bytes again catches what == might let pass, such as 0.0f in place of
        // -0.0f.
        EXPECT_EQ(encodeGameData(*back, "Some.Other.Library"), b);
    }
    // Null and empty are different states of the name, and neither may turn into the other.
    EXPECT_EQ(decodeGameData(encodeGameData(test::sampleRecord("empty")))->GetGameName(), "");
    EXPECT_EQ(decodeGameData(encodeGameData(test::sampleRecord("null")))->GetGameName(),
              std::nullopt);
}

TEST(Nrbf, ReadsMonoFiles) {
    for (const char* mode : {"name", "null", "empty"}) {
        std::string error;
        const auto d = decodeGameData(monoFile(mode), &error);
        ASSERT_TRUE(d) << mode << ": " << error;
        EXPECT_TRUE(*d == test::sampleRecord(mode)) << mode;
    }
}

// Streams that another writer could legitimately produce for the same record.
TEST(Nrbf, ReadsOtherLayoutsOfTheSameRecord) {
    // The streams differ in layout, but all must decode to this one record.
    const SaveRecord want = test::sampleRecord();
    struct Case {
        const char* what;
        std::function<Bytes(Stream)> make;
    };
    const std::vector<Case> cases = {
        {"members in another order",
         [](Stream s) {
             // Whole members are swapped, so each name still lines up with its type and value.
             // With 41 members, index 40 is the last.
             std::swap(s.members[0], s.members[40]);
             std::swap(s.members[14], s.members[27]);
             return s.bytes();
         }},
        {"the name as a reference to a later string",
         [](Stream s) {
             // Id 50 lies beyond those streamOf hands out, so it cannot collide with an array in
             // the tail.
             s["gameName"].value = reference(50);
             s.tail = cat(stringRecord(50, "Kai \u00c6\u2713"), s.tail);
             return s.bytes();
         }},
        {"an array inline",
         [&](Stream s) {
             s["levels"].value = primitiveArray(3, want.GetLevels(), kBool);
             // The array for levels is the first in the tail. Its 34 bytes must go, because the
             // inline copy already defines object 3.
             s.tail = Bytes(s.tail.begin() + 1 + 4 + 4 + 1 + 24, s.tail.end());
             return s.bytes();
         }},
        {"libraries and unrelated objects between the arrays",
         [](Stream s) {
             Bytes extra = {12, 9, 0, 0, 0, 3, 'L', 'i', 'b'};
             // An object array with id 60 and five elements: a run of three nulls (13, 3), a
             // single null (10) and the string "x" with id 61, so 3 + 1 + 1 = 5.
             put(extra, {16, 60, 0, 0, 0, 5, 0, 0, 0, 13, 3, 10, 6, 61, 0, 0, 0, 1, 'x'});
             s.tail = cat(extra, s.tail);
             return s.bytes();
         }},
        {"members declared as object, values typed",
         [](Stream s) {
             for (Member& m : s.members) {
                 if (m.typeInfo[0] != 0) continue;
                 // Declared as an object, a primitive no longer has its type in the class record,
                 // so record type 8 and the type code go before the value. The code has to be read
                 // before typeInfo is replaced below.
                 Bytes typed = {8, m.typeInfo[1]};
                 m.value = cat(typed, m.value);
                 m.typeInfo = {2};
             }
             return s.bytes();
         }},
        {"levels as a general one-dimensional array",
         [&](Stream s) {
             // Record type 7 with id 70, array type 0 for a single dimension, rank 1, length 24,
             // then binary type 0 and type code 1 for Boolean. The old array 3 stays in the tail
             // with nothing referring to it.
             Bytes b = {7, 70, 0, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0, 0, 1};
             for (bool v : want.GetLevels()) b.push_back(v ? 1 : 0);
             s["levels"].value = b;
             return s.bytes();
         }},
        {"any library name",
         [](Stream s) {
             s.library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
             return s.bytes();
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto d = decodeGameData(c.make(streamOf(want)), &error);
        ASSERT_TRUE(d) << c.what << ": " << error;
        EXPECT_TRUE(*d == want) << c.what;
    }
}

TEST(Nrbf, RefusesDamagedOrForeignStreams) {
    const SaveRecord sample = test::sampleRecord();
    struct Case {
        const char* what;
        std::function<Bytes(Stream)> make;
        std::string error;  // a part of the message
    };
    const std::vector<Case> cases = {
        {"empty input", [](Stream) { return Bytes{}; }, "ends inside the stream header"},
        {"no header",
         [](Stream s) {
             Bytes b = s.bytes();
             b[0] = 1;
             return b;
         },
         "does not begin with a header"},
        {"another version",
         [](Stream s) {
             Bytes b = s.bytes();
             // One record byte and two four-byte ids come first, so index 9 is the low byte of the
             // major version.
             b[9] = 2;
             return b;
         },
         "version 2.0"},
        {"short array",
         [](Stream s) {
             std::array<std::int32_t, 23> short23{};
             // The short array stands inline under an unused id; the original stays in the tail,
             // so the element count is the one thing wrong.
             s["gStar"].value = primitiveArray(97, short23, kInt);
             return s.bytes();
         },
         "member 'gStar' has 23 elements, expected 24"},
        {"long array",
         [&](Stream s) {
             std::array<bool, 25> long25{};
             s["codeStatus"].value = primitiveArray(99, long25, kBool);
             return s.bytes();
         },
         "member 'codeStatus' has 25 elements, expected 10"},
        {"array of another element type",
         [&](Stream s) {
             s["levels"].value = primitiveArray(98, sample.GetGStar(), kInt);
             return s.bytes();
         },
         "member 'levels' holds Int32 elements, expected Boolean"},
        {"array declared with another element type",
         [](Stream s) {
             // Changes the declaration alone. The array in the tail still holds Booleans, so the
             // message must come from checking the declared type.
             s["levels"].typeInfo = {7, kInt};
             return s.bytes();
         },
         "member 'levels' is declared as a primitive array of Int32, expected Boolean"},
        {"member of another type",
         [](Stream s) {
             s["playerDamage"] = integer("playerDamage", 100);
             return s.bytes();
         },
         "member 'playerDamage' is declared as a primitive of Int32, expected Single"},
        {"name that is not a string",
         [](Stream s) {
             // Object 3 is the levels array, so the reference resolves but leads to the wrong kind
             // of object.
             s["gameName"].value = reference(3);
             return s.bytes();
         },
         "member 'gameName' holds an array of Boolean, expected a string"},
        {"null array",
         [](Stream s) {
             s["gStar"].value = {10};
             return s.bytes();
         },
         "member 'gStar' holds null"},
        {"missing member",
         [](Stream s) {
             s.erase("voteBool");
             return s.bytes();
         },
         "member 'voteBool' is missing"},
        {"extra member",
         [](Stream s) {
             s.members.push_back(integer("lives", 3));
             return s.bytes();
         },
         "GameData has no member 'lives'"},
        {"member twice",
         [](Stream s) {
             // Renaming keeps the count at 41, so comparing the count alone would not notice this;
             // the repeated name must be reported.
             s["voteBool"].name = "gift1000";
             return s.bytes();
         },
         "member 'gift1000' appears twice"},
        {"another class",
         [](Stream s) {
             s.className = "SaveData";
             return s.bytes();
         },
         "the root object is a 'SaveData', not a GameData"},
        {"dangling reference",
         [](Stream s) {
             s["achievementTemp"].value = reference(77);
             return s.bytes();
         },
         "object 77, which the stream never defines"},
        {"object defined twice",
         [](Stream s) {
             s.tail = cat(s.tail, stringRecord(3, "again"));
             return s.bytes();
         },
         "object 3 is defined twice"},
        {"unknown record type",
         [](Stream s) {
             s.tail.insert(s.tail.begin(), 99);
             return s.bytes();
         },
         "unknown record type 99"},
        {"remoting record",
         [](Stream s) {
             s.tail.insert(s.tail.begin(), 21);
             return s.bytes();
         },
         "remoting call"},
        {"reference standing alone",
         [](Stream s) {
             s.tail = cat(reference(3), s.tail);
             return s.bytes();
         },
         "only object records may stand between objects"},
        {"date past the year 9999",
         [](Stream s) {
             // The top two bits are clear, so the other 62 are all ticks: 4611686018427387903.
             s["giftTime"] = date("giftTime", DateTime::fromBinary(0x3FFF'FFFF'FFFF'FFFF));
             return s.bytes();
         },
         "member 'giftTime' holds 4611686018427387903 ticks, past the year 9999"},
        {"huge string length",
         [](Stream s) {
             // Four groups of seven set bits and a fifth of three make 2147483647, a valid length
             // far beyond the bytes that follow.
             s["gameName"].value = {6, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07};
             return s.bytes();
         },
         "the stream ends inside a string"},
        {"string length of six groups",
         [](Stream s) {
             // The fifth byte still has its high bit set and so asks for a sixth.
             s["gameName"].value = {6, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
             return s.bytes();
         },
         "takes more than 5 bytes"},
        {"huge member count",
         [](Stream s) {
             Bytes b = s.bytes();
             // The offset of the member count: 17 bytes of header, 5 for the library record's type
             // and id, its name with a one-byte length, 1 + 4 for the class record's type and id,
             // and 9 for "GameData" with its length. It holds while the library name is shorter
             // than 128 bytes.
             const std::size_t at = 17 + 5 + kGameLibraryName.size() + 1 + 1 + 4 + 9;
             b[at] = 0xFF, b[at + 1] = 0xFF, b[at + 2] = 0xFF, b[at + 3] = 0x7F;
             return b;
         },
         "claims 2147483647 members"},
        {"huge array length",
         [](Stream s) {
             // Claims 2147483647 integers with hardly any bytes behind them; the reader must
             // answer with an error and not try to provide for them all.
             s["levels"].value = {15, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, kInt, 0};
             return s.bytes();
         },
         "the stream ends inside an array"},
        {"run of nulls past the array's end",
         [](Stream s) {
             s.tail = cat(Bytes{16, 60, 0, 0, 0, 2, 0, 0, 0, 13, 3}, s.tail);
             return s.bytes();
         },
         "a run of 3 nulls does not fit the 2 elements left"},
        {"objects nested without end",
         [](Stream s) {
             // Makes 300 arrays of one element, each being the sole element of the one before, to
             // reach the reader's limit on depth.
             Bytes nest;
             for (std::int32_t id = 100; id < 400; ++id) {
                 put(nest, {16});
                 putI32(nest, id);
                 putI32(nest, 1);
             }
             s.tail = cat(nest, s.tail);
             return s.bytes();
         },
         "nested too deeply"},
    };
    for (const Case& c : cases) {
        const std::string error = decodeError(c.make(streamOf(sample)));
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

// What other writers may leave in a file must not cost the player's progress: the reader keeps
// what is sound and says what it mended.
TEST(Nrbf, MendsTheNameAndTrailingBytesAndKeepsTheProgress) {
    const SaveRecord sample = test::sampleRecord();
    std::string longName(5000, 'n');
    struct Case {
        const char* what;
        std::function<Bytes(Stream)> make;
        std::optional<std::string> name;
        std::string repair;  // a part of the message, empty: nothing to mend
    };
    const std::vector<Case> cases = {
        {"a name that is not UTF-8",
         [](Stream s) {
             // C3 announces a two-byte character, but 28 is a plain "(". Only the lead byte is
             // replaced, and the rest of the name is kept.
             s["gameName"].value = stringRecord(5, "K\xC3\x28i");
             return s.bytes();
         },
         "K\uFFFD(i", "not UTF-8"},
        {"a name over 4 KiB",
         [&](Stream s) {
             s["gameName"].value = stringRecord(5, longName);
             return s.bytes();
         },
         longName, ""},  // a stored name has no length limit
        {"a library name over 1 KiB",
         [](Stream s) {
             s.library = std::string(1500, 'L');
             return s.bytes();
         },
         sample.GetGameName(), ""},
        {"bytes after the end record",
         [](Stream s) {
             Bytes b = s.bytes();
             b.insert(b.end(), {0, 0, 0x2A});
             return b;
         },
         sample.GetGameName(), "ignored the 3 bytes after the end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::vector<std::string> repairs;
        const auto d = decodeGameData(c.make(streamOf(sample)), &error, &repairs);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->GetGameName(), c.name);
        EXPECT_EQ(d->GetInGameGold(), sample.GetInGameGold());
        EXPECT_EQ(d->GetLevels(), sample.GetLevels());
        if (c.repair.empty()) {
            EXPECT_TRUE(repairs.empty());
        } else {
            // Exactly one note is expected, so mending one thing must not be reported twice or
            // bring in other repairs.
            ASSERT_EQ(repairs.size(), 1u);
            EXPECT_NE(repairs[0].find(c.repair), std::string::npos) << repairs[0];
        }
        // Once mended, the record writes and reads back as itself.
        EXPECT_TRUE(*decodeGameData(encodeGameData(*d)) == *d);
    }
}

// Tries every prefix, from no bytes at all to everything but the end record. The last shows that a
// stream with all its members is still refused without its closing byte, so a truncated file
// cannot pass for a whole one.
TEST(Nrbf, EveryCutOfAValidStreamFailsCleanly) {
    for (const char* mode : {"name", "null"}) {
        const Bytes full = encodeGameData(test::sampleRecord(mode));
        for (std::size_t n = 0; n < full.size(); ++n) {
            std::string error;
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            ASSERT_FALSE(decodeGameData(cut, &error)) << "decoded the first " << n << " bytes";
            ASSERT_FALSE(error.empty()) << n;
        }
    }
}

}  // namespace
}  // namespace eb
