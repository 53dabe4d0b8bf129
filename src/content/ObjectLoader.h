#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/TemplateWriter.h"
#include "game/ContentFiles.h"
#include "platform/ContentRoot.h"
#include "platform/Object.h"
#include "platform/Registry.h"

namespace eb {

class Scene;

// Builds object trees from content JSON: scenes and templates. An object reads
//   {"name", "tag", "layer" (name or number), "active", "position": [x, y], "rotation",
//    "scale": [x, y], "components": [{"type": "Class", "enabled": bool, fields...}],
//    "children": [...]}
// or places a template: {"template": "Name", "name", "position", ..., "overrides":
//    {"Class": {fields...}, "Child/Path": {"Class": {fields...}}}}. A game template placed in a
//    scene is a copy of the built template object; an interface template ("ui/...") and any
//    template placed inside a template are written out where they are placed (TemplateWriter
//    says how, and how a child list repeats an entry). A component may take fields from another
//    file with "fieldsFrom": "stats.json#WarriorStats". References to objects are paths from the
//    file's roots ("Canvas/Menu", or just a unique name) or "template:Name".
// Faults never stop the load: each one is added to `errors`, naming the file, the object, the
// component and the field, and the faulty part is left out.
class ObjectLoader {
public:
    explicit ObjectLoader(std::string fileName, TemplateSource templates = contentTemplateJson)
        : file_(std::move(fileName)),
          writer_(std::move(templates), [this](std::string m) { error(std::move(m)); }) {}
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // The objects of a scene file ({"objects": [...]}) into `scene`.
    void buildScene(Scene& scene, const nlohmann::json& sceneJson);
    // One object tree outside every scene.
    std::shared_ptr<GameObject> buildTemplate(const nlohmann::json& objectJson);
    // One object tree into `scene` under `parent` (used by the level map loader too).
    GameObject* buildObject(Scene& scene, const nlohmann::json& objectJson, GameObject* parent);

    const std::vector<std::string>& errors() const { return errors_; }

    // Sets one component's fields from a JSON object (all but "type", "enabled", "fieldsFrom").
    // References are resolved at once with `resolve`.
    static void setFields(Component& c, const nlohmann::json& fields, const ObjectResolver& resolve,
                          const std::string& where, std::vector<std::string>& errors);

private:
    static nlohmann::json withListRepeats(const nlohmann::json& value, const std::string& where,
                                          std::vector<std::string>& errors);
    struct DeferredRef {
        Ref<Component> component;
        std::string field;
        nlohmann::json value;
        std::string where;
    };

    GameObject* build(Scene* scene, const nlohmann::json& j, GameObject* parent,
                      std::shared_ptr<GameObject>* templateRoot, const std::string& path);
    void overrideCopy(GameObject& o, const nlohmann::json& overrides, const std::string& path);
    void addComponents(GameObject& o, const nlohmann::json& list, const std::string& where);
    void applyFields(Component& c, const nlohmann::json& fields, const std::string& where);
    void resolveDeferred();
    GameObject* resolve(std::string_view path) const;
    void error(std::string message) { errors_.push_back(file_ + ": " + std::move(message)); }

    std::string file_;
    TemplateWriter writer_;
    std::vector<std::string> errors_;
    std::vector<GameObject*> roots_;
    std::vector<DeferredRef> deferred_;
};

}  // namespace eb
