#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/TiledMap.h"

namespace eb {

// One fault of a level layout. `message` is the whole line as the checker prints it, naming
// the file and, when the fault belongs to one, the object (id, name and type) and the tile it
// stands on as Tiled shows it (column and row from the top left).
struct LevelProblem {
    int objectId = 0;    // the Tiled object id, 0 when the fault concerns the map as a whole
    std::string object;  // the object's name (or type when unnamed), empty for the map
    std::string message;
};

// The outcome of checking one level layout: no problems means the level is sound.
struct LevelReport {
    std::string file;
    int levelIndex = -1;  // 0 to 23
    std::vector<LevelProblem> problems;

    bool ok() const { return problems.empty(); }
};

// A rectangle of the level interface, as its layout places it: anchored at a point of the
// canvas (0..1 each way, (0, 0) bottom left), in canvas units (the canvas is 720 high and as
// wide as the screen's aspect makes it).
struct ScreenArea {
    double anchorX = 0, anchorY = 0;
    double pivotX = 0.5, pivotY = 0.5;
    double x = 0, y = 0;  // from the anchor point to the pivot
    double w = 0, h = 0;
};

// What the checker cannot read from the map itself.
struct LevelCheckOptions {
    // The finish screen's enemy count for this level; the count is not checked when empty.
    std::optional<int> enemyCount;
    // The on-screen joystick; when given, the warrior's start must stand clear of it.
    std::optional<ScreenArea> joystick;
};

// The screen aspects (width over height) the start is checked at: 4:3 to 21:9.
inline constexpr double kCheckedAspects[] = {4.0 / 3.0, 16.0 / 10.0, 16.0 / 9.0, 2.0, 21.0 / 9.0};

// The warrior's moves as the engine's Box2D plays them, measured once with a body of the
// warrior's size and gravity scale stepped at the game's fixed step. The reach search moves
// the warrior with `gravityStep` and `slideKeep`; the other figures describe the envelope.
struct WarriorMoves {
    double gravityStep = 0.0;     // vertical speed lost per step in free flight, units per second
    double slideKeep = 0.0;       // share of the vertical speed kept per step while wall-sliding
    double jumpPeak = 0.0;        // rise of the centre on a jump from the ground, units
    int jumpPeakSteps = 0;        // steps from the jump to its peak
    int jumpAirSteps = 0;         // steps from the jump back down to the height it started at
    double doubleJumpPeak = 0.0;  // rise of an air jump started at rest, units
    double wallJumpLift = 0.0;    // rise of one wall jump started at rest against a wall, units
    double dashReach = 0.0;       // units covered by one dash
};

// The envelope, measured on first use.
const WarriorMoves& warriorMoves();

// The index that checks a player's own level: no level of the game, so its start may stand
// anywhere on ground and no finish-screen count applies.
inline constexpr int kCustomLevelIndex = -1;

// Checks one level layout of the level with this index (0 = level01, or kCustomLevelIndex):
// - the start point sits on the level's start position and stands on ground;
// - at least three keys, exactly one finish door and one finish zone, at least one fall-out zone;
// - every key and the door can be reached from the start with the warrior's moves while the
//   door's barrier stands; the finish zone cannot be reached then, but can once it is open;
// - every melee enemy stands on ground, walks at that ground's height (posY) and both ends of
//   its patrol lie on that ground, on one side of x = 0 (its first target);
// - the number of enemies matches `options.enemyCount` when given;
// - every fall-out zone lies below all ground the warrior can stand on;
// - the warrior cannot leave the map over its walls or its top;
// - the bot's route can be followed (checkLevelRoute below);
// - with the camera inside its bounds (the map and its "cameraRoomLeft"), the warrior at its
//   start stands clear of `options.joystick` at every aspect of kCheckedAspects.
LevelReport checkLevel(const TiledMap& map, int levelIndex, const LevelCheckOptions& options = {});

// The bot's route (the map's hidden "route" layer), checked last by checkLevel as well: every
// route point can be reached from the one before (the first from the start) with the
// warrior's moves, and every trap on the way can be passed unhurt: spikes jumped, a row of
// blades walked under between two swings, fire balls outrun or jumped, a flying trap dodged.
// Also checks the start, keys, door and finish that the route leads through. Nothing is
// checked of a map without a route layer.
LevelReport checkLevelRoute(const TiledMap& map, int levelIndex);

// Only the joystick check of checkLevel: the start clear of the on-screen joystick.
LevelReport checkLevelStartArea(const TiledMap& map, int levelIndex, const ScreenArea& joystick);

// Checks the enemy templates of a folder (content/templates): every template whose root is
// tagged "Spawn" must carry a collider tagged "Spawn" on a layer of the pet's probe that the
// probe meets, cast from a warrior standing on the enemy's floor. One message per fault.
std::vector<std::string> checkEnemyTemplates(const std::filesystem::path& templateDir);

// The level index a file name stands for: "level07.tmj" is 6; -1 for any other name.
int levelIndexOfFile(std::string_view fileName);

// The place of the interface object called `objectName` (its first interface component) in a
// scene file; empty, with `error` set, when there is none or it is anchored to a span rather
// than a point.
std::optional<ScreenArea> readScreenArea(const std::filesystem::path& sceneFile,
                                         std::string_view objectName, std::string& error);

// The finish screen's enemy counts (`levelMonsterCount` of the LevelFinish component) from a
// scene file; empty, with `error` set, when the file has none.
std::optional<std::vector<int>> readLevelEnemyCounts(const std::filesystem::path& sceneFile,
                                                     std::string& error);

}  // namespace eb
