#pragma once

#include <functional>

namespace eb {

// What the warrior, its camera, its slow motion and the traps need to know about the run
// around them (the level interface's pause, the finish zone, the boss fight's controller).
// The level interface and the finish zone answer through the two sources they fill when they
// wake; the slots below stand in for them (tests) or add what a scene has (the boss fight's
// components fill their slots when they start). An empty slot reads as "no" (not paused, no
// boss fight), which is also what a scene without that interface means.
struct RunHooks {
    // The level interface is paused (LevelHud::instance, pauseStatus).
    static inline std::function<bool()> levelPaused;
    // The boss fight's interface is paused (BossFightHud::instance, pauseStatus).
    static inline std::function<bool()> bossPaused;
    // A boss fight is being fought in this scene (FightOutcome::instance).
    static inline std::function<bool()> bossFightRunning;
    // The boss of this fight is beaten (FightOutcome::instance, isFinisBoss).
    static inline std::function<bool()> bossFightWon;

    // Filled by the level interface and the finish zone themselves; `clear` leaves them.
    static inline bool (*levelInterfacePaused)() = nullptr;
    static inline bool (*finishZoneReached)() = nullptr;
    // The level's run time so far (game time, counted as the boss fight's timer counts), filled
    // by the level interface.
    static inline double (*levelRunSeconds)() = nullptr;

    // The run was won (the warrior reached the finish, the boss was beaten) in `seconds` of its
    // own time: the run's recorder, or a replay checking it, listens. `clear` leaves it.
    static inline std::function<void(double seconds)> runFinished;
    // An assist (game speed, invincibility, halved cooldowns) is in use: the run is marked
    // assisted. Filled by the options; empty reads as none.
    static inline bool (*assistsInUse)() = nullptr;

    // An empty level slot falls back to the level interface itself.
    static bool isLevelPaused();
    static bool isBossPaused() { return bossPaused && bossPaused(); }
    static bool isBossFight() { return bossFightRunning && bossFightRunning(); }
    static bool isBossWon() { return bossFightWon && bossFightWon(); }
    // The warrior has walked into this scene's finish zone.
    static bool isFinishReached() { return finishZoneReached && finishZoneReached(); }
    static double levelSeconds() { return levelRunSeconds ? levelRunSeconds() : 0.0; }
    static void tellRunFinished(double seconds) {
        if (runFinished) runFinished(seconds);
    }
    static bool isAssisted() { return assistsInUse && assistsInUse(); }
    // Empties every slot (a test or a scene change that wants a clean run).
    static void clear() { levelPaused = bossPaused = bossFightRunning = bossFightWon = nullptr; }
};

}  // namespace eb
