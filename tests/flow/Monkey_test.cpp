// A monkey at the controls: random presses of whatever buttons are shown, random touches, held
// controls, joystick, sliders and typed text, with a fixed seed, in every scene and wherever the
// presses lead, on four saves: none yet (a new game), a game half played, a finished game and a
// damaged one whose values are far outside what the game writes. The debug build's sanitizers
// turn any fault on the way into a failure.
//
// Each case plays four seconds here; EB_MONKEY_MINUTES=10 plays ten minutes of each instead.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "state/SaveState.h"
#include "support/TempDir.h"

namespace eb {
namespace {

// At the step of 1/60 second used below, 240 frames are four seconds.
constexpr int kFrames = 240;  // four seconds of play per scene and save
const char* const kScenes[] = {"START", "PUBLIC", "LEVEL", "LOAD", "LGAME", "BOSS", "BGAME"};
const std::array<const char*, 9> kControls = {"Jump",   "Fire",  "Dash",   "Skill1", "Skill2",
                                              "Skill3", "PotHp", "PotAtk", "Pause"};
// Ordinary text, an empty one, a long one and bytes beyond plain ASCII, for the text entries to
// cope with.
const std::array<const char*, 5> kTexts = {"Kai", "", "\xC3\x28 broken", "a very long name indeed",
                                           "\xF0\x9F\x97\xA1\xF0\x9F\x97\xA1"};

struct Save {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(SaveState&)> shape;  // empty: no save file, a new game
};

const Save kSaves[] = {
    {"NewGame", {}},
    {"MidGame",
     [](SaveState& b) {
         // Nine levels are open and the ninth, index 8, is current. The eight before it have stars
         // that go round as 1, 2, 3, 1, 2, 3, 1, 2.
         for (int i = 0; i < 9; ++i) b.levels[std::size_t(i)] = true;
         for (int i = 0; i < 8; ++i) b.gStar[std::size_t(i)] = 1 + i % 3;
         b.currentLevelNumber = 8;
         b.currentBossNumber = 1;
         b.playerUpLevel = 9;
         b.petUpLevel = 6;
         b.inGameGold = 5400;
         b.itemKey = 25;
         b.achievementTemp[0] = 40;
         b.gift1000 = 2;
     }},
    {"FinishedGame",
     [](SaveState& b) {
         b.levels.fill(true);
         b.gStar.fill(3);
         // Index 23 is the last of the 24 levels, so nothing comes after the current one.
         b.currentLevelNumber = 23;
         b.currentBossNumber = 2;
         b.playerUpLevel = 20;
         b.petUpLevel = 20;
         b.gift1000 = b.gift5000 = 2;
         b.achievementStatus.fill(true);
         b.achievementBuyStatus.fill(true);
         b.bossCurrentTime01 = 61.5f;
         b.bossCurrentTime02 = 75.25f;
         b.bossCurrentTime03 = 90.0f;
         b.gameName = "Kai";
         b.voteBool = true;
     }},
    {"DamagedValues",
     [](SaveState& b) {
         // The ends of the 32-bit range are where plain arithmetic breaks: one more than top, or
         // the negative of bottom, no longer fits.
         constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
         constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
         b.inGameGold = top;
         b.itemRedStone = bottom;
         b.itemPetEgg = -1;
         b.itemKey = top;
         b.itemStamina = bottom;
         b.potHp = top;
         b.potAtk = -7;
         b.playerUpLevel = top;
         b.petUpLevel = bottom;
         b.inPlayStockGold = top;
         b.inPlayStockMonster = top;
         b.gift1000 = bottom;
         b.gift5000 = 9;
         b.openMenuShop = top;
         // Neither number is an index of a real entry: 99 is past the 24 levels and -5 is below
         // zero.
         b.currentLevelNumber = 99;
         b.currentBossNumber = -5;
         b.gStar.fill(top);
         // Comes after the fill, which would overwrite it; the star counts now hold both extremes.
         b.gStar[3] = bottom;
         b.achievementTemp.fill(bottom);
         b.achievementTemp[0] = top;
         b.levels.fill(true);
         b.playerHealth = -50.0f;
         // Close to the largest float, about 3.4e38, so doubling it already gives infinity.
         b.playerDamage = 3.0e38f;
         b.playerDefense = 1.0e9f;
         b.playerCritic = 250.0f;
         b.petDamage = -1.0e30f;
         b.atkSkillTemp = 1.0e37f;
         b.gameSound = 7.0f;
         b.gameEffect = -3.0f;
         b.bossCurrentTime02 = -1.0f;
         b.gameName = std::string(300, 'W');
     }},
};

// GoogleTest finds this by the type's namespace and prints the name in messages, instead of the
// raw bytes of the struct.
void PrintTo(const Save& save, std::ostream* out) {
    *out << save.name;
}

int framesToPlay() {
    const char* minutes = std::getenv("EB_MONKEY_MINUTES");
    const int m = minutes ? std::atoi(minutes) : 0;
    // Ten minutes are 10 * 60 * 60 = 36000 frames. A variable that is unset, not a number, zero or
    // negative gives the short run.
    return m > 0 ? m * 60 * 60 : kFrames;
}

// The buttons that quit the game would end the run at once.
bool quits(const GameObject& o) {
    return o.name == "Exit" || o.name == "ExitYes";
}

template <class T>
std::vector<T*> shownOf(Scene& scene) {
    // Keeps what a player could reach now: objects not removed, active with all their parents, and
    // with the component enabled. The pointers are meant for the current frame only, since the
    // next one may change the scene.
    std::vector<T*> found;
    for (const auto& o : scene.objects())
        if (!o->removed() && o->activeInHierarchy() && !quits(*o))
            if (auto* c = o->getComponent<T>(); c && c->isActiveAndEnabled()) found.push_back(c);
    return found;
}

struct Monkey : ::testing::TestWithParam<std::tuple<const char*, Save>> {};

// There is no expected outcome beyond a scene being there after each frame; the test passes when
// the run gets to its end without a fault.
TEST_P(Monkey, RandomInputAnywhereNeverFaults) {
    const auto& [first, save] = GetParam();
    test::TempDir dir;
    {
        // The inner block destroys the engine before the temporary folder it saves into.
        Engine engine;
        engine.services().persistentDataPath = dir.path();
        // A frozen clock and fixed seeds make a failing run repeat with the same presses.
        engine.services().clock.freeze();
        engine.services().random.seed(13);
        setupGameContent(engine);
        if (save.shape) {
            // A scene with nothing but a SaveState gives shape an instance to change. Save()
            // writes it before the scene under test is loaded.
            engine.scenes().add("ShapeSave",
                                [](Scene& s) { s.createObject("Base").addComponent<SaveState>(); });
            engine.loadSceneNow("ShapeSave");
            save.shape(*SaveState::instance);
            SaveState::instance->Save();
        }
        engine.loadSceneNow(first);
        // The monkey draws from its own generator, apart from the game's, so its choices do not
        // use up the game's random numbers.
        std::mt19937 random(13);
        auto pick = [&](std::size_t n) {
            // Gives 0 to n - 1. With n at 0 the unsigned n - 1 would wrap to a huge number, hence
            // the checks for empty lists below.
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
        const int frames = framesToPlay();
        for (int frame = 0; frame < frames && !engine.services().quitRequested(); ++frame) {
            // Fetched again each frame, because the last press may have led to another scene.
            Scene& scene = *engine.scene();
            // Three of the eight numbers press a button, so the monkey moves through the menus
            // often; each other kind of input has one.
            switch (pick(8)) {
                case 0:
                case 1:
                case 2:
                    if (auto buttons = shownOf<Button>(scene); !buttons.empty())
                        engine.ui().queuePress(buttons[pick(buttons.size())]->gameObject().name);
                    break;
                case 3:
                    // Down or up with equal chance, so a control can stay held over many frames
                    // and even a change of scene.
                    engine.input().queueControl(kControls[pick(kControls.size())], pick(2) == 0);
                    break;
                case 4:
                    // Stretches 0 to 1 into the joystick's -1 to 1: 0.75 becomes 0.5.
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
                    // Both pointer events carry the same point and are queued for the same frame.
                    engine.ui().queuePointer(0, 0, at);
                    engine.ui().queuePointer(0, 2, at);
                    break;
                }
            }
            engine.frame(1.0 / 60.0);
            // The next round uses the scene without a check, so a missing one has to stop the test
            // here.
            ASSERT_TRUE(engine.scene());
        }
    }
    // This pointer outlives the engine, so it is cleared to keep one case from leaving its capture
    // to the next.
    PlayerSettings::keyCapture = nullptr;
}

// Seven scenes with four saves give 28 cases, with names such as LEVEL_MidGame.
INSTANTIATE_TEST_SUITE_P(EverySceneAndSave, Monkey,
                         ::testing::Combine(::testing::ValuesIn(kScenes),
                                            ::testing::ValuesIn(kSaves)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace eb
