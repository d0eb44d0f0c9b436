// The ghost of a best run: what it replays, its compact file, and the shelf that keeps one a
// level.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "GhostFileTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/FuzzSeeds.h"
#include "support/TempDir.h"
#include "track/GhostCar.h"
#include "track/GhostRecording.h"
#include "track/GhostShelf.h"
#include "track/LevelRaceInfo.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;

// A car driving a wide right-hand curve, climbing, nose turning and rolling as it goes.
Pose CarAt(float seconds) {
    // At 0.3 radians a second on a 60 m radius the car covers 18 m/s along the ground. In 60 s it
    // turns 18 radians, nearly three laps, and climbs from 30 m to 60 m.
    const float angle = seconds * 0.3f;
    const glm::vec3 position{60.0f * std::sin(angle), 30.0f + 0.5f * seconds, 60.0f * std::cos(angle)};
    const glm::quat rotation = glm::angleAxis(angle, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(0.2f * std::sin(seconds), glm::vec3(0, 0, 1));
    return {position, rotation};
}

// Samples the drive at the recorder's own interval, both ends included: with a step of 0.1 s, 60 s
// would give 600 steps and 601 poses. Rounding rather than truncating keeps a quotient that lands
// just under a whole number from losing the last sample.
GhostRecording Record(float seconds) {
    GhostRecording ghost;
    const int samples = static_cast<int>(std::lround(seconds / GhostRecording::kSampleSeconds));
    for (int i = 0; i <= samples; ++i) ghost.Add(CarAt(static_cast<float>(i) * GhostRecording::kSampleSeconds));
    return ghost;
}

// Angle of the turn that leads from one rotation to the other, in radians. A quaternion and its
// negative mean the same rotation, hence the absolute value, and it holds half the angle, hence
// the doubling. The cap at 1 matters because rounding can push the dot product slightly above it,
// where acos gives not a number.
float AngleBetween(glm::quat a, glm::quat b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

// Decodes bytes that are expected to be good. A failure is reported with its reason and an empty
// recording is returned, so callers assert the sample count before they read poses.
GhostRecording Decoded(const std::vector<std::uint8_t>& bytes) {
    std::string whyNot;
    auto ghost = GhostRecording::Decode(bytes, whyNot);
    EXPECT_TRUE(ghost) << whyNot;
    return ghost.value_or(GhostRecording{});
}

TEST(GhostRecordingTest, AStoredGhostReplaysTheRecordedPosesAtTheSameTimes) {
    const GhostRecording recorded = Record(60.0f);
    const GhostRecording replayed = Decoded(recorded.Encode());
    ASSERT_EQ(replayed.SampleCount(), recorded.SampleCount());
    EXPECT_FLOAT_EQ(replayed.Duration(), recorded.Duration());
    // Steps of 0.5 are exact in a float, so the loop does reach 60 and checks the final pose too.
    for (float t = 0.0f; t <= 60.0f; t += 0.5f) {
        const Pose want = recorded.PoseAt(t);
        const Pose got = replayed.PoseAt(t);
        // Storing may round: a position can be off by up to 1 cm and a rotation by a tenth of a
        // degree.
        EXPECT_LT(glm::distance(got.position, want.position), 0.01f) << t;
        EXPECT_LT(AngleBetween(got.rotation, want.rotation), glm::radians(0.1f)) << t;
        // Sample times give the car's own pose.
        EXPECT_LT(glm::distance(want.position, CarAt(t).position), 1e-3f) << t;
    }
    // Between samples the ghost moves on the straight line between them.
    const Pose between = recorded.PoseAt(0.25f);
    // The tolerance is tight enough to tell line from curve. In 0.1 s the car turns 0.03 radians,
    // and halfway the arc lies about 7 mm outside the chord, well over the 1 mm allowed.
    EXPECT_LT(glm::distance(between.position, glm::mix(CarAt(0.2f).position, CarAt(0.3f).position, 0.5f)), 1e-3f);
    EXPECT_EQ(recorded.PoseAt(-5.0f).position, CarAt(0.0f).position) << "before the start it waits at the start";
    EXPECT_LT(glm::distance(recorded.PoseAt(500.0f).position, CarAt(60.0f).position), 1e-3f);
    // Read back, the recording holds exactly its samples: past its end it must not look beyond
    // the last one (the sanitizer build sees such a read).
    EXPECT_LT(glm::distance(replayed.PoseAt(500.0f).position, CarAt(60.0f).position), 0.01f);
}

TEST(GhostRecordingTest, AMinuteTakesAFewKilobytesAndAPutBackCarIsKeptExactly) {
    const auto bytes = Record(60.0f).Encode();
    // A raw pose of seven floats takes 28 bytes. At ten poses a second a minute would need over 16
    // KB, so a limit of 8 KB would not hold for poses written out in full.
    EXPECT_LE(bytes.size(), 8u * 1024u) << "a minute of ghost";
    GhostRecording withJump = Record(2.0f);
    // This pose lies more than a kilometre from the curve, a leap far beyond what driving covers
    // between two samples.
    const Pose putBack{{900.0f, 31.0f, -1200.0f}, glm::angleAxis(2.0f, glm::vec3(0, 1, 0))};
    withJump.Add(putBack);
    withJump.Add({putBack.position + glm::vec3(0.0f, 0.0f, 2.0f), putBack.rotation});
    const GhostRecording replayed = Decoded(withJump.Encode());
    ASSERT_EQ(replayed.SampleCount(), withJump.SampleCount());
    // Exact equality, unlike the 1 cm allowed for the sample after it, which is an ordinary 2 m
    // step from the new place.
    EXPECT_EQ(replayed.Samples()[withJump.SampleCount() - 2].position, putBack.position);
    EXPECT_LT(glm::distance(replayed.Samples().back().position, putBack.position + glm::vec3(0, 0, 2)), 0.01f);
}

TEST(GhostRecordingTest, DamagedFilesDoNotDecode) {
    const auto good = Record(3.0f).Encode();
    // The cases are an empty file, one cut in half, a single flipped bit, a wrong first byte and
    // extra bytes inside.
    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.push_back({});
    damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto flipped = good;
    flipped[40] ^= 0x10;
    damaged.push_back(flipped);
    auto magic = good;
    magic[0] = 'X';
    damaged.push_back(magic);
    auto longer = good;
    // The three bytes go in ahead of the last four, so the file keeps its original ending and only
    // its length and content are off.
    longer.insert(longer.end() - 4, {1, 2, 3});
    damaged.push_back(longer);
    for (const auto& bytes : damaged) {
        std::string whyNot;
        EXPECT_FALSE(GhostRecording::Decode(bytes, whyNot)) << bytes.size();
        EXPECT_FALSE(whyNot.empty());
    }
    const GhostRecording empty;
    std::string whyNot;
    // Encoding an empty recording is allowed; it is the decoder that refuses it.
    EXPECT_FALSE(GhostRecording::Decode(empty.Encode(), whyNot)) << "a ghost without samples";
}

// A file with a checksum that matches but positions no car can reach: written by something
// other than this game, refused whole.
TEST(GhostRecordingTest, PositionsOutsideTheWorldDoNotDecode) {
    struct Row {
        const char* name;
        int at;  // the sample that is off
        glm::vec3 position;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first sample has nothing before it while sample 5 follows ordinary ones, so both the
    // starting position and the steps after it are covered. The last row is only 1 m past the
    // limit.
    for (const Row& row : {Row{"first at 1e30", 0, {1e30f, 0.0f, 0.0f}}, Row{"first not a number", 0, {0.0f, nan, 0.0f}},
                           Row{"later at 1e30", 5, {0.0f, 0.0f, 1e30f}}, Row{"later infinite", 5, {-inf, 0.0f, 0.0f}},
                           Row{"later past 100 km", 5, {0.0f, 0.0f, 100'001.0f}}}) {
        GhostRecording ghost;
        for (int i = 0; i < 10; ++i) {
            Pose pose = CarAt(static_cast<float>(i) * GhostRecording::kSampleSeconds);
            if (i == row.at) pose.position = row.position;
            ghost.Add(pose);
        }
        std::string whyNot;
        EXPECT_FALSE(GhostRecording::Decode(ghost.Encode(), whyNot)) << row.name;
        // The bytes are a complete encoding of the bad pose, so the reason has to name the
        // position and not some other damage.
        EXPECT_NE(whyNot.find("outside the world"), std::string::npos) << row.name << ": " << whyNot;
    }
}

TEST(GhostRecordingTest, SeedsKeepTheDecodersInvariants) {
    const auto files = testing::FilesIn({testing::FuzzCorpus("ghost_file")});
    for (const auto& file : files) {
        // The fuzz target is called here as a plain function on each stored seed, which keeps the
        // seeds checked in an ordinary test run.
        const auto bytes = testing::ReadBytes(file);
        EXPECT_EQ(fuzz::DecodeGhostFile(bytes.data(), bytes.size()), 0) << file;
    }
    // An empty seed folder would otherwise pass without a single decode.
    EXPECT_GE(files.size(), 4u);
}

TEST(GhostRecordingTest, ARecordingStopsGrowingAtItsLongestRun) {
    GhostRecording ghost;
    // Add returns whether the pose was kept. Once the limit is reached it refuses further poses
    // and leaves the recording as it was.
    for (std::size_t i = 0; i < GhostRecording::kMaxSamples; ++i) ASSERT_TRUE(ghost.Add(CarAt(0.0f)));
    EXPECT_FALSE(ghost.Add(CarAt(0.0f)));
    EXPECT_EQ(ghost.SampleCount(), GhostRecording::kMaxSamples);
}

// The ghost fades out as it comes near the player's car: inside it, it would wash the car out.
TEST(GhostCarTest, ShowsLessTheNearerItIsToThePlayersCar) {
    const struct {
        float distance;
        float shown;
    } cases[] = {{0.0f, 0.0f}, {GhostCar::kFadeNear, 0.0f}, {(GhostCar::kFadeNear + GhostCar::kFadeFar) / 2.0f, 0.5f},
                 {GhostCar::kFadeFar, 1.0f}, {40.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(GhostCar::ShownAt(c.distance), c.shown, 1e-4f) << c.distance << " m";
    // Strictly less, so the two distances may not both lie in the fully hidden or the fully shown
    // range. Moving the fade limits can break this even when the table above still passes.
    EXPECT_LT(GhostCar::ShownAt(4.0f), GhostCar::ShownAt(6.0f));
}

TEST(GhostShelfTest, KeepsOneGhostALevelInTheDataFolderAndIgnoresADamagedOne) {
    testing::TempDir dataDir;
    Engine engine(EngineConfig{.dataDir = dataDir.path()});
    GhostShelf& shelf = GhostShelf::Of(engine);
    const LevelId level{GameSetting::PostApocalyptic, 3};
    EXPECT_FALSE(shelf.Load(level));
    ASSERT_TRUE(shelf.Store(level, Record(5.0f)));
    // The second, shorter run replaces the first without a comparison, so deciding which run is
    // better is up to the caller. The 4 s duration read back below shows which one was kept.
    ASSERT_TRUE(shelf.Store(level, Record(4.0f)));
    const fs::path file = dataDir.path() / "ghosts" / "post-03.ghost";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file) << "replaced, no temporary left";
    auto loaded = shelf.Load(level);
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->Duration(), Record(4.0f).Duration());
    EXPECT_FALSE(shelf.Load({GameSetting::PostApocalyptic, 4}));

    // Opening for both reading and writing keeps the existing content, so only the byte at offset
    // 30 changes. The stream is a temporary that closes at the end of the statement, which gets
    // the byte to disk before Load reads the file.
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(30).put('\x7f');
    LogCapture log;
    // The same level loaded fine a moment ago, so this also shows that Load goes back to the file
    // and does not answer from an earlier result.
    EXPECT_FALSE(shelf.Load(level));
    EXPECT_TRUE(log.Contains("ghosts/post-03.ghost ignored", spdlog::level::err));
}

TEST(GhostShelfTest, WithoutADataFolderGhostsLiveInMemory) {
    // The default configuration names no data folder, so what is stored here can be read back from
    // this engine's shelf without a file.
    Engine engine;
    GhostShelf& shelf = GhostShelf::Of(engine);
    ASSERT_TRUE(shelf.Store({GameSetting::future, 9}, Record(2.0f)));
    EXPECT_TRUE(shelf.Load({GameSetting::future, 9}));
    EXPECT_FALSE(shelf.Load({GameSetting::future, 8}));
}

TEST(CrossesGateTest, OnlyAWayThroughTheGateFromItsNearSideCounts) {
    // The quarter turn about y points the box's local z along world x. The gate therefore spans z
    // from -6 to 6 and y from 0 to 5, and is 1.5 m thick along the road.
    const Box gate{{0.0f, 2.5f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {6.0f, 2.5f, 0.75f}};
    // The gate's road runs along world +x.
    struct Case {
        glm::vec3 from, to;
        bool crosses;
    };
    // The second row starts and ends within the gate's thickness and still counts, while the last
    // one leaves through the far face and does not: what matters is passing the middle plane at x
    // = 0 in the road's direction. The 60 m step shows that a fast car cannot skip the gate
    // between two positions. At z = 5.5 the car is inside the opening, at z = 7 it is beside it.
    const Case cases[] = {
        {{-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, true},
        {{-0.5f, 1.0f, 5.5f}, {0.3f, 1.0f, 5.5f}, true},
        {{-30.0f, 1.0f, 0.0f}, {30.0f, 1.0f, 0.0f}, true},
        {{1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, false},
        {{-3.0f, 1.0f, 0.0f}, {-2.0f, 1.0f, 0.0f}, false},
        {{-1.0f, 1.0f, 7.0f}, {1.0f, 1.0f, 7.0f}, false},
        {{-1.0f, 12.0f, 0.0f}, {1.0f, 12.0f, 0.0f}, false},
        // Bouncing over it 1.5 m above its top still passes it; flying 2.5 m above does not.
        {{-1.0f, 6.5f, 0.0f}, {1.0f, 6.5f, 0.0f}, true},
        {{-1.0f, 7.5f, 0.0f}, {1.0f, 7.5f, 0.0f}, false},
        // Put back just past the gate, as a respawn can: driving on from there passed nothing.
        {{0.5f, 1.0f, 0.0f}, {0.9f, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrossesGate(gate, c.from, c.to), c.crosses) << c.from.x << "," << c.from.z << " -> " << c.to.x;
    }
}

}  // namespace
}  // namespace stuntway::game
