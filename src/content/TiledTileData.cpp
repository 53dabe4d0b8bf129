// Tile layers of a Tiled map: the cells as CSV or base64, the flip flags in the top bits of
// each gid, and the solid tiles merged into collision boxes.

#include <limits>

#include "content/TileMerge.h"
#include "content/TiledMapReader.h"

namespace eb {

// Cells lie row by row from the top, so in a layer 10 wide column 2 of row 3 is entry 32. A
// position outside the layer gives 0, the id that readTileData treats as an empty cell.
std::uint32_t TiledTileLayer::gid(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    // Both factors are widened before the multiplication, so the product is not formed in int.
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(column);
    // The bounds above test width and height only. This second test covers a layer whose gids have
    // not been filled yet or are fewer than width times height.
    return i < gids.size() ? gids[i] : 0;
}

// Uses the same index as gid, because gids and flips are parallel arrays. A position outside the
// layer reads as not flipped.
std::uint8_t TiledTileLayer::flip(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return kFlipNone;
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(column);
    return i < flips.size() ? flips[i] : kFlipNone;
}

namespace tiled {

// Reverses the order of the top four bits: bit 31 lands in bit 0, bit 30 in bit 1, bit 29 in bit 2
// and bit 28 in bit 3. For 0xA0000005 bits 31 and 29 are set, so the result is 1 + 4 = 5; the tile
// id in the lower bits plays no part.
std::uint8_t flipBits(std::uint32_t raw) {
    return static_cast<std::uint8_t>(((raw >> 31) & 1u) | (((raw >> 30) & 1u) << 1) |
                                     (((raw >> 29) & 1u) << 2) | (((raw >> 28) & 1u) << 3));
}

namespace {

// Collects six bits per character and emits a byte whenever eight are waiting. "AQAAAA==" gives
// the bytes 1, 0, 0, 0. Missing padding is accepted and leftover bits that fill no byte are
// dropped, so the caller has to check the length. Empty text gives an empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        // Line breaks and indentation inside the text are allowed, even between padding
        // characters.
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = value(c);
        // Once a '=' has been seen, only more padding or blanks may follow.
        if (v < 0 || padding > 0) return std::nullopt;
        // At most 12 bits are waiting at a time. Older bits may run off the top of acc, which is
        // harmless for an unsigned shift. After 'A' (0) and 'Q' (16) there are 12 bits; shifting
        // right by 4 yields the byte 1 and leaves 4 bits for the next round.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFFu));
        }
    }
    if (padding > 2) return std::nullopt;
    return out;
}

}  // namespace

// Fills layer.gids and layer.flips from the "data" entry. The layer's width and height must
// already be checked as positive, since they give the expected count and the divisor for error
// positions. On false an error has been passed on and both arrays are untouched. A tile without a
// tileset is reported too, but still returns true.
bool TiledMapReader::readTileData(const json& l, TiledTileLayer& layer, const std::string& where) {
    // Tested first, because an infinite map keeps its cells in chunks and would otherwise be
    // reported as having no data.
    if (l.contains("chunks")) {
        error(where, "holds chunks of an infinite map; untick \"Infinite\" in the map properties");
        return false;
    }
    std::string encoding, compression;
    if (!readString(l, "encoding", encoding, where) ||
        !readString(l, "compression", compression, where))
        return false;
    if (!compression.empty()) {
        error(where, fmt::format("tile data is compressed (\"{}\"); save the map with tile layer "
                                 "format \"CSV\"",
                                 compression));
        return false;
    }
    auto dataIt = l.find("data");
    if (dataIt == l.end()) {
        error(where, "has no tile data");
        return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    std::vector<std::uint32_t> raw;

    // An empty encoding counts as CSV, which in the JSON format is a plain array of numbers rather
    // than text.
    if (encoding.empty() || encoding == "csv") {
        if (!dataIt->is_array()) {
            error(where, fmt::format("tile data is {}, expected an array", kindOf(*dataIt)));
            return false;
        }
        raw.reserve(dataIt->size());
        for (std::size_t i = 0; i < dataIt->size(); ++i) {
            const json& v = (*dataIt)[i];
            // The whole unsigned 32-bit range is accepted because the flip flags sit in the top
            // bits: tile 5 with bit 31 set arrives as 2147483653. Fractions, negative numbers and
            // larger values end the read at the first bad entry, which the message counts from 1.
            if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<std::int64_t>() < 0) ||
                v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
                error(where, fmt::format("tile data entry {} is {}, expected a tile id", i + 1,
                                         v.is_number() ? v.dump() : kindOf(v)));
                return false;
            }
            raw.push_back(v.get<std::uint32_t>());
        }
    } else if (encoding == "base64") {
        if (!dataIt->is_string()) {
            error(where, fmt::format("tile data is {}, expected a base64 string", kindOf(*dataIt)));
            return false;
        }
        // The temporary string lives until the end of this statement, long enough for the view
        // passed to decodeBase64; the returned bytes are a separate copy.
        auto bytes = decodeBase64(dataIt->get<std::string>());
        // Each cell takes four bytes, so any other remainder means the data was cut short or
        // damaged.
        if (!bytes || bytes->size() % 4 != 0) {
            error(where, "tile data is not valid base64");
            return false;
        }
        raw.reserve(bytes->size() / 4);
        // The bytes are joined lowest first, whatever the byte order of the machine: 05 00 00 80
        // becomes 0x80000005. Each one is widened to 32 unsigned bits first, as a shift by 24 on a
        // promoted int could reach the sign bit.
        for (std::size_t i = 0; i + 3 < bytes->size(); i += 4)
            raw.push_back(std::uint32_t{(*bytes)[i]} | (std::uint32_t{(*bytes)[i + 1]} << 8) |
                          (std::uint32_t{(*bytes)[i + 2]} << 16) |
                          (std::uint32_t{(*bytes)[i + 3]} << 24));
    } else {
        error(where, fmt::format("tile data encoding \"{}\" is not supported; save the map with "
                                 "tile layer format \"CSV\"",
                                 encoding));
        return false;
    }

    // The loop below reads raw up to the expected count, so both encodings must have delivered
    // exactly that many cells.
    if (raw.size() != expected) {
        error(where, fmt::format("tile data holds {} tiles, expected {} ({} x {})", raw.size(),
                                 expected, layer.width, layer.height));
        return false;
    }
    layer.gids.resize(expected);
    layer.flips.resize(expected);
    // Only the first unknown tile of a layer is reported, so one missing tileset does not produce
    // an error for every cell.
    bool reported = false;
    for (std::size_t i = 0; i < expected; ++i) {
        // The id is separated from its flags before the tileset lookup, since a flipped tile
        // belongs to the same tileset as the plain one. Id 0 is an empty cell and needs no
        // tileset.
        layer.gids[i] = raw[i] & kGidMask;
        layer.flips[i] = flipBits(raw[i]);
        if (!reported && layer.gids[i] != 0 && !map_.tilesetFor(layer.gids[i])) {
            error(where, fmt::format("tile {} at column {}, row {} belongs to no tileset",
                                     layer.gids[i], i % static_cast<std::size_t>(layer.width),
                                     i / static_cast<std::size_t>(layer.width)));
            reported = true;
        }
    }
    return true;
}

// Builds the layer in a local object and appends it to map_.tileLayers as the last step, so an
// early return leaves no half-read layer in the map.
void TiledMapReader::readTileLayer(const json& l, const GroupState& group, const std::string& where,
                                   int id, std::string name, bool visible, double opacity) {
    TiledTileLayer layer;
    layer.id = id;
    layer.name = std::move(name);
    layer.order = order_ - 1;
    layer.visible = visible;
    layer.opacity = opacity;
    layer.width = map_.width;
    layer.height = map_.height;
    int x = 0, y = 0;
    bool ok = readInt(l, "width", layer.width, where);
    // The read stands before "&& ok" so that it runs even after an earlier failure, and one pass
    // can report all the bad fields.
    ok = readInt(l, "height", layer.height, where) && ok;
    ok = readInt(l, "x", x, where) && ok;
    ok = readInt(l, "y", y, where) && ok;
    if (!ok) return;
    // The product is taken in 64 bits: 70000 x 70000 is 4900000000, which would overflow int
    // before the comparison. Refusing zero here also protects the division by width in
    // readTileData.
    if (layer.width <= 0 || layer.height <= 0 ||
        std::int64_t{layer.width} * layer.height > kMaxTiles) {
        error(where,
              fmt::format("size {} x {} is not a usable layer size", layer.width, layer.height));
        return;
    }
    // The layer's x and y are in tiles (always 0 as Tiled saves finite maps); offsets in pixels.
    const double pixelX = group.offsetX + static_cast<double>(x) * map_.tileWidth;
    const double pixelY = group.offsetY + static_cast<double>(y) * map_.tileHeight;
    // Pixels become tiles and y changes sign, because Tiled counts downwards while the boxes use a
    // y that grows upwards. With tiles 16 pixels high, a shift of 32 pixels down gives -2.
    layer.offset = {pixelX / map_.tileWidth, -pixelY / map_.tileHeight};

    layer.properties = readProperties(l, where);
    layer.tag = "Ground";
    if (const TiledProperty* tag = layer.properties.find("tag")) {
        // The declared type is tested as well as the value, so a property of another type is
        // reported and the tag stays "Ground".
        if (auto s = layer.properties.getString("tag"); s && tag->type == TiledPropertyType::String)
            layer.tag = *s;
        else
            error(where,
                  fmt::format("property \"tag\" is {}, expected string", withArticle(tag->type)));
        if (layer.tag.empty()) {
            error(where, "property \"tag\" is empty; leave it out for \"Ground\"");
            layer.tag = "Ground";
        }
    }
    if (const TiledProperty* solid = layer.properties.find("solid")) {
        // A value of the wrong type is reported, leaves layer.solid as it was and does not stop
        // the layer from loading.
        if (auto b = layer.properties.getBool("solid"))
            layer.solid = *b;
        else
            error(where,
                  fmt::format("property \"solid\" is {}, expected bool", withArticle(solid->type)));
    }

    // Has to come before the boxes are made, since they are merged from the gids it fills.
    if (!readTileData(l, layer, where)) return;

    if (layer.solid) {
        // Box centres: the layer's top edge sits at map height minus its offset in tiles.
        const double top = map_.height + layer.offset.y;
        // The gids carry no flip flags here, so flipping does not affect collision. With map
        // height 20 and offset (0, -2), top is 18; a rectangle at column 4, row 3, 3 wide and 2
        // high, gets its centre at (5.5, 14).
        for (const TileRect& r : mergeTiles(layer.gids, layer.width, layer.height)) {
            TiledBox box;
            box.centre = {layer.offset.x + r.column + r.width / 2.0,
                          top - (r.row + r.height / 2.0)};
            box.size = {static_cast<double>(r.width), static_cast<double>(r.height)};
            box.tag = layer.tag;
            layer.boxes.push_back(std::move(box));
        }
    }
    map_.tileLayers.push_back(std::move(layer));
}

}  // namespace tiled
}  // namespace eb
