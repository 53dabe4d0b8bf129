#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The building blocks of an MS-NRBF stream (.NET's binary serialisation format), as the save
// file's reader and writer both use them.
namespace eb::nrbf {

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

// Bytes of one value of type p; 0 for Char and Decimal, which vary in size, and for Null and
// String, which hold no value of their own.
std::size_t primitiveSize(Primitive p);

// "Int32", "DateTime", ...: for messages about a damaged stream.
std::string_view primitiveName(Primitive p);
// "a primitive", "a string array", ...
std::string_view binaryTypeName(BinaryType t);

}  // namespace eb::nrbf
