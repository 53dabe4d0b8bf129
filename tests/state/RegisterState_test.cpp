// The save state's kept fields (the current level and boss, the name, the run's gold and kills,
// the bosses' best times) keep what a scene's content gives them when a new game is set up, so
// the content must be able to set each one: every kept field is a registered field of SaveState.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/Registry.h"
#include "state/SaveFields.h"
#include "state/SaveRecord.h"

namespace eb {
namespace {

constexpr bool isKept(KeptOnNewGame) {
    return true;
}
template <class T>
constexpr bool isKept(const T&) {
    return false;
}

TEST(RegisterState, EveryKeptSaveFieldCanBeSetByTheContent) {
    registerGameComponents();
    const ClassInfo* info = registry().find("SaveState");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> kept;
#define EB_KEPT_NAME(name, Accessor, Type, newGame) \
    if (isKept(newGame)) kept.push_back(#name);
    EB_SAVE_FIELDS(EB_KEPT_NAME)
#undef EB_KEPT_NAME
    ASSERT_GE(kept.size(), 8u);
    for (const std::string& name : kept) EXPECT_NE(info->field(name), nullptr) << name;
}

}  // namespace
}  // namespace eb
