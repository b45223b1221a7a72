#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace hh {

// Several sprites cut from one picture, so that they draw in one batch. Described by a text file under
// assets/sprites, one entry a line ('#' starts a comment):
//   image <picture path relative to assets/sprites>
//   <name> <x> <y> <w> <h> [<pivot x> <pivot y> [<pixels per unit>]]     (pixels from the top left)
class SpriteAtlas {
public:
    // Cached. A missing or damaged file logs what is wrong; the atlas then holds what could be read.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& relativePath);
    // From text, for tests and tools; texture may be null until drawn.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& text, const std::string& fileName, TexturePtr texture);

    // The named sprite; an unknown name logs once and gives the placeholder.
    SpritePtr Get(const std::string& name);
    bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
    size_t Count() const { return sprites_.size(); }
    void Add(const std::string& name, SpritePtr sprite) { sprites_[name] = std::move(sprite); }

private:
    template <class Entries>
    static std::shared_ptr<SpriteAtlas> Build(const Entries& entries, const std::string& fileName, TexturePtr texture);

    std::string fileName_;
    std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace hh
