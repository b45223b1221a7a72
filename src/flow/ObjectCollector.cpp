/*
 * Sorts what enters by the layer of its party object: obstacles and zombies are switched off
 * through the collider's own object, while a geyser stays active and only has its particles, if
 * set, and sound stopped.
 */
#include "flow/ObjectCollector.h"

#include "core/PhysicsLayers.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "world/hazards/Geyser.h"

namespace hh {

void ObjectCollector::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.Object();
    const int layer = other.PartyObject().Layer();
    if (layer == PhysicsLayers::kObstacles || layer == PhysicsLayers::kZombies) object.SetActive(false);
    if (layer == PhysicsLayers::kGeysers)
        if (Geyser* geyser = other.PartyObject().GetComponent<Geyser>()) {
            if (geyser->particles) geyser->particles->Stop();
            geyser->StopGeyserSound();
        }
}

}  // namespace hh
