#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

class Scene;
struct TiledMap;

// One stop of the bot's route, in world units, with what to do on reaching it.
struct RoutePoint {
    Vec2 position{};
    int jumps = 0;        // 0 none, 1 a jump, 2 a jump and then the air jump
    bool dash = false;    // dash toward the next point
    double wait = 0.0;    // seconds to stand still before going on
    bool ground = false;  // reached only standing, within kReachY of its height
    bool climb = false;   // on the way to the next point, jump off every wall met in the air
};

// A headless player for the level scene. Every frame it reads the warrior's public state and
// its route (the map's "route" layer) and gives exactly the input a player would: the
// "Horizontal" axis toward the next route point, "Jump" and "Dash" where the route says, and
// "Fire" held while an enemy stands in front within strike reach. It never moves the warrior
// itself. When the warrior is held back by a step it did not expect it tries a jump, then a
// jump and an air jump. It stops giving input once the level is finished or the warrior died.
class LevelBot : public Component {
public:
    static constexpr float kReachX = 0.3f;         // units: a route point is reached
    static constexpr float kReachY = 1.0f;         // units, for ground points
    static constexpr float kStrikeReach = 2.6f;    // units ahead, centre to centre
    static constexpr float kStrikeHeight = 2.0f;   // units above or below the warrior
    static constexpr double kAirJumpDelay = 0.37;  // seconds from a jump to its air jump
    static constexpr double kDashHold = 0.1;       // seconds the dash button stays down
    static constexpr double kStuckSeconds = 0.6;   // held back this long: try a jump
    static constexpr float kStuckDistance = 0.2f;  // units of progress that count
    // Fire balls, flying traps and missiles coming at the warrior low are jumped over when
    // they are this many seconds from touching it; one at head height or above is let by.
    static constexpr float kDodgeLead = 0.3f;   // seconds before the touch
    static constexpr float kDodgeAbove = 0.4f;  // units above the warrior's centre, at most
    static constexpr float kDodgeReach = 1.3f;  // units: half the warrior's and a shot's width
    static constexpr float kDodgeBelow = 2.2f;  // units below the centre: under its feet
    // Spikes and blades: the bot holds back this far in front of one that is out, and walks
    // on once it is in, unless it has been in so long that it comes out again this soon.
    static constexpr float kTrapHoldBack = 1.2f;  // units from the warrior's front
    static constexpr double kTrapMargin = 0.6;    // seconds
    static constexpr float kHalfWidth = 0.45f;    // the warrior's half width, units
    static constexpr float kHalfHeight = 1.6f;    // and half height
    // Before a jump or a dash that leaves the ground it stands on, the bot goes for an enemy
    // on that same ground within this reach, so that none is left behind alive.
    static constexpr float kEngageReach = 6.0f;    // units
    static constexpr float kEnemyStand = 0.75f;    // an enemy's centre above its ground
    static constexpr double kEngageSeconds = 3.0;  // walking at one without a blow: give up

    std::vector<RoutePoint> route;
    std::size_t next = 0;  // index of the route point walked toward

    // Counters for tests and the log.
    int jumpsPressed = 0;
    int dashesPressed = 0;
    int framesFighting = 0;
    int unstickJumps = 0;
    int dodgeJumps = 0;
    int wallJumps = 0;
    double secondsHeldByTraps = 0.0;

    // The route of a map, placed as the level builder places the map under a parent at
    // `parentWorld`. Points come in layer order; a polyline gives each of its vertices.
    // Properties per point: "jump" (int 0-2), "dash" (bool), "wait" (float, seconds),
    // "ground" (bool), "climb" (bool). Faults (no route layer, wrong property types) are added to
    // `errors`.
    static std::vector<RoutePoint> routeOf(const TiledMap& map, Vec2 parentWorld,
                                           std::vector<std::string>& errors);
    // Reads the map file first; an unreadable map is an error too.
    static std::vector<RoutePoint> routeOf(const std::filesystem::path& mapFile, Vec2 parentWorld,
                                           std::vector<std::string>& errors);

    // Adds an object "LevelBot" to a level scene showing layout `levelIndex` (0 = level 1,
    // the object "Levels/LevelNN"), with the route of `contentDir`/levels/levelNN.tmj. Null,
    // with the faults in `errors`, when the layout or its route is missing.
    static LevelBot* addToLevel(Scene& scene, int levelIndex,
                                const std::filesystem::path& contentDir,
                                std::vector<std::string>& errors);

    bool done() const { return next >= route.size(); }

    void update() override;
    void onDisable() override;

private:
    void steer(float axis);
    void control(const char* name, bool down);
    bool enemyAhead(Vec2 pos, float facing, float& towards);
    bool shotComing(Vec2 pos);
    bool enemyOnThisGround(Vec2 pos, float& side);
    void watchTraps();
    bool trapAhead(Vec2 pos, float side) const;
    void pressJump(int count);

    float axis_ = 0.0f;
    float dir_ = 0.0f;  // side of the route point walked toward, 0 before the first look
    bool fire_ = false, dash_ = false, jump_ = false;
    double dashUntil_ = 0.0;
    double airJumpAt_ = -1.0;  // clock time of a pending air jump
    double waitUntil_ = -1.0;
    bool acted_ = false;       // the actions of route point `next` were given
    bool climbing_ = false;    // the last point reached asked for wall jumps
    double engagedAt_ = -1.0;  // clock time the bot went for an enemy at this point
    int fightingWhenEngaged_ = 0;
    float lastX_ = 0.0f;
    double stuckSince_ = -1.0;
    int stuckTries_ = 0;
    // The scene's enemies, looked up again every kEnemyLookupFrames frames rather than every
    // frame (enemies called in later are found at the next look-up).
    static constexpr std::uint64_t kEnemyLookupFrames = 15;
    std::vector<ObjRef> enemies_;
    std::uint64_t enemiesFoundAt_ = 0;
    bool enemiesFound_ = false;
    // Moving things that hurt (fire balls, flying traps, missiles), looked up every
    // kShotLookupFrames frames and followed every frame to tell where they are heading.
    static constexpr std::uint64_t kShotLookupFrames = 4;
    struct Shot {
        ObjRef object;
        Vec2 last{};
        bool moved = false;  // seen at least twice: `velocity` holds
        Vec2 velocity{};
    };
    std::vector<Shot> shots_;
    // The hurting part of every spike and blade, with its beat as seen so far.
    struct Trap {
        ObjRef hurt;
        Vec2 centre{}, half{};
        bool out = false;
        double since = 0.0;   // clock time of its last change
        double inFor = -1.0;  // how long it last stayed in, seconds; -1 not seen yet
    };
    std::vector<Trap> traps_;
    bool trapsFound_ = false;
    Vec2 warriorLast_{};
    bool warriorSeen_ = false;
    std::uint64_t shotsFoundAt_ = 0;
    bool shotsFound_ = false;
};

}  // namespace eb
