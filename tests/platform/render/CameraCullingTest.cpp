// Cameras and frustum culling: what a camera sees, and which way is right on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "support/EngineFixture.h"

namespace stuntway {
namespace {

// Puts one camera at the origin facing +z and checks what it sees, projects and accepts against
// geometry worked out by hand. The fixture sets a 1280x720 screen, a depth range of 0.5 to 100 and
// a 60 degree vertical view. Tests change that camera, then call View() for a frustum built from
// its current matrices, so any turn must come before the call.
class CameraCullingTest : public testing::EngineFixture {
protected:
    CameraCullingTest() {
        engine().GetScreen().SetSize(1280, 720);
        camera_ = &Make("Camera").AddComponent<Camera>();
        camera_->SetClipPlanes(0.5f, 100.0f);
        camera_->SetFieldOfView(60.0f);
    }
    // The view matrix applies first, so the planes come out in world space and spheres are tested
    // in world coordinates. The aspect must match the fixture's screen size.
    Frustum View() const { return Frustum::FromMatrix(camera_->ProjectionMatrix(1280.0f / 720.0f) * camera_->ViewMatrix()); }
    Camera* camera_;
};

struct SphereCase {
    const char* what;
    glm::vec3 center;
    float radius;
    bool visible;
};

TEST_F(CameraCullingTest, SpheresAgainstTheViewVolume) {
    // At z = 10 the view reaches tan(30) * 10 = 5.77 up and 5.77 * 16 / 9 = 10.26 sideways, so x =
    // 10.5 with radius 1 pokes in. A centre at z = -2 with radius 3 reaches z = 1, past the near
    // plane; z = 0.1 with radius 0.2 stops at 0.3, short of it.
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, 10}, 1.0f, true},
        {"behind the camera", {0, 0, -10}, 1.0f, false},
        {"behind but large enough to reach in", {0, 0, -2}, 3.0f, true},
        {"past the far plane", {0, 0, 120}, 5.0f, false},
        {"straddling the far plane", {0, 0, 102}, 5.0f, true},
        {"far to the right", {60, 0, 10}, 1.0f, false},
        {"far to the left", {-60, 0, 10}, 1.0f, false},
        {"above the top plane", {0, 30, 10}, 1.0f, false},
        {"poking in past the right edge", {10.5f, 0, 10}, 1.0f, true},
        {"nearer than the near plane", {0, 0, 0.1f}, 0.2f, false},
    };
    const Frustum frustum = View();
    for (const SphereCase& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.center, c.radius), c.visible) << c.what;
    }
}

TEST_F(CameraCullingTest, TurningTheCameraMovesWhatItSees) {
    camera_->Object().SetLocalEuler({0.0f, 90.0f, 0.0f});  // yaw to face +x
    const Frustum frustum = View();
    EXPECT_TRUE(frustum.IntersectsSphere({10, 0, 0}, 1.0f));
    EXPECT_FALSE(frustum.IntersectsSphere({0, 0, 10}, 1.0f));
}

TEST_F(CameraCullingTest, WorldRightAndUpLandOnScreenRightAndTop) {
    // x = 5 is 5 / 10.26 of the half width at this depth, so it lands near 640 + 312 = 952.
    const glm::vec3 right = camera_->WorldToScreen({5, 0, 10});
    const glm::vec3 up = camera_->WorldToScreen({0, 5, 10});
    const glm::vec3 center = camera_->WorldToScreen({0, 0, 10});
    EXPECT_NEAR(center.x, 640.0f, 0.5f);
    EXPECT_NEAR(center.y, 360.0f, 0.5f);
    EXPECT_NEAR(center.z, 10.0f, 1e-3f);
    EXPECT_GT(right.x, 640.0f) << "the object's +x must show on the right";
    EXPECT_LT(up.y, 360.0f) << "screen y grows downwards";
    EXPECT_LT(camera_->WorldToScreen({0, 0, -5}).z, 0.0f);
}

// Framed for 16:9: wider screens see more at the sides, narrower ones keep the sides a 16:9
// screen sees and gain view above and below.
TEST_F(CameraCullingTest, NarrowScreensKeepTheWidthOfViewOfAWideOne) {
    struct ShapeCase {
        const char* what;
        float aspect;
        bool keepsVertical;
    };
    const ShapeCase cases[] = {
        {"16:9", 16.0f / 9.0f, true}, {"19.5:9 phone", 19.5f / 9.0f, true},
        {"4:3 tablet", 4.0f / 3.0f, false}, {"portrait", 9.0f / 16.0f, false}};
    const float wideHalfWidth = std::tan(glm::radians(30.0f)) * 16.0f / 9.0f;
    for (const ShapeCase& c : cases) {
        const float vertical = camera_->VerticalFieldOfView(c.aspect);
        const float halfWidth = std::tan(glm::radians(vertical) * 0.5f) * c.aspect;
        if (c.keepsVertical) {
            EXPECT_FLOAT_EQ(vertical, 60.0f) << c.what;
            EXPECT_GE(halfWidth, wideHalfWidth - 1e-4f) << c.what;
        } else {
            // At 4:3 the tangent of the half angle must be 1.026 / 1.333 = 0.77, a vertical view
            // of about 75 degrees; portrait needs about 123.
            EXPECT_GT(vertical, 60.0f) << c.what;
            EXPECT_NEAR(halfWidth, wideHalfWidth, 1e-4f) << c.what;
        }
        // What stands at the edge of the 16:9 view stays in sight on every shape.
        const Frustum frustum = Frustum::FromMatrix(camera_->ProjectionMatrix(c.aspect) * camera_->ViewMatrix());
        EXPECT_TRUE(frustum.IntersectsSphere({wideHalfWidth * 10.0f - 0.3f, 0, 10}, 0.2f)) << c.what;
    }
    // Keeping the full width here would take about 179 degrees, so the cap wins over the width
    // rule.
    EXPECT_LE(camera_->VerticalFieldOfView(0.01f), 150.0f) << "a sliver of a window stays a sane view";
}

TEST_F(CameraCullingTest, BadSettingsAreRefusedWithALogLine) {
    LogCapture log;
    camera_->SetClipPlanes(10.0f, 5.0f);
    EXPECT_FLOAT_EQ(camera_->NearClip(), 0.5f);
    EXPECT_TRUE(log.Contains("clip planes"));
    // Unlike the clip planes, an out-of-range field of view is clamped, not dropped.
    camera_->SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(camera_->FieldOfView(), 179.0f);
}

TEST_F(CameraCullingTest, MainPrefersTheTaggedCameraThenTheLowestDepth) {
    auto& second = Make("Second").AddComponent<Camera>();
    second.SetDepth(-1.0f);
    EXPECT_EQ(Camera::Main(), &second);
    Make("Tagged").SetTag("MainCamera");
    auto& tagged = SceneObject::Find("Tagged")->AddComponent<Camera>();
    // Depth 5 loses to the second camera's -1, so only the tag can make this one win.
    tagged.SetDepth(5.0f);
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
}

}  // namespace
}  // namespace stuntway
