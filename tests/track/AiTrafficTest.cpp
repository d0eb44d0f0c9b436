// The AI traffic components on small scenes: the chooser, the driver's hand-over of the
// destination and its slope correction.
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"
#include "track/AICarRandomizer.h"
#include "track/CustomVehicleAI.h"
#include "track/MyReferences.h"

namespace stuntway::game {
namespace {

// Gives each test an engine with physics and navigation, plus helpers that build a car, a level
// and a chooser in the state they have before a race. A test then switches on just the parts it is
// about.
class AiTraffic : public stuntway::testing::EngineFixture {
protected:
    AiTraffic() {
        engine().AddSystem<PhysicsSystem>();
        engine().AddSystem<NavSystem>();
    }

    // An inactive AI car with its (disabled) driver and agent.
    SceneObject& Car(const std::string& tag = "AiControlled", SceneObject* parent = nullptr) {
        SceneObject& car = Make("AI Vehicle", parent);
        car.SetTag(tag);
        car.SetLayer(CustomVehicleAI::kAiCarLayer);
        // Driver and agent are disabled on their own, apart from the car's active flag. Activating
        // the car, as the chooser does, therefore does not set it driving; `Start` switches on the
        // rest.
        car.AddComponent<NavAgent>().SetEnabled(false);
        car.AddComponent<CustomVehicleAI>().SetEnabled(false);
        car.SetActive(false);
        return car;
    }

    // A level object marked with its holder, AI start and destination.
    SceneObject& Level(bool holder = true) {
        SceneObject& level = Make("Level");
        auto& refs = level.AddComponent<MyReferences>();
        // Without a holder `refs.AI` stays null, while the start and the destination are still
        // set, so a test can take away one condition at a time.
        if (holder) refs.AI = &Make("AI", &level);
        SceneObject& spawn = Make("AI Start", &level);
        // The quarter turn matters: a car that was moved here but kept its own unturned rotation
        // would fail the rotation check.
        spawn.SetPositionAndRotation({3, 30.5f, 40}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        refs.aiSpawnPoint = &spawn;
        refs.destination = &Make("AI Destination", &level);
        refs.destination->SetPosition({3, 30.5f, 200});
        return level;
    }

    // Starts the race for `car` as the HUD does: driver and agent on.
    void Start(SceneObject& car) {
        car.SetActive(true);
        car.GetComponent<CustomVehicleAI>()->SetEnabled(true);
        car.GetComponent<NavAgent>()->SetEnabled(true);
    }

    // Makes a new chooser on each call, so the car lists filled in one case do not carry over to
    // the next.
    AICarRandomizer& Chooser() { return Make("Level Manager").AddComponent<AICarRandomizer>(); }
};

TEST_F(AiTraffic, PresentModeSwitchesOnExactlyOneOfItsCarsAndEveryOneCanBeChosen) {
    AICarRandomizer& chooser = Chooser();
    std::vector<SceneObject*> cars = {&Car(), &Car(), &Car()};
    for (SceneObject* car : cars) chooser.aiCars.emplace_back(car);
    std::set<std::size_t> chosen;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        // Clears the choice of the previous seed. A car left on from it would be counted along
        // with the new one, giving two active cars.
        for (SceneObject* car : cars) car->SetActive(false);
        chooser.Reseed(seed);
        chooser.SetRandomModernAICar();
        int active = 0;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (cars[i]->ActiveSelf()) {
                ++active;
                chosen.insert(i);
            }
        }
        EXPECT_EQ(active, 1) << "seed " << seed;
    }
    // With 40 even and independent picks among three cars, the chance of missing one is about 3 *
    // (2/3)^40, below one in a million, so a missing index points to a car that cannot be chosen.
    EXPECT_EQ(chosen.size(), cars.size());
}

TEST_F(AiTraffic, ASharedCarGoesUnderTheHolderAtTheAiStartAndTheThreeWheelerOfTheFutureTwoUnitsHigher) {
    // The lift needs both conditions, the future list and the "TukTuk" tag. The second and third
    // cases each drop one of them and expect no lift.
    const struct {
        const char* name;
        bool future;
        const char* tag;
        float lift;
    } cases[] = {
        {"future mode, three-wheeler", true, "TukTuk", 2.0f},
        {"future mode, other car", true, "AiControlled", 0.0f},
        {"post mode, a car tagged as the three-wheeler", false, "TukTuk", 0.0f},
    };
    for (const auto& c : cases) {
        AICarRandomizer& chooser = Chooser();
        // The car begins under another parent and, on the next line, at three times its size, so
        // the new parent and the reset scale show up as changes made by the chooser.
        SceneObject& car = Car(c.tag, &Make("Shared cars"));
        car.SetLocalScale(glm::vec3(3.0f));
        (c.future ? chooser.futureAICars : chooser.retroAICars).emplace_back(&car);
        SceneObject& level = Level();
        auto& refs = *level.GetComponent<MyReferences>();
        c.future ? chooser.setFutureAICar(level) : chooser.setRetroAICar(level);
        EXPECT_TRUE(car.ActiveSelf()) << c.name;
        EXPECT_EQ(car.Parent(), refs.AI.Get()) << c.name;
        // The start is at (3, 30.5, 40), so the lifted car belongs at (3, 32.5, 40). No frame is
        // run before the checks: they see what the call itself did.
        const glm::vec3 expected = refs.aiSpawnPoint->Position() + glm::vec3(0, c.lift, 0);
        EXPECT_NEAR(glm::distance(car.Position(), expected), 0.0f, 1e-4f) << c.name;
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(car.Rotation(), refs.aiSpawnPoint->Rotation())), 1.0f, 1e-5f) << c.name;
        EXPECT_EQ(car.LocalScale(), glm::vec3(1.0f)) << c.name;
        EXPECT_EQ(car.GetComponent<CustomVehicleAI>()->destination.Get(), refs.destination.Get()) << c.name;
    }
}

TEST_F(AiTraffic, ALevelWithoutAHolderOrWithoutAnAiStartGetsNoAiCar) {
    // The first pass has no holder but a start, the second a holder but no start. Either lack
    // alone must leave the car inactive and without a parent.
    for (const bool holder : {false, true}) {
        AICarRandomizer& chooser = Chooser();
        SceneObject& car = Car();
        chooser.retroAICars.emplace_back(&car);
        SceneObject& level = Level(holder);
        if (holder) level.GetComponent<MyReferences>()->aiSpawnPoint = nullptr;
        chooser.setRetroAICar(level);
        EXPECT_FALSE(car.ActiveSelf()) << "holder " << holder;
        EXPECT_EQ(car.Parent(), nullptr) << "holder " << holder;
    }
}

TEST_F(AiTraffic, TheDestinationIsHandedOverOnceInTheFirstFrameTheAgentIsOn) {
    SceneObject& car = Car();
    SceneObject& target = Make("Destination");
    target.SetPosition({0, 0, 100});
    auto& driver = *car.GetComponent<CustomVehicleAI>();
    auto& agent = *car.GetComponent<NavAgent>();
    driver.destination = &target;
    car.SetActive(true);
    driver.SetEnabled(true);
    // Several frames pass with the driver on and the agent off, so a driver that did not wait for
    // the agent would have handed the destination over by now.
    RunFrames(3);
    // Before the race the agent is off: nothing is handed over.
    EXPECT_FALSE(driver.DestinationHanded());
    EXPECT_FALSE(agent.Destination());
    agent.SetEnabled(true);
    RunFrames(1);
    ASSERT_TRUE(agent.Destination());
    EXPECT_EQ(*agent.Destination(), glm::vec3(0, 0, 100));
    // Moves the target and then switches the agent off and on again. A driver that repeated the
    // hand-over, each frame or each time the agent comes on, would now give z = 300 instead of the
    // 100 it gave first.
    target.SetPosition({0, 0, 300});
    agent.SetEnabled(false);
    RunFrames(2);
    agent.SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(*agent.Destination(), glm::vec3(0, 0, 100));
}

// A ramp under the car rising `degrees` ahead of it (falling when negative).
void Ramp(SceneObject& ramp, float degrees) {
    // A positive turn about +x tips the +z end down, so the sign is reversed: 20 degrees raises
    // the +z direction to a y of sin(20), about 0.34.
    ramp.SetRotation(glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0)));
    // The box is 1 thick, so with its middle at -0.5 its top passes close to the origin at the
    // slopes used here: at 20 degrees it is at -0.5 + 0.5 / cos(20), about 0.03.
    ramp.SetPosition({0, -0.5f, 0});
    ramp.AddComponent<BoxCollider>().SetSize({20, 1, 40});
}

// The forward vector has length 1, so its y is the sine of the pitch; a nose pointing up gives a
// positive angle.
float NoseDegrees(const SceneObject& car) { return glm::degrees(std::asin(car.Forward().y)); }

TEST_F(AiTraffic, TheCorrectionLaysTheNoseAlongTheSlopeUnderTheCarAndKeepsItThere) {
    const struct {
        float slope;
        float heading;
    } cases[] = {{0.0f, 0.0f}, {20.0f, 0.0f}, {-12.0f, 0.0f}, {20.0f, 180.0f}};
    for (const auto& c : cases) {
        SceneObject& ramp = Make("Ramp");
        Ramp(ramp, c.slope);
        SceneObject& car = Car();
        car.SetPositionAndRotation({0, 0.6f, 0}, glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0)));
        Start(car);
        RunFrames(1);
        // With a heading of 180 the car looks down the same ramp that rises 20 degrees towards +z,
        // so its nose must point 20 degrees below level.
        const float expected = c.heading == 0.0f ? c.slope : -c.slope;
        EXPECT_NEAR(NoseDegrees(car), expected, 0.1f) << c.slope << " heading " << c.heading;
        // Runs the correction again on a car that already lies along the slope. A correction that
        // added the slope to the present pitch each frame would overshoot here.
        RunFrames(5);
        EXPECT_NEAR(NoseDegrees(car), expected, 0.1f) << "after more frames, " << c.slope;
        const glm::vec3 forward = car.Forward();
        // The heading stays as it was.
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
        // At heading 180 both the cosine and forward.z are negative, so the product is positive as
        // long as the car has not been turned round.
        EXPECT_GT(forward.z * std::cos(glm::radians(c.heading)), 0.0f);
        // The next case puts its ramp and car in the same place. A ramp left over would still be
        // under the new car, so both are destroyed and a frame is run first.
        Component::Destroy(ramp);
        Component::Destroy(car);
        RunFrames(1);
    }
}

TEST_F(AiTraffic, WithNothingWithinTwoUnitsBelowTheRotationIsLeftAlone) {
    SceneObject& ramp = Make("Ramp");
    Ramp(ramp, 20.0f);
    SceneObject& car = Car();
    const glm::quat tilted = glm::angleAxis(glm::radians(7.0f), glm::normalize(glm::vec3(1, 1, 0)));
    // The ramp's top is at about 0.03 below the car, so from 2.3 it is some 2.27 away, just out of
    // reach. The tilt about a slanted axis is neither level nor along the ramp, so levelling the
    // car would show as well as aligning it.
    car.SetPositionAndRotation({0, 2.3f, 0}, tilted);
    Start(car);
    RunFrames(3);
    // A dot product within 1e-6 of 1 allows a turn of only about 0.16 degrees.
    EXPECT_NEAR(std::abs(glm::dot(car.Rotation(), tilted)), 1.0f, 1e-6f);
}

TEST_F(AiTraffic, TheThreeWheelerStandsTwoUnitsAboveAnOrdinaryCarFrameAfterFrame) {
    SceneObject& road = Make("Road");
    // The road runs from z = 0 to 200 with its top at y = 0. It must be in place before the
    // surface is built, as it is the only ground in the scene.
    road.SetPosition({0, -0.5f, 100});
    road.AddComponent<BoxCollider>().SetSize({10, 1, 200});
    NavSurface& surface = Make("Surface").AddComponent<NavSurface>();
    ASSERT_TRUE(surface.Build());
    SceneObject& target = Make("Destination");
    target.SetPosition({0, 0.5f, 180});
    std::vector<SceneObject*> cars;
    for (const char* tag : {"AiControlled", "TukTuk"}) {
        SceneObject& car = Car(tag);
        // Both cars get the same offset, so the two units between them are not a difference in the
        // agents' settings made by this test.
        car.GetComponent<NavAgent>()->baseOffset = 0.5f;
        car.GetComponent<CustomVehicleAI>()->destination = &target;
        // The cars already start two units apart in height, at 2.5 and 0.5, and on separate sides
        // of the road. What is tested is that the distance lasts: dropping the lift would bring it
        // to 0, adding it again each frame would make it grow.
        car.SetPosition({tag[0] == 'T' ? 2.0f : -2.0f, tag[0] == 'T' ? 2.5f : 0.5f, 10});
        cars.push_back(&car);
    }
    // The driver looks up the active car by name; both are driven here, so both are active.
    for (SceneObject* car : cars) Start(*car);
    for (int second = 0; second < 5; ++second) {
        RunFor(1.0);
        EXPECT_NEAR(cars[1]->Position().y - cars[0]->Position().y, 2.0f, 0.05f) << "after " << second + 1 << " s";
    }
    // From z = 10 this asks for more than 30 units in five seconds, which shows that the height
    // was kept while driving and not by a car standing still.
    EXPECT_GT(cars[1]->Position().z, 40.0f);
}

}  // namespace
}  // namespace stuntway::game
