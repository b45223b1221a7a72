#include "platform/physics/ActivationRegion.h"

#include <box2d/box2d.h>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Transform.h"

namespace hh {
namespace {

using Parking = Rigidbody2D::Parking;

Rigidbody2D* OwnerOf(b2Body* body) { return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer); }

}  // namespace

void ActivationRegion::Apply(const std::vector<Rigidbody2D*>& bodies) {
    if (!settings_.focus) return;
    const float focusX = settings_.focus->Position().x;
    const float from = focusX - settings_.behind, to = focusX + settings_.ahead;
    // Where one body belongs on its own: lost below the floor or at rest far behind, near inside the span.
    auto verdict = [&](const Rigidbody2D& rb) {
        const b2Body& b = *rb.Body();
        const b2Vec2 p = b.GetPosition();
        if (p.y < settings_.floor || (p.x < from && !b.IsAwake())) return Parking::ForGood;
        return p.x >= from && p.x <= to ? Parking::None : Parking::UntilNear;
    };
    if (++pass_ == 0) pass_ = 1;  // 0 marks a body no pass has seen
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->Body();
        if (!body || body->GetType() != b2_dynamicBody || rb->regionMark_ == pass_) continue;
        rb->regionMark_ = pass_;
        if (rb->parking_ == Parking::ForGood) continue;
        if (!body->GetJointList()) {
            rb->SetParking(verdict(*rb));
            continue;
        }
        // Bodies pinned together share one verdict: near if any of them is, lost only if all of them are.
        group_.clear();
        group_.push_back(rb);
        for (size_t i = 0; i < group_.size(); ++i)
            for (b2JointEdge* e = group_[i]->Body()->GetJointList(); e; e = e->next) {
                if (e->other->GetType() != b2_dynamicBody) continue;  // the ground a pin holds on to
                Rigidbody2D* other = OwnerOf(e->other);
                if (!other || other->regionMark_ == pass_) continue;
                other->regionMark_ = pass_;
                group_.push_back(other);
            }
        bool anyNear = false, allLost = true;
        for (Rigidbody2D* member : group_) {
            const Parking v = member->parking_ == Parking::ForGood ? Parking::ForGood : verdict(*member);
            anyNear = anyNear || v == Parking::None;
            allLost = allLost && v == Parking::ForGood;
        }
        const Parking shared = anyNear ? Parking::None : allLost ? Parking::ForGood : Parking::UntilNear;
        for (Rigidbody2D* member : group_) member->SetParking(shared);
    }
}

}  // namespace hh
