// The AI cars the gameplay scene builds from the car list: what each one carries, that its
// wheels touch the road its pivot stands above, and that the player's car bumping into one
// takes damage.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "platform/anim/AutoRotation.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameplayAiCars.h"
#include "scenes/GameplayArt.h"
#include "track/AiRoutePlacer.h"
#include "track/CustomVehicleAI.h"
#include "track/TrackWorld.h"

namespace stuntway::game {
namespace {

// Drives the car on at a steady speed, as a player holding the throttle would.
struct Throttle : Component {
    glm::vec3 velocity{0.0f, 0.0f, 10.0f};
    // Setting the whole velocity again on every physics step undoes what contacts and gravity did
    // to it in between, so a scrape cannot slow the car down. The object must carry a Rigidbody,
    // since the pointer is used unchecked.
    void OnPhysicsStep() override { Object().GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

class GameplayAiCars : public testing::TrackWorld {
protected:
    // One shared instance, so the tests can recognise painted parts by comparing material
    // pointers.
    std::shared_ptr<Material> paint = Material::Make(ShaderKind::Lit, glm::vec4(1.0f), "AI car paint");
};

// The lowest point of the wheels' tyres below the car's pivot.
float WheelBottom(SceneObject& car) {
    float lowest = std::numeric_limits<float>::max();
    for (SceneObject* wheel : car.FindChild("Wheels")->Children()) {
        // Has to match the tyre size the car builder uses; a wheel's position is taken as its
        // centre, so the tyre's bottom lies one radius lower.
        const float radius = 0.35f;
        lowest = std::min(lowest, wheel->Position().y - radius);
    }
    // Relative to the pivot, so the parent's height does not matter. Wheels centred 0.5 below the
    // pivot would give -0.85.
    return lowest - car.Position().y;
}

TEST_F(GameplayAiCars, EveryListedAiCarIsBuiltReadyForTheRaceWithItsWheelsOnTheRoad) {
    const CarCatalog& catalog = ShippedCars();
    ASSERT_FALSE(catalog.aiCars.empty());
    int threeWheelers = 0;
    for (const AiCarSpec& entry : catalog.aiCars) {
        SceneObject& car = BuildAiCar(entry, SharedGameplayArt(), paint, Make("Parent"));
        const bool tukTuk = entry.tag == CustomVehicleAI::kTukTukTag;
        // The bool adds 0 or 1, counting three-wheelers over the whole catalogue for the check
        // after the loop.
        threeWheelers += tukTuk;
        EXPECT_EQ(car.Name(), CustomVehicleAI::kActiveCarName) << entry.name;
        EXPECT_EQ(car.Tag(), entry.tag) << entry.name;
        // A built car is inactive, kinematic and has its agent, driver and wheel spin switched
        // off, so whoever uses it must activate it first, as the bumping test below does.
        EXPECT_FALSE(car.ActiveSelf()) << entry.name;
        ASSERT_TRUE(car.GetComponent<Rigidbody>()) << entry.name;
        EXPECT_TRUE(car.GetComponent<Rigidbody>()->IsKinematic()) << entry.name;
        EXPECT_FALSE(car.GetComponent<NavAgent>()->Enabled()) << entry.name;
        EXPECT_FALSE(car.GetComponent<CustomVehicleAI>()->Enabled()) << entry.name;
        SceneObject* wheels = car.FindChild("Wheels");
        ASSERT_TRUE(wheels) << entry.name;
        EXPECT_EQ(wheels->ChildCount(), tukTuk ? 3u : 4u) << entry.name;
        for (SceneObject* wheel : wheels->Children()) {
            ASSERT_TRUE(wheel->GetComponent<AutoRotation>()) << entry.name;
            EXPECT_FALSE(wheel->GetComponent<AutoRotation>()->Enabled()) << entry.name;
        }
        // The height of the pivot above the road; a three-wheeler stands higher by its lift, and
        // the tyres must reach down by exactly that much.
        const float standing = kAiCarPivotHeight + (tukTuk ? CustomVehicleAI::kTukTukLift : 0.0f);
        EXPECT_NEAR(WheelBottom(car), -standing, 1e-3f) << entry.name;
        std::vector<MeshRenderer*> renderers;
        car.GetComponentsInChildren(renderers, true);
        int painted = 0;
        for (MeshRenderer* renderer : renderers) painted += renderer->SharedMaterial() == paint;
        EXPECT_GT(painted, 0) << entry.name << " wears the level's paint";
        // Strictly fewer than all renderers, so at least one part keeps a material other than the
        // level's paint.
        EXPECT_LT(painted, static_cast<int>(renderers.size())) << entry.name << " keeps its glass and tyres";
        for (MeshRenderer* renderer : renderers) {
            const auto& own = renderer->SharedMaterial();
            // The shared paint's own name also ends in " paint", so it is excluded by pointer
            // before names are looked at; renderers without a material are skipped.
            if (own && own != paint) {
                EXPECT_FALSE(own->Name().ends_with(" paint")) << entry.name << " keeps a paint of its own";
            }
        }
    }
    // Exactly one across all modes, so listing a second three-wheeler means changing this number.
    EXPECT_EQ(threeWheelers, 1);
}

TEST_F(GameplayAiCars, AModeGetsItsOwnAiCarsOnly) {
    const CarCatalog& catalog = ShippedCars();
    for (const GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
        // A multiset keeps duplicates, so two listed cars with the same tag must both be built,
        // while the order of building does not matter.
        std::multiset<std::string> listed;
        for (const AiCarSpec& entry : catalog.aiCars) {
            if (entry.mode == mode) listed.insert(entry.tag);
        }
        std::multiset<std::string> built;
        for (SceneObject* car : BuildModeAiCars(catalog, mode, SharedGameplayArt(), paint, Make("Parent"))) {
            built.insert(car->Tag());
        }
        // Without this, a mode with no cars listed and none built would pass as two equal empty
        // sets.
        EXPECT_FALSE(built.empty());
        EXPECT_EQ(built, listed);
    }
}

// Moves the AI car on along +z by its own transform, as its agent would.
struct Cruise : Component {
    float speed = 0.0f;
    void OnFrame() override { Object().SetPosition(Object().Position() + glm::vec3(0, 0, speed * Time::Delta())); }
};

TEST_F(GameplayAiCars, ThePlayersCarBumpingIntoAnAiCarTakesDamage) {
    const struct {
        const char* name;
        float aiSpeed;
        float sideways;  // of the player's car from the AI car's line
    } cases[] = {
        {"scraping past a parked AI car", 0.0f, 1.7f},
        {"running into a slower one from behind", 6.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // The count carries over between cases, so it is cleared before each one.
        damages = 0;
        const AiCarSpec& entry = ShippedCars().aiCars.front();
        SceneObject& aiCar = BuildAiCar(entry, SharedGameplayArt(), paint, Make("Holder"));
        // The AI car starts 8 units ahead of the player's car, with its pivot at its standing
        // height over a road surface at 500.
        aiCar.SetPosition({0.0f, 500.0f + kAiCarPivotHeight, 8.0f});
        aiCar.AddComponent<Cruise>().speed = c.aiSpeed;
        aiCar.SetActive(true);
        SceneObject& car = MakeCar(0, {c.sideways, 500.6f, 0.0f});
        RunFrames(2);
        car.AddComponent<Throttle>().velocity = {0.0f, 0.0f, 12.0f};
        // The pivots start about 8 units apart and close at 12 units a second on the parked car,
        // or 12 - 6 = 6 on the moving one. That takes at most about 1.3 seconds, well within 180
        // frames at 60 a second.
        EXPECT_TRUE(RunUntil([&] { return damages > 0; }, 180)) << c.name;
        // The run stops at the first frame with damage, so this checks that the bump was not
        // counted twice by then.
        EXPECT_EQ(damages, 1) << c.name;
        // The kinematic car goes its own way, unpushed.
        EXPECT_NEAR(aiCar.Position().x, 0.0f, 1e-5f) << c.name;
        Component::Destroy(aiCar);
        Component::Destroy(car);
        // Emptied by hand, and a frame run after the destruction, so the next case starts without
        // this one's cars, which stood on the same stretch of road.
        manager->allPlayerVehicles.clear();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace stuntway::game
