/*
 * Reads a car's layout text line by line into a CarLayout. The key of a line picks the branch that
 * reads its values; the first unknown key or bad value ends the parse with an empty result and a
 * message in error. After the last line a final check demands a body picture, two wheels and a
 * basic wheel picture, which the car builder relies on.
 */
#include "content/CarLayout.h"

#include <sstream>

#include "content/KeyedLineReader.h"

namespace hh {

std::optional<CarLayout> CarLayout::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    CarLayout layout;
    KeyedLineReader lines(text, fileName);
    auto fail = [&](const std::string& what) {
        error = lines.Where(what);
        return std::nullopt;
    };
    while (lines.Next()) {
        const std::string& key = lines.Key();
        std::istringstream& in = lines.Values();
        auto picture = [&](Picture& p) {
            return static_cast<bool>(in >> p.sprite >> p.position.x >> p.position.y >> p.layer);
        };
        bool ok = true;
        if (key == "body") {
            ok = picture(layout.body);
        } else if (key == "collider") {
            Vec2 p;
            while (in >> p.x >> p.y) layout.collider.push_back(p);
            // The loop ends when a read fails; eof tells running out of text from stopping at a
            // word that is not a number.
            ok = layout.collider.size() >= 3 && in.eof();
        } else if (key == "wheel") {
            Wheel w;
            ok = static_cast<bool>(in >> w.position.x >> w.position.y >> w.radius) && w.radius > 0.0f;
            // A bad wheel is added too, but the check after the branches then gives up the whole
            // layout.
            layout.wheels.push_back(w);
        } else if (key == "wheel_sprite") {
            int level = -1;
            Picture p;
            ok = static_cast<bool>(in >> level >> p.sprite >> p.layer) && level >= 0 && level <= 3;
            if (ok) {
                // Levels may come in any order: level 2 first makes the list three long, with
                // entries 0 and 1 empty until their lines are read.
                if (static_cast<int>(layout.wheelPictures.size()) <= level) layout.wheelPictures.resize(level + 1);
                layout.wheelPictures[level] = p;
            }
        } else if (key == "armor") {
            int n = 0;
            Picture p;
            ok = static_cast<bool>(in >> n) && picture(p) && n >= 1 && n <= 3;
            if (ok) {
                // Armour numbers start at 1, so number 3 needs three entries and fills index 2.
                if (static_cast<int>(layout.armors.size()) < n) layout.armors.resize(n);
                layout.armors[n - 1] = p;
            }
        } else if (key == "turbo") {
            ok = picture(layout.turbo);
        } else if (key == "turbo_nozzle") {
            ok = static_cast<bool>(in >> layout.turboNozzle.position.x >> layout.turboNozzle.position.y >>
                                   layout.turboNozzle.angle);
        } else if (key == "gun") {
            ok = picture(layout.gun);
        } else if (key == "muzzle") {
            ok = static_cast<bool>(in >> layout.muzzle.position.x >> layout.muzzle.position.y >> layout.muzzle.angle);
        } else if (key == "exhaust") {
            ok = static_cast<bool>(in >> layout.exhaust.x >> layout.exhaust.y);
        } else {
            return fail("unknown key '" + key + "'");
        }
        if (!ok) return fail("bad values for '" + key + "'");
    }
    if (layout.body.sprite.empty()) return fail("no body picture");
    if (layout.wheels.size() < 2) return fail("a car needs at least two wheels");
    // A file with only higher levels leaves entry 0 empty, so the list's size alone would not show
    // that the basic picture is absent.
    if (layout.wheelPictures.empty() || layout.wheelPictures[0].sprite.empty()) return fail("no basic wheel picture");
    return layout;
}

}  // namespace hh
