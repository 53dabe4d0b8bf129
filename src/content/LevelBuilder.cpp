#include "content/LevelBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <system_error>

#include "content/ObjectLoader.h"
#include "platform/ContentName.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "platform/media/SpriteText.h"

namespace eb {

namespace {

using nlohmann::json;

constexpr const char* kGroundLayer = "Ground";

Vec2 toVec2(TiledVec2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// A template of that name: a file under content/templates or one already in the store. A
// component class with no template file is not looked up, so it does not log a missing
// template.
GameObject* findTemplate(const std::string& type) {
    if (!isContentName(type) || !Engine::exists()) return nullptr;
    std::error_code ec;
    const bool file = std::filesystem::exists(contentRoot() / "templates" / (type + ".json"), ec);
    if (!file && registry().find(type)) return nullptr;
    return Engine::current().templates().find(type);
}

// The JSON value a field is set from. Tiled writes colours as "#AARRGGBB"; fields read
// "#RRGGBBAA".
json fieldValue(const TiledProperty& p) {
    if (p.type == TiledPropertyType::Color) {
        std::string s = std::get<std::string>(p.value);
        if (s.size() == 9 && s[0] == '#') s = "#" + s.substr(3) + s.substr(1, 2);
        return s;
    }
    json out;
    std::visit([&](const auto& v) { out = v; }, p.value);
    return out;
}

// Properties the builder reads itself instead of handing them to a component.
bool isBuilderProperty(std::string_view name) {
    return name == "collider" || name == "tag" || name == "layer";
}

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

// ---- how a level looks ----

constexpr int kFarOrder = -20;  // sorting order of the far background picture
constexpr int kNearOrder = -10;
constexpr int kThemeLevels = 8;  // levels per theme, in play order
constexpr std::array<const char*, 3> kThemes{"forest", "cave", "castle"};

// The frame names of a sheet under content/sprites, in frame order; empty when it cannot be
// read (the drawing side logs that when it loads the sheet). Kept until the file changes.
const std::vector<std::string>& sheetFrames(const std::string& sheet) {
    struct Entry {
        std::filesystem::file_time_type written;
        std::vector<std::string> names;
    };
    static std::map<std::filesystem::path, Entry> cache;
    static const std::vector<std::string> none;
    if (!isContentName(sheet)) return none;
    const std::filesystem::path file = contentRoot() / "sprites" / (sheet + ".txt");
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return none;
    Entry& e = cache[file];
    if (e.written == written && !e.names.empty()) return e.names;
    e = {written, {}};
    try {
        for (const SpriteFrame& f : loadSpriteFile(file).frames) e.names.push_back(f.name);
    } catch (const std::exception&) {
        e.names.clear();
    }
    return e.names;
}

std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> out;
    for (std::string_view item : splitAt(list, ',')) {
        const auto first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
        out.emplace_back(first == std::string_view::npos ? ""
                                                         : item.substr(first, last - first + 1));
    }
    return out;
}

// What a tile layer needs to choose each cell's frame.
struct TileLook {
    const TiledTileLayer& layer;
    const std::vector<std::string>& frames;  // the sheet's frame names
    std::vector<std::string> kinds;          // the kind of each tile id

    int find(std::string_view name) const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == name) return int(i);
        return -1;
    }
    // A cell with no tile; `outside` answers for cells beyond the layer's edge.
    bool open(int column, int row, bool outside) const {
        if (column < 0 || row < 0 || column >= layer.width || row >= layer.height) return outside;
        return layer.gid(column, row) == 0;
    }
};

// About one plain ground cell in four shows the sheet's "_b" variant; the same ones every time.
bool variantAt(int column, int row) {
    const std::uint32_t h = std::uint32_t(column) * 73856093u ^ std::uint32_t(row) * 19349663u;
    return (h >> 4) % 4 == 0;
}

// The frame a cell shows: by the kind of its tile and its neighbours when the sheet has frames
// for that kind, else the tile id itself (frame 0 when the sheet has fewer frames).
int pickFrame(const TileLook& look, int column, int row, int tileId) {
    const int count = int(look.frames.size());
    const int byId = count == 0 || tileId < count ? tileId : 0;
    if (tileId < 0 || tileId >= int(look.kinds.size())) return byId;
    const std::string& kind = look.kinds[std::size_t(tileId)];
    // Ground and platforms end where the next cell along is empty; the map's edge is no end.
    const bool leftOpen = look.open(column - 1, row, false);
    const bool rightOpen = look.open(column + 1, row, false);
    std::vector<std::string> wanted;
    if ((kind == "top" || kind == "fill") && look.find("top") >= 0 && look.find("fill") >= 0) {
        const std::string base = look.open(column, row - 1, true) ? "top" : "fill";
        std::string piece = base;
        if (leftOpen != rightOpen)
            piece += leftOpen ? "_left" : "_right";
        else if (variantAt(column, row))
            piece += "_b";
        wanted = {piece, base};
    } else if (kind == "platform") {
        const char* piece = leftOpen && !rightOpen   ? "platform_left"
                            : rightOpen && !leftOpen ? "platform_right"
                                                     : "platform_mid";
        wanted = {piece, "platform", "platform_mid"};
    } else {
        wanted = {kind};
    }
    for (const std::string& name : wanted)
        if (int f = look.find(name); f >= 0) return f;
    return byId;
}

}  // namespace

LevelBuilder::LevelBuilder(const TiledMap& map) : map_(map) {}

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
    TiledVec2 o = origin(map);
    return {{o.x - room, o.y}, {o.x + map.width, o.y + map.height}};
}

TiledVec2 LevelBuilder::placed(const TiledMap& map, TiledVec2 mapPosition) {
    TiledVec2 o = origin(map);
    return {o.x + mapPosition.x, o.y + mapPosition.y};
}

std::string LevelBuilder::theme(const TiledMap& map) {
    const std::string stem = std::filesystem::path(map.file).stem().string();
    const auto last = stem.find_last_of("0123456789");
    if (last == std::string::npos) return kThemes[0];
    auto first = stem.find_last_not_of("0123456789", last);
    first = first == std::string::npos ? 0 : first + 1;
    const std::string digits = stem.substr(first, last - first + 1).substr(0, 6);
    const int level = std::stoi(digits);
    const int index = std::clamp((level - 1) / kThemeLevels, 0, int(kThemes.size()) - 1);
    return kThemes[std::size_t(index)];
}

std::string LevelBuilder::tileSprite(const TiledMap& map, const TiledTileLayer& layer) {
    if (auto s = layer.properties.getString("tileSprite"); s && !s->empty()) return *s;
    if (auto s = map.properties.getString("tileSprite"); s && !s->empty()) return *s;
    return "tiles_" + theme(map);
}

void LevelBuilder::buildTileRenderer(Scene& scene, GameObject& parent,
                                     const TiledTileLayer& layer) {
    const std::string where = fmt::format("{}: layer \"{}\"", map_.file, layer.name);
    for (const char* name : {"tileSprite", "tileFrames"})
        for (const TiledProperties* props : {&layer.properties, &map_.properties})
            if (props->has(name) && !props->getString(name))
                error(props == &map_.properties ? map_.file : where,
                      fmt::format("property \"{}\": expected a string", name));
    if (layer.width <= 0 || layer.height <= 0) return;

    GameObject& o = scene.createObject(
        layer.name.empty() ? fmt::format("TileLayer_{}", layer.id) : layer.name, &parent);
    // The layer's top edge lies at the map's height less its offset.
    const double bottom = map_.height + layer.offset.y - layer.height;
    o.transform().setLocalPosition(toVec2({origin_.x + layer.offset.x, origin_.y + bottom}));
    auto& r = o.addComponent<TileMapRenderer>();
    r.sprite = tileSprite(map_, layer);
    if (!isContentName(r.sprite)) {
        error(where, fmt::format("sprite \"{}\" is not a name under content/sprites", r.sprite));
        r.sprite = "tiles_" + theme(map_);
    }
    r.width = layer.width;
    r.height = layer.height;
    r.order = layer.order;
    r.color.a = static_cast<float>(std::clamp(layer.opacity, 0.0, 1.0));
    if (!layer.visible) r.setEnabled(false);

    auto kinds = layer.properties.getString("tileFrames");
    if (!kinds) kinds = map_.properties.getString("tileFrames");
    const TileLook look{layer, sheetFrames(r.sprite),
                        splitList(kinds.value_or(kDefaultTileFrames))};
    const std::size_t cells = std::size_t(layer.width) * std::size_t(layer.height);
    r.tiles.assign(cells, TileMapRenderer::kEmpty);
    bool flipped = false;
    for (int row = 0; row < layer.height; ++row)
        for (int column = 0; column < layer.width; ++column) {
            const std::uint32_t gid = layer.gid(column, row);
            if (gid == 0) continue;
            // A gid of no tileset was reported by the loader; it shows the first frame.
            const TiledTileset* set = map_.tilesetFor(gid);
            const int id = set ? static_cast<int>(gid - set->firstGid) : 0;
            r.tiles[std::size_t(row) * std::size_t(layer.width) + std::size_t(column)] =
                pickFrame(look, column, row, id);
            flipped |= layer.flip(column, row) != kFlipNone;
        }
    if (flipped)
        for (int row = 0; row < layer.height; ++row)
            for (int column = 0; column < layer.width; ++column)
                r.flips.push_back(layer.flip(column, row));
}

void LevelBuilder::buildCameraBounds(Scene& scene, GameObject& parent) {
    const Bounds b = cameraBounds(map_, &errors_);
    GameObject& o = scene.createObject(kCameraBounds, &parent);
    o.transform().setLocalPosition(toVec2({(b.min.x + b.max.x) / 2.0, (b.min.y + b.max.y) / 2.0}));
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = toVec2({b.max.x - b.min.x, b.max.y - b.min.y});
    box.isTrigger = true;  // should anyone switch it on, it stops nothing
    box.setEnabled(false);
}

void LevelBuilder::buildBackground(Scene& scene, GameObject& parent) {
    std::string look = theme(map_);
    if (map_.properties.has("background")) {
        if (auto s = map_.properties.getString("background"))
            look = *s;
        else
            error(map_.file, "property \"background\": expected a string (a theme or \"none\")");
    }
    if (look.empty() || look == "none") return;
    GameObject& bg = scene.createObject(kBackground, &parent);
    bg.transform().setLocalPosition(toVec2(origin_));
    const struct {
        const char* name;
        const char* depth;
        float factor;
        int order;
    } layers[] = {{"Far", "far", kFarFactor, kFarOrder}, {"Near", "near", kNearFactor, kNearOrder}};
    for (const auto& l : layers) {
        auto& p = scene.createObject(l.name, &bg).addComponent<ParallaxBackground>();
        p.sprite = fmt::format("bg_{}_{}", look, l.depth);
        p.factor = l.factor;
        p.order = l.order;
    }
}

GameObject* LevelBuilder::objectFor(int tiledId) const {
    auto it = built_.find(tiledId);
    return it == built_.end() ? nullptr : it->second;
}

void LevelBuilder::error(const std::string& where, const std::string& message) {
    errors_.push_back(where + ": " + message);
}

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

GameObject* LevelBuilder::buildObject(Scene& scene, GameObject& parent,
                                      const TiledObjectLayer& layer, const TiledObject& object) {
    const std::string where = objectWhere(map_, layer, object);
    const Vec2 local = toVec2({origin_.x + object.position.x, origin_.y + object.position.y});
    const auto rotation = static_cast<float>(object.rotation);

    GameObject* o = nullptr;
    const ClassInfo* info = nullptr;
    if (GameObject* tpl = findTemplate(object.type)) {
        o = &scene.instantiate(*tpl, parent.transform().transformPoint(local),
                               parent.transform().rotation() + rotation, &parent);
        if (!object.name.empty()) o->name = object.name;
    } else if (object.type.empty() || (info = registry().find(object.type))) {
        o = &scene.createObject(object.name.empty() ? object.type : object.name, &parent);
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
    if (!wanted) return;
    if (object.size.x <= 0.0 || object.size.y <= 0.0) {
        error(at, "a collider needs an object with a size (points have none)");
        return;
    }
    auto* box = o.getComponent<BoxCollider2D>();
    if (!box) box = &o.addComponent<BoxCollider2D>();
    box->setSize(toVec2(object.size));
    box->setOffset({});
    box->setTrigger(trigger);
}

void LevelBuilder::applyField(GameObject& o, Component* main, const TiledProperty& p,
                              const std::string& where) {
    const std::string at = where + ": property \"" + p.name + "\"";
    Component* target = nullptr;
    const FieldInfo* field = nullptr;

    if (auto dot = p.name.find('.'); dot != std::string::npos) {
        const std::string cls = p.name.substr(0, dot), name = p.name.substr(dot + 1);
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
        pending_.push_back({refTo(*target), field, std::get<std::int64_t>(p.value), at});
        return;
    }
    if (p.type == TiledPropertyType::Color && std::get<std::string>(p.value).empty())
        return;  // Tiled's "unset" colour leaves the field as it is
    if (field->isReference && p.type == TiledPropertyType::String) {
        pending_.push_back({refTo(*target), field, fieldValue(p), at});
        return;
    }
    std::string e;
    if (!field->set(*target, fieldValue(p), {}, e)) error(at, e);
}

void LevelBuilder::resolvePending(GameObject& parent) {
    for (auto& r : pending_) {
        Component* c = r.component.rawUnchecked();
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
                value = target->name;
            }
        }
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
    pending_.clear();
}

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

const TiledLoadResult& readTiledMapOnce(const std::filesystem::path& path) {
    struct Reading {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed{};
        TiledLoadResult result;
    };
    static std::map<std::filesystem::path, Reading> readings;
    std::error_code ec;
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
    std::vector<std::string> errors = loaded.errors;
    if (!loaded.map) {
        if (errors.empty()) errors.push_back(relative.string() + ": the map cannot be read");
        return errors;
    }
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
