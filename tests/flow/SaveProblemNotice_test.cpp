/*
 * Checks the notice about a save that cannot be opened: it appears in the first scene, closes on
 * its button and does not return in later scenes of the same run.
 */
#include "flow/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include "flow/SceneFixture.h"

namespace eb {
namespace {

using SaveProblemNoticeTest = test::SceneFixture;

TEST_F(SaveProblemNoticeTest, APlayerWhoseSaveCannotBeOpenedIsToldOnce) {
    // A folder takes the save file's place, and its subfolder keeps it from being removed as an
    // empty one.
    std::filesystem::create_directories(dir.path() / "GameData.dat" / "inside");
    open("START");
    ASSERT_TRUE(shown("Canvas/SaveProblemNotice"));
    press("SaveProblemClose");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    open("PUBLIC");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    open("START");
    EXPECT_FALSE(shown("Canvas/SaveProblemNotice"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "GameData.dat" / "inside"));
}

TEST_F(SaveProblemNoticeTest, NoNoticeWhenSavingWorks) {
    for (const char* scene : {"START", "PUBLIC"}) {
        open(scene);
        EXPECT_FALSE(shown("Canvas/SaveProblemNotice")) << scene;
    }
}

}  // namespace
}  // namespace eb
