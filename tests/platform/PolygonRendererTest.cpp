#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PolygonRenderer.h"

namespace hh {
namespace {

float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return std::fabs(a) * 0.5f;
}

TEST(PolygonRenderer, TriangulationCoversTheShapeExactly) {
    std::vector<Vec2> hills;
    for (int i = 0; i <= 60; ++i) hills.push_back({-20.0f + i, -4.0f + 2.0f * std::sin(i * 0.3f)});
    hills.push_back({40, -15});
    hills.push_back({-20, -15});
    std::vector<Vec2> reversed(hills.rbegin(), hills.rend());
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t triangles;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"with a flat run", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 3},
        {"hills, clockwise", hills, hills.size() - 2},
        {"hills, counter-clockwise", reversed, reversed.size() - 2},
        {"too few points", {{0, 0}, {1, 1}}, 0},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<int> idx = PolygonRenderer::Triangulate(c.outline);
        EXPECT_EQ(idx.size(), c.triangles * 3) << c.name;
        float covered = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) covered += Area({c.outline[idx[t]], c.outline[idx[t + 1]], c.outline[idx[t + 2]]});
        EXPECT_NEAR(covered, c.outline.size() >= 3 ? Area(c.outline) : 0.0f, 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace hh
