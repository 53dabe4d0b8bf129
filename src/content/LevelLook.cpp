// How a built level looks: the tiles each cell shows by its kind and neighbours, the theme a
// level number falls in, the camera's bounds and the two background pictures.
#include "content/LevelBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>

#include "content/ObjectLoader.h"
#include "platform/ContentName.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "platform/media/SpriteText.h"

namespace eb {

namespace {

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

}  // namespace eb
