/*
 * Supplies the positions of the map's route points, cars and stage signs, either computed as a
 * plain zigzag or parsed from keyed text lines. Parsing works on a fresh layout and marks each
 * entry it reads, so a result is returned only if nothing is missing; otherwise the caller gets an
 * error text and no layout.
 */
#include "content/MapLayout.h"

#include <sstream>

#include "content/KeyedLineReader.h"

namespace hh {

MapLayout MapLayout::Plain() {
    MapLayout layout;
    // Dividing by one more than the number of points leaves a full step free at both ends of the
    // map.
    const float step = layout.size.x / float(kRoutePoints + 1);
    for (int i = 0; i < kRoutePoints; ++i)
        layout.points[size_t(i)] = {step * float(i + 1), i % 2 == 0 ? 260.0f : 380.0f};
    for (int i = 0; i < kCars; ++i) {
        // Picks the middle section of each stage: points 1, 4 and 7 for the first three, then 3 *
        // i + 3, so 12 for i = 3, because the two bends shift later points by 2. Signs are filled
        // in the same loop, so the car and stage counts must match.
        const float x = layout.points[size_t(i < 3 ? 3 * i + 1 : 3 * i + 3)].x;
        layout.cars[size_t(i)] = {x, 520.0f};
        layout.signs[size_t(i)] = {x, 620.0f};
    }
    return layout;
}

// Stops at the first problem and leaves error alone on success. The size and picture lines may be
// absent, keeping the defaults; a repeated index overwrites the earlier entry.
std::optional<MapLayout> MapLayout::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    MapLayout layout;
    std::array<bool, kRoutePoints> havePoint{};
    std::array<bool, kCars> haveCar{};
    std::array<bool, kStages> haveSign{};
    KeyedLineReader lines(text, fileName);
    auto fail = [&](const std::string& what) {
        error = lines.Where(what);
        return std::nullopt;
    };
    // "<key> <index> x y" with the index in [first, first + count).
    auto indexed = [](std::istringstream& in, int first, int count, int& index, Vec2& at) {
        // The range is tested only after all three reads succeed, so a bad index never reaches an
        // array.
        return static_cast<bool>(in >> index >> at.x >> at.y) && index >= first && index < first + count;
    };
    while (lines.Next()) {
        const std::string& key = lines.Key();
        std::istringstream& in = lines.Values();
        int index = 0;
        Vec2 at;
        bool ok = true;
        if (key == "size") {
            ok = static_cast<bool>(in >> layout.size.x >> layout.size.y) && layout.size.x > 0 && layout.size.y > 0;
        } else if (key == "picture") {
            Piece piece;
            // The sprite path is read up to the next blank, so it can't contain spaces. A bad
            // piece is still added, but the failure below drops the whole layout.
            ok = static_cast<bool>(in >> piece.sprite >> piece.left >> piece.width) && piece.width > 0;
            layout.pictures.push_back(piece);
        } else if (key == "point") {
            ok = indexed(in, 0, kRoutePoints, index, at);
            if (ok) {
                layout.points[size_t(index)] = at;
                havePoint[size_t(index)] = true;
            }
        } else if (key == "car") {
            ok = indexed(in, 0, kCars, index, at);
            if (ok) {
                layout.cars[size_t(index)] = at;
                haveCar[size_t(index)] = true;
            }
        } else if (key == "stage") {
            // Stages count from 1 in the file, so "stage 1" fills signs[0].
            ok = indexed(in, 1, kStages, index, at);
            if (ok) {
                layout.signs[size_t(index - 1)] = at;
                haveSign[size_t(index - 1)] = true;
            }
        } else {
            return fail("unknown key '" + key + "'");
        }
        if (!ok) return fail("bad values for '" + key + "'");
    }
    // The flags are needed because a position alone can't tell a missing entry from one placed at
    // a default value.
    for (int i = 0; i < kRoutePoints; ++i)
        if (!havePoint[size_t(i)]) return fail("route point " + std::to_string(i) + " is missing");
    for (int i = 0; i < kCars; ++i)
        if (!haveCar[size_t(i)]) return fail("car " + std::to_string(i) + " is missing");
    for (int i = 0; i < kStages; ++i)
        if (!haveSign[size_t(i)]) return fail("the sign of stage " + std::to_string(i + 1) + " is missing");
    return layout;
}

}  // namespace hh
