/*
 * Checks a chase camera on its own rig object: where it stands behind a driving car, which view is
 * active, and what happens when its target is cleared or destroyed. Following plays out over
 * frames, so tests let time run or call SnapToTarget before they read the position.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stuntway::testing {
namespace {

class ChaseCameraTest : public VehicleFixture {
protected:
    ChaseCameraTest() : rig_(Make("CarCamera")), camera_(rig_.AddComponent<ChaseCamera>()) {}
    // Declared before camera_, which is made from it in the initializer list.
    SceneObject& rig_;
    ChaseCamera& camera_;
};

TEST_F(ChaseCameraTest, FollowsBehindTheCarAndLooksAtIt) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    camera_.SetTarget(&car);
    car.SetInput(Gas(0.6f));
    RunFor(4.0);
    const glm::vec3 toCamera = rig_.Position() - car.Object().Position();
    // The offset projected on the car's forward axis: below -3 means more than 3 m behind.
    EXPECT_LT(glm::dot(toCamera, car.Object().Forward()), -3.0f) << "behind";
    EXPECT_GT(toCamera.y, 1.5f) << "above";
    const glm::vec3 look = glm::normalize(car.Object().Position() - rig_.Position());
    EXPECT_GT(glm::dot(rig_.Forward(), look), 0.95f);
}

TEST_F(ChaseCameraTest, ClearedTargetLeavesTheCameraWhereItIs) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    camera_.SetTarget(&car);
    camera_.SnapToTarget();
    car.SetInput(Gas());
    RunFor(1.0);
    camera_.ClearTarget();
    EXPECT_EQ(camera_.Target(), nullptr);
    const glm::vec3 parked = rig_.Position();
    RunFor(2.0);
    // The car still has its gas on, so an exact match shows that the camera no longer follows.
    EXPECT_EQ(rig_.Position(), parked);
    Component::Destroy(car.Object());
    camera_.SetTarget(&car);
    RunFrames(2);
    EXPECT_EQ(camera_.Target(), nullptr) << "a destroyed car reads as no target";
}

TEST_F(ChaseCameraTest, NextViewCyclesFourViewsAndHoodIsRigid) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    camera_.SetTarget(&car);
    // The camera starts in Close, so four steps go through the other three views and wrap round to
    // it.
    const ChaseView order[] = {ChaseView::Far, ChaseView::Hood, ChaseView::Top, ChaseView::Close};
    for (ChaseView expected : order) {
        camera_.NextView();
        EXPECT_EQ(camera_.View(), expected);
    }
    camera_.SetView(ChaseView::Hood);
    RunFrames(2);
    // In the car's own space the hood view must sit at its offset; index 2 is Hood in the order
    // Close, Far, Hood, Top.
    const glm::vec3 local = car.Object().InverseTransformPoint(rig_.Position());
    EXPECT_NEAR(glm::length(local - camera_.views[2].offset), 0.0f, 1e-3f);
    camera_.SetView(ChaseView::Top);
    camera_.SnapToTarget();
    EXPECT_GT(rig_.Position().y - car.Object().Position().y, 10.0f);
}

TEST_F(ChaseCameraTest, InnerCameraCarriesTheFieldOfView) {
    ASSERT_NE(camera_.InnerCamera(), nullptr);
    EXPECT_EQ(camera_.InnerCamera()->Parent(), &rig_);
    EXPECT_EQ(camera_.InnerCamera()->Name(), "Camera");
    camera_.SetFieldOfView(50.0f);
    EXPECT_FLOAT_EQ(camera_.InnerCamera()->GetComponent<CameraLens>()->fieldOfView, 50.0f);
    camera_.Lens()->SetEnabled(false);
    EXPECT_FALSE(camera_.Lens()->IsActiveAndEnabled());
}

}  // namespace
}  // namespace stuntway::testing
