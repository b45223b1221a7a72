#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace hh {

// A filled shape (the ground's body): a simple polygon in the object's local units, triangulated once,
// coloured and optionally covered by a texture repeated every tile size (local units, which are world units
// for an unscaled, unrotated object). Split into column chunks so that only what the camera sees is drawn.
class PolygonRenderer : public Renderer {
public:
    // Outline in order (either winding); not self-intersecting.
    void SetPoints(std::vector<Vec2> outline);
    const std::vector<Vec2>& Points() const { return outline_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetTexture(TexturePtr texture, Vec2 tileSize);

    // Triangle corner indices into the outline, three per triangle (ear clipping). Empty for fewer than
    // three points or a degenerate outline.
    static std::vector<int> Triangulate(const std::vector<Vec2>& outline);

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;
    bool CoverScreen(DrawContext& context, ScreenCover& cover) override;

private:
    struct Chunk {
        WorldRect localBounds;
        std::vector<Vertex> vertices;  // local positions
        std::vector<int> indices;
    };
    void Rebuild();
    void AddPiece(Chunk& chunk, const std::vector<Vec2>& cut, int cx, int cy) const;
    void BuildUnderLine(const std::vector<Vec2>& line, float bottom);

    std::vector<Vec2> outline_;
    Color color_ = Color::White();
    TexturePtr texture_;
    Vec2 tileSize_{4.0f, 4.0f};
    std::vector<Chunk> chunks_;
    WorldRect localBounds_{};
    bool dirty_ = true;
    bool underLine_ = false;  // a line over a flat bottom, filled cell by cell
    std::vector<Vec2> line_;  // that line, left to right
    float bottom_ = 0.0f;
};

}  // namespace hh
