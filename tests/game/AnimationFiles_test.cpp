// Animation controllers that share their transitions name the controller they take them from.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/ContentFiles.h"
#include "support/TempDir.h"

namespace eb {
namespace {

TEST(AnimationFiles, ASharedListOfTransitionsIsTheOtherControllersOwn) {
    // Each pair names the borrower first and the lender second, so Boss3 must come back carrying
    // Boss2's transitions.
    for (auto [name, from] :
         {std::pair{"Boss3", "Boss2"}, std::pair{"RangedEnemy", "MeleeEnemy"}}) {
        SCOPED_TRACE(name);
        std::string e;
        auto j = readAnimationJson(name, e);
        auto other = readAnimationJson(from, e);
        ASSERT_TRUE(j && other) << e;
        EXPECT_FALSE(j->contains("transitionsFrom"));
        // Fatal on purpose: the comparison below could otherwise pass with the list missing on
        // both sides.
        ASSERT_TRUE(j->contains("transitions"));
        EXPECT_EQ((*j)["transitions"], (*other)["transitions"]);
        EXPECT_NE((*j)["states"], (*other)["states"]) << "its own states stay";
    }
}

TEST(AnimationFiles, ABrokenShareIsNamed) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "animations");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir.path() / "animations" / "Self.json")
        << R"({"states": {"idle": "x"}, "transitionsFrom": "Self"})";
    std::ofstream(dir.path() / "animations" / "Lost.json")
        << R"({"states": {"idle": "x"}, "transitionsFrom": "Nowhere"})";
    // The content root outlives this test, so it is put back at the end; the loop uses only
    // non-fatal checks, so a failed one still reaches that.
    const auto before = contentRoot();
    setContentRoot(dir.path());
    for (const char* name : {"Self", "Lost"}) {
        // A fresh string per case keeps Self's message from satisfying the check for Lost.
        std::string e;
        EXPECT_FALSE(readAnimationJson(name, e)) << name;
        EXPECT_NE(e.find("transitionsFrom"), std::string::npos) << e;
    }
    setContentRoot(before);
}

}  // namespace
}  // namespace eb
