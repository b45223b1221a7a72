/*
 * Turns car templates and layout files into game objects. MakeCarPrefab wraps a template in a
 * function that loads the layout and runs BuildCar. BuildCar adds the driving model to the root
 * first, because the wheel and equipment builders then register their joints, pictures and
 * particles with that controller. BuildGhostCar reads the same kind of layout but makes pictures
 * without colliders or bodies. Both rely on LoadLayout to return a layout with a basic wheel
 * picture: the parser insists on one, and the plain box car brings its own.
 */
#include "content/CarBuilder.h"

#include <algorithm>

#include "content/CarLayout.h"
#include "core/PhysicsLayers.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/files/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/physics/WheelJoint2D.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"
#include "vehicle/GhostCar.h"
#include "vehicle/Gun.h"

namespace hh {
namespace {

constexpr const char* kCarSortingLayer = "Default";
constexpr int kCarOrder = 100;   // in front of the scenery and the crates
constexpr int kGhostOrder = 90;  // behind the player's car, which keeps to its own layers above kCarOrder - 10
// The ghost's look: its pictures washed this far toward a pale blue, then drawn see-through.
constexpr Color kGhostTint{0.78f, 0.9f, 1.0f, 1.0f};
constexpr float kGhostWash = 0.65f;
constexpr float kGhostAlpha = 0.6f;

CarLayout FallbackLayout() {
    // A plain box on two wheels, so that a missing geometry file still gives a drivable car.
    CarLayout layout;
    layout.body = {"cars/car_0/body.png", {0.0f, 0.38f}, 0};
    layout.collider = {{-2.0f, -0.4f}, {2.0f, -0.4f}, {2.0f, 0.4f}, {-2.0f, 0.4f}};
    // The wheels reach down to -0.45 - 0.46 = -0.91, below the hull's lower edge at -0.4, so the
    // box stands on its wheels.
    layout.wheels = {{{-1.3f, -0.45f}, 0.46f}, {{1.3f, -0.45f}, 0.46f}};
    layout.wheelPictures = {{"cars/car_0/wheel_0.png", {}, 1}};
    // The turbo, the gun and the armour stay empty, so BuildEquipment adds none of them.
    return layout;
}

CarLayout LoadLayout(const std::string& id) {
    const std::string name = "sprites/cars/" + id + ".txt";
    std::optional<std::string> text = Resources::ReadText(name);
    // A text that cannot be read falls back without a message here; one that fails to parse is
    // logged first, with the reason the parser put into error.
    if (!text) return FallbackLayout();
    std::string error;
    std::optional<CarLayout> layout = CarLayout::Parse(*text, name, error);
    if (!layout) {
        Log::Error("car " + id + ": " + error + "; using a plain box car");
        return FallbackLayout();
    }
    return *layout;
}

// Gives the picture an object of its own under the parent, so that callers can switch it on and
// off through the renderer's Object(). The layer counts from kCarOrder: layer 1 is drawn at order
// 101.
SpriteRenderer& AddPicture(GameObject& parent, const std::string& name, const CarLayout::Picture& picture) {
    GameObject& object = parent.OwnerScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(picture.position);
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Load(picture.sprite));
    renderer.SetSortingLayer(kCarSortingLayer);
    renderer.SetOrderInLayer(kCarOrder + picture.layer);
    return renderer;
}

ParticleSystem& AddParticles(GameObject& parent, const std::string& name, Vec2 localPosition, float angle,
                             ParticleSystem::Settings settings, int order) {
    GameObject& object = parent.OwnerScene().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalRotation(angle);
    auto& particles = object.AddComponent<ParticleSystem>(std::move(settings));
    particles.SetSortingLayer(kCarSortingLayer);
    particles.SetOrderInLayer(order);
    return particles;
}

ParticleSystem::Settings DustSettings() {
    ParticleSystem::Settings s;
    // Playing from the start at a rate of zero, the system emits nothing yet, and raising the rate
    // is enough to show dust.
    s.playOnAwake = true;
    s.rateOverTime = 0.0f;  // the ground monitor sets it from the wheel's spin
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {1.0f, 2.5f};
    s.startSize = {0.35f, 0.7f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-90.0f, 90.0f};
    s.coneAngle = 35.0f;
    s.gravityModifier = 0.05f;
    s.startColor = Color::Hex(0xb39b77, 0.8f);
    s.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.0f));
    s.sizeOverLifetime = FloatCurve::Between(0.6f, 1.4f);
    s.sprite = Sprite::Load("fx/dust.png");
    return s;
}

ParticleSystem::Settings FlameSettings() {
    ParticleSystem::Settings s;
    s.playOnAwake = false;
    // Particles in local space stay with the nozzle; in world space such a short flame would be
    // left behind by a moving car.
    s.worldSpace = false;
    // With lifetimes around 0.17 seconds, about 70 x 0.17 = 12 particles are alive at a time.
    s.rateOverTime = 70.0f;
    s.startLifetime = {0.12f, 0.22f};
    s.startSpeed = {5.0f, 8.0f};
    s.startSize = {0.35f, 0.6f};
    s.coneAngle = 6.0f;
    s.colorOverLifetime = ColorGradient{
        {{0.0f, Color::White()}, {0.5f, Color::Hex(0xffb040)}, {1.0f, Color::Hex(0xff4020, 0.0f)}}};
    s.sizeOverLifetime = FloatCurve::Between(1.0f, 0.3f);
    s.sprite = Sprite::Load("fx/flame.png");
    return s;
}

ParticleSystem::Settings SmokeSettings() {
    ParticleSystem::Settings s;
    s.playOnAwake = false;
    s.rateOverTime = 12.0f;
    s.startLifetime = {1.0f, 1.6f};
    s.startSpeed = {0.6f, 1.2f};
    s.startSize = {0.4f, 0.7f};
    s.startRotation = {0.0f, 360.0f};
    s.coneAngle = 20.0f;
    // Negative gravity makes the smoke rise, where the dust's positive value pulls it down.
    s.gravityModifier = -0.05f;
    s.startColor = Color::Hex(0x3a3a3a, 0.8f);
    s.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.0f));
    s.sizeOverLifetime = FloatCurve::Between(0.6f, 2.0f);
    s.sprite = Sprite::Load("fx/smoke.png");
    return s;
}

// The body's physics and the driving model with the template's values.
CarController& BuildDrivingModel(const CarTemplate& car, const CarLayout& layout, GameObject& root) {
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetMass(car.bodyMass);
    body.SetAngularDrag(car.angularDrag);
    body.SetInterpolate(true);
    auto& hull = root.AddComponent<PolygonCollider2D>();
    hull.SetPoints(layout.collider);
    hull.SetMaterial({car.bodyFriction, car.bodyBounciness});

    auto& controller = root.AddComponent<CarController>();
    controller.carID = car.carID;
    controller._rigidbody2D = &body;
    controller.torqueForce = car.torqueForce;
    controller.slowCoef = car.slowCoef;
    controller.turboBurnRate = car.turboBurnRate;
    controller.engineVolume = car.engineVolume;
    controller.maxSpeed = car.maxSpeed;
    controller.acceleration = car.acceleration;
    controller.hillAccelerationCoef = car.hillAccelerationCoef;
    // The car starts with a full tank: the current and the maximum amount take the same template
    // value, as they do for the turbo below.
    controller.fuelAmount = controller.maxFuelAmount = car.fuel;
    controller.fuelBurnRate = car.fuelBurnRate;
    controller.defaultFuelBurnRate = car.defaultFuelBurnRate;
    controller.turboPower = car.turboPower;
    controller.maxTurboSpeed = car.maxTurboSpeed;
    controller.turboAmount = controller.maxTurboAmount = car.turbo;
    controller.armor = car.armor;
    return controller;
}

// Wheels, rear to front: bodies of their own on a sprung joint each, with their dust.
void BuildWheels(const CarTemplate& car, const CarLayout& layout, GameObject& root, CarController& controller) {
    Scene& scene = root.OwnerScene();
    for (size_t i = 0; i < layout.wheels.size(); ++i) {
        const CarLayout::Wheel& place = layout.wheels[i];
        GameObject& wheel = scene.CreateObject("wheel_" + std::to_string(i), &root);
        wheel.SetLayer(PhysicsLayers::kCar);
        wheel.GetTransform().SetLocalPosition(place.position);
        auto& wheelBody = wheel.AddComponent<Rigidbody2D>();
        wheelBody.SetMass(car.wheelMass);
        wheelBody.SetInterpolate(true);
        auto& tyre = wheel.AddComponent<CircleCollider2D>();
        tyre.SetRadius(place.radius);
        tyre.SetMaterial({car.wheelFriction, car.wheelBounciness});
        // Wheels start with the picture of level 0, which LoadLayout's result is sure to contain.
        auto& picture = wheel.AddComponent<SpriteRenderer>(Sprite::Load(layout.wheelPictures[0].sprite));
        picture.SetSortingLayer(kCarSortingLayer);
        picture.SetOrderInLayer(kCarOrder + layout.wheelPictures[0].layer);

        // The joints sit on the root, one for each wheel, and are anchored where the layout puts
        // the wheel's centre, so that wheel and anchor coincide when the car is built.
        auto& joint = root.AddComponent<WheelJoint2D>();
        joint.SetConnectedBody(&wheelBody);
        joint.SetAnchor(place.position);
        joint.SetSuspension({car.suspensionFrequency, car.suspensionDamping, 90.0f});
        // A motor speed of zero turns holdTorque into a brake instead of a drive.
        joint.SetMotor({0.0f, car.holdTorque});
        joint.SetUseMotor(true);  // holds the car until the first gas press

        // Each pass adds one entry to each of the five wheel lists, counting the dust below, so
        // that index i means the same wheel in all of them. Leaving one out would shift the wheels
        // that follow.
        controller.wheelColliders.push_back(&tyre);
        controller.wheelRigidbodies.push_back(&wheelBody);
        controller.wheelJoint2Ds.push_back(&joint);
        controller.wheelSRs.push_back(&picture);

        // The dust hangs on the root and not on the wheel, whose spin would swing the emitter
        // round. Its order of 95 puts it behind a body on layer 0 but in front of the ghost.
        auto& dust = AddParticles(root, "dust_" + std::to_string(i), place.position, 135.0f, DustSettings(),
                                  kCarOrder - 5);
        controller.wheelParticleSystems.push_back(&dust);
    }
    for (size_t level = 1; level < layout.wheelPictures.size(); ++level)
        controller.wheelSprites.push_back(Sprite::Load(layout.wheelPictures[level].sprite));
}

// The roof gun: its mount, the detection area ahead of the car and the muzzle flash; off until bought.
void BuildGun(const CarLayout& layout, GameObject& root, CarController& controller) {
    Scene& scene = root.OwnerScene();
    // The picture's object also carries the Gun component, and the trigger and the flash are its
    // children, so deactivating this one object at the end turns off the whole gun.
    SpriteRenderer& mount = AddPicture(root, "gun", layout.gun);
    GameObject& gunObject = mount.Object();
    auto& gun = gunObject.AddComponent<Gun>();
    // The detection area reaches a few car lengths ahead, from the road up to roof height.
    GameObject& area = scene.CreateObject("gunTrigger", &gunObject);
    area.SetLayer(PhysicsLayers::kCar);
    auto& trigger = area.AddComponent<BoxCollider2D>();
    trigger.SetTrigger(true);
    // With the offset below, the box spans x from 2 to 11 and y from -2.5 to 0.5 relative to the
    // gun.
    trigger.SetSize({9.0f, 3.0f});
    trigger.SetOffset({6.5f, -1.0f});
    gun.gunTrigger = &trigger;
    GameObject& flash = scene.CreateObject("muzzleFlash", &gunObject);
    // The layout gives both positions relative to the car, so the difference is relative to the
    // gun: a muzzle at (1.5, 1.2) and a gun at (0.5, 1.0) give (1.0, 0.2).
    flash.GetTransform().SetLocalPosition(layout.muzzle.position - layout.gun.position);
    flash.GetTransform().SetLocalRotation(layout.muzzle.angle);
    auto& flashPicture = flash.AddComponent<SpriteRenderer>(Sprite::Load("fx/muzzle_flash.png"));
    flashPicture.SetSortingLayer(kCarSortingLayer);
    flashPicture.SetOrderInLayer(kCarOrder + 5);
    // At zero alpha the flash stays invisible even once the gun is active, until its colour is
    // changed.
    flashPicture.SetColor(Color::White().WithAlpha(0.0f));
    gun.muzzleFlash = &flashPicture;
    gunObject.SetActive(false);
    controller.gun = &gun;
}

// The equipment the upgrades switch on: armour plates, the turbo with its flame, the gun.
void BuildEquipment(const CarTemplate& car, const CarLayout& layout, GameObject& root, CarController& controller) {
    for (size_t i = 0; i < layout.armors.size(); ++i) {
        // Entry i holds armour number i + 1; a number the file leaves out can be an empty entry,
        // which gets no plate.
        if (layout.armors[i].sprite.empty()) continue;
        SpriteRenderer& plate = AddPicture(root, "armor_" + std::to_string(i + 1), layout.armors[i]);
        plate.Object().SetActive(false);
        controller.armors.push_back(&plate.Object());
    }

    // Without a turbo picture neither booster nor flame is made, and the controller's turbo and
    // thrusterParticleSystem keep the values they had.
    if (!layout.turbo.sprite.empty()) {
        SpriteRenderer& booster = AddPicture(root, "turbo", layout.turbo);
        GameObject& turbo = booster.Object();
        // The flame points the way the nozzle does; its emitter's up axis is the flame direction.
        const Vec2 nozzle = layout.turboNozzle.position - layout.turbo.position;
        // The up axis already stands at 90 degrees, hence the subtraction: a nozzle angle of 180,
        // straight back, becomes a turn of 90.
        controller.thrusterParticleSystem = &AddParticles(turbo, "flame", nozzle, layout.turboNozzle.angle - 90.0f,
                                                          FlameSettings(), kCarOrder - 2);
        // Unlike the armour and the gun, which start switched off, the turbo can be on from the
        // start if the template has it fitted.
        turbo.SetActive(car.turboFitted);
        controller.turbo = &turbo;
    }

    if (!layout.gun.sprite.empty()) BuildGun(layout, root, controller);
}

void BuildCar(const CarTemplate& car, const CarLayout& layout, GameObject& root) {
    root.SetLayer(PhysicsLayers::kCar);
    root.SetTag("Player");
    CarController& controller = BuildDrivingModel(car, layout, root);

    AddPicture(root, "body", layout.body);
    // The centre of mass is an object under the root, so the controller gets a Transform that
    // moves and turns with the car.
    GameObject& centre = root.OwnerScene().CreateObject("centerOfMass", &root);
    centre.GetTransform().SetLocalPosition(car.centerOfMass);
    controller.centerOfMass = &centre.GetTransform();

    BuildWheels(car, layout, root, controller);
    BuildEquipment(car, layout, root, controller);
    // The emitter is turned by 100 degrees, which points its up axis almost straight to the rear.
    controller.engineParticleSystem = &AddParticles(root, "engineSmoke", layout.exhaust, 100.0f, SmokeSettings(),
                                                    kCarOrder - 3);

    AudioClipCache& clips = AudioClipCache::Instance();
    controller.engineSound.SetClip(clips.Get(Resources::AssetPath("audio/sfx/engine_loop.ogg")));
    controller.engineSound.SetLoop(true);
    // Both loops start silent, so nothing is heard from them until their volume is raised.
    controller.engineSound.SetVolume(0.0f);
    controller.turboSound.SetClip(clips.Get(Resources::AssetPath("audio/sfx/turbo_loop.ogg")));
    controller.turboSound.SetLoop(true);
    controller.turboSound.SetVolume(0.0f);
}

}  // namespace

// The fields count from 1 and the templates from 0, so car1 takes Car(0). Only prefabs are made
// here; a layout file is read when a prefab's function runs.
void SetCarTemplates(CarLoader& loader) {
    loader.car1 = MakeCarPrefab(CarTemplates::Car(0));
    loader.car2 = MakeCarPrefab(CarTemplates::Car(1));
    loader.car3 = MakeCarPrefab(CarTemplates::Car(2));
    loader.car4 = MakeCarPrefab(CarTemplates::Car(3));
    loader.car5 = MakeCarPrefab(CarTemplates::Car(4));
    loader.car6 = MakeCarPrefab(CarTemplates::Car(5));
    loader.tutorialCar = MakeCarPrefab(CarTemplates::Tutorial());
}

GhostCar& BuildGhostCar(Scene& scene, RunRecording run) {
    const CarLayout layout = LoadLayout(CarTemplates::Car(run.carIndex).layoutId);
    // Stands in for AddPicture, which would draw the picture in its own colours and at an order
    // counted from kCarOrder.
    auto picture = [&](GameObject& parent, const CarLayout::Picture& p, int order) {
        GameObject& object = scene.CreateObject("picture", &parent);
        object.GetTransform().SetLocalPosition(p.position);
        auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::LoadWashed(p.sprite, kGhostTint, kGhostWash));
        renderer.SetColor(Color::White().WithAlpha(kGhostAlpha));
        renderer.SetSortingLayer(kCarSortingLayer);
        renderer.SetOrderInLayer(order);
    };
    GameObject& root = scene.CreateObject("ghostCar");
    auto& ghost = root.AddComponent<GhostCar>();
    // The picture is a child of ghostBody, so its offset from the layout is kept when the ghost's
    // body transform is moved.
    GameObject& body = scene.CreateObject("ghostBody", &root);
    picture(body, layout.body, kGhostOrder);
    ghost.body = &body.GetTransform();
    const int wheelLevel = run.upgradeLevels[static_cast<std::size_t>(UpgradeIndex(CarUpgrades::Wheel))];
    // The recorded level is held to the pictures the layout has: level 3 with two pictures shows
    // picture 1, and a negative level shows picture 0.
    const CarLayout::Picture& tyre = layout.wheelPictures[static_cast<std::size_t>(
        std::clamp(wheelLevel, 0, static_cast<int>(layout.wheelPictures.size()) - 1))];
    // The count comes from the recording and not from the layout, so ghost.wheels has as many
    // entries as the run says it has wheels.
    for (int w = 0; w < run.wheelCount; ++w) {
        GameObject& wheel = scene.CreateObject("ghostWheel_" + std::to_string(w), &root);
        // The empty position centres the tyre on its wheel object, so turning that object spins
        // the tyre in place. Order 91 draws it over the ghost's body.
        picture(wheel, {tyre.sprite, {}, 0}, kGhostOrder + 1);
        ghost.wheels.push_back(&wheel.GetTransform());
    }
    // The move comes last because the car index, the wheel level and the wheel count are read from
    // run above.
    ghost.run = std::move(run);
    return ghost;
}

Prefab MakeCarPrefab(const CarTemplate& car) {
    // The function holds its own copy of car, so the prefab does not depend on the caller's
    // template staying alive. The layout is loaded anew on each call.
    return Prefab(car.displayName, [car](GameObject& root) { BuildCar(car, LoadLayout(car.layoutId), root); });
}

}  // namespace hh
