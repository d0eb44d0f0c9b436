// Step cost of a level-sized world through our physics layer and the same world built directly
// in Bullet, in the same run: 8 cars driving, 300 static boxes, 200 trigger volumes and a
// 20k-triangle track mesh. Prints one "name value" pair a line; times in milliseconds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace {

using namespace stuntway;

constexpr int kCars = 8;
constexpr int kBoxes = 300;
// Must stay a multiple of kCars: TriggerPosition divides the two as integers, 200 / 8 = 25 to a
// ring. With 204 the last four would be numbered 25 in their rings and land a full turn round, on
// top of number 0.
constexpr int kTriggers = 200;
constexpr int kGrid = 100;  // 100 x 100 quads: 20 000 triangles
constexpr float kTrackSize = 600.0f;
constexpr int kWarmUpSteps = 100;
constexpr int kMeasuredSteps = 1500;
constexpr float kStep = 0.02f;
constexpr float kCarSpeedKmh = 50.0f;
// The filter group of the wheel rays. A ray hits a body only if the body's mask holds this bit, so
// every addRigidBody call below includes it. The other bits used there are 1 for solid statics, 2
// for cars and 8 for triggers.
constexpr int kQueryGroup = 16;

// ---- the shared layout ----

float Height(float x, float z) {
    // Stays within 1.5 of zero. Everything placed on the track takes its ground height from here,
    // so a change of shape moves boxes, triggers and cars along with the mesh.
    return 1.5f * std::sin(x * 0.01f) * std::cos(z * 0.013f);
}

struct Track {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Builds a square centred on the origin from 101 x 101 vertices, 6 units apart, stored row by row
// along x.
Track MakeTrack() {
    Track t;
    const float cell = kTrackSize / kGrid;
    for (int j = 0; j <= kGrid; ++j) {
        for (int i = 0; i <= kGrid; ++i) {
            const float x = -kTrackSize / 2 + static_cast<float>(i) * cell;
            const float z = -kTrackSize / 2 + static_cast<float>(j) * cell;
            t.vertices.push_back({x, Height(x, z), z});
        }
    }
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            // A row holds kGrid + 1 vertices, so the vertex one row on is 101 further. The first
            // quad has a = 0, b = 1, c = 101 and d = 102, giving triangles 0, 101, 1 and 1, 101,
            // 102. Both wind so that their normals point up.
            const auto a = static_cast<std::uint32_t>(j * (kGrid + 1) + i);
            const std::uint32_t b = a + 1;
            const auto c = static_cast<std::uint32_t>(a + kGrid + 1);
            const std::uint32_t d = c + 1;
            t.indices.insert(t.indices.end(), {a, c, b, b, c, d});
        }
    }
    return t;
}

// Cars drive circles around their own centres, through a ring of triggers each; the boxes stand
// in bands clear of the circles.
glm::vec3 CarCentre(int car) {
    return {-150.0f + 100.0f * static_cast<float>(car % 4), 0, car < 4 ? -80.0f : 80.0f};
}

// Scatters without a random generator, so both worlds and every run get the same boxes. The
// multipliers share no factor with 101 or 97, so no two of the 300 repeat a position. Box 1 gets x
// = -280 + 560 * 0.37 = -72.8 and z = 160 + 120 * 61 / 96 = 236.25. The smallest |z| is 160, while
// the car rings reach only 120.
glm::vec3 BoxPosition(int i) {
    const float x = -280.0f + 560.0f * static_cast<float>((i * 37) % 101) / 100.0f;
    const float band = 160.0f + 120.0f * static_cast<float>((i * 61) % 97) / 96.0f;
    const float z = i % 2 ? band : -band;
    return {x, Height(x, z) + 1.0f, z};
}

// Deals the triggers out to the cars in turn: i % kCars picks the ring and i / kCars the place on
// it, 14.4 degrees apart. Trigger 9 is place 1 on car 1's ring.
glm::vec3 TriggerPosition(int i) {
    const glm::vec3 c = CarCentre(i % kCars);
    const float a = static_cast<float>(i / kCars) * 6.2831853f / (kTriggers / kCars);
    const glm::vec3 p = c + glm::vec3(40.0f * std::cos(a), 0, 40.0f * std::sin(a));
    return {p.x, Height(p.x, p.z) + 1.5f, p.z};
}

// Angle 0 on the ring of radius 40, so a car starts inside its ring's first trigger.
glm::vec3 CarStart(int car) {
    const glm::vec3 p = CarCentre(car) + glm::vec3(40.0f, 0, 0);
    return {p.x, Height(p.x, p.z) + 0.5f, p.z};
}

// ---- measurement ----

struct Figures {
    double mean = 0.0;
    double p99 = 0.0;
};

// Needs at least one sample, since it divides by the count and indexes from count - 1. It sorts
// its own copy. For 1500 samples the p99 is element 0.99 * 1499, cut down to 1484.
Figures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    Figures f;
    f.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    f.p99 = samples[static_cast<std::size_t>(0.99 * static_cast<double>(samples.size() - 1))];
    return f;
}

// The cost of the call through std::function is inside the measured time, for both worlds alike.
double TimeOne(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The two worlds step in turn, so that load from elsewhere on the machine falls on both alike.
std::pair<Figures, Figures> MeasureSideBySide(const std::function<void()>& a,
                                              const std::function<void()>& b) {
    // These steps run untimed, so that first-touch costs and the cars' start from rest weigh less
    // on the figures. Both worlds take them, which keeps their simulated time level.
    for (int i = 0; i < kWarmUpSteps; ++i) {
        a();
        b();
    }
    std::vector<double> first;
    std::vector<double> second;
    for (int i = 0; i < kMeasuredSteps; ++i) {
        first.push_back(TimeOne(a));
        second.push_back(TimeOne(b));
    }
    return {Summarise(std::move(first)), Summarise(std::move(second))};
}

// ---- through our layer ----

struct LayerWorld {
    std::unique_ptr<Engine> engine;
    // Points into the engine, as the entries of cars do, so none of them may be used once the
    // engine is gone.
    PhysicsWorld* world = nullptr;
    std::vector<CarController*> cars;
    // Every TriggerCounter holds this field's address, so a LayerWorld must not be moved or copied
    // once built; that is why it is handed round by unique_ptr.
    int triggerCalls = 0;
};

// Counts crossings, not time inside: a car passing through one trigger adds 2, however many steps
// it takes.
struct TriggerCounter : Component {
    int* calls = nullptr;
    void OnTriggerEnter(Collider&) override { ++*calls; }
    void OnTriggerExit(Collider&) override { ++*calls; }
};

std::unique_ptr<LayerWorld> BuildLayerWorld(const Track& track) {
    auto w = std::make_unique<LayerWorld>();
    // A frame advances game time by the same 0.02 s as a StepBare call, so the frame ratio
    // compares equal stretches of simulation.
    w->engine = std::make_unique<Engine>(EngineConfig{.virtualFrameSeconds = kStep});
    w->world = &w->engine->AddSystem<PhysicsSystem>().World();
    SceneObject::Create("Track").AddComponent<MeshCollider>().SetMesh(track.vertices, track.indices);
    for (int i = 0; i < kBoxes; ++i) {
        SceneObject& box = SceneObject::Create("Box");
        box.SetPosition(BoxPosition(i));
        // Sizes here are full edge lengths; the bare world passes Bullet half of each, so {2, 2,
        // 2} here matches (1, 1, 1) there. Change both together.
        box.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    }
    for (int i = 0; i < kTriggers; ++i) {
        SceneObject& zone = SceneObject::Create("Zone");
        zone.SetPosition(TriggerPosition(i));
        auto& collider = zone.AddComponent<BoxCollider>();
        collider.SetSize({6, 4, 6});
        collider.SetTrigger(true);
        zone.AddComponent<TriggerCounter>().calls = &w->triggerCalls;
    }
    for (int i = 0; i < kCars; ++i) {
        SceneObject& car = SceneObject::Create("Car");
        car.SetPosition(CarStart(i));
        car.AddComponent<Rigidbody>();
        SceneObject& shell = SceneObject::Create("Shell", &car);
        shell.SetLocalPosition({0, 0.75f, 0});
        shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
        auto& controller = car.AddComponent<CarController>();
        controller.SetUsePlayerControls(false);
        controller.SetTopSpeedKmh(kCarSpeedKmh);
        controller.SetInput({.throttle = 1.0f, .steer = -0.3f});
        w->cars.push_back(&controller);
    }
    // Settle and let the first-frame calls run, so the cars' physics-step calls take part.
    w->engine->RunFrames(5);
    return w;
}

// ---- bare Bullet ----

class BareRaycaster : public btVehicleRaycaster {
public:
    BareRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}
    // Finds the ground under one wheel. Null tells the vehicle that the wheel is in the air;
    // otherwise the hit fraction, from 0 to 1 along the ray, gives it the suspension length.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* chassis;
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* c)
                : ClosestRayResultCallback(a, b), chassis(c) {
                m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                m_collisionFilterGroup = kQueryGroup;
            }
            // Without the first test a wheel ray could hit its own car's shell, and without the
            // second a wheel would stand on a trigger volume as if it were road. The base class
            // then applies the group and mask.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != chassis && o->hasContactResponse() &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
        } callback(from, to, &chassis_);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

// The member order matters. The Bullet world keeps plain pointers to the four objects declared
// before it, and members are destroyed in reverse, so vehicles go before the bodies they drive and
// bodies before their shapes.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // The mesh reads this and indices in place rather than copying them, so neither may grow or be
    // reassigned once mesh exists.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<BareRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    int triggerContacts = 0;

    // Bodies are members declared after the world and so die before it. They are taken out first
    // because the world's own destructor visits the objects still in it.
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    // Mass 0 makes the body static. The transform has to be set before the body is added, because
    // adding computes its bounding box and later steps do not refresh those of static bodies. The
    // shape is borrowed and must outlive the body.
    btRigidBody& AddStatic(btCollisionShape* shape, glm::vec3 position, bool trigger) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
        if (trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Same pairing rule as ours: triggers meet only moving bodies.
        world.addRigidBody(body.get(), trigger ? 8 : 1, 2 | kQueryGroup);
        bodies.push_back(std::move(body));
        return *bodies.back();
    }
};

std::unique_ptr<BareWorld> BuildBareWorld(const Track& track) {
    auto w = std::make_unique<BareWorld>();
    w->world.setGravity(btVector3(0, -9.81f, 0));
    // Bounding boxes are then refreshed for active bodies only, sparing the 501 static ones on
    // each step.
    w->world.setForceUpdateAllAabbs(false);
    for (const glm::vec3& v : track.vertices) w->vertices.insert(w->vertices.end(), {v.x, v.y, v.z});
    w->indices.assign(track.indices.begin(), track.indices.end());
    w->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(w->indices.size() / 3), w->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(track.vertices.size()), w->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    w->shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(w->mesh.get(), true));
    w->AddStatic(w->shapes.back().get(), {0, 0, 0}, false);
    w->shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
    btCollisionShape* box = w->shapes.back().get();
    for (int i = 0; i < kBoxes; ++i) w->AddStatic(box, BoxPosition(i), false);
    w->shapes.push_back(std::make_unique<btBoxShape>(btVector3(3, 2, 3)));
    btCollisionShape* zone = w->shapes.back().get();
    for (int i = 0; i < kTriggers; ++i) w->AddStatic(zone, TriggerPosition(i), true);

    const CarSettings settings;
    w->shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.45f, 2.1f)));
    btCollisionShape* shell = w->shapes.back().get();
    for (int i = 0; i < kCars; ++i) {
        // Bullet takes a body's origin as its centre of mass. So the shell and the wheels are
        // shifted by minus centerOfMass and the start position by plus centerOfMass, which leaves
        // the car where CarStart puts it.
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f - settings.centerOfMass.y, 0)),
            shell);
        btVector3 inertia;
        // Fills inertia from the shape. Left at zero, it would make Bullet treat the body as
        // unable to rotate.
        compound->calculateLocalInertia(settings.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, compound.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        const glm::vec3 p = CarStart(i) + settings.centerOfMass;
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        w->world.addRigidBody(body.get(), 2, 1 | 2 | 8 | kQueryGroup);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = settings.suspensionStiffness;
        tuning.m_suspensionCompression = settings.dampingCompression;
        tuning.m_suspensionDamping = settings.dampingRelaxation;
        // Bullet takes the travel in centimetres, the settings hold metres.
        tuning.m_maxSuspensionTravelCm = settings.maxSuspensionTravel * 100.0f;
        tuning.m_frictionSlip = settings.grip;
        tuning.m_maxSuspensionForce = settings.mass * 9.81f * 8.0f;
        w->raycasters.push_back(std::make_unique<BareRaycaster>(w->world, *body));
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), w->raycasters.back().get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSettings& wheel : settings.wheels) {
            const glm::vec3 c = wheel.position - settings.centerOfMass;
            vehicle->addWheel(btVector3(c.x, c.y, c.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              settings.suspensionRestLength, wheel.radius, tuning, wheel.steered);
        }
        // Steering, in radians, goes to wheels 0 and 1 by index, so it depends on the order of
        // settings.wheels.
        for (int k = 0; k < vehicle->getNumWheels(); ++k) vehicle->setSteeringValue(k < 2 ? -0.15f : 0.0f, k);
        // A body that fell asleep would no longer be moved by its wheels' forces, and its steps
        // would cost next to nothing.
        body->setActivationState(DISABLE_DEACTIVATION);
        w->vehicles.push_back(std::move(vehicle));
        w->shapes.push_back(std::move(compound));
        w->bodies.push_back(std::move(body));
    }
    return w;
}

// Advances the bare world by one step. The vehicles are not registered with the Bullet world, so
// they are updated here by hand, before the step that integrates the impulses they apply.
void StepBare(BareWorld& w) {
    for (auto& vehicle : w.vehicles) {
        // Full force below 50 km/h, about 13.9 m/s, and none above, which holds the cars near that
        // speed.
        const bool belowTop = vehicle->getRigidBody()->getLinearVelocity().length() * 3.6f < kCarSpeedKmh;
        for (int k = 0; k < vehicle->getNumWheels(); ++k)
            vehicle->applyEngineForce(belowTop ? 1200.0f : 0.0f, k);
        vehicle->updateVehicle(kStep);
    }
    // With 0 substeps Bullet runs exactly one step of the length given, instead of collecting time
    // and interpolating.
    w.world.stepSimulation(kStep, 0, kStep);
    // The trigger pass any game needs: touching pairs with a no-response object.
    int inside = 0;
    for (int m = 0; m < w.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
        // A manifold exists as soon as two bounding boxes overlap; without contacts the shapes are
        // not touching.
        if (manifold->getNumContacts() == 0) continue;
        inside += !manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse();
    }
    // Grows by one for each touching pair at each step, so a car that stays in a trigger for ten
    // steps adds 10. It is not comparable in size with the layer's count of crossings.
    w.triggerContacts += inside;
}

}  // namespace

int main() {
    const Track track = MakeTrack();
    std::unique_ptr<LayerWorld> layer = BuildLayerWorld(track);
    std::unique_ptr<BareWorld> bare = BuildBareWorld(track);
    // Physics alone: the components' physics-step calls come first, so the cars' input acts in the
    // world step that follows.
    const auto [ours, bullet] = MeasureSideBySide(
        [&] {
            layer->engine->GetLifecycle().RunPhysicsStep();
            layer->world->Step(kStep);
        },
        [&] { StepBare(*bare); });
    // The whole engine frame this time, from where the first pass left both worlds. Bullet is
    // timed again so that the frame has a partner measured in the same alternation.
    const auto [frame, bulletAgain] =
        MeasureSideBySide([&] { layer->engine->RunFrame(); }, [&] { StepBare(*bare); });

    // The mean speeds show whether both worlds did like work. If they are far apart, the ratios
    // compare different driving.
    float layerSpeed = 0.0f;
    for (CarController* car : layer->cars) layerSpeed += car->SpeedKmh() / kCars;
    float bareSpeed = 0.0f;
    for (auto& vehicle : bare->vehicles)
        bareSpeed += vehicle->getRigidBody()->getLinearVelocity().length() * 3.6f / kCars;

    std::printf("triangles %zu\n", track.indices.size() / 3);
    std::printf("layer_step_mean_ms %.4f\n", ours.mean);
    std::printf("layer_step_p99_ms %.4f\n", ours.p99);
    std::printf("layer_frame_mean_ms %.4f\n", frame.mean);
    std::printf("bullet_step_mean_ms %.4f\n", bullet.mean);
    std::printf("bullet_step_p99_ms %.4f\n", bullet.p99);
    std::printf("ratio_mean %.3f\n", ours.mean / bullet.mean);
    std::printf("ratio_p99 %.3f\n", ours.p99 / bullet.p99);
    // Divides by the second pass's Bullet mean, which is not printed, so it can differ a little
    // from the quotient of the printed means.
    std::printf("frame_ratio_mean %.3f\n", frame.mean / bulletAgain.mean);
    std::printf("layer_car_speed_kmh %.1f\n", layerSpeed);
    std::printf("bullet_car_speed_kmh %.1f\n", bareSpeed);
    std::printf("layer_trigger_calls %d\n", layer->triggerCalls);
    std::printf("bullet_trigger_contacts %d\n", bare->triggerContacts);
    return 0;
}
