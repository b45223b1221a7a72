#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"

namespace hh {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A contact that began during the step, kept until the step is over.
struct ContactEvent {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::weak_ptr<bool> aliveA, aliveB;
    bool trigger = false;
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;      // from a towards b
    Vec2 velocityBA;  // velocity of b minus that of a at the first point
};

// The behaviours that hear about a collider's contacts: those on its object and, when different, on the
// object of the body it belongs to. Collected first, because handlers may add components.
void CollectListeners(Collider2D& collider, std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>>& out) {
    out.clear();
    auto add = [&out](GameObject& o) {
        for (const auto& c : o.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b, b->AliveToken());
    };
    add(collider.Object());
    if (Rigidbody2D* rb = collider.AttachedRigidbody(); rb && &rb->Object() != &collider.Object()) add(rb->Object());
}

// Every live world, so that a change of the layer matrix reaches them all (main thread only).
std::vector<PhysicsWorld2D*>& LiveWorlds() {
    static std::vector<PhysicsWorld2D*> worlds;
    return worlds;
}

}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> dispatching;  // the last step's events while they are dispatched
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> listeners;
    // Touching Box2D contacts per pair of colliders. A chain or a cut polygon meets another collider through
    // several contacts (one per edge or piece); the pair "enters" only when the first of them begins, so a
    // box sliding along the terrain does not hit it again at every vertex.
    struct PairHash {
        size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<std::pair<const Collider2D*, const Collider2D*>, int, PairHash> touching;

    static std::pair<const Collider2D*, const Collider2D*> Key(const Collider2D* a, const Collider2D* b) {
        return std::less<const Collider2D*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
    }

    Impl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
        if (a->CollisionGroup() != 0 && a->CollisionGroup() == b->CollisionGroup()) return false;
        return Physics2D::Layers().Collides(a->Object().Layer(), b->Object().Layer());
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        if (touching[Key(a, b)]++ > 0) return;  // already touching through another part
        ContactEvent e;
        e.a = a;
        e.b = b;
        e.aliveA = a->AliveToken();
        e.aliveB = b->AliveToken();
        e.trigger = fa->IsSensor() || fb->IsSensor();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        if (!e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < e.pointCount; ++i) e.points[i] = physics::FromB2(wm.points[i]);
            e.normal = physics::FromB2(wm.normal);
        }
        if (e.pointCount > 0) {
            const b2Vec2 p = physics::ToB2(e.points[0]);
            e.velocityBA = physics::FromB2(bb->GetLinearVelocityFromWorldPoint(p) -
                                           ba->GetLinearVelocityFromWorldPoint(p));
        } else {
            e.velocityBA = physics::FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        }
        events.push_back(std::move(e));
    }

    // Also called outside the step, when fixtures or bodies leave the world while touching.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        auto it = touching.find(Key(a, b));
        if (it != touching.end() && --it->second <= 0) touching.erase(it);
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->ForgetJoint();
    }
    void SayGoodbye(b2Fixture*) override {}  // colliders always remove their fixtures themselves
};

PhysicsWorld2D::PhysicsWorld2D(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    LiveWorlds().push_back(this);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    std::erase(LiveWorlds(), this);
    // Components that outlive the world (an object moved to another scene) must not touch it again.
    for (Rigidbody2D* b : bodies_) b->ForgetWorld();
    for (Collider2D* c : colliders_) c->ForgetWorld();
    for (Joint2D* j : joints_) j->ForgetWorld();
}

void PhysicsWorld2D::StepScene(Scene& scene) {
    if (auto* world = scene.FindService<PhysicsWorld2D>()) world->Step(Time::FixedDeltaTime());
}

void PhysicsWorld2D::InterpolateScene(Scene& scene, float alpha) {
    if (auto* world = scene.FindService<PhysicsWorld2D>()) world->Interpolate(alpha);
}

void PhysicsWorld2D::RefilterEveryWorld() {
    for (PhysicsWorld2D* w : LiveWorlds()) w->refilterDue_ = true;
}

void PhysicsWorld2D::Refilter() {
    refilterDue_ = false;
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);  // a resting body may now fall through
    }
}

void PhysicsWorld2D::Step(float dtSeconds) {
    if (dtSeconds <= 0.0f) return;
    if (refilterDue_) Refilter();
    PushMovedTransforms();
    region_.Apply(bodies_);
    impl_->world.Step(dtSeconds, kVelocityIterations, kPositionIterations);
    WriteBackTransforms();
    DispatchEvents();
}

void PhysicsWorld2D::PushMovedTransforms() {
    for (Rigidbody2D* b : bodies_) b->SyncFromTransformIfMoved();
    for (Collider2D* c : colliders_) {
        c->SyncStaticBodyIfMoved();
        c->RefilterIfLayerChanged();
    }
    for (Joint2D* j : joints_) {
        j->TryCreate();
        j->BeforeStep();
    }
}

void PhysicsWorld2D::WriteBackTransforms() {
    // Parents first: a child's world pose is written through its parent's transform.
    writeOrder_.clear();
    int deepest = 0;
    for (Rigidbody2D* b : bodies_) {
        b2Body* body = b->Body();
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        int depth = 0;
        for (const Transform* t = b->GetTransform().Parent(); t; t = t->Parent()) ++depth;
        deepest = std::max(deepest, depth);
        writeOrder_.emplace_back(depth, b);
    }
    // Depth by depth, each in registration order (a stable sort without its buffer).
    for (int depth = 0; depth <= deepest; ++depth)
        for (auto& [d, b] : writeOrder_)
            if (d == depth) b->WriteTransform();
}

void PhysicsWorld2D::Interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody2D* b : bodies_)
        if (b->Interpolate()) b->ApplyInterpolatedPose(alpha);
}

void PhysicsWorld2D::DispatchEvents() {
    // The step's events move to a list of their own while they are dispatched; both lists keep their room
    // for the next steps.
    std::vector<ContactEvent>& events = impl_->dispatching;
    events.swap(impl_->events);
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>>& listeners = impl_->listeners;
    for (const ContactEvent& e : events) {
        // A handler may free a collider of a later event (or of this one): check before every call.
        auto bothAlive = [&e] { return !e.aliveA.expired() && !e.aliveB.expired(); };
        for (int side = 0; side < 2; ++side) {
            if (!bothAlive()) break;
            Collider2D& own = side == 0 ? *e.a : *e.b;
            Collider2D& other = side == 0 ? *e.b : *e.a;
            CollectListeners(own, listeners);
            if (e.trigger) {
                for (auto& [b, alive] : listeners)
                    if (bothAlive() && !alive.expired() && b->IsActiveAndEnabled()) b->OnTriggerEnter2D(other);
                continue;
            }
            Collision2D c;
            c.ownCollider = &own;
            c.ownRigidbody = own.AttachedRigidbody();
            c.otherCollider = &other;
            c.otherRigidbody = other.AttachedRigidbody();
            c.otherObject = &other.PartyObject();
            const float sign = side == 0 ? 1.0f : -1.0f;
            c.relativeVelocity = e.velocityBA * sign;
            c.contactCount = e.pointCount;
            // Box2D's normal points from a to b; each side's normal points from the other towards it.
            for (int i = 0; i < e.pointCount; ++i) c.contacts[i] = {e.points[i], e.normal * -sign};
            for (auto& [b, alive] : listeners)
                if (bothAlive() && !alive.expired() && b->IsActiveAndEnabled()) b->OnCollisionEnter2D(c);
        }
    }
    events.clear();
    listeners.clear();
}

Vec2 PhysicsWorld2D::Gravity() const { return physics::FromB2(impl_->world.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    if (physics::Finite(gravity)) impl_->world.SetGravity(physics::ToB2(gravity));
}
bool PhysicsWorld2D::IsLocked() const { return impl_->world.IsLocked(); }
int PhysicsWorld2D::BodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld2D::ContactCount() const { return impl_->world.GetContactCount(); }
b2World& PhysicsWorld2D::World() { return impl_->world; }

b2Body& PhysicsWorld2D::GroundBody() {
    if (!impl_->ground) {
        b2BodyDef def;
        impl_->ground = impl_->world.CreateBody(&def);
    }
    return *impl_->ground;
}

void PhysicsWorld2D::WakeBodiesTouching(b2Body& body) {
    struct Waker : b2QueryCallback {
        b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = &body;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
            impl_->world.QueryAABB(&waker, box);
        }
}

void PhysicsWorld2D::CreatePendingJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->TryCreate();
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void PhysicsWorld2D::Register(Rigidbody2D& body) { AddOnce(bodies_, body); }
void PhysicsWorld2D::Unregister(Rigidbody2D& body) { RemoveKeepingOrder(bodies_, body); }
void PhysicsWorld2D::Register(Collider2D& collider) { AddOnce(colliders_, collider); }
void PhysicsWorld2D::Unregister(Collider2D& collider) { RemoveKeepingOrder(colliders_, collider); }
void PhysicsWorld2D::Register(Joint2D& joint) { AddOnce(joints_, joint); }
void PhysicsWorld2D::Unregister(Joint2D& joint) { RemoveKeepingOrder(joints_, joint); }

}  // namespace hh
