#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("settings.json.corrupt-")) found.push_back(e.path());
    }
    return found;
}

TEST(StoredSettingsTest, TypedValuesKeyPresenceAndDeletion) {
    StoredSettings s;
    s.SetInt("i", 5);
    s.SetFloat("f", 0.25f);
    s.SetString("s", "text");
    EXPECT_EQ(s.GetInt("i"), 5);
    EXPECT_FLOAT_EQ(s.GetFloat("f"), 0.25f);
    EXPECT_EQ(s.GetString("s"), "text");
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f) << "a key holds one type";
    EXPECT_EQ(s.GetInt("missing", 9), 9);
    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("s"));
}

TEST(StoredSettingsTest, ChangesReachTheFileByTheEndOfTheirFrameAndSurviveARestart) {
    testing::TempDir dir;
    {
        Engine engine({.dataDir = dir.path()});
        engine.Settings().SetInt("Saved_Music_Volume", 3);
        engine.Settings().SetString("UserConsent", "1");
        engine.RunFrame();
        auto onDisk = StoredSettings::Parse(ReadFile(dir.path() / "settings.json"));
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(std::get<int>(onDisk->at("Saved_Music_Volume")), 3);
    }
    Engine engine({.dataDir = dir.path()});
    EXPECT_EQ(engine.Settings().GetInt("Saved_Music_Volume"), 3);
    EXPECT_EQ(engine.Settings().GetString("UserConsent"), "1");
}

TEST(StoredSettingsTest, FloatsRoundTripExactly) {
    std::map<std::string, StoredSettings::Value, std::less<>> values{{"a", 0.1f}, {"b", 1.0f / 3.0f}, {"c", -7.5e-8f}};
    auto back = StoredSettings::Parse(StoredSettings::Serialise(values));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, values);
}

struct CorruptCase {
    const char* name;
    std::string text;
};

class CorruptSettingsTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptSettingsTest, StartsFromDefaultsAndKeepsTheFileAside) {
    testing::TempDir dir;
    WriteFile(dir.path() / "settings.json", GetParam().text);
    LogCapture log;
    Engine engine({.dataDir = dir.path()});
    EXPECT_FALSE(engine.Settings().HasKey("counter"));
    EXPECT_TRUE(log.Contains("unreadable", spdlog::level::err));
    auto aside = CorruptCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), GetParam().text);
    engine.Settings().SetInt("counter", 1);
    engine.RunFrame();
    EXPECT_TRUE(StoredSettings::Parse(ReadFile(dir.path() / "settings.json")));
}

std::vector<CorruptCase> CorruptCases() {
    const std::string good = StoredSettings::Serialise({{"counter", 41}, {"text", std::string("hello")}});
    std::vector<CorruptCase> cases{
        {"empty", ""},
        {"binary", std::string("\x00\xff\x13\x37garbage", 11)},
        {"not_an_object", "[1,2,3]"},
        {"wrong_type_tag", R"({"format":1,"values":{"counter":{"int":"41"}}})"},
        {"unknown_type", R"({"format":1,"values":{"counter":{"long":41}}})"},
        {"int_out_of_range", R"({"format":1,"values":{"counter":{"int":99999999999}}})"},
        {"wrong_format", R"({"format":2,"values":{}})"},
    };
    for (std::size_t cut : {std::size_t{1}, good.size() / 3, good.size() / 2, good.size() - 2}) {
        cases.push_back({"truncated", good.substr(0, cut)});
    }
    for (std::size_t at : {std::size_t{0}, good.size() / 4, good.size() / 2}) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
        // Some flips land inside a string and still parse; keep only the ones that break it.
        if (!StoredSettings::Parse(flipped)) cases.push_back({"bit_flip", flipped});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

TEST(StoredSettingsTest, JsonConformanceFilesNeverCrashAndTheRejectedOnesChangeNothing) {
    const fs::path suite = testing::TestDataDir() / "json";
    ASSERT_TRUE(fs::exists(suite)) << suite;
    int rejected = 0;
    for (const auto& entry : fs::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        const auto parsed = StoredSettings::Parse(ReadFile(entry.path()));
        if (name.starts_with("n_")) {
            EXPECT_FALSE(parsed) << name;
            ++rejected;
        }
    }
    EXPECT_GT(rejected, 100);
}

// Kills a writer process at random moments and checks that the file always reads back as
// the last committed value or the one in flight.
TEST(StoredSettingsDurabilityTest, KilledWriterNeverLosesACommitNorCorruptsTheFile) {
    testing::TempDir dir;
    const char* env = std::getenv("STUNTWAY_DURABILITY_KILLS");
    const int kills = env ? std::atoi(env) : 200;
    std::mt19937 random(1234);
    int lastCommitted = 0;
    for (int round = 0; round < kills; ++round) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(SETTINGS_WRITER_PATH, SETTINGS_WRITER_PATH, dir.path().c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        usleep(std::uniform_int_distribution<int>(500, 15000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string reported;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) reported.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        if (auto lastNewline = reported.rfind('\n'); lastNewline != std::string::npos) {
            auto start = reported.rfind('\n', lastNewline - 1);
            lastCommitted = std::stoi(reported.substr(start == std::string::npos ? 0 : start + 1));
        }
        const fs::path file = dir.path() / "settings.json";
        if (!fs::exists(file)) {
            ASSERT_EQ(lastCommitted, 0) << "round " << round;
            continue;
        }
        auto values = StoredSettings::Parse(ReadFile(file));
        ASSERT_TRUE(values) << "round " << round << ": the file does not parse";
        const int onDisk = std::get<int>(values->at("counter"));
        ASSERT_TRUE(onDisk == lastCommitted || onDisk == lastCommitted + 1)
            << "round " << round << ": committed " << lastCommitted << ", file has " << onDisk;
        ASSERT_EQ(std::get<std::string>(values->at("text")).substr(0, 6 + std::to_string(onDisk).size()),
                  "value-" + std::to_string(onDisk));
        ASSERT_TRUE(CorruptCopies(dir.path()).empty());
        lastCommitted = onDisk;
    }
}

struct Record {
    int a = 0;
    std::vector<int> list;
    float f = 0.0f;
};

TEST(JsonRecordTest, WritesInDeclaredOrderWithoutWhiteSpace) {
    Record r{.a = 3, .list = {3, 0, 7}, .f = 0.5f};
    EXPECT_EQ(WriteJsonRecord(r, {{"a", &Record::a}, {"list", &Record::list}, {"f", &Record::f}}),
              R"({"a":3,"list":[3,0,7],"f":0.5})");
}

TEST(JsonRecordTest, ReadOverwritesOnlyPresentMembersAndRejectsWrongTypesWhole) {
    const std::initializer_list<JsonMember<Record>> members{{"a", &Record::a}, {"list", &Record::list}};
    Record r{.a = 1, .list = {9}};
    EXPECT_TRUE(ReadJsonRecord(R"({"list":[4,5],"extra":true})", r, members, "test"));
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.list, (std::vector<int>{4, 5}));
    LogCapture log;
    EXPECT_FALSE(ReadJsonRecord(R"({"a":7,"list":"no"})", r, members, "test"));
    EXPECT_EQ(r.a, 1) << "nothing is read when one member is wrong";
    EXPECT_FALSE(ReadJsonRecord(R"({"a":1e40})", r, members, "test"));
    EXPECT_FALSE(ReadJsonRecord("{", r, members, "test"));
    EXPECT_TRUE(log.Contains("test", spdlog::level::err));
}

}  // namespace
}  // namespace stuntway
