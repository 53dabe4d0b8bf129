/*
 * Turns a loaded Tiled map into game objects under a parent. buildLevelMap checks the path, takes
 * the map from a cache, refuses one that lacks required layers or a start point, and hands the
 * rest to a LevelBuilder. The builder makes the tile layers and their ground boxes first, then the
 * objects, setting plain fields as it goes. References to other objects wait in a list until the
 * end, since an object may point at one that comes later in the map. Faults are gathered as text,
 * and one in a single object or property does not stop the rest.
 */
#include "content/LevelBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "content/ObjectLoader.h"
#include "platform/ContentName.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/Scene.h"

namespace eb {

namespace {

using nlohmann::json;

constexpr const char* kGroundLayer = "Ground";

// A template of that name: a file under content/templates or one already in the store. A
// component class with no template file is not looked up, so it does not log a missing
// template.
GameObject* findTemplate(const std::string& type) {
    // The type comes from the map and becomes part of a file path, so its form is checked before
    // the path is put together.
    if (!isContentName(type) || !Engine::exists()) return nullptr;
    std::error_code ec;
    const bool file = std::filesystem::exists(contentRoot() / "templates" / (type + ".json"), ec);
    // A template file wins over a component class of the same name. A type with neither is still
    // looked up, because the store may hold a template that has no file.
    if (!file && registry().find(type)) return nullptr;
    return Engine::current().templates().find(type);
}

// The JSON value a field is set from. Tiled writes colours as "#AARRGGBB"; fields read
// "#RRGGBBAA".
json fieldValue(const TiledProperty& p) {
    if (p.type == TiledPropertyType::Color) {
        std::string s = std::get<std::string>(p.value);
        // For "#80FF0000", substr(3) is "FF0000" and substr(1, 2) is "80", which gives
        // "#FF000080". A string of another length passes through unchanged.
        if (s.size() == 9 && s[0] == '#') s = "#" + s.substr(3) + s.substr(1, 2);
        return s;
    }
    json out;
    std::visit([&](const auto& v) { out = v; }, p.value);
    return out;
}

// Properties the builder reads itself instead of handing them to a component.
bool isBuilderProperty(std::string_view name) {
    // These plain names are taken, so a component field that shares one of them can be set only in
    // the "Class.field" form.
    return name == "collider" || name == "tag" || name == "layer";
}

// Looks up the owning pointer of the component in its object's list, since the Ref is made from
// that pointer. The result is empty when the component is not in the list.
Ref<Component> refTo(const Component& c) {
    for (const auto& comp : c.gameObject().components())
        if (comp.get() == &c) return Ref<Component>(comp);
    return {};
}

std::string objectWhere(const TiledMap& map, const TiledObjectLayer& layer,
                        const TiledObject& object) {
    return fmt::format("{}: layer \"{}\", object {} \"{}\"", map.file, layer.name, object.id,
                       object.name);
}

}  // namespace

LevelBuilder::LevelBuilder(const TiledMap& map) : map_(map) {}

// Each axis is handled on its own: a value that is not a finite float leaves that axis at its
// default and is reported only if the caller passes a list.
TiledVec2 LevelBuilder::origin(const TiledMap& map, std::vector<std::string>* errors) {
    TiledVec2 o;
    for (auto [name, slot] : {std::pair{"originX", &o.x}, std::pair{"originY", &o.y}}) {
        if (!map.properties.has(name)) continue;
        auto v = map.properties.getFloat(name);
        if (v && std::isfinite(*v))
            *slot = *v;
        else if (errors)
            errors->push_back(
                fmt::format("{}: map property \"{}\": expected a float (units)", map.file, name));
    }
    return o;
}

LevelBuilder::Bounds LevelBuilder::cameraBounds(const TiledMap& map,
                                                std::vector<std::string>* errors) {
    constexpr const char* kRoom = "cameraRoomLeft";
    double room = 0.0;
    if (map.properties.has(kRoom)) {
        auto v = map.properties.getFloat(kRoom);
        if (v && std::isfinite(*v) && *v >= 0.0)
            room = *v;
        else if (errors)
            errors->push_back(fmt::format(
                "{}: map property \"{}\": expected a float of 0 or more (units)", map.file, kRoom));
    }
    // No error list is passed here, because build() already reports a bad origin and the same
    // fault would be listed twice.
    TiledVec2 o = origin(map);
    // The extra room widens the bounds on the left only. With origin (10, 5), a map of 100 by 20
    // and a room of 3, they run from (7, 5) to (110, 25).
    return {{o.x - room, o.y}, {o.x + map.width, o.y + map.height}};
}

TiledVec2 LevelBuilder::placed(const TiledMap& map, TiledVec2 mapPosition) {
    TiledVec2 o = origin(map);
    return {o.x + mapPosition.x, o.y + mapPosition.y};
}

// Gives null for an id that has not been built, which includes objects that failed to build and
// those in route layers.
GameObject* LevelBuilder::objectFor(int tiledId) const {
    auto it = built_.find(tiledId);
    return it == built_.end() ? nullptr : it->second;
}

void LevelBuilder::error(const std::string& where, const std::string& message) {
    errors_.push_back(where + ": " + message);
}

// The origin and the ground layer must be set first, because the helpers called below read them.
// The waiting references are resolved after the last object is built and before endBuild(), so
// components wake with them filled in.
void LevelBuilder::build(Scene& scene, GameObject& parent) {
    origin_ = origin(map_, &errors_);
    groundLayer_ = PhysicsLayers::get().nameToLayer(kGroundLayer);
    if (groundLayer_ < 0) {
        error(map_.file, "the physics layer \"Ground\" is unknown; ground boxes go on layer 0");
        groundLayer_ = 0;
    }
    // Components wake only once every object and field is in place.
    scene.beginBuild();
    buildBackground(scene, parent);
    for (const auto& layer : map_.tileLayers) buildTileLayer(scene, parent, layer);
    buildCameraBounds(scene, parent);
    for (const auto& layer : map_.objectLayers) {
        if (layer.isRoute()) continue;
        for (const auto& object : layer.objects)
            if (GameObject* o = buildObject(scene, parent, layer, object)) built_[object.id] = o;
    }
    resolvePending(parent);
    scene.endBuild();
}

// Each tile layer gets its renderer, but only a solid one gets boxes. Three boxes in a layer
// called "Ground" become the children Ground_0, Ground_1 and Ground_2, placed in the parent's
// local space so that they follow its transform.
void LevelBuilder::buildTileLayer(Scene& scene, GameObject& parent, const TiledTileLayer& layer) {
    buildTileRenderer(scene, parent, layer);
    if (!layer.solid) return;
    int index = 0;
    for (const auto& box : layer.boxes) {
        GameObject& o = scene.createObject(fmt::format("{}_{}", layer.name, index++), &parent);
        o.tag = box.tag;
        o.layer = groundLayer_;
        o.transform().setLocalPosition(
            toVec2({origin_.x + box.centre.x, origin_.y + box.centre.y}));
        o.addComponent<BoxCollider2D>().size = toVec2(box.size);
    }
}

// The object's type decides how it is made: a template is copied, a component class gets a new
// object carrying that component, and an empty type gives a bare object. An unknown type is
// reported and gives null, so a reference to that object fails later as well.
GameObject* LevelBuilder::buildObject(Scene& scene, GameObject& parent,
                                      const TiledObjectLayer& layer, const TiledObject& object) {
    const std::string where = objectWhere(map_, layer, object);
    const Vec2 local = toVec2({origin_.x + object.position.x, origin_.y + object.position.y});
    const auto rotation = static_cast<float>(object.rotation);

    GameObject* o = nullptr;
    const ClassInfo* info = nullptr;
    if (GameObject* tpl = findTemplate(object.type)) {
        // The copy is placed by world position and rotation, while the other branch sets local
        // ones, so the parent's transform is applied here. Under an unrotated, unscaled parent at
        // (100, 0), a local (3, 2) becomes (103, 2).
        o = &scene.instantiate(*tpl, parent.transform().transformPoint(local),
                               parent.transform().rotation() + rotation, &parent);
        if (!object.name.empty()) o->name = object.name;
    } else if (object.type.empty() || (info = registry().find(object.type))) {
        o = &scene.createObject(object.name.empty() ? object.type : object.name, &parent);
        // An object with neither a name nor a type is called after its Tiled id, such as
        // Object_42.
        if (o->name.empty()) o->name = fmt::format("Object_{}", object.id);
        o->transform().setLocalPosition(local);
        o->transform().setLocalRotation(rotation);
    } else {
        error(where, fmt::format("unknown type \"{}\" (neither a template nor a component class)",
                                 object.type));
        return nullptr;
    }

    // The builder's own properties first, so a collider exists before fields are filled.
    for (const auto& p : object.properties.all())
        if (isBuilderProperty(p.name)) applyBuilderProperty(*o, object, p, where);

    // The class info is set only when the type named a component class. For a template or an
    // untyped object this pointer stays null, and applyField() searches the components the object
    // already has.
    Component* main = nullptr;
    if (info) {
        auto c = info->create();
        main = c.get();
        o->addComponent(std::move(c), info);
    }
    for (const auto& p : object.properties.all()) {
        if (!isBuilderProperty(p.name)) applyField(*o, main, p, where);
    }
    return o;
}

// Runs after a template has been copied, so a tag, layer or collider given in the map replaces
// what the template brought.
void LevelBuilder::applyBuilderProperty(GameObject& o, const TiledObject& object,
                                        const TiledProperty& p, const std::string& where) {
    const std::string at = where + ": property \"" + p.name + "\"";
    if (p.name == "tag") {
        if (p.type != TiledPropertyType::String)
            error(at, "expected a string");
        else
            o.tag = std::get<std::string>(p.value);
        return;
    }
    if (p.name == "layer") {
        // A property that is not a string becomes -1 and so ends in the same error as an unknown
        // layer name.
        const int layer = p.type == TiledPropertyType::String
                              ? PhysicsLayers::get().nameToLayer(std::get<std::string>(p.value))
                              : -1;
        if (layer < 0)
            error(at, "expected the name of a physics layer");
        else
            o.layer = layer;
        return;
    }

    bool wanted = false, trigger = false;
    if (p.type == TiledPropertyType::Bool) {
        wanted = std::get<bool>(p.value);
    } else if (p.type == TiledPropertyType::String &&
               (std::get<std::string>(p.value) == "solid" ||
                std::get<std::string>(p.value) == "trigger")) {
        wanted = true;
        trigger = std::get<std::string>(p.value) == "trigger";
    } else {
        error(at, "expected \"solid\", \"trigger\" or a bool");
        return;
    }
    // False means that nothing is added; a collider that came with a template stays as it is.
    if (!wanted) return;
    if (object.size.x <= 0.0 || object.size.y <= 0.0) {
        error(at, "a collider needs an object with a size (points have none)");
        return;
    }
    // A box brought by the template is reused, so the object does not end up with two. Its offset
    // is cleared, or the template's offset would shift the box away from the object's position.
    auto* box = o.getComponent<BoxCollider2D>();
    if (!box) box = &o.addComponent<BoxCollider2D>();
    box->setSize(toVec2(object.size));
    box->setOffset({});
    box->setTrigger(trigger);
}

// Finds the component and the field that a property names, then either sets the value at once or
// queues it when it refers to another object. A property that finds no field is reported and
// changes nothing.
void LevelBuilder::applyField(GameObject& o, Component* main, const TiledProperty& p,
                              const std::string& where) {
    const std::string at = where + ": property \"" + p.name + "\"";
    Component* target = nullptr;
    const FieldInfo* field = nullptr;

    if (auto dot = p.name.find('.'); dot != std::string::npos) {
        const std::string cls = p.name.substr(0, dot), name = p.name.substr(dot + 1);
        // The loop does not stop at a match, so with two components of the same class the last one
        // takes the value.
        for (const auto& c : o.components())
            if (c->classInfo() && c->classInfo()->name == cls) target = c.get();
        if (!target) {
            error(at, "the object has no component " + cls);
            return;
        }
        field = target->classInfo()->field(name);
        if (!field) {
            error(at, "unknown field \"" + name + "\" of " + cls);
            return;
        }
    } else {
        auto has = [&](const Component* c) {
            return c && c->classInfo() ? c->classInfo()->field(p.name) : nullptr;
        };
        // A name without a dot goes first to the component made for the object's type, then to the
        // others in their order on the object. Here the first one that has such a field takes it,
        // unlike in the dotted form.
        if ((field = has(main))) target = main;
        for (const auto& c : o.components()) {
            if (target) break;
            if ((field = has(c.get()))) target = c.get();
        }
        if (!target) {
            error(at, o.components().empty() ? "the object has no component to fill"
                                             : "unknown field \"" + p.name + "\"");
            return;
        }
    }

    if (p.type == TiledPropertyType::Object) {
        if (!field->isReference) {
            error(at, "an object property needs a reference field");
            return;
        }
        // The Tiled id is stored as an integer, which is how resolvePending() tells it from a path
        // given as a string.
        pending_.push_back({refTo(*target), field, std::get<std::int64_t>(p.value), at});
        return;
    }
    if (p.type == TiledPropertyType::Color && std::get<std::string>(p.value).empty())
        return;  // Tiled's "unset" colour leaves the field as it is
    // A string in a reference field is a path that may lead to an object not built yet, so it has
    // to wait as well.
    if (field->isReference && p.type == TiledPropertyType::String) {
        pending_.push_back({refTo(*target), field, fieldValue(p), at});
        return;
    }
    std::string e;
    // The resolver is left empty because references given as an object or a string have been
    // queued above.
    if (!field->set(*target, fieldValue(p), {}, e)) error(at, e);
}

void LevelBuilder::resolvePending(GameObject& parent) {
    for (auto& r : pending_) {
        Component* c = r.component.rawUnchecked();
        // An entry whose component cannot be reached any more is passed over without an error.
        if (!c) continue;
        GameObject* target = nullptr;
        json value = r.value;
        if (value.is_number_integer()) {
            const int id = value.get<int>();
            if (id == 0) {
                value = nullptr;  // Tiled's "no object"
            } else if (!(target = objectFor(id))) {
                error(r.where, fmt::format("object {} was not built", id));
                continue;
            } else {
                // The name only serves as the text handed to the field. The resolver below returns
                // the target whatever path it is asked for, so two objects with the same name are
                // not mixed up.
                value = target->name;
            }
        }
        // Text such as "template:Crate" is looked up in the template store under "Crate", and
        // other text is looked up as a child path from the level's parent.
        ObjectResolver resolve = [&](std::string_view path) -> GameObject* {
            if (target) return target;
            constexpr std::string_view kTemplate = "template:";
            if (path.starts_with(kTemplate)) {
                const std::string name(path.substr(kTemplate.size()));
                return Engine::exists() ? Engine::current().templates().find(name) : nullptr;
            }
            return parent.findChild(path);
        };
        std::string e;
        if (!r.field->set(*c, value, resolve, e)) error(r.where, e);
    }
    // The list is emptied so that a second build() does not set these fields again.
    pending_.clear();
}

// An empty result means the map may be built. Every map needs the "Ground" tile layer, and one
// under levels/ also needs an "Objects" layer and a single start. The number of starts is reported
// only when the "Objects" layer is there.
std::vector<std::string> mapRefusals(const TiledMap& map, const std::filesystem::path& relative) {
    std::vector<std::string> refusals;
    const std::string file = relative.generic_string();
    auto refuse = [&](const std::string& why) {
        refusals.push_back(file + ": " + why + "; the map is not built");
    };
    const bool hasGround = std::any_of(map.tileLayers.begin(), map.tileLayers.end(),
                                       [](const TiledTileLayer& l) { return l.name == "Ground"; });
    if (!hasGround) refuse("it has no \"Ground\" tile layer");
    // A level (unlike a boss arena) is played from its one start point.
    if (file.starts_with("levels/")) {
        const bool hasObjects =
            std::any_of(map.objectLayers.begin(), map.objectLayers.end(),
                        [](const TiledObjectLayer& l) { return l.name == "Objects"; });
        const std::size_t starts = map.objectsOfType("PlayerStart").size();
        if (!hasObjects)
            refuse("it has no \"Objects\" layer");
        else if (starts != 1)
            refuse(fmt::format("it has {} PlayerStart objects, and a level needs exactly one",
                               starts));
    }
    return refusals;
}

// The result is a reference into a static map. It stays valid between calls, but its contents are
// replaced when the same path is read again after a change, so copy what must last. A failed
// reading is kept too and gives the same errors until the file changes.
const TiledLoadResult& readTiledMapOnce(const std::filesystem::path& path) {
    struct Reading {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed{};
        TiledLoadResult result;
    };
    static std::map<std::filesystem::path, Reading> readings;
    std::error_code ec;
    // For a missing file the size is the largest uintmax_t and the time is the default one. Once
    // the file appears these values differ, and it is read.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto changed =
        ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    auto it = readings.find(path);
    if (it == readings.end() || it->second.size != size || it->second.changed != changed) {
        Reading fresh{size, changed, loadTiledMap(path)};
        it = readings.insert_or_assign(path, std::move(fresh)).first;
    }
    return it->second.result;
}

std::vector<std::string> buildLevelMap(Scene& scene, GameObject& parent,
                                       const std::filesystem::path& relative) {
    if (!isContentName(relative.generic_string()))
        return {relative.string() + ": not a map file under content/; nothing is built"};
    const TiledLoadResult& loaded = readTiledMapOnce(contentRoot() / relative);
    // The errors are copied because the loaded result belongs to the cache, and faults from this
    // build must not pile up there.
    std::vector<std::string> errors = loaded.errors;
    if (!loaded.map) {
        if (errors.empty()) errors.push_back(relative.string() + ": the map cannot be read");
        return errors;
    }
    // Refusals are checked before the builder touches the scene, so a refused map leaves no
    // half-built level behind.
    if (auto refusals = mapRefusals(*loaded.map, relative); !refusals.empty()) {
        errors.insert(errors.end(), refusals.begin(), refusals.end());
        return errors;
    }
    LevelBuilder builder(*loaded.map);
    builder.build(scene, parent);
    errors.insert(errors.end(), builder.errors().begin(), builder.errors().end());
    return errors;
}

}  // namespace eb
