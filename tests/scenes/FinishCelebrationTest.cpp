// The finish arch's celebration as the player sees it: nothing before the crossing, then
// confetti, fireworks going off one after another ahead of the arch and a blinking beam, in the
// colours it was given; and the level builder's finish starting it when the player crosses.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ContentFolder.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/FinishCelebration.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayTrackObjects.h"
#include "support/EngineFixture.h"
#include "track/CarCatalog.h"
#include "track/FinishPoint.h"

namespace stuntway::game {
namespace {

// The tests measure bursts against these half sizes in the arch's own frame, so a firework must
// stay within 7 units to either side and rise more than 3 + 2 = 5 units above the arch's origin.
constexpr glm::vec3 kHalfExtents{7.0f, 3.0f, 1.0f};
// Particles are compared with these by exact equality, alpha included, so a palette colour has to
// reach its particle unchanged.
const std::vector<glm::vec4> kColors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

class FinishCelebrationTest : public stuntway::testing::EngineFixture {
protected:
    FinishCelebrationTest() {
        // The members are initialised before this body runs, so the celebration is already
        // attached when the arch is moved and turned. The position checks therefore also need its
        // parts to follow the arch.
        arch.SetPosition({10.0f, 20.0f, 30.0f});
        arch.SetLocalEuler({0.0f, 90.0f, 0.0f});  // the road runs along +x here
    }

    int Confetti() const {
        int count = 0;
        // Sums the particles now held by the cannons, so the total falls as confetti expires.
        for (const auto& cannon : show.confetti) count += static_cast<int>(cannon->Particles().size());
        return count;
    }
    int Sparks() const { return static_cast<int>(show.fireworks->Particles().size()); }

    SceneObject& arch = Make("FinishPoint");
    // Must stay declared below arch: members are initialised in declaration order, and this one
    // takes the arch as an argument.
    FinishCelebration& show = AddFinishCelebration(
        arch, kHalfExtents, {.colors = kColors, .flash = Material::Make(ShaderKind::Emissive, glm::vec4(1.0f))});
};

TEST_F(FinishCelebrationTest, NothingShowsBeforeTheCrossing) {
    RunFor(2.0);
    EXPECT_FALSE(show.Celebrating());
    EXPECT_EQ(Confetti(), 0);
    EXPECT_EQ(Sparks(), 0);
    // An assertion rather than an expectation, because the next line dereferences the beam.
    ASSERT_TRUE(show.flash);
    EXPECT_FALSE(show.flash->ActiveSelf());
}

TEST_F(FinishCelebrationTest, ConfettiFireworksAndABlinkingBeamInTheGivenColours) {
    show.Celebrate();
    RunFrames(1);
    EXPECT_EQ(Confetti(), 2 * FinishCelebration::kConfettiPerPost);
    // The first firework goes off in the same frame as the confetti, which is why the loop further
    // down sees one burst fewer than there are burst points.
    EXPECT_EQ(Sparks(), FinishCelebration::kSparksPerFirework);
    EXPECT_TRUE(show.flash->ActiveSelf());
    for (const auto* system : {show.confetti[0].Get(), show.confetti[1].Get(), show.fireworks.Get()}) {
        for (const Particle& p : system->Particles()) {
            EXPECT_NE(std::find(kColors.begin(), kColors.end(), p.color), kColors.end()) << system->Object().Name();
        }
    }
    bool blinkedOff = false;
    std::vector<glm::vec3> bursts;  // where the fireworks went off, in the arch's frame
    for (double t = 0.0; t < FinishCelebration::kFlashSeconds + 0.3; t += 1.0 / 60.0) {
        const int before = Sparks();
        RunFrames(1);
        blinkedOff = blinkedOff || !show.flash->ActiveSelf();
        // A burst shows as a net rise in the spark count over one frame. The emitter's position is
        // read at once, before a later burst can move it, and is turned into the arch's frame
        // because the arch is rotated and away from the origin.
        if (Sparks() > before) bursts.push_back(arch.InverseTransformPoint(show.fireworks->Object().Position()));
    }
    // The one added is the burst already seen in the first frame: with five burst points, for
    // example, the loop has to catch four.
    ASSERT_EQ(bursts.size() + 1, show.burstPoints.size()) << "every firework goes off in turn";
    for (const glm::vec3& at : bursts) {
        // Beyond the arch, over the road, above the beam.
        EXPECT_GT(at.z, 10.0f);
        EXPECT_LT(std::abs(at.x), kHalfExtents.x);
        EXPECT_GT(at.y, kHalfExtents.y + 2.0f);
    }
    EXPECT_TRUE(blinkedOff) << "the beam blinks";
    RunFor(0.5);
    EXPECT_FALSE(show.flash->ActiveSelf()) << "the beam is dark once the flash is over";
}

TEST_F(FinishCelebrationTest, CrossingAgainDoesNotStartItOver) {
    show.Celebrate();
    RunFor(0.5);
    // Half a second in, this is what remains of the first burst. A restart would add two more
    // posts' worth of confetti and push the count above it, while pieces expiring during the extra
    // frame can only lower it, hence the less-or-equal check.
    const int confetti = Confetti();
    show.Celebrate();
    RunFrames(1);
    EXPECT_LE(Confetti(), confetti);
}

// The finish the level builder makes: the player's crossing starts its celebration, in the
// colours of the level's era.
TEST(FinishCelebrationWiring, ThePlayerCrossingTheBuiltFinishStartsItInTheErasColours) {
    for (const GameSetting mode : {GameSetting::present, GameSetting::future}) {
        SCOPED_TRACE(ModeKey(mode));
        // Each mode gets an engine of its own, so the finish found below belongs to the level
        // built in this pass.
        Engine engine;
        engine.AddSystem<PhysicsSystem>();
        auto database = std::make_shared<DataManager>();
        SceneObject::Create("GameManager").AddComponent<GameManager>().database = database;
        const auto level = LoadLevel({mode, 0}, ContentFolder());
        ASSERT_TRUE(level);
        SceneObject& levels = SceneObject::Create("Levels");
        BuildLevelObjects(*level, SharedGameplayArt().TrackIn(mode), levels).root->SetActive(true);
        engine.RunFrames(1);
        auto* finish = FindObjectOfType<FinishPoint>();
        ASSERT_NE(finish, nullptr);
        auto* show = finish->Object().GetComponent<FinishCelebration>();
        ASSERT_NE(show, nullptr);
        SceneObject& car = SceneObject::Create("Car");
        car.SetTag("Player");
        Collider& body = car.AddComponent<BoxCollider>();
        EXPECT_FALSE(show->Celebrating());
        // The trigger callback is called directly, so the car needs the player's tag and a
        // collider but no position inside the finish.
        finish->OnTriggerEnter(body);
        engine.RunFrames(1);
        EXPECT_TRUE(show->Celebrating());
        // Every mode but future falls to the Present theme here, so adding another mode to the
        // loop means extending this choice too.
        const ColorTheme& theme = ColorTheme::Get(mode == GameSetting::future ? ThemeId::Future : ThemeId::Present);
        const auto& colors = show->fireworks->Settings().palette;
        // Only membership is checked: the palette may hold further colours beside the theme's
        // primary and accent.
        EXPECT_NE(std::find(colors.begin(), colors.end(), theme.primary), colors.end());
        EXPECT_NE(std::find(colors.begin(), colors.end(), theme.accent), colors.end());
    }
}

}  // namespace
}  // namespace stuntway::game
