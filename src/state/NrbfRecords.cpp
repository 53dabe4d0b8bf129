/*
 * Gives the byte size of a primitive and the wording for a primitive or member type in messages.
 * Both name tables are indexed by the enum's numeric value, so their order must follow the enums
 * in NrbfRecords.h.
 */
#include "state/NrbfRecords.h"

#include <array>

namespace eb::nrbf {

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
        // Codes outside the enum also end here, so a caller must test for 0 before it relies on
        // the size.
        default:
            return 0;
    }
}

std::string_view primitiveName(Primitive p) {
    // Codes 0 and 4 have no enumerator but keep a slot so that later names stay aligned: Int32 is
    // 8, and names[8] is "Int32".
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
    // t must be one of the eight enumerators, 0 to 7, since its value indexes the table directly.
    return names[static_cast<std::size_t>(t)];
}

}  // namespace eb::nrbf
