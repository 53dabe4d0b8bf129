/*
 * Turns scene and template JSON into game objects with their components, fields and children. Each
 * public entry point runs the recursive build first and then resolveDeferred: plain fields are set
 * while the tree grows, but fields that refer to other objects are queued in deferred_ and looked
 * up by path once the tree stands, so an object can refer to one built after it. The lookup walks
 * roots_, which gathers the top objects of the builds this loader has made. A bad value is
 * reported through error with the object's path, and the build goes on with the rest.
 */
#include "content/ObjectLoader.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <fstream>
#include <set>

#include "content/LevelBuilder.h"
#include "platform/Catalogue.h"
#include "platform/ContentName.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace eb {

namespace {

// A shown-text field's value (a text or a list of texts) in the chosen language.
nlohmann::json inChosenLanguage(const nlohmann::json& value) {
    if (value.is_string()) return tr(value.get<std::string>());
    // Other values pass through unchanged, so a wrong type is left for the field's own setter to
    // judge.
    if (!value.is_array()) return value;
    nlohmann::json texts = value;
    for (auto& t : texts)
        if (t.is_string()) t = tr(t.get<std::string>());
    return texts;
}

// Keys of a component entry that addComponents handles itself. The field setters skip them instead
// of reporting an unknown field, so a component field with one of these names cannot be set from
// JSON.
const std::set<std::string>& reservedKeys() {
    static const std::set<std::string> keys{"type", "enabled", "fieldsFrom"};
    return keys;
}
}  // namespace

// Takes either an object with an "objects" array or the bare array itself.
void ObjectLoader::buildScene(Scene& scene, const nlohmann::json& sceneJson) {
    const nlohmann::json* list = &sceneJson;
    if (sceneJson.is_object()) {
        if (!sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
            error("expected \"objects\": [...]");
            return;
        }
        list = &sceneJson["objects"];
    } else if (!sceneJson.is_array()) {
        error("expected a scene object");
        return;
    }
    for (const auto& o : writer_.expandRepeats(*list, "objects")) {
        if (GameObject* root = build(&scene, o, nullptr, nullptr, "")) roots_.push_back(root);
    }
    // Must come after the whole loop: only then are all roots listed, so that the first object can
    // name the last.
    resolveDeferred();
}

// Builds without a scene, so the new object is owned by the returned pointer; roots_ holds only a
// plain one for path lookups. Returns null when the build fails.
std::shared_ptr<GameObject> ObjectLoader::buildTemplate(const nlohmann::json& objectJson) {
    std::shared_ptr<GameObject> root;
    if (GameObject* r = build(nullptr, objectJson, nullptr, &root, "")) roots_.push_back(r);
    resolveDeferred();
    return root;
}

GameObject* ObjectLoader::buildObject(Scene& scene, const nlohmann::json& objectJson,
                                      GameObject* parent) {
    GameObject* o = build(&scene, objectJson, parent, nullptr, "");
    // Listed as a root even when it has a parent, so that a reference path can start at this
    // object's name.
    if (o) roots_.push_back(o);
    resolveDeferred();
    return o;
}

// With a scene, objects are created in it; without one, they become a template held by shared
// pointers. Null comes back only when there is nothing to build: no JSON object, no such template,
// or a template that could not be written out. parentPath serves the messages and has no part in
// placing the object.
GameObject* ObjectLoader::build(Scene* scene, const nlohmann::json& j, GameObject* parent,
                                std::shared_ptr<GameObject>* templateRoot,
                                const std::string& parentPath) {
    if (!j.is_object()) {
        error("object under \"" + parentPath + "\" is not a JSON object");
        return nullptr;
    }
    const bool named = j.contains("name") && j["name"].is_string();
    std::string name = named ? j["name"].get<std::string>() : std::string("GameObject");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto fail = [&](const std::string& msg) { error("object \"" + path + "\": " + msg); };
    if (j.contains("name") && !named) fail("name: expected a string");

    Vec2 position{}, scale{1, 1};
    float rotation = 0.0f;
    std::string e;
    if (j.contains("position") && !FieldCodec<Vec2>::fromJson(position, j["position"], {}, e))
        fail("position: " + e);
    if (j.contains("scale") && !FieldCodec<Vec2>::fromJson(scale, j["scale"], {}, e))
        fail("scale: " + e);
    if (j.contains("rotation")) {
        if (j["rotation"].is_number())
            rotation = j["rotation"].get<float>();
        else
            fail("rotation: expected a number");
    }

    GameObject* o = nullptr;
    const std::string tname =
        j.contains("template") && j["template"].is_string() ? j["template"].get<std::string>() : "";
    if (j.contains("template") && (!scene || tname.starts_with("ui/"))) {
        // Written out here, as if the template's JSON stood in this file.
        auto written = writer_.write(j, path);
        // The nested call appends the name itself, so it gets parentPath; with path, "A/B" would
        // be reported as "A/B/B". The recursion relies on the written object no longer asking for
        // a template in this way.
        return written ? build(scene, *written, parent, templateRoot, parentPath) : nullptr;
    }
    // A misspelt key, or one that a placed template does not take, would otherwise be dropped
    // without a word.
    static constexpr std::string_view kKeys[] = {"name",     "position",  "scale",      "rotation",
                                                 "template", "overrides", "components", "children",
                                                 "map",      "tag",       "layer",      "active"};
    for (const auto& item : j.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), item.key()) == std::end(kKeys))
            fail("unknown key \"" + item.key() + "\"");
    if (j.contains("template"))
        for (const char* own : {"components", "children", "map"})
            if (j.contains(own))
                fail(std::string(own) + ": a placed template takes \"overrides\" instead");
    // A scene is certain here, since the branch above has returned for every template without one.
    if (j.contains("template")) {
        GameObject* tpl = Engine::current().templates().find(tname);
        if (!tpl) {
            fail("no template \"" + tname + "\"");
            return nullptr;
        }
        // The JSON position is relative to the parent, while instantiate is given a world
        // position. Under an unrotated, unscaled parent at (10, 0), position (2, 1) becomes (12,
        // 1).
        Vec2 world = parent ? parent->transform().transformPoint(position) : position;
        o = &scene->instantiate(*tpl, world, rotation, parent);
        // Name and scale are written only when the JSON gives them; otherwise the copy keeps what
        // instantiate set.
        if (j.contains("name")) o->name = name;
        if (j.contains("scale")) o->transform().setLocalScale(scale);
        if (j.contains("overrides")) {
            const auto& ov = j["overrides"];
            if (!ov.is_object())
                fail("overrides: expected {\"Class\": {fields}} or {\"Child\": {...}}");
            else
                overrideCopy(*o, ov, path);
        }
    } else {
        if (scene) {
            o = &scene->createObject(name, parent);
        } else {
            // The local pointer is the only owner until the object is handed to its parent or to
            // templateRoot, so a call without a scene needs one of the two, or the object would be
            // gone at the end of this block.
            auto made = std::make_shared<GameObject>(name);
            o = made.get();
            // The parent is tested first because children are passed the same templateRoot;
            // otherwise each child would replace the root stored there.
            if (parent)
                o->setParent(parent, false);
            else if (templateRoot)
                *templateRoot = made;
            // Children of a template are owned through the root's keep list.
            if (parent) parent->keepChild(std::move(made));
        }
        // The transform must be set before the children are built: a child placed from a template
        // works out its world position through it.
        o->transform().setLocalPosition(position);
        o->transform().setLocalRotation(rotation);
        o->transform().setLocalScale(scale);
        if (j.contains("components")) addComponents(*o, j["components"], path);
        // A child that cannot be built is reported by its own call and left out; its siblings are
        // still built.
        if (j.contains("children")) {
            if (!j["children"].is_array())
                fail("children: expected an array");
            else
                for (const auto& c :
                     writer_.expandRepeats(j["children"], "object \"" + path + "\""))
                    build(scene, c, o, templateRoot, path);
        }
        if (j.contains("map")) {
            // A level layout from Tiled: its objects become this object's children.
            if (!scene)
                fail("map: a level map cannot be placed inside a template");
            else if (!j["map"].is_string())
                fail("map: expected a path under content/, e.g. \"levels/level01.tmj\"");
            else
                for (auto& m : buildLevelMap(*scene, *o, j["map"].get<std::string>())) fail(m);
        }
    }
    // Tag, layer and active come after both branches, so they also apply to a copy placed from a
    // template.
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            o->tag = j["tag"].get<std::string>();
        else
            fail("tag: expected a string");
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        // A value that is neither an integer nor a string leaves -1 here and fails the same range
        // test as 32 would; the object then keeps the layer it had.
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        if (l.is_string()) layer = PhysicsLayers::get().nameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31)
            fail("layer: unknown layer " + l.dump());
        else
            o->layer = layer;
    }
    // Switched once components and children are in place, though reference fields may still be
    // waiting in deferred_.
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            o->setActive(j["active"].get<bool>());
        else
            fail("active: expected true or false");
    }
    return o;
}

// Each key is tried as a component class first and as a child's name second. In {"Door":
// {"BoxCollider2D": {...}}}, an object with no Door component passes the inner part on to its
// child Door, where the key finds the collider. A child named like a component of the same object
// cannot be reached.
void ObjectLoader::overrideCopy(GameObject& o, const nlohmann::json& overrides,
                                const std::string& path) {
    for (auto& [key, fields] : overrides.items()) {
        Component* target = nullptr;
        // The loop does not stop at a match, so of several components of one class the last is
        // overridden.
        for (auto& c : o.components())
            if (c->classInfo() && c->classInfo()->name == key) target = c.get();
        if (target) {
            applyFields(*target, fields, "object \"" + path + "\", " + key);
            continue;
        }
        GameObject* child = o.findChild(key);
        if (!child) {
            error("object \"" + path + "\": overrides: no component or child \"" + key + "\"");
        } else if (!fields.is_object()) {
            error("object \"" + path + "/" + key + "\": overrides: expected an object");
        } else {
            overrideCopy(*child, fields, path + "/" + key);
        }
    }
}

void ObjectLoader::addComponents(GameObject& o, const nlohmann::json& list,
                                 const std::string& path) {
    if (!list.is_array()) {
        error("object \"" + path + "\": components: expected an array");
        return;
    }
    for (const auto& cj : list) {
        std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
        const ClassInfo* info = registry().find(type);
        if (!info) {
            error("object \"" + path + "\": unknown component \"" + type + "\"");
            continue;
        }
        auto c = info->create();
        // Set before the component joins the object, so it is never added in the wrong state.
        if (cj.contains("enabled") && cj["enabled"].is_boolean())
            c->setEnabled(cj["enabled"].get<bool>());
        // Taken before the move below empties c; the component itself stays where it is.
        Component& ref = *c;
        o.addComponent(std::move(c), info);
        std::string where = "object \"" + path + "\", " + type;
        // Shared fields go in first and the entry's own fields after them, so the entry wins: a
        // speed of 3 from the file and 5 here ends as 5. Deferred references keep this order too,
        // since they are queued in turn.
        if (cj.contains("fieldsFrom")) {
            std::string from =
                cj["fieldsFrom"].is_string() ? cj["fieldsFrom"].get<std::string>() : std::string();
            // The part after '#' picks one entry of the file, as "bat" in "enemies.json#bat".
            // Without '#', substr takes the whole text as the file name and the whole file
            // supplies the fields.
            auto hash = from.find('#');
            std::string e;
            auto file = readContentJson(from.substr(0, hash), e);
            if (!file) {
                error(where + ": fieldsFrom: " + e);
            } else {
                const nlohmann::json* part = &*file;
                if (hash != std::string::npos) {
                    std::string key = from.substr(hash + 1);
                    part = file->contains(key) ? &(*file)[key] : nullptr;
                }
                if (!part)
                    error(where + ": fieldsFrom: \"" + from + "\" has no such entry");
                else
                    applyFields(ref, *part, where);
            }
        }
        applyFields(ref, cj, where);
    }
}

// A list field may repeat entries as a child list does:
// [{"repeat": {"count": 23, "from": 2}, "each": ["Canvas/Levels/LBtn{i}"]}].
nlohmann::json ObjectLoader::withListRepeats(const nlohmann::json& value, const std::string& where,
                                             std::vector<std::string>& errors) {
    if (!value.is_array() || std::none_of(value.begin(), value.end(), [](const nlohmann::json& e) {
            return e.is_object() && e.contains("repeat");
        }))
        return value;
    // Only the writer's repeat expansion is wanted, so its template reader finds nothing.
    TemplateWriter writer([](const std::string&, std::string&) { return std::nullopt; },
                          [&errors](std::string m) { errors.push_back(std::move(m)); });
    return writer.expandRepeats(value, where);
}

// Sets the given fields one by one; a bad one adds a message and the others are still set. It
// defers nothing, so reference fields need a resolver that can already find their objects.
void ObjectLoader::setFields(Component& c, const nlohmann::json& fields,
                             const ObjectResolver& resolve, const std::string& where,
                             std::vector<std::string>& errors) {
    if (!fields.is_object()) {
        errors.push_back(where + ": expected an object of fields");
        return;
    }
    const ClassInfo* info = c.classInfo();
    for (auto& [key, value] : fields.items()) {
        if (reservedKeys().contains(key)) continue;
        const FieldInfo* f = info ? info->field(key) : nullptr;
        if (!f) {
            errors.push_back(where + ": unknown field \"" + key + "\"");
            continue;
        }
        std::string e;
        const nlohmann::json written =
            withListRepeats(value, where + ": field \"" + key + "\"", errors);
        // Translation follows the repeat expansion, so texts produced by a repeat are translated
        // as well.
        if (!f->set(c, f->shownText ? inChosenLanguage(written) : written, resolve, e))
            errors.push_back(where + ": field \"" + key + "\": " + e);
    }
}

// Splits the fields in two: references are queued for resolveDeferred, the others are set at once.
void ObjectLoader::applyFields(Component& c, const nlohmann::json& fields,
                               const std::string& where) {
    if (!fields.is_object()) {
        error(where + ": expected an object of fields");
        return;
    }
    nlohmann::json now = nlohmann::json::object();
    const ClassInfo* info = c.classInfo();
    // The queue needs a handle made from the object's own pointer to the component, so the
    // component must already be added to its object. Otherwise the handle stays empty and its
    // references are dropped later.
    Ref<Component> ref;
    for (auto& comp : c.gameObject().components())
        if (comp.get() == &c) ref = Ref<Component>(comp);
    for (auto& [key, value] : fields.items()) {
        if (reservedKeys().contains(key)) continue;
        const FieldInfo* f = info ? info->field(key) : nullptr;
        if (f && f->isReference) {
            deferred_.push_back({ref, key, value, where});
        } else {
            // Unknown keys land here too, so that setFields reports them.
            now[key] = value;
        }
    }
    std::vector<std::string> errs;
    // No resolver is needed, as the known reference fields have been taken out.
    setFields(c, now, {}, where, errs);
    for (auto& m : errs) error(m);
}

// Finds an object by path, or a template after "template:". "Canvas/Levels/LBtn2" looks for
// "Levels/LBtn2" under a root named Canvas. The first match in build order wins, and null means
// nothing matched.
GameObject* ObjectLoader::resolve(std::string_view path) const {
    constexpr std::string_view kTemplate = "template:";
    if (path.starts_with(kTemplate))
        return Engine::current().templates().find(path.substr(kTemplate.size()));
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name == head) {
            if (slash == std::string_view::npos) return r;
            // A miss does not end the search, because another root may bear the same name.
            if (GameObject* o = r->findChild(path.substr(slash + 1))) return o;
        }
    }
    // Last, the path is tried below every root, so "Levels/LBtn2" works without naming Canvas.
    for (GameObject* r : roots_)
        if (GameObject* o = r->findChild(path)) return o;
    return nullptr;
}

void ObjectLoader::resolveDeferred() {
    std::vector<DeferredRef> list;
    // Emptying the member first means each reference is tried once, and a later build does not
    // report it again.
    list.swap(deferred_);
    ObjectResolver resolver = [this](std::string_view p) { return resolve(p); };
    for (auto& d : list) {
        Component* c = d.component.rawUnchecked();
        // An entry with no component behind it is skipped without a message.
        if (!c) continue;
        nlohmann::json one = nlohmann::json::object();
        one[d.field] = d.value;
        std::vector<std::string> errs;
        setFields(*c, one, resolver, d.where, errs);
        for (auto& m : errs) error(m);
    }
}

}  // namespace eb
