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

// Turns a level layout read from Tiled into scene objects under one parent object.
//
// Every merged box of a solid tile layer becomes a child on the physics layer "Ground" with a
// box collider of the box's size, tagged as its tile layer says ("Ground" or "SGround"). Every
// object of an object layer (the bot's "route" layer aside) becomes a child too: a template
// copy when its type names a template, else a new object carrying the component class of that
// name, else (no type) a plain object. Its custom properties fill public fields: "field" goes
// to the first component that has it (the typed component first), "Class.field" to that class;
// an object property points the field at the object built for that id, a string property on
// a reference field is a path under the level ("Door/Barrier") or "template:Name". Three
// property names are the builder's own: "collider" ("solid", "trigger", or true for solid)
// gives the object a box collider of the Tiled object's size, "tag" sets its tag and "layer"
// its physics layer.
//
// The map properties "originX" and "originY" (units) place the map's bottom-left corner in the
// parent's space, so a level lands where the game expects it. Faults never stop the build:
// each is recorded, naming the file, the layer and the object, and the rest of the level is
// built.
class LevelBuilder {
public:
    explicit LevelBuilder(const TiledMap& map);

    // Builds the whole map under `parent`, which must belong to `scene`.
    void build(Scene& scene, GameObject& parent);

    const std::vector<std::string>& errors() const { return errors_; }
    // The object built for a Tiled object id (a template copy's root), or null.
    GameObject* objectFor(int tiledId) const;

    // Where the map's bottom-left corner lies in its parent's space, in units (0, 0 when the
    // map does not say). A faulty origin property is reported in `errors` when given.
    static TiledVec2 origin(const TiledMap& map, std::vector<std::string>* errors = nullptr);
    // A position of the map (units from its bottom-left corner) in its parent's space.
    static TiledVec2 placed(const TiledMap& map, TiledVec2 mapPosition);

private:
    struct PendingReference {
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        nlohmann::json value;  // an object id (number) or a path (string)
        std::string where;
    };

    void buildTileLayer(Scene& scene, GameObject& parent, const TiledTileLayer& layer);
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

// Reads the Tiled map at `relative` (under the content root, e.g. "levels/level01.tmj") and
// builds it under `parent`. Returns the faults of reading and building, each naming the map.
std::vector<std::string> buildLevelMap(Scene& scene, GameObject& parent,
                                       const std::filesystem::path& relative);

}  // namespace eb
