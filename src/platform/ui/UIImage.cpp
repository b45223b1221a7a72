/*
 * Builds the triangles of a picture or a plain colour. BuildMesh works out the texture region as
 * coordinates from 0 to 1, fits the rect to the picture's proportions, cuts it to the fill amount,
 * and then draws a rounded fan, a single quad or nine slices. The order matters, since the fill is
 * a share of the rect already fitted. Shapes are worked out in the widget's own space and go
 * through the matrix only when vertices are made.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/UIMesh.h"

namespace hh {
namespace {
void Quad(UIMesh& mesh, const Texture* tex, const UIMatrix& m, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, Color color) {
    // Empty or inverted pieces are dropped, so the nine-slice code can pass borders of zero width.
    if (x1 <= x0 || y1 <= y0) return;
    // Local y is up; texture v runs down, so the lower edge takes v1.
    const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    mesh.AddQuad(tex, p, uv, color);
}

// One fan from the centre over the whole outline: neighbouring triangles share their edges exactly, so the
// rasteriser leaves no seams between them.
void RoundedRect(UIMesh& mesh, const UIMatrix& m, UIRect r, float radius, Color color) {
    // Beyond half the shorter side the corner centres would cross.
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    // The root of the determinant is the map's mean length scale, so the step count follows the
    // size on screen: radius 8 at scale 1 gives 4 steps, radius 20 at scale 2 gives 20, capped at
    // 16.
    const float pixels = radius * std::sqrt(std::fabs(m.Determinant()));
    const int steps = std::clamp(static_cast<int>(pixels / 2.0f), 3, 16);
    const float x0 = r.x + radius, y0 = r.y + radius, x1 = r.x + r.width - radius, y1 = r.y + r.height - radius;
    const Vec2 centres[4] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};
    std::vector<Vec2> outline;
    outline.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            // Each corner covers a quarter turn, starting at the upper right and going
            // counter-clockwise in y-up space, in the order of the centres. The straight sides
            // come from joining one arc's end to the next arc's start.
            const float a = (corner + static_cast<float>(i) / steps) * 1.5707963f;
            outline.push_back(m.Apply(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius));
        }
    const Vertex c{m.Apply(r.Center()), color, {}};
    for (size_t i = 0; i < outline.size(); ++i)
        mesh.AddTriangle(nullptr, c, {outline[i], color, {}}, {outline[(i + 1) % outline.size()], color, {}});
}
}  // namespace

void UIImage::SetTexture(TexturePtr texture, PixelRect source) {
    texture_ = std::move(texture);
    source_ = source;
    sprite_.reset();
}

void UIImage::SetSprite(SpritePtr sprite) {
    texture_ = sprite ? sprite->GetTexture() : nullptr;
    source_ = sprite ? sprite->Rect() : PixelRect{};
    // Moved last, because the lines above still read the sprite.
    sprite_ = std::move(sprite);
}

void UIImage::SetFillAmount(float amount) {
    // Clamping alone would let NaN through, so whatever is not finite becomes 0, positive infinity
    // included.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void UIImage::SetBorder(float left, float bottom, float right, float top) {
    border_[0] = std::max(0.0f, left);
    border_[1] = std::max(0.0f, bottom);
    border_[2] = std::max(0.0f, right);
    border_[3] = std::max(0.0f, top);
}

void UIImage::BuildMesh(UIMesh& mesh, const RectTransform::Resolved& where, const UIMatrix& m, float) {
    const Color color = DrawColor();
    if (color.a <= 0.0f) return;
    UIRect r = where.rect;
    const Texture* tex = texture_.get();

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float srcW = 0, srcH = 0;
    if (tex && tex->Width() > 0 && tex->Height() > 0) {
        PixelRect s = source_.w > 0 && source_.h > 0 ? source_ : PixelRect{0, 0, tex->Width(), tex->Height()};
        srcW = static_cast<float>(s.w);
        srcH = static_cast<float>(s.h);
        // A source at x 64, 32 wide, in a texture 256 wide gives u from 0.25 to 0.375.
        u0 = s.x / static_cast<float>(tex->Width());
        v0 = s.y / static_cast<float>(tex->Height());
        u1 = (s.x + s.w) / static_cast<float>(tex->Width());
        v1 = (s.y + s.h) / static_cast<float>(tex->Height());
    }

    if (preserveAspect_ && srcW > 0 && srcH > 0 && type_ != UIImageType::Sliced && r.width > 0 && r.height > 0) {
        const float aspect = srcW / srcH;
        // A square picture in a 200 by 100 rect takes this branch: the width becomes 100 and x
        // moves by 50 to centre it.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    if (type_ == UIImageType::Filled) {
        // Rect and u range shrink together, so the picture is cut off, not squeezed: at 0.25 a bar
        // 200 wide keeps 50 units and the left quarter of its picture.
        r.width *= fillAmount_;
        u1 = u0 + (u1 - u0) * fillAmount_;
        if (r.width <= 0.0f) return;
    }

    // A filled bar arrives with its width already cut, so its right end is rounded too.
    if (!tex && cornerRadius_ > 0.0f) {
        RoundedRect(mesh, m, r, cornerRadius_, color);
        return;
    }

    // Slicing divides by the source size, so a sliced image without a usable texture falls back to
    // one quad.
    if (type_ != UIImageType::Sliced || !tex || srcW <= 0) {
        Quad(mesh, tex, m, r.x, r.y, r.x + r.width, r.y + r.height, u0, v0, u1, v1, color);
        return;
    }

    SlicedQuads(mesh, tex, {u0, v0, u1, v1}, {srcW, srcH}, border_, borderScale_, r, m, color);
}

void UIImage::SlicedQuads(UIMesh& mesh, const Texture* tex, const std::array<float, 4>& uv, Vec2 sourceSize,
                          const float (&border)[4], float borderScale, UIRect r, const UIMatrix& m, Color color) {
    const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
    const float srcW = sourceSize.x, srcH = sourceSize.y;
    // Nine slices: the corners keep their size, the edges stretch along one axis, the centre along both.
    float bl = border[0] * borderScale, bb = border[1] * borderScale;
    float br = border[2] * borderScale, bt = border[3] * borderScale;
    // Borders that do not fit shrink in proportion: 30 and 10 in a width of 20 become 15 and 5,
    // leaving no middle column.
    if (bl + br > r.width && bl + br > 0) {
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    const float du = (u1 - u0) / srcW, dv = (v1 - v0) / srcH;
    // Texture coordinates use the unscaled borders, so a shrunken corner still shows its whole
    // source area.
    const float us[4] = {u0, u0 + border[0] * du, u1 - border[2] * du, u1};
    // v runs downward: the lower edge of the picture is v1.
    const float vs[4] = {v1, v1 - border[1] * dv, v0 + border[3] * dv, v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(mesh, tex, m, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], color);
}

}  // namespace hh
