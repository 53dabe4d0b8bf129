#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "state/DateTime.h"
#include "state/Progression.h"
#include "state/SaveFields.h"

namespace eb {

// The plain record that the save file holds: the 41 lasting values of the save state, in the
// order in which they are declared and written (the list is state/SaveFields.h). The save state
// copies its fields into a record before a save and out of one after a load; other code reaches
// a record only through its getters and setters, and the file's reader and writer through
// forEachMember. Two records are equal when every member would be written with the same bytes
// (floats are compared bit for bit).
class SaveRecord {
public:
    static constexpr std::size_t kLevelCount = std::size_t(eb::kLevelCount);
    static constexpr std::size_t kAchievementCount = 18;
    static constexpr std::size_t kCodeCount = 10;
#define EB_COUNT_MEMBER(...) +1
    static constexpr std::size_t kMemberCount = 0 EB_SAVE_FIELDS(EB_COUNT_MEMBER);
#undef EB_COUNT_MEMBER
    static_assert(kMemberCount == 41,
                  "a save file has 41 members; another count is another format");

    using LevelFlags = std::array<bool, kLevelCount>;
    using LevelStars = std::array<std::int32_t, kLevelCount>;
    using AchievementCounters = std::array<std::int32_t, kAchievementCount>;
    using AchievementFlags = std::array<bool, kAchievementCount>;
    using CodeFlags = std::array<bool, kCodeCount>;

    // The members' names as the save file spells them, in declared order.
    static constexpr std::array<std::string_view, kMemberCount> kMemberNames = {
#define EB_MEMBER_NAME(name, Accessor, Type, newGame) #name,
        EB_SAVE_FIELDS(EB_MEMBER_NAME)
#undef EB_MEMBER_NAME
    };

    // Getters give scalars by value, the rest by reference.
    template <class T>
    using ValueOrReference = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

#define EB_ACCESSORS(name, Accessor, Type, newGame) \
    ValueOrReference<Type> Get##Accessor() const {  \
        return name##_;                             \
    }                                               \
    void Set##Accessor(Type value) {                \
        name##_ = std::move(value);                 \
    }
    EB_SAVE_FIELDS(EB_ACCESSORS)
#undef EB_ACCESSORS

    // Calls f(name, member) for every member, in the file's order.
    template <class F>
    void forEachMember(F&& f) const {
#define EB_VISIT(name, Accessor, Type, newGame) f(std::string_view(#name), name##_);
        EB_SAVE_FIELDS(EB_VISIT)
    }
    template <class F>
    void forEachMember(F&& f) {
        EB_SAVE_FIELDS(EB_VISIT)
#undef EB_VISIT
    }

    bool operator==(const SaveRecord& other) const;

private:
#define EB_MEMBER(name, Accessor, Type, newGame) Type name##_{};
    EB_SAVE_FIELDS(EB_MEMBER)
#undef EB_MEMBER
};

}  // namespace eb
