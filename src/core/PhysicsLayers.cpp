/*
 * Looks up layer names and applies the header's collision rows to the physics engine; pairs that
 * involve no listed row stay as they were.
 */
#include "core/PhysicsLayers.h"

#include "platform/physics/Physics2D.h"

namespace hh {

std::string_view PhysicsLayers::Name(int layer) {
    for (const Layer& entry : kTable)
        if (entry.number == layer) return entry.name;
    return {};
}

void PhysicsLayers::ApplyCollisionMatrix() {
    for (const Row& row : kCollisionRows)
        for (int layer = 0; layer < 32; ++layer)
            Physics2D::SetLayerCollision(row.layer, layer, In(row.collidesWith, layer));
}

}  // namespace hh
