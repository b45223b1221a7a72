/*
 * Builds sprites from picture files and shares them through one process-wide cache. Load gets the
 * texture from RenderDevice, looks the sprite up by path and texture, and otherwise makes it with
 * the pivot and scale listed in a text file, read on first need. LoadWashed keeps recoloured
 * copies in the same cache, while FromTexture bypasses it. The cache has no lock, so these calls
 * belong on one thread.
 */
#include "platform/render/Sprite.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"
#include "platform/render/PictureFile.h"

namespace hh {

namespace {

struct PivotEntry {
    Vec2 pivot;
    float pixelsPerUnit;
};

struct SpriteCache {
    bool pivotsRead = false;
    std::unordered_map<std::string, PivotEntry> pivots;
    std::unordered_map<std::string, SpritePtr> sprites;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

// Lines: <path relative to assets/sprites> <pivot x> <pivot y> [pixels per unit]; '#' starts a comment.
void ReadPivots(SpriteCache& cache) {
    // Set before the file is opened, so a missing file is not looked for again until ClearCache.
    cache.pivotsRead = true;
    const std::string file = Resources::PathOf("sprites/pivots.txt");
    std::ifstream in(file);
    if (!in) return;  // every sprite is centred
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string path;
        // Blank and comment-only lines are passed over without a warning. A path ends at the first
        // space, so it cannot contain one.
        if (!(words >> path)) continue;
        PivotEntry entry{{0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit};
        if (!(words >> entry.pivot.x >> entry.pivot.y)) {
            Log::Warn(file + " line " + std::to_string(number) +
                      ": expected '<path> <pivot x> <pivot y> [ppu]'; line skipped");
            continue;
        }
        float ppu = 0.0f;
        // A missing or unreadable fourth word leaves the default scale without a warning; only a
        // number that is not positive is reported.
        if (words >> ppu) {
            if (ppu > 0.0f) entry.pixelsPerUnit = ppu;
            else Log::Warn(file + " line " + std::to_string(number) + ": pixels per unit must be positive; using 128");
        }
        // When a path is listed twice, the later line wins.
        cache.pivots[path] = entry;
    }
}

}  // namespace

// A scale of zero or less falls back to the default, so pixelsPerUnit_ is positive.
Sprite::Sprite(TexturePtr texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

SpritePtr Sprite::Load(const std::string& relativePath) { return Load(relativePath, PictureFit{{0.0f, 0.0f}}); }

SpritePtr Sprite::Load(const std::string& relativePath, const PictureFit& fit) {
    SpriteCache& cache = Cache();
    // Fetched even when the sprite is cached, because the texture's address is part of the key. A
    // cached sprite holds its texture, so that address cannot pass to another texture while the
    // entry exists.
    TexturePtr texture = RenderDevice::Instance().LoadTexture(Resources::PathOf("sprites/" + relativePath), fit);
    // Keyed by the texture too: the same file kept at two sizes gives two sprites.
    const std::string key = relativePath + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(texture.get()));
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    if (!cache.pivotsRead) ReadPivots(cache);
    PivotEntry entry{{0.5f, 0.5f}, kDefaultPixelsPerUnit};
    if (auto it = cache.pivots.find(relativePath); it != cache.pivots.end()) entry = it->second;
    // Overrides a scale from the pivot file, but keeps the pivot: a placeholder 16 pixels wide
    // gets 16 pixels per unit.
    if (texture->IsPlaceholder()) entry.pixelsPerUnit = static_cast<float>(texture->Width());  // one unit: easy to spot
    auto sprite = std::make_shared<Sprite>(texture, PixelRect{0, 0, texture->Width(), texture->Height()}, entry.pivot,
                                           entry.pixelsPerUnit);
    cache.sprites[key] = sprite;
    return sprite;
}

// Leaves the caches alone and makes no texture. A file that fails the check gives 0 by 0, and the
// reason is not logged here.
Vec2 Sprite::FileSize(const std::string& relativePath) {
    std::string problem;
    int width = 0, height = 0;
    if (!PictureFile::CheckBeforeDecoding(Resources::PathOf("sprites/" + relativePath), problem, &width, &height))
        return {0.0f, 0.0f};
    return {static_cast<float>(width), static_cast<float>(height)};
}

SpritePtr Sprite::LoadWashed(const std::string& relativePath, Color toward, float share) {
    SpriteCache& cache = Cache();
    // The alpha of toward plays no part in the key or the result. Numbers are written with six
    // decimals, so shares differing by less than that can meet in one entry.
    const std::string key = relativePath + "|" + std::to_string(toward.r) + "," + std::to_string(toward.g) + "," +
                            std::to_string(toward.b) + "|" + std::to_string(share);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    const SpritePtr original = Load(relativePath);
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // The original is stored under the washed key too, so that later calls do not try the file
    // again.
    if (original->GetTexture()->IsPlaceholder() ||
        !RenderDevice::Instance().ReadPixels(Resources::PathOf("sprites/" + relativePath), width, height, rgba))
        return cache.sprites[key] = original;
    const float target[3] = {toward.r * 255.0f, toward.g * 255.0f, toward.b * 255.0f};
    // Moves each colour channel by share towards the target and leaves alpha as it is. A red of
    // 100 with toward.r 1 and share 0.25 becomes 100 + 155 * 0.25 + 0.5 = 139.25, stored as 139.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<unsigned char>(rgba[i + c] + (target[c] - rgba[i + c]) * share + 0.5f);
    auto sprite = std::make_shared<Sprite>(RenderDevice::Instance().CreateTexture(width, height, rgba),
                                           PixelRect{0, 0, width, height}, original->Pivot(),
                                           original->PixelsPerUnit());
    return cache.sprites[key] = sprite;
}

SpritePtr Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit) {
    // Measured before the texture is moved away below. A null texture gets a 1 by 1 rectangle.
    const PixelRect rect{0, 0, texture ? texture->Width() : 1, texture ? texture->Height() : 1};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

// Sprites held elsewhere live on; the pivot file is read again at the next sprite built by Load.
void Sprite::ClearCache() { Cache() = SpriteCache{}; }

void Sprite::ReleaseUnused() {
    // A count of 1 means that only the cache holds the sprite. Dropping it also lets go of its
    // texture, which RenderDevice::ReleaseUnusedTextures can then count as unused.
    std::erase_if(Cache().sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
}

Vec2 Sprite::UvTopLeft() const {
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0};
    return {static_cast<float>(rect_.x) / texture_->Width(), static_cast<float>(rect_.y) / texture_->Height()};
}

// The edge lies just past the last pixel: x 64 and w 128 in a texture 256 wide give 192 / 256 =
// 0.75. Without a usable texture the two corners span 0 to 1.
Vec2 Sprite::UvBottomRight() const {
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {1, 1};
    return {static_cast<float>(rect_.x + rect_.w) / texture_->Width(),
            static_cast<float>(rect_.y + rect_.h) / texture_->Height()};
}

}  // namespace hh
