/*
 * Reads a Tiled XML map into object layers in world units. Load reads the whole file and hands the
 * text to Parse, which checks the map element, reads its properties, collects the tile pictures of
 * the tilesets by gid and then builds the objects, which look their pictures up there. The first
 * structural problem ends the parse with an error that names file and line, while a property of
 * the wrong kind costs a warning when it is asked for and gives the fallback. The Find and Get
 * methods search the finished map in file order.
 */
#include "platform/files/TiledMap.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/Log.h"

namespace hh {
namespace {

// Bits Tiled keeps in the high end of a gid.
constexpr unsigned kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipD = 0x20000000u, kRotHex = 0x10000000u;

int LineOf(const std::string& text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The lines of objects met in file order, each counted on from the one before rather than from the top
// (counting from the top for every object took longer than the rest of the reading).
class LineCounter {
public:
    // Keeps a reference, so the text must outlive the counter.
    explicit LineCounter(const std::string& text) : text_(text) {}
    int LineAt(ptrdiff_t offset) {
        // An offset behind the last one starts again from the top, so any order gives the right
        // line; file order is just the fast one.
        if (offset < at_) at_ = 0, line_ = 1;
        for (; at_ < offset && at_ < static_cast<ptrdiff_t>(text_.size()); ++at_)
            if (text_[at_] == '\n') ++line_;
        return line_;
    }

private:
    const std::string& text_;
    ptrdiff_t at_ = 0;
    int line_ = 1;
};

// The number must fill the whole text: "12px" stops after 2 of 4 characters and gives the
// fallback. Empty text and numbers too large for a float make stof throw and end there too, as do
// "inf" and "nan". Callers pass NAN as the fallback to tell bad text from a real number.
float ToFloat(const std::string& text, float fallback) {
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        return used == text.size() && std::isfinite(v) ? v : fallback;
    } catch (...) { return fallback; }
}

// Farther from the origin is damage: the longest section is under a kilometre, and out there floats are too
// coarse for the physics (a short ray or a small body rounds away to nothing).
constexpr float kFarthest = 1e5f;

bool Near(Vec2 v) { return std::fabs(v.x) <= kFarthest && std::fabs(v.y) <= kFarthest; }  // false for nan too

TiledMap::Properties ReadProperties(const pugi::xml_node& node) {
    TiledMap::Properties out;
    for (pugi::xml_node p : node.child("properties").children("property")) {
        // Tiled puts a text of several lines inside the element instead of in the value attribute.
        // When a name occurs twice, the later property wins.
        std::string value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        out[p.attribute("name").value()] = value;
    }
    return out;
}

// The picture's path is relative to the map's folder; its size serves objects that give none of
// their own.
struct TileImage {
    std::string image;
    float width = 0, height = 0;  // pixels
};

// A parse with the raw text kept, so that problems can name their line.
struct Reader {
    // The references are to Parse's own arguments, so a Reader must not outlive that call. Fail
    // counts lines from the top, which is cheap enough because Parse gives up after the first
    // failure.
    const std::string& text;
    const std::string& file;
    std::string& error;
    bool Fail(const pugi::xml_node& node, const std::string& what) {
        error = file + ":" + std::to_string(LineOf(text, node.offset_debug())) + ": " + what;
        return false;
    }
};

// A property that must be a number; one that is there but is not says so and gives the fallback.
float NumberProperty(const TiledMap::Properties& properties, const std::string& key, float fallback,
                     const std::string& where) {
    auto it = properties.find(key);
    if (it == properties.end()) return fallback;
    // NAN marks text that is no number: "fast" with a fallback of 2 logs the place and gives 2.
    const float value = ToFloat(it->second, NAN);
    if (std::isfinite(value)) return value;
    std::ostringstream used;
    used << fallback;
    Log::Warn(where + ": property \"" + key + "\" is '" + it->second + "', not a number; using " + used.str());
    return fallback;
}

}  // namespace

std::string TiledMap::Object::Get(const std::string& key, const std::string& fallback) const {
    auto it = properties.find(key);
    return it == properties.end() ? fallback : it->second;
}
float TiledMap::Object::GetFloat(const std::string& key, float fallback) const {
    return NumberProperty(properties, key, fallback, where);
}
int TiledMap::Object::GetInt(const std::string& key, int fallback) const {
    // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3. The value passes through a
    // float, which holds every whole number exactly up to 16777216.
    return static_cast<int>(std::lround(GetFloat(key, static_cast<float>(fallback))));
}
// The match is exact, so "True" or "yes" logs a warning and gives the fallback.
bool TiledMap::Object::GetBool(const std::string& key, bool fallback) const {
    auto it = properties.find(key);
    if (it == properties.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    Log::Warn(where + ": property \"" + key + "\" is '" + it->second + "', not true or false; using " +
              (fallback ? "true" : "false"));
    return fallback;
}

std::string TiledMap::Get(const std::string& key, const std::string& fallback) const {
    auto it = properties_.find(key);
    return it == properties_.end() ? fallback : it->second;
}
float TiledMap::GetFloat(const std::string& key, float fallback) const {
    return NumberProperty(properties_, key, fallback, file_);
}

// With two layers of one name the first in the file is found. The pointer is into the map's own
// storage, so it must not be used after the map is gone; the same holds for ObjectsOfType and
// FindObject.
const TiledMap::ObjectLayer* TiledMap::FindLayer(const std::string& name) const {
    for (const auto& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

std::vector<const TiledMap::Object*> TiledMap::ObjectsOfType(const std::string& type) const {
    std::vector<const Object*> out;
    for (const auto& l : layers_)
        for (const auto& o : l.objects)
            if (o.type == type) out.push_back(&o);
    return out;
}

const TiledMap::Object* TiledMap::FindObject(const std::string& name) const {
    for (const auto& l : layers_)
        for (const auto& o : l.objects)
            if (o.name == name) return &o;
    return nullptr;
}

std::optional<TiledMap> TiledMap::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The map's own folder goes along because tileset and picture paths are written relative to
    // it.
    return Parse(buffer.str(), path, std::filesystem::path(path).parent_path().string(), error);
}

std::optional<TiledMap> TiledMap::Parse(const std::string& xml, const std::string& fileName, const std::string& folder,
                                        std::string& error) {
    pugi::xml_document doc;
    // load_buffer parses a copy, so `xml` keeps its line breaks and the offsets of nodes can be
    // turned into line numbers.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = fileName + ":" + std::to_string(LineOf(xml, parsed.offset)) + ": " + parsed.description();
        return std::nullopt;
    }
    Reader r{xml, fileName, error};
    pugi::xml_node root = doc.child("map");
    if (!root) {
        error = fileName + ":1: not a Tiled map (no <map> element)";
        return std::nullopt;
    }
    if (std::string(root.attribute("orientation").as_string("orthogonal")) != "orthogonal") {
        r.Fail(root, "only orthogonal maps are supported");
        return std::nullopt;
    }
    TiledMap map;
    // The file name and the properties must be in place before the origin is read below: GetFloat
    // looks in properties_ and names file_ in its warning.
    map.file_ = fileName;
    map.width_ = root.attribute("width").as_int(0);
    map.height_ = root.attribute("height").as_int(0);
    map.tileWidth_ = root.attribute("tilewidth").as_int(32);
    map.tileHeight_ = root.attribute("tileheight").as_int(32);
    // The tile width becomes a divisor below, so zero has to be refused here.
    if (map.tileWidth_ <= 0 || map.tileHeight_ <= 0) {
        r.Fail(root, "tile width and height must be positive");
        return std::nullopt;
    }
    map.properties_ = ReadProperties(root);
    const float ppu = static_cast<float>(map.tileWidth_);
    const float originX = map.GetFloat("originX", 0.0f);
    const float originY = map.GetFloat("originY", 0.0f);
    // Pixels to world units, one tile width to a unit on both axes. Tiled counts y downwards and
    // the world upwards, hence the minus: with 32-pixel tiles and origin 0, pixel (64, 96) becomes
    // (2, -3).
    auto toWorld = [&](float px, float py) { return Vec2{originX + px / ppu, originY - py / ppu}; };

    LineCounter objectLines(xml);

    // Image-collection tilesets, embedded or external, for scenery tile objects.
    std::map<unsigned, TileImage> tiles;
    for (pugi::xml_node ts : root.children("tileset")) {
        // The first gid comes from the map's element even for an external tileset, as it depends
        // on the map that uses the set.
        const unsigned first = ts.attribute("firstgid").as_uint(0);
        pugi::xml_document external;
        pugi::xml_node set = ts;
        std::string setFolder = folder;
        if (ts.attribute("source")) {
            const std::string source = ts.attribute("source").value();
            std::filesystem::path p = std::filesystem::path(folder) / source;
            // Only a file: a folder (an empty source) or a device would be read as one of endless size.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(p, ec) || !external.load_file(p.string().c_str())) {
                r.Fail(ts, "tileset '" + source + "' cannot be read");
                return std::nullopt;
            }
            // `set` is just a handle into `external`, which lives until the end of this round;
            // what is needed later is copied into `tiles`.
            set = external.child("tileset");
            setFolder = p.parent_path().string();
        }
        for (pugi::xml_node tile : set.children("tile")) {
            pugi::xml_node image = tile.child("image");
            // Tiles cut from one shared sheet have no picture of their own and are left out, so an
            // object that uses one is refused below.
            if (!image) continue;
            std::filesystem::path full = std::filesystem::path(setFolder) / image.attribute("source").value();
            // Turns a path relative to the tileset into one relative to the map: for a map in maps
            // and a tileset in maps/sets, tree.png becomes sets/tree.png.
            std::string relative = std::filesystem::path(full).lexically_relative(folder).generic_string();
            // A tile's gid is its id in the set plus the set's first gid: id 3 in a set starting
            // at 10 is 13.
            tiles[first + tile.attribute("id").as_uint()] = {relative, image.attribute("width").as_float(),
                                                             image.attribute("height").as_float()};
        }
    }

    // Takes the object groups directly under the map element; tile layers and groups nested in
    // other layers are passed over.
    for (pugi::xml_node group : root.children("objectgroup")) {
        ObjectLayer layer;
        layer.name = group.attribute("name").value();
        layer.visible = group.attribute("visible").as_int(1) != 0;
        layer.properties = ReadProperties(group);
        for (pugi::xml_node node : group.children("object")) {
            Object o;
            o.id = node.attribute("id").as_int();
            o.name = node.attribute("name").value();
            // The type may stand under either attribute name; "class" wins when both are there.
            o.type = node.attribute("class") ? node.attribute("class").value() : node.attribute("type").value();
            // Kept with the object so that a warning about a property, given long after the XML is
            // gone, can still name the line.
            o.where = fileName + ":" + std::to_string(objectLines.LineAt(node.offset_debug())) + ": object " +
                      std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
            const float x = ToFloat(node.attribute("x").value(), NAN), y = ToFloat(node.attribute("y").value(), NAN);
            if (!std::isfinite(x) || !std::isfinite(y)) {
                r.Fail(node, "object " + std::to_string(o.id) + " has no valid x/y");
                return std::nullopt;
            }
            // A missing width, height or rotation counts as 0, but one that is there and
            // unreadable is an error. x and y above have no such default and must be present.
            float w = ToFloat(node.attribute("width").as_string("0"), NAN);
            float h = ToFloat(node.attribute("height").as_string("0"), NAN);
            const float rotation = ToFloat(node.attribute("rotation").as_string("0"), NAN);
            if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0 || !std::isfinite(rotation)) {
                r.Fail(node, "object " + std::to_string(o.id) + " has no valid width, height or rotation");
                return std::nullopt;
            }
            // Tiled turns clockwise for positive angles; with y upwards the sign flips, so 90
            // becomes -90.
            o.rotation = -rotation;
            o.visible = node.attribute("visible").as_int(1) != 0;
            o.properties = ReadProperties(node);
            if (node.attribute("gid")) {
                const unsigned raw = node.attribute("gid").as_uint();
                o.flippedX = raw & kFlipX;
                // The flags must go before the lookup: a raw gid of 0x80000005 is tile 5, flipped
                // in x.
                const unsigned gid = raw & ~(kFlipX | kFlipY | kFlipD | kRotHex);
                auto tile = tiles.find(gid);
                if (tile == tiles.end()) {
                    r.Fail(node, "object " + std::to_string(o.id) + " uses tile " + std::to_string(gid) +
                                     " that no tileset defines");
                    return std::nullopt;
                }
                o.image = tile->second.image;
                if (w == 0) w = tile->second.width;
                if (h == 0) h = tile->second.height;
                o.position = toWorld(x, y);  // tile objects sit on their bottom-left corner
            } else {
                // Other objects are placed by their top-left corner, so adding the height gives
                // the bottom-left one: y 64 and height 32 with 32-pixel tiles give -3, and the box
                // reaches up to -2.
                o.position = toWorld(x, y + h);
            }
            o.size = {w / ppu, h / ppu};
            pugi::xml_node poly = node.child("polyline");
            if (!poly) {
                poly = node.child("polygon");
                // Set for polygons alone; their points are stored as written, without repeating
                // the first at the end.
                o.closed = static_cast<bool>(poly);
            }
            if (poly) {
                std::istringstream points(poly.attribute("points").value());
                std::string pair;
                while (points >> pair) {
                    const auto comma = pair.find(',');
                    // Both halves must be whole numbers or decimals, so "4", "4," and "1,2,3" are
                    // all refused.
                    float px = comma == std::string::npos ? NAN : ToFloat(pair.substr(0, comma), NAN);
                    float py = comma == std::string::npos ? NAN : ToFloat(pair.substr(comma + 1), NAN);
                    if (!std::isfinite(px) || !std::isfinite(py)) {
                        r.Fail(poly, "object " + std::to_string(o.id) + " has a bad point '" + pair + "'");
                        return std::nullopt;
                    }
                    // Points are written relative to the object's x and y, so these are added
                    // before the change to world units.
                    o.polyline.push_back(toWorld(x + px, y + py));
                }
                if (o.polyline.size() < 2) {
                    r.Fail(poly, "object " + std::to_string(o.id) + " needs at least two points");
                    return std::nullopt;
                }
                // A shape made of points is placed by its own x and y, not by the corner worked
                // out above.
                o.position = toWorld(x, y);
            }
            // Finite inputs can still overflow to infinity when added, and such points are refused
            // here too.
            bool near = Near(o.position) && Near(o.size);
            for (const Vec2& p : o.polyline) near = near && Near(p);
            if (!near) {
                r.Fail(node, "object " + std::to_string(o.id) + " reaches farther than 100000 units from the origin");
                return std::nullopt;
            }
            if (o.size.x < 0 || o.size.y < 0) {  // a tile picture of negative size
                r.Fail(node, "object " + std::to_string(o.id) + " has a negative size");
                return std::nullopt;
            }
            layer.objects.push_back(std::move(o));
        }
        map.layers_.push_back(std::move(layer));
    }
    // On success `error` is left as the caller passed it, so tell failure by the empty result.
    return map;
}

}  // namespace hh
