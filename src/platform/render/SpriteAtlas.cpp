/*
 * Parses a text description into named rectangles and makes a sprite for each, all sharing one
 * texture. Loading reads the file, parses it, finds the texture and caches the finished atlas by
 * path, even when something failed; parsing from text leaves out the file, the picture and the
 * cache. Asking for an unknown name adds a placeholder to the atlas, so Has and Count answer
 * differently afterwards.
 */
#include "platform/render/SpriteAtlas.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"

namespace hh {

namespace {

struct Entry {
    std::string name;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
};

// Reads the lines; the image line (if any) goes to imagePath.
std::vector<Entry> ReadEntries(const std::string& text, const std::string& fileName, std::string& imagePath) {
    std::vector<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        // This word is reserved, so no sprite can be called "image". When several lines give a
        // path, the last one wins.
        if (first == "image") {
            words >> imagePath;
            continue;
        }
        Entry e;
        e.name = first;
        if (!(words >> e.rect.x >> e.rect.y >> e.rect.w >> e.rect.h) || e.rect.w <= 0 || e.rect.h <= 0) {
            Log::Warn(fileName + " line " + std::to_string(number) +
                      ": expected '<name> <x> <y> <w> <h> [pivot x, y [ppu]]'; line skipped");
            continue;
        }
        // On a line that ends after the rectangle this read fails and leaves 0.5 in place; the
        // stream stays failed, so the scale keeps its default too. For example "coin 0 0 64 32 0.5
        // 0 64" is held at its bottom centre and measures 1 by 0.5 units.
        if (words >> e.pivot.x) words >> e.pivot.y;
        float ppu = 0.0f;
        if (words >> ppu && ppu > 0.0f) e.ppu = ppu;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, const std::string& fileName,
                                                TexturePtr texture) {
    // Filled by the parser but not used here: the caller's texture takes the picture's place.
    std::string imagePath;
    return Build(ReadEntries(text, fileName, imagePath), fileName, std::move(texture));
}

// A template because the header cannot name Entry, which is local to this file. When a name occurs
// twice, the later entry replaces the earlier.
template <class Entries>
std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const Entries& entries, const std::string& fileName,
                                                TexturePtr texture) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->fileName_ = fileName;
    for (const auto& e : entries) atlas->sprites_[e.name] = std::make_shared<Sprite>(texture, e.rect, e.pivot, e.ppu);
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& relativePath) {
    static std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> cache;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    const std::string file = Resources::PathOf("sprites/" + relativePath);
    std::ifstream in(file);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    else Log::Error("cannot read the sprite atlas " + file);
    std::string imagePath;
    const std::vector<Entry> entries = ReadEntries(text.str(), file, imagePath);
    // A file that could not be opened is already logged, so a missing image line is reported only
    // for one that opened.
    TexturePtr texture;
    if (!imagePath.empty()) texture = RenderDevice::Instance().LoadTexture(Resources::PathOf("sprites/" + imagePath));
    else if (in) Log::Error(file + ": no 'image <path>' line; its sprites draw as placeholders");
    if (!texture) texture = RenderDevice::Instance().Placeholder();
    auto atlas = Build(entries, file, texture);
    cache[relativePath] = atlas;
    return atlas;
}

SpritePtr SpriteAtlas::Get(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    Log::Warn(fileName_ + " has no sprite '" + name + "'; drawing a placeholder");
    TexturePtr placeholder = RenderDevice::Instance().Placeholder();
    auto sprite = Sprite::FromTexture(placeholder, static_cast<float>(placeholder->Width()));
    // Storing it is what limits the warning to one per name in this atlas.
    sprites_[name] = sprite;
    return sprite;
}

}  // namespace hh
