// The music and effect sliders of every settings panel: the hub's and the opening screen's
// settings and the pause menus of a level and of a boss fight.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bosses/Boss.h"
#include "flow/SceneFixture.h"
#include "game/RunHooks.h"

namespace eb {
namespace {

struct VolumeSlidersTest : test::SceneFixture {
    VolumeSlidersTest() {
        for (auto& slot : Boss::instance) slot.reset();
    }
    ~VolumeSlidersTest() override { RunHooks::clear(); }
};

TEST_F(VolumeSlidersTest, EveryPanelShowsTheSavedVolumesAndSavesEachMove) {
    struct Case {
        const char* scene;
        std::function<void(SaveState&)> save;
        std::vector<const char*> presses;  // what opens the panel
        double wait;                       // seconds before the panel can be opened
        const char* volumes;
    };
    const std::vector<Case> cases{
        {"PUBLIC",
         [](SaveState& b) { b.voteBool = true; },
         {"Config"},
         0.0,
         "Canvas/ConfigMenu/Window/Volumes"},
        {"START", {}, {"Settings"}, 0.0, "Canvas/ConfigMenu/Window/Volumes"},
        {"LGAME",
         [](SaveState& b) { b.goGameStatus = kGoLevel; },
         {"PauseButton"},
         0.5,
         "Canvas/PauseMenu/Window/Volumes"},
        {"BGAME",
         [](SaveState& b) { b.goGameStatus = kGoBoss; },
         {"PauseButton"},
         3.5,
         "Canvas/PauseMenu/Window/Volumes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        withSave([&](SaveState& b) {
            b.gameSound = 0.25f;
            b.gameEffect = 0.75f;
            if (c.save) c.save(b);
        });
        open(c.scene);
        seconds(c.wait);
        for (const char* p : c.presses) press(p);
        const std::string at = c.volumes;
        ASSERT_TRUE(shown(at)) << "the panel opened";
        EXPECT_EQ(get<Slider>(at + "/SoundSlider").value, 0.25f);
        EXPECT_EQ(get<Slider>(at + "/EffectSlider").value, 0.75f);
        engine.ui().queueSlider("SoundSlider", 0.5f);
        engine.ui().queueSlider("EffectSlider", 0.125f);
        frames(1);
        EXPECT_EQ(base().gameSound, 0.5f) << "the music slider is saved";
        EXPECT_EQ(base().gameEffect, 0.125f) << "the effect slider is saved";
        RunHooks::clear();
    }
}

}  // namespace
}  // namespace eb
