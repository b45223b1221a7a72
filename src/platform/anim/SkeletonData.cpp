/*
 * Turns the line-based text of a skeleton into bones, slots, skins and animations that are then
 * looked up by name. Parse goes through the text once and lets the first word of a line choose the
 * record. Names become indices at once, so a bone must stand above the children, slots and keys
 * that name it, and an animation above its keys and events. A line that fails a check is logged
 * and adds nothing. Sorting waits until the last line is read.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/os/Log.h"
#include "platform/files/Resources.h"

namespace hh {

namespace {

// A '#' cuts the line even in the middle of a word: "bone a#b" gives "bone" and "a". Without one,
// find returns npos and substr keeps the whole line. Reading with >> also drops the '\r' of
// Windows line ends.
std::vector<std::string> Words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Any larger value is damage (a body is a few units tall); "nan", "inf" and huge values would spread through
// every bone posed from them.
constexpr float kLargestNumber = 1e6f;

// stof throws on text that is no number or is out of range, which the catch turns into false.
// Comparing the used length refuses "12px", which stof alone reads as 12. NaN fails the <= test.
// On false, out may already be overwritten.
bool Number(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::fabs(out) <= kLargestNumber;
    } catch (...) { return false; }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& fileName) {
    auto data = std::make_shared<SkeletonData>();
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so that the logged number matches the file.
        ++lineNumber;
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto bad = [&](const std::string& what) {
            Log::Warn(fileName + " line " + std::to_string(lineNumber) + ": " + what + ", line skipped");
        };
        // Does not check the word count itself: callers test w.size() first in the same condition,
        // and the short circuit keeps w[from + i] in range.
        auto numbers = [&](size_t from, size_t count, float* out) {
            for (size_t i = 0; i < count; ++i)
                if (!Number(w[from + i], out[i])) return false;
            return true;
        };
        const std::string& kind = w[0];
        if (kind == "skins") {
            for (size_t i = 1; i < w.size(); ++i)
                if (!data->HasSkin(w[i])) data->skins_.push_back(w[i]);
        } else if (kind == "bone") {
            float v[4];
            // clang-format off
            if (w.size() != 7 || !numbers(3, 4, v)) { bad("a bone needs name, parent, x, y, rotation, length"); continue; }
            // FindBone returns the first match, so a second bone of the same name could not be
            // reached by name.
            if (data->FindBone(w[1]) >= 0) { bad("bone " + w[1] + " given twice"); continue; }
            // clang-format on
            const int parent = w[2] == "-" ? -1 : data->FindBone(w[2]);
            // Only bones already read can be found, so a parent's index is smaller than its
            // child's, and a bone cannot be its own ancestor.
            if (w[2] != "-" && parent < 0) {
                bad("unknown parent bone " + w[2]);
                continue;
            }
            data->bones_.push_back({w[1], parent, {v[0], v[1]}, v[2], v[3]});
        } else if (kind == "slot") {
            float v[5];
            float order = 0;
            // Word 4 is the picture, so the order is read apart from the five numbers after it. It
            // is later cut to an int: 1.9 sorts as 1.
            if (w.size() != 10 || !Number(w[3], order) || !numbers(5, 5, v)) {
                bad("a slot needs name, bone, order, picture, x, y, rotation, width, height");
                continue;
            }
            const int bone = data->FindBone(w[2]);
            // clang-format off
            if (bone < 0) { bad("unknown bone " + w[2]); continue; }
            if (v[3] <= 0 || v[4] <= 0) { bad("slot " + w[1] + " has no size"); continue; }
            // clang-format on
            data->slots_.push_back({w[1], bone, static_cast<int>(order), w[4], {v[0], v[1]}, v[2], {v[3], v[4]}});
        } else if (kind == "anim") {
            float seconds = 0, loop = 0;
            // A length above 0 also gives the clamps of key and event times a valid range.
            if (w.size() != 4 || !Number(w[2], seconds) || !Number(w[3], loop) || seconds <= 0) {
                bad("an animation needs a name, a length above 0 and loop 0 or 1");
                continue;
            }
            if (data->FindAnimation(w[1])) {
                bad("animation " + w[1] + " given twice");
                continue;
            }
            data->animations_.push_back({w[1], seconds, loop != 0, {}, {}});
        } else if (kind == "key") {
            // time, rotation and, on a 7-word line, the x and y offset
            float v[4] = {0, 0, 0, 0};
            if ((w.size() != 5 && w.size() != 7) || !numbers(3, w.size() - 3, v)) {
                bad("a key needs animation, bone, time, rotation and optionally x, y");
                continue;
            }
            // Searched here rather than with FindAnimation, which gives a const pointer, because
            // the animation is changed.
            auto anim = std::find_if(data->animations_.begin(), data->animations_.end(),
                                     [&](const AnimationData& a) { return a.name == w[1]; });
            const int bone = data->FindBone(w[2]);
            if (anim == data->animations_.end() || bone < 0) {
                bad("unknown animation or bone");
                continue;
            }
            // Bones may have been added since the last key. The list only grows: with 3 bones at
            // the first key and 5 now, tracks 3 and 4 are added empty and the others keep their
            // keys.
            anim->keys.resize(data->bones_.size());
            anim->keys[bone].push_back({std::clamp(v[0], 0.0f, anim->duration), v[1], {v[2], v[3]}});
        } else if (kind == "event") {
            float t = 0;
            // This search runs before the word count is checked, hence the size test inside it.
            auto anim = std::find_if(data->animations_.begin(), data->animations_.end(),
                                     [&](const AnimationData& a) { return w.size() > 1 && a.name == w[1]; });
            if (w.size() != 4 || !Number(w[2], t) || anim == data->animations_.end()) {
                bad("an event needs a known animation, a time and a name");
                continue;
            }
            anim->events.push_back({std::clamp(t, 0.0f, anim->duration), w[3]});
        } else {
            bad("unknown item " + kind);
        }
    }
    // Gives each animation one track per bone, even when it has no keys or bones came after its
    // last key. The stable sorts leave entries of equal time in file order.
    for (AnimationData& a : data->animations_) {
        a.keys.resize(data->bones_.size());
        for (auto& k : a.keys)
            std::stable_sort(k.begin(), k.end(), [](const BoneKey& x, const BoneKey& y) { return x.time < y.time; });
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    }
    if (data->skins_.empty()) data->skins_.push_back("default");
    // Only the indices are sorted, so slot numbers stay as read. Orders 5, 1, 5 give the draw
    // order 1, 0, 2.
    for (int i = 0; i < static_cast<int>(data->slots_.size()); ++i) data->drawOrder_.push_back(i);
    std::stable_sort(data->drawOrder_.begin(), data->drawOrder_.end(),
                     [&](int a, int b) { return data->slots_[a].order < data->slots_[b].order; });
    if (data->bones_.empty()) Log::Warn(fileName + ": no bones, the body is empty");
    return data;
}

// Callers get an object in either case, never null.
std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& relativePath) {
    const std::optional<std::string> text = Resources::ReadFile(relativePath);
    if (!text) {
        Log::Warn(relativePath + ": missing skeleton file, the body is empty");
        return Parse("", relativePath);
    }
    return Parse(*text, relativePath);
}

int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Parse accepts repeated slot names; the first in the file is the one found.
int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into animations_, so it is good only while this SkeletonData lives.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const AnimationData& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

}  // namespace hh
