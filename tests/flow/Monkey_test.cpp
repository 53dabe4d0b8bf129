// A monkey at the controls: random presses of whatever buttons are shown, random touches, held
// controls, joystick, sliders and typed text, with a fixed seed, in every scene and wherever the
// presses lead. The debug build's sanitizers turn any fault on the way into a failure.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/PlayerSettings.h"
#include "support/TempDir.h"

namespace eb {
namespace {

constexpr int kFrames = 240;  // four seconds of play per scene
const char* const kScenes[] = {"START", "PUBLIC", "LEVEL", "LOAD", "LGAME"};
const std::array<const char*, 9> kControls = {"Jump",   "Fire",  "Dash",   "Skill1", "Skill2",
                                              "Skill3", "PotHp", "PotAtk", "Pause"};
// In the third text 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue; the last holds
// two characters of four bytes each.
const std::array<const char*, 5> kTexts = {"Kai", "", "\xC3\x28 broken", "a very long name indeed",
                                           "\xF0\x9F\x97\xA1\xF0\x9F\x97\xA1"};

// The buttons that quit the game would end the run at once.
bool quits(const GameObject& o) {
    return o.name == "Exit" || o.name == "ExitYes";
}

// Collects the components of one type that are active and enabled, leaving out those on quit
// buttons. It does not look at interactable, so switched-off buttons get presses too. The pointers
// belong to the scene, so the list is built anew for each use and not kept across frames.
template <class T>
std::vector<T*> shownOf(Scene& scene) {
    std::vector<T*> found;
    for (const auto& o : scene.objects())
        if (!o->removed() && o->activeInHierarchy() && !quits(*o))
            if (auto* c = o->getComponent<T>(); c && c->isActiveAndEnabled()) found.push_back(c);
    return found;
}

struct Monkey : ::testing::TestWithParam<const char*> {};

TEST_P(Monkey, RandomInputAnywhereNeverFaults) {
    test::TempDir dir;
    {
        // The inner block destroys the engine, and the scene with it, before the key capture is
        // cleared and the save folder goes.
        Engine engine;
        engine.services().persistentDataPath = dir.path();
        engine.services().clock.freeze();
        // The game's random source and the monkey's own generator are both seeded, so a failure
        // can be repeated. The standard does not fix how its distributions draw, so another
        // standard library may give another sequence.
        engine.services().random.seed(13);
        setupGameContent(engine);
        engine.loadSceneNow(GetParam());
        std::mt19937 random(13);
        // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the
        // largest size; hence the empty() checks before the lists are used.
        auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
        for (int frame = 0; frame < kFrames && !engine.services().quitRequested(); ++frame) {
            // Fetched again on each pass, because the frame below may replace the scene and leave
            // an older reference dangling.
            Scene& scene = *engine.scene();
            // Of eight equal draws, three press a button and one each goes to a control, the
            // joystick, a slider, a text and, by default, a touch.
            switch (pick(8)) {
                case 0:
                case 1:
                case 2:
                    if (auto buttons = shownOf<Button>(scene); !buttons.empty())
                        engine.ui().queuePress(buttons[pick(buttons.size())]->gameObject().name);
                    break;
                case 3:
                    // Press and release are equally likely and drawn on their own, so a control
                    // can stay down over many frames or be released without having been pressed.
                    engine.input().queueControl(kControls[pick(kControls.size())], pick(2) == 0);
                    break;
                case 4:
                    // Stretches 0 to 1 over -1 to 1: a draw of 0.25 becomes -0.5.
                    engine.input().queueAxis("Horizontal", unit() * 2 - 1);
                    engine.input().queueAxis("Vertical", unit() * 2 - 1);
                    break;
                case 5:
                    if (auto sliders = shownOf<Slider>(scene); !sliders.empty())
                        engine.ui().queueSlider(sliders[pick(sliders.size())]->gameObject().name,
                                                unit());
                    break;
                case 6:
                    if (auto entries = shownOf<TextEntry>(scene); !entries.empty())
                        engine.ui().queueText(entries[pick(entries.size())]->gameObject().name,
                                              kTexts[pick(kTexts.size())]);
                    break;
                default: {
                    const Vec2 at{unit() * 1280.0f, unit() * 720.0f};
                    // Both events are queued for the same frame at the same point, so the touch
                    // never drags.
                    engine.ui().queuePointer(0, 0, at);
                    engine.ui().queuePointer(0, 2, at);
                    break;
                }
            }
            engine.frame(1.0 / 60.0);
            // The next pass dereferences the scene, so the test has to stop here if there is none.
            ASSERT_TRUE(engine.scene());
        }
    }
    // This is static and outlives the engine; clearing it keeps a capture begun by a random press
    // out of the next run.
    PlayerSettings::keyCapture = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Monkey, ::testing::ValuesIn(kScenes));

}  // namespace
}  // namespace eb
