#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace hh {

// A textured band along a polyline (the ground's drawn top edge: grass, sand, snow). Points are local to the
// object, usually left to right; the texture's top row lies on the left-hand side of the direction of travel
// (up, for a line drawn left to right) and repeats every tile length along the line.
class StripRenderer : public Renderer {
public:
    void SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& Points() const { return points_; }
    float Width() const { return width_; }  // world units across the band
    void SetWidth(float width);
    // 0: the band hangs below the line, 0.5: centred on it, 1: stands on it.
    void SetLineAt(float fraction);
    void SetTexture(TexturePtr texture, float tileLength);
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    WorldRect WorldBounds() const override;
    void Draw(DrawContext& context) override;

private:
    struct Chunk {
        WorldRect localBounds;
        std::vector<Vertex> vertices;  // local positions
        std::vector<int> indices;
    };
    void Rebuild();

    std::vector<Vec2> points_;
    float width_ = 0.5f;
    float lineAt_ = 0.0f;
    TexturePtr texture_;
    float tileLength_ = 4.0f;
    Color color_ = Color::White();
    std::vector<Chunk> chunks_;
    WorldRect localBounds_{};
    bool dirty_ = true;
};

}  // namespace hh
