#pragma once
#include <functional>
#include <string>

#include "platform/scene/Scene.h"

namespace hh {

// A template of an object tree. Rather than deep-copying live components (which would need every reference
// between them remapped), a template is the function that builds the tree; Instantiate runs it. The built
// object is created inactive, configured, then activated, so its behaviours wake with their fields set.
class Prefab {
public:
    using BuildFn = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, BuildFn build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // Builds a copy at the position (world units) and rotation (degrees), under parent when given.
    GameObject& Instantiate(Scene& scene, Vec2 position = {}, float rotation = 0.0f, GameObject* parent = nullptr,
                            bool active = true) const {
        GameObject& root = scene.CreateObject(name_, parent, false);
        root.GetTransform().SetPosition(position);
        root.GetTransform().SetRotation(rotation);
        if (build_) build_(root);
        if (active) root.SetActive(true);
        return root;
    }

private:
    std::string name_;
    BuildFn build_;
};

}  // namespace hh
