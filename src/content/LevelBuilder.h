#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/TiledMap.h"
#include "platform/Object.h"

namespace eb {

class Scene;
struct FieldInfo;
struct TiledProperty;

// A map's position or size (Tiled reads doubles) in the engine's units.
inline Vec2 toVec2(TiledVec2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// Turns a level layout read from Tiled into scene objects under one parent object: solid tile
// layers become ground boxes, objects become template copies or components with their custom
// properties in the fields they name, every tile layer is drawn, and the level gets its camera
// bounds and background. What a map may hold and how each piece is read is written for level
// authors in content/levels/README.md. Faults never stop the build: each is recorded, naming
// the file, the layer and the object, and the rest of the level is built.
class LevelBuilder {
public:
    static constexpr const char* kCameraBounds = "CameraBounds";
    static constexpr const char* kBackground = "Background";
    static constexpr const char* kDefaultTileFrames = "fill,top,platform,wall";
    static constexpr float kFarFactor = 0.9f;   // how far the far picture follows the camera
    static constexpr float kNearFactor = 0.6f;  // and the near one

    explicit LevelBuilder(const TiledMap& map);

    // Builds the whole map under `parent`, which must belong to `scene`.
    void build(Scene& scene, GameObject& parent);

    const std::vector<std::string>& errors() const { return errors_; }
    // The object built for a Tiled object id (a template copy's root), or null.
    GameObject* objectFor(int tiledId) const;

    // Where the map's bottom-left corner lies in its parent's space, in units (0, 0 when the
    // map does not say). A faulty origin property is reported in `errors` when given.
    static TiledVec2 origin(const TiledMap& map, std::vector<std::string>* errors = nullptr);
    // The camera's bounds in the parent's space: the map, widened to the left by the map
    // property "cameraRoomLeft" (units, 0 or more; a faulty one is reported and taken as 0).
    struct Bounds {
        TiledVec2 min, max;
    };
    static Bounds cameraBounds(const TiledMap& map, std::vector<std::string>* errors = nullptr);
    // A position of the map (units from its bottom-left corner) in its parent's space.
    static TiledVec2 placed(const TiledMap& map, TiledVec2 mapPosition);
    // "forest", "cave" or "castle", by the level number in the map's file name.
    static std::string theme(const TiledMap& map);
    // The sprite sheet a tile layer draws from.
    static std::string tileSprite(const TiledMap& map, const TiledTileLayer& layer);

private:
    struct PendingReference {
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        nlohmann::json value;  // an object id (number) or a path (string)
        std::string where;
    };

    void buildTileLayer(Scene& scene, GameObject& parent, const TiledTileLayer& layer);
    void buildTileRenderer(Scene& scene, GameObject& parent, const TiledTileLayer& layer);
    void buildCameraBounds(Scene& scene, GameObject& parent);
    void buildBackground(Scene& scene, GameObject& parent);
    GameObject* buildObject(Scene& scene, GameObject& parent, const TiledObjectLayer& layer,
                            const TiledObject& object);
    void applyBuilderProperty(GameObject& o, const TiledObject& object, const TiledProperty& p,
                              const std::string& where);
    void applyField(GameObject& o, Component* main, const TiledProperty& p,
                    const std::string& where);
    void resolvePending(GameObject& parent);
    void error(const std::string& where, const std::string& message);

    const TiledMap& map_;
    TiledVec2 origin_;
    int groundLayer_ = 0;
    std::map<int, GameObject*> built_;
    std::vector<PendingReference> pending_;
    std::vector<std::string> errors_;
};

// The reasons a map cannot be built at all, each naming the file: no "Ground" tile layer, and for
// a level (a map under levels/) no "Objects" layer or not exactly one PlayerStart.
std::vector<std::string> mapRefusals(const TiledMap& map, const std::filesystem::path& relative);

// A map file read once per run of the game: later calls give the same reading for as long as
// the file keeps its size and time of change (so a map edited while the game runs is read
// again). The maps are small (a level's is under a megabyte), and each is kept once.
const TiledLoadResult& readTiledMapOnce(const std::filesystem::path& path);

// Reads the Tiled map at `relative` (under the content root, e.g. "levels/level01.tmj") and
// builds it under `parent`, unless mapRefusals finds it cannot be. Returns the faults of reading
// and building, each naming the map.
std::vector<std::string> buildLevelMap(Scene& scene, GameObject& parent,
                                       const std::filesystem::path& relative);

}  // namespace eb
