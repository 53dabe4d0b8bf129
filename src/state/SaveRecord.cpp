/*
 * Compares two records member by member, in one && chain expanded from the field list.
 */
#include "state/SaveRecord.h"

#include "platform/Portable.h"

namespace eb {
namespace {

bool same(float a, float b) {
    // Unlike ==, this makes a NaN equal to its own copy and 0.0 different from -0.0.
    return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}

}  // namespace

bool SaveRecord::operator==(const SaveRecord& o) const {
#define EB_SAME(name, Accessor, Type, newGame) &&same(name##_, o.name##_)
    return true EB_SAVE_FIELDS(EB_SAME);
#undef EB_SAME
}

}  // namespace eb
