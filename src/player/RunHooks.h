#pragma once

#include <functional>

namespace eb {

// What the warrior, its camera and its slow motion need to know about the run around them
// (the level interface's pause, the boss fight's controller). The level's pause is read from
// the level interface unless a slot says otherwise; the boss fight's components fill their
// slots when they start. An empty slot reads as "no" (not paused, no boss fight), which is
// also what a scene without that interface means.
struct RunHooks {
    // The level interface is paused (LevelHud.instance.pauseStatus).
    static inline std::function<bool()> levelPaused;
    // The boss fight's interface is paused (BPMenu.instance.pauseStatus).
    static inline std::function<bool()> bossPaused;
    // A boss-fight controller exists in this scene (BFController.instance).
    static inline std::function<bool()> bossFightRunning;
    // The boss of this fight is beaten (BFController.instance.isFinisBoss).
    static inline std::function<bool()> bossFightWon;

    // An empty level slot falls back to the level interface itself.
    static bool isLevelPaused();
    static bool isBossPaused() { return bossPaused && bossPaused(); }
    static bool isBossFight() { return bossFightRunning && bossFightRunning(); }
    static bool isBossWon() { return bossFightWon && bossFightWon(); }
    // Empties every slot (a test or a scene change that wants a clean run).
    static void clear() { levelPaused = bossPaused = bossFightRunning = bossFightWon = nullptr; }
};

}  // namespace eb
