// A level's look: what its file chooses, what the mode fills in, and what the gameplay scene
// puts on screen from it (sky, air, sun and the dressing around the track).
#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>
#include <string>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayEnvironment.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelLookStyle.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"
#include "track/CarCatalog.h"
#include "track/LevelFileParser.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

// One row of the fallback table: the look that an empty LevelLook must resolve to for a mode and a
// level index counted from 0.
struct Fallback {
    GameSetting mode;
    int index;
    ResolvedLook expected;
};

// Each field falls back by itself, so the test goes through three cases: an empty look, a look
// with every field set, and a look with the time alone. The index matters as well as the mode:
// present is Day at 0 and 3 but Night at 2, while PostApocalyptic stays Day at 2.
TEST(LevelLook, WhatTheFileLeavesOutTheModeFillsIn) {
    const Fallback cases[] = {
        {GameSetting::present, 0, {TimeOfDay::Day, Palette::Meadow, Dressing::Town, 0.45f}},
        // The game manager plays even present levels after the first at night: so does their look.
        {GameSetting::present, 2, {TimeOfDay::Night, Palette::Meadow, Dressing::Town, 0.45f}},
        {GameSetting::present, 3, {TimeOfDay::Day, Palette::Meadow, Dressing::Town, 0.45f}},
        {GameSetting::PostApocalyptic, 2, {TimeOfDay::Day, Palette::Rust, Dressing::Ruins, 0.45f}},
        {GameSetting::future, 1, {TimeOfDay::Night, Palette::Cyan, Dressing::Spires, 0.45f}},
    };
    for (const Fallback& c : cases) {
        EXPECT_EQ(ResolveLook({}, c.mode, c.index), c.expected) << ModeKey(c.mode) << ":" << c.index;
    }
    // All four values differ from what present level 2 falls back to (Night, Meadow, Town, 0.45),
    // so a field wrongly taken from the mode would show up here.
    const LevelLook chosen{TimeOfDay::Dusk, Palette::Ember, Dressing::Skyscrapers, 0.8f};
    EXPECT_EQ(ResolveLook(chosen, GameSetting::present, 2),
              (ResolvedLook{TimeOfDay::Dusk, Palette::Ember, Dressing::Skyscrapers, 0.8f}));
    // With the time alone set, Morning must replace the future mode's Night while palette,
    // dressing and density still come from the mode.
    const LevelLook onlyTime{.time = TimeOfDay::Morning};
    EXPECT_EQ(ResolveLook(onlyTime, GameSetting::future, 0),
              (ResolvedLook{TimeOfDay::Morning, Palette::Cyan, Dressing::Spires, 0.45f}));
}

TEST(LevelLook, EveryDressingsSharesAddUpToTheWhole) {
    // The loop casts plain numbers to Dressing, so it relies on the values running from 0 up to
    // Pylons without gaps. A dressing added after Pylons is not visited until this bound moves.
    for (int d = 0; d <= static_cast<int>(Dressing::Pylons); ++d) {
        const DressingMix& mix = MixOf(static_cast<Dressing>(d));
        // The start value has to be 0.0f: std::accumulate sums in the type of its start value, and
        // an int 0 would cut every partial sum down to a whole number. The tolerance absorbs float
        // rounding.
        EXPECT_NEAR(std::accumulate(mix.begin(), mix.end(), 0.0f), 1.0f, 1e-4f)
            << DressingName(static_cast<Dressing>(d));
    }
}

// The first level, the mode-opening showpiece and the last of each mode must not look alike.
TEST(LevelLook, TheFirstTheFifthAndTheLastLevelOfEachModeLookDifferent) {
    for (GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
        const int indices[] = {0, 4, 9};
        std::vector<ResolvedLook> looks;
        for (int index : indices) {
            // These are the shipped level files, so editing the look of level 0, 4 or 9 in any
            // mode can fail this test. The resolved look is compared, which means a value left to
            // the mode's fallback counts as much as one written in the file.
            const auto level = LoadLevel({mode, index}, ContentFolder());
            ASSERT_TRUE(level) << ModeKey(mode) << ":" << index;
            looks.push_back(ResolveLook(level->definition.look, mode, index));
        }
        // Starting b at a + 1 compares each pair once: 0 with 4, 0 with 9 and 4 with 9.
        for (std::size_t a = 0; a < looks.size(); ++a) {
            for (std::size_t b = a + 1; b < looks.size(); ++b) {
                // Each comparison adds 1 when it holds, so the sum runs from 0 to 3 and a single
                // shared trait is enough to fail. Density is not compared.
                const int same = (looks[a].time == looks[b].time) + (looks[a].palette == looks[b].palette) +
                                 (looks[a].dressing == looks[b].dressing);
                EXPECT_EQ(same, 0) << ModeKey(mode) << ": levels " << indices[a] << " and " << indices[b]
                                   << " of 0, 4, 9 share their time, palette or dressing";
            }
        }
    }
}

// Builds environments from small levels written inline, so that a test can vary the look while the
// track stays the same.
class LevelEnvironment : public stuntway::testing::EngineFixture {
protected:
    // A short straight level with `look` as its file's "look".
    static LoadedLevel Level(const std::string& look) {
        // The look is pasted into the JSON as it stands, so it must be a complete JSON value,
        // braces included.
        const auto parsed = ParseLevelFile(R"({"time": 60, "reward": 1, "look": )" + look +
                                               R"(, "segments": [{"kind": "straight", "length": 200}, {"kind": "finish"}]})",
                                           "e.json");
        // The message after << is evaluated only when the check fails, which is when errors has a
        // first entry to format.
        EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().Format();
        // If parsing gave no level, an empty definition takes its place, so the helper can still
        // return after the failed check above.
        LoadedLevel level{{GameSetting::present, 1}, "e.json", parsed.level.value_or(LevelDefinition{}), {}};
        level.layout = BuildTrackLayout(level.definition, "e.json").layout;
        return level;
    }
    // The vertices of every `batch` mesh of the environment's scenery tiles.
    static std::size_t Vertices(SceneObject& root, std::string_view batch) {
        // Counts below the given root alone, so environments built earlier in the same test do not
        // add to the sum. A batch name that no object carries also gives 0, so a zero means
        // something only beside a check that finds vertices under the same name.
        std::vector<MeshRenderer*> renderers;
        root.GetComponentsInChildren<MeshRenderer>(renderers, true);
        std::size_t vertices = 0;
        for (const MeshRenderer* renderer : renderers) {
            if (renderer->Object().Name() == batch && renderer->GetMesh()) vertices += renderer->GetMesh()->positions.size();
        }
        return vertices;
    }
};

// Mode, index and track are the same in every build, which leaves the dressing and the density as
// the cause of any difference. Rocks and skyscrapers are checked in opposite directions, so each
// batch name is seen both filled and empty.
TEST_F(LevelEnvironment, TheDressingAndItsDensityDecideWhatStandsAroundTheTrack) {
    const GameplayArt& art = SharedGameplayArt();
    const LoadedLevel bare = Level(R"({"dressing": "rocks", "density": 0})");
    SceneObject& none = BuildModeEnvironment(GameSetting::present, &bare, 1, art);
    EXPECT_EQ(Vertices(none, "Boulders") + Vertices(none, "Side Props"), 0u) << "density 0 places nothing";
    const LoadedLevel rocks = Level(R"({"dressing": "rocks", "density": 0.6})");
    SceneObject& canyon = BuildModeEnvironment(GameSetting::present, &rocks, 1, art);
    EXPECT_GT(Vertices(canyon, "Boulders"), 0u) << "rocks stand around the track";
    EXPECT_EQ(Vertices(canyon, "Side Props"), 0u) << "a rocky dressing has no buildings";
    const LoadedLevel city = Level(R"({"dressing": "skyscrapers", "density": 0.6})");
    SceneObject& towers = BuildModeEnvironment(GameSetting::present, &city, 1, art);
    EXPECT_GT(Vertices(towers, "Side Props"), 0u);
    EXPECT_EQ(Vertices(towers, "Boulders"), 0u);
    // Same dressing as the towers, with the density raised from 0.6 to 0.9: more vertices in the
    // batch stand for more buildings.
    const LoadedLevel denser = Level(R"({"dressing": "skyscrapers", "density": 0.9})");
    EXPECT_GT(Vertices(BuildModeEnvironment(GameSetting::present, &denser, 1, art), "Side Props"),
              Vertices(towers, "Side Props"));
}

// A lower quality level leaves props out and moves none: what it keeps stands where it
// stands at the highest level.
TEST_F(LevelEnvironment, LowerQualityKeepsFewerPropsEachWhereTheHighestHasIt) {
    const GameplayArt& art = SharedGameplayArt();
    const LoadedLevel city = Level(R"({"dressing": "town", "density": 0.9})");
    auto& render = engine().AddSystem<RenderSystem>(nullptr);
    // The quality level is set before the build because the points are collected from what that
    // very build made. Each call builds a new environment and reads only its own renderers.
    auto positions = [&](QualityLevel level) {
        render.SetQualityLevel(level);
        std::vector<MeshRenderer*> renderers;
        BuildModeEnvironment(GameSetting::present, &city, 1, art).GetComponentsInChildren<MeshRenderer>(renderers, true);
        // A set keeps the points sorted and free of duplicates, which std::includes and the size
        // comparisons below rely on. Points are the mesh's own positions, without the object's
        // transform, and must match exactly: a prop shifted by the smallest float step counts as
        // moved.
        std::set<std::tuple<float, float, float>> at;
        for (const MeshRenderer* r : renderers) {
            if (r->Object().Name() == "Ground" || !r->GetMesh()) continue;
            for (const glm::vec3& p : r->GetMesh()->positions) at.emplace(p.x, p.y, p.z);
        }
        return at;
    };
    const auto high = positions(QualityLevel::High);
    const auto medium = positions(QualityLevel::Medium);
    const auto low = positions(QualityLevel::Low);
    EXPECT_LT(low.size(), medium.size());
    EXPECT_LT(medium.size(), high.size());
    // Integer division: with 1000 distinct points at High, Low must keep more than 250.
    EXPECT_GT(low.size(), high.size() / 4) << "the lowest level still dresses the track";
    // High must contain all of Medium and Medium all of Low, so Low is also contained in High.
    EXPECT_TRUE(std::includes(high.begin(), high.end(), medium.begin(), medium.end()));
    EXPECT_TRUE(std::includes(medium.begin(), medium.end(), low.begin(), low.end()));
}

// A shipped level and the kind of sky it must show, written out by hand instead of derived from
// the look.
struct Shown {
    LevelId id;
    SkyKind sky;
};

class LevelLookInScene : public ::testing::TestWithParam<Shown> {};

// Resolves the look separately from the scene, then plays the scene and compares what it put into
// the render settings and the main light. Values are compared exactly, so the scene must pass them
// on unchanged.
TEST_P(LevelLookInScene, TheShownLevelsSkyAirAndSunComeFromItsLook) {
    const Shown& c = GetParam();
    const auto level = LoadLevel(c.id, ContentFolder());
    ASSERT_TRUE(level);
    const ResolvedLook look = ResolveLook(level->definition.look, c.id.mode, c.id.index);
    Engine engine(EngineConfig{.headless = true});
    AddHeadlessSystems(engine);
    RegisterGameScenes(engine);
    RegisterGamePrefabs(engine);
    // The run is prepared before the scene loads, so that the gameplay scene starts on the level
    // under test.
    PrepareLevelRun(*GameAssets::Of(engine).Progress(), c.id);
    engine.Scenes().LoadScene(scenes::kGameplay);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveScene().Name() == scenes::kGameplay; }, 600));
    engine.RunFrames(3);
    const RenderSettings& render = RenderSettings::Current();
    ASSERT_TRUE(render.sky);
    EXPECT_EQ(render.sky->kind, c.sky);
    EXPECT_EQ(render.ambient, DaylightOf(look.time).ambient);
    EXPECT_EQ(render.fog.end, DaylightOf(look.time).fogEnd);
    const Light* sun = Light::Main();
    // Stops here when there is no main light, since the next line dereferences it.
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->Color(), DaylightOf(look.time).sunColor);
    EXPECT_NE(SceneObject::Find("Side Props"), nullptr) << "the dressing stands around the track";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelLookInScene,
                         ::testing::Values(Shown{{GameSetting::present, 0}, SkyKind::Gradient},
                                           Shown{{GameSetting::present, 4}, SkyKind::Night},
                                           Shown{{GameSetting::future, 9}, SkyKind::Textured}),
                         [](const auto& info) {
                             // Joins the mode's key and the index, which keeps the names of the
                             // three cases distinct, as GoogleTest requires.
                             return std::string(ModeKey(info.param.id.mode)) + std::to_string(info.param.id.index);
                         });

}  // namespace
}  // namespace stuntway::game
