#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelCheck.h"
#include "content/LevelCheckGeometry.h"
#include "content/TiledMap.h"

// The check of a level's bot route (its hidden "route" layer): every point can be reached from
// the one before with the warrior's moves, and every trap on the way can be passed unhurt.
namespace eb::levelcheck {

// What the route check takes over from the checks of the map.
struct RouteCheckInput {
    const TiledMap& map;
    const std::vector<Box>& boxes;  // the solid boxes of the tile layers
    const TiledObject* start;       // the start point, standing on ground `startFeet`
    double startFeet;
    const TiledObject* door;  // the finish door: its barrier stands until the keys are in
    std::vector<const TiledObject*> bottoms;  // the fall-out zones
};

// One kind of trap as levels place it: a line of content/traps.json with the beat its
// template keeps.
struct TrapKind {
    std::string name;                   // the template a map object names
    std::optional<double> stand;        // the pivot above the ground it stands on, units
    double halfWidth = 0;               // half the width resting on that ground, units
    bool hiddenUntilReleased = false;   // shown when a TrapZone naming it is entered
    double beat = 0;                    // seconds between switches or volleys; 0: it keeps none
};

// Every trap kind, read once from content/traps.json and the templates it names. `errors`
// names what could not be read.
struct TrapKinds {
    std::vector<TrapKind> kinds;
    std::vector<std::string> errors;

    const TrapKind* find(std::string_view name) const;
    // The beat of kind `name`, or 0 when there is no such kind.
    double beatOf(std::string_view name) const;
};
const TrapKinds& trapKinds();

// The traps' hurt boxes around their objects' positions and the timing the route check
// needs, read once from content/templates and content/animations. `errors` names what could
// not be read; the traps are not checked then.
struct TrapShapes {
    Box spikes{}, blade{}, fireBall{}, flyingTrap{};
    double bladeHurtSeconds = 0;  // each swing shows the blade's hurt box this long
    double fireBallSpeed = 0;     // units per second: the cannon's impulse on the ball's mass
    std::vector<std::string> errors;
};
const TrapShapes& trapShapes();

// One problem line of the report: the map, the object when there is one (its id, name and
// type), then the text.
LevelProblem levelProblem(const TiledMap& map, const TiledObject* o, const std::string& text);

// The route's problems; none when the map has no route layer.
//
// A point is reached from the one before (the start for the first) by the reach search, kept
// to the stretch between the two points and a margin, with the door's barrier standing for
// points in front of it. The traps:
// - spikes must be jumped: from the last place before them the search gets over their hurt box
//   to the first place after them without touching it;
// - the blades swing together, so a row of them must be walked under between two swings;
// - fire balls flying the way the route goes are outrun when the warrior runs faster; ones
//   flying against it are jumped where the roof leaves room, and the stretch without room must
//   be crossed between two balls;
// - a flying trap must find the warrior, in the time it takes to reach its release zone, where
//   it can stand clear of its flight or jump over it.
// Fire flying up or down is crossed in a fraction of a second between two balls, and a powder
// barrel is waited out until it has burst: neither can bar the way, so neither is checked.
std::vector<LevelProblem> checkRoute(const RouteCheckInput& in);

}  // namespace eb::levelcheck
