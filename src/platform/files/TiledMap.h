#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace hh {

// A map made in the Tiled editor (.tmx, orthogonal, XML encoding), reduced to what the game builds scenes
// from: object layers with their objects, custom properties, and the image tiles that scenery objects use.
// Coordinates are converted to world units: one tile width is one unit and y points up. The map properties
// "originX" and "originY" give the world position of the map's top-left corner (default 0, 0).
class TiledMap {
public:
    using Properties = std::map<std::string, std::string>;

    struct Object {
        int id = 0;
        std::string name;
        std::string type;            // the object's class ("type" in older Tiled files)
        Vec2 position;               // world units: the object's x/y corner (for tile objects: the bottom left)
        Vec2 size;                   // world units
        float rotation = 0.0f;       // degrees, counter-clockwise (Tiled stores clockwise)
        std::vector<Vec2> polyline;  // world points of a polyline or polygon, absolute
        bool closed = false;         // a polygon rather than a polyline
        std::string image;           // for tile objects: the tile's image path, relative to the map's folder
        bool flippedX = false;
        bool visible = true;
        Properties properties;
        std::string where;  // "file:line: object 12", for messages about its properties

        // A property that is there but does not read as the kind asked for gives the fallback and a log line
        // naming the file, the line, the object and the property.
        std::string Get(const std::string& key, const std::string& fallback = "") const;
        float GetFloat(const std::string& key, float fallback) const;
        int GetInt(const std::string& key, int fallback) const;
        bool GetBool(const std::string& key, bool fallback) const;
        Vec2 Centre() const { return {position.x + size.x * 0.5f, position.y + size.y * 0.5f}; }
    };

    struct ObjectLayer {
        std::string name;
        bool visible = true;
        Properties properties;
        std::vector<Object> objects;
    };

    // Reads a map. On failure returns nothing and sets error to "file:line: what is wrong".
    static std::optional<TiledMap> Load(const std::string& path, std::string& error);
    static std::optional<TiledMap> Parse(const std::string& xml, const std::string& fileName, const std::string& folder,
                                         std::string& error);

    int WidthInTiles() const { return width_; }
    int HeightInTiles() const { return height_; }
    int TilePixels() const { return tileWidth_; }
    const Properties& MapProperties() const { return properties_; }
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    // As an object's: a map property that is not a number gives the fallback and a log line.
    float GetFloat(const std::string& key, float fallback) const;

    const std::vector<ObjectLayer>& Layers() const { return layers_; }
    const ObjectLayer* FindLayer(const std::string& name) const;
    // Every object of every layer whose type (class) is the given one, in layer and file order.
    std::vector<const Object*> ObjectsOfType(const std::string& type) const;
    const Object* FindObject(const std::string& name) const;

private:
    int width_ = 0, height_ = 0, tileWidth_ = 32, tileHeight_ = 32;
    std::string file_;
    Properties properties_;
    std::vector<ObjectLayer> layers_;
};

}  // namespace hh
