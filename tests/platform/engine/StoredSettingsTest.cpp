/*
 * Exercises a typed key-value settings store: what it holds in memory, when changes reach
 * settings.json, and what happens when the file is damaged, is not a proper file or cannot be
 * written. Most of the engine tests start an Engine on a fresh temporary folder, drive it by
 * frames, then read the folder directly, so the disk is judged apart from the store's memory. A
 * bad file must be in place before its Engine is constructed, because it is read at that point.
 * The durability tests instead run a writer as a separate process, kill it and compare its reports
 * with the file. The closing tests cover reading and writing JSON records.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>
#include <random>
#include <set>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, so copies can be compared exactly. A file that cannot be opened
// gives an empty string rather than an exception, and the caller's comparison or parse then fails.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream closes on return, so an Engine constructed on the
// next line sees the whole text.
void WriteFile(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Directory order is unspecified, so callers check the count or compare the contents as a set;
// none may rely on which copy comes first.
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
    // The stored int 5 is not converted to 5.0: a read of the wrong type behaves like a missing
    // key and returns the fallback.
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
        // Read while the engine is still alive, so it is the frame that must have written the
        // file, not the engine's shutdown.
        auto onDisk = StoredSettings::Parse(ReadFile(dir.path() / "settings.json"));
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(std::get<int>(onDisk->at("Saved_Music_Volume")), 3);
    }
    // The first engine has been destroyed by now, so these values can only come from the file.
    Engine engine({.dataDir = dir.path()});
    EXPECT_EQ(engine.Settings().GetInt("Saved_Music_Volume"), 3);
    EXPECT_EQ(engine.Settings().GetString("UserConsent"), "1");
}

TEST(StoredSettingsTest, FloatsRoundTripExactly) {
    // Neither 0.1f nor 1.0f / 3.0f has a short exact decimal form, and the maps are compared with
    // ==, so the text must carry enough digits to give back the very same float.
    std::map<std::string, StoredSettings::Value, std::less<>> values{{"a", 0.1f}, {"b", 1.0f / 3.0f}, {"c", -7.5e-8f}};
    auto back = StoredSettings::Parse(StoredSettings::Serialise(values));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, values);
}

// Floats the file format cannot hold are refused where they enter, so the writer never makes a
// file the reader refuses (1e39 used to be written back as null, which lost the whole file).
TEST(StoredSettingsTest, FloatsOutsideTheFloatRangeAreRefusedWhereTheyEnter) {
    // The largest float is about 3.4e38, so 1e39 and -3.5e38 fit a double but not a float, while
    // 1e400 is past even a double. Both the narrowing and the number parsing have to refuse.
    for (const char* text : {R"({"format":1,"values":{"v":{"float":1e39}}})",
                             R"({"format":1,"values":{"v":{"float":-3.5e38}}})",
                             R"({"format":1,"values":{"v":{"float":1e400}}})"}) {
        EXPECT_FALSE(StoredSettings::Parse(text)) << text;
    }
    StoredSettings s;
    s.SetFloat("v", 0.5f);
    LogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // A refused value leaves the earlier 0.5 in place; it neither removes the key nor resets
        // it.
        s.SetFloat("v", bad);
        EXPECT_EQ(s.GetFloat("v"), 0.5f) << bad;
    }
    EXPECT_TRUE(log.Contains("refused", spdlog::level::err));
    // The other side of the rule: the extremes are still finite floats, so the range check must
    // let them through and they must survive the file.
    const std::map<std::string, StoredSettings::Value, std::less<>> edges{
        {"max", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"negativeZero", -0.0f}};
    auto back = StoredSettings::Parse(StoredSettings::Serialise(edges));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, edges);
}

// The text is an owned string because it is built at run time and may contain zero bytes; the name
// can stay a pointer because each one is a literal.
struct CorruptCase {
    const char* name;
    std::string text;
};

class CorruptSettingsTest : public ::testing::TestWithParam<CorruptCase> {};

// The damaged bytes must turn up unchanged in exactly one copy, and the next frame must put a
// readable file in the original place, so a bad file costs the settings but neither the evidence
// nor later saves.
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

// Called while the parameterised tests are being set up, before any of them runs. Damaged variants
// are derived from a freshly serialised good text, so they follow the format if it changes.
std::vector<CorruptCase> CorruptCases() {
    const std::string good = StoredSettings::Serialise({{"counter", 41}, {"text", std::string("hello")}});
    // The binary case passes its length, 4 escaped bytes plus 7 letters, because the text starts
    // with a zero byte and would otherwise be taken as empty.
    std::vector<CorruptCase> cases{
        {"empty", ""},
        {"binary", std::string("\x00\xff\x13\x37garbage", 11)},
        {"not_an_object", "[1,2,3]"},
        {"values_not_an_object", R"({"format":1,"values":[1]})"},
        {"wrong_format", R"({"format":2,"values":{}})"},
    };
    // For a text of 90 characters, say, these cuts keep 1, 30, 45 and 88 of them: from a lone
    // opening character to a file missing just its last two.
    for (std::size_t cut : {std::size_t{1}, good.size() / 3, good.size() / 2, good.size() - 2}) {
        cases.push_back({"truncated", good.substr(0, cut)});
    }
    for (std::size_t at : {std::size_t{0}, good.size() / 4, good.size() / 2}) {
        std::string flipped = good;
        // Toggles a single bit. At position 0 the opening '{' (0x7B) becomes ';' (0x3B), so the
        // text is no longer an object.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
        // Some flips land inside a string and still parse, some break one value only; keep the
        // ones that break the whole file.
        std::vector<std::string> dropped;
        if (!StoredSettings::ParseValues(flipped, dropped)) cases.push_back({"bit_flip", flipped});
    }
    return cases;
}

// Several cases share the names "truncated" and "bit_flip", and test names must be unique within a
// suite, so the index is appended.
INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

// A file of the right shape with one value that does not read: the other values are kept,
// the bad one is dropped and named, and the original text is kept aside once.
struct DamagedValueCase {
    const char* name;
    // Placed as the value of the key "bad". It must be well-formed JSON by itself, or the whole
    // file would fail to parse and the test would no longer be about a single value.
    const char* entry;
};

class DamagedValueTest : public ::testing::TestWithParam<DamagedValueCase> {};

// Two starts on the same folder: the first drops the bad value and keeps a copy, the second must
// find nothing left to complain about.
TEST_P(DamagedValueTest, KeepsEveryOtherValueAndTheOriginalTextOnce) {
    testing::TempDir dir;
    const std::string text = std::string(R"({"format":1,"values":{"bad":)") + GetParam().entry +
                             R"(,"counter":{"int":41},"text":{"string":"hello"}}})";
    WriteFile(dir.path() / "settings.json", text);
    {
        LogCapture log;
        Engine engine({.dataDir = dir.path()});
        EXPECT_EQ(engine.Settings().GetInt("counter"), 41);
        EXPECT_EQ(engine.Settings().GetString("text"), "hello");
        EXPECT_FALSE(engine.Settings().HasKey("bad"));
        EXPECT_TRUE(log.Contains("the value 'bad'", spdlog::level::err));
        // This frame writes the file back without the bad value. Without it the second start would
        // meet the same damage again.
        engine.RunFrame();
    }
    auto aside = CorruptCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    // A new capture, so that errors logged by the first start cannot be mistaken for errors of the
    // second.
    LogCapture again;
    Engine engine({.dataDir = dir.path()});
    EXPECT_EQ(engine.Settings().GetInt("counter"), 41);
    EXPECT_FALSE(again.Contains("settings:", spdlog::level::err)) << "the file was written back without it";
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
}

// Each entry breaks one rule: a number outside its type's range (99999999999 exceeds the int
// maximum of 2147483647), a value of the wrong JSON type, an unknown type name, two types at once,
// or no type wrapper at all.
INSTANTIATE_TEST_SUITE_P(Values, DamagedValueTest,
                         ::testing::Values(DamagedValueCase{"FloatPastTheRange", R"({"float":1e39})"},
                                           DamagedValueCase{"NotANumber", R"({"float":"nan"})"},
                                           DamagedValueCase{"IntPastTheRange", R"({"int":99999999999})"},
                                           DamagedValueCase{"IntAsText", R"({"int":"41"})"},
                                           DamagedValueCase{"UnknownType", R"({"long":41})"},
                                           DamagedValueCase{"TwoTypes", R"({"int":1,"string":"1"})"},
                                           DamagedValueCase{"NoType", R"(7)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes past the size limit fail as on a full disk (the signal that would end the process is
// ignored meanwhile).
class FullDisk {
public:
    // The limit applies to the whole process, so any file written while this object holds it is
    // affected, not just the settings.
    explicit FullDisk(rlim_t bytes) {
        // Ignored before the limit is lowered: by default SIGXFSZ ends the process, whereas with
        // the signal ignored the write returns an error that the code under test can handle.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again,
        // so lowering that too would make Free() fail.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit even when a failed ASSERT leaves the test early, so later tests in the
    // process can write normally.
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // May be called early and again by the destructor; the second call does nothing. The limit
    // goes back before the handler, so the signal cannot become deadly while the low limit still
    // applies.
    void Free() {
        if (freed_) return;
        freed_ = true;
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool freed_ = false;
};

TEST(StoredSettingsTest, DamagedDataThatCannotBeKeptAsideIsNotWrittenOverUntilItsCopyIs) {
    testing::TempDir dir;
    // The damaged file is larger than the disk's room; the settings written after it are not.
    const std::string text = R"({"format":1,"values":{"bad":{"float":1e39},"pad":{"string":")" +
                             std::string(4000, 'p') + R"("},"counter":{"int":41}}})";
    WriteFile(dir.path() / "settings.json", text);
    // Set after the damaged file is written and before the engine starts: the copy made at start
    // needs over 4000 bytes and so fails at 1024.
    FullDisk disk(1024);
    Engine engine({.dataDir = dir.path()});
    EXPECT_EQ(engine.Settings().UnkeptCopies(), 1u);
    // Without the long pad the new settings fit well within 1024 bytes. The file staying unchanged
    // below therefore shows that the write was held back for the copy, not that it ran out of
    // room.
    engine.Settings().DeleteKey("pad");
    engine.Settings().SetInt("counter", 42);
    engine.RunFrames(3);
    EXPECT_NE(engine.Settings().WriteError().find("could not be kept aside yet"), std::string::npos)
        << engine.Settings().WriteError();
    EXPECT_EQ(ReadFile(dir.path() / "settings.json"), text) << "nothing written over the damaged file";
    disk.Free();
    // One frame with room again must do both steps: keep the damaged text aside, then write the
    // waiting settings.
    engine.RunFrame();
    EXPECT_TRUE(engine.Settings().WriteError().empty()) << engine.Settings().WriteError();
    auto aside = CorruptCopies(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    auto onDisk = StoredSettings::Parse(ReadFile(dir.path() / "settings.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(std::get<int>(onDisk->at("counter")), 42);
}

TEST(StoredSettingsTest, AValueKeptAsideOnAFullDiskIsWrittenBeforeTheFileIs) {
    testing::TempDir dir;
    Engine engine({.dataDir = dir.path()});
    engine.Settings().SetString("RECORD", "good");
    engine.RunFrame();
    const std::string damaged(4000, 'd');
    {
        FullDisk disk(1024);
        // The 4000 bytes do not fit under the limit, so the call reports failure, yet the engine
        // must remember the text: the copy is expected after the limit is gone, without a second
        // call.
        const KeptAside kept = engine.Settings().KeepAside("RECORD", damaged);
        EXPECT_FALSE(kept.Kept());
        engine.Settings().SetString("RECORD", "new");
        // The file with "new" would fit, but replacing "good" has to wait until the damaged value
        // has its copy.
        engine.RunFrames(2);
        EXPECT_EQ(std::get<std::string>(StoredSettings::Parse(ReadFile(dir.path() / "settings.json"))->at("RECORD")),
                  "good");
    }
    // The scope's end has lifted the limit, so this frame writes both the pending copy and the new
    // value.
    engine.RunFrame();
    EXPECT_EQ(std::get<std::string>(StoredSettings::Parse(ReadFile(dir.path() / "settings.json"))->at("RECORD")),
              "new");
    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename().string().starts_with("RECORD.corrupt-")) copies.push_back(e.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), damaged);
}

// What sits at the settings path need not be a settings file. Only a regular file within the
// size cap is read; nothing else may hang the start or exhaust memory, and only a file is
// kept aside. The first save puts a proper file in place.
struct OddPathCase {
    const char* name;
    // Creates the odd thing at the path it is given, before the engine starts.
    std::function<void(const fs::path&)> make;
    // Whether a copy is expected in the folder, and equally whether the log may claim that there
    // is one.
    bool keptAside;
};

class OddSettingsPathTest : public ::testing::TestWithParam<OddPathCase> {};

TEST_P(OddSettingsPathTest, StartsFromDefaultsWithoutHangingAndReportsTheRealOutcome) {
    testing::TempDir dir;
    GetParam().make(dir.path() / "settings.json");
    LogCapture log;
    Engine engine({.dataDir = dir.path()});
    EXPECT_FALSE(engine.Settings().HasKey("counter"));
    EXPECT_TRUE(log.Contains("unreadable", spdlog::level::err));
    // The log and the folder are checked against the same expectation, so a message cannot promise
    // a copy that was not made.
    EXPECT_EQ(log.Contains("kept aside"), GetParam().keptAside);
    EXPECT_EQ(CorruptCopies(dir.path()).size(), GetParam().keptAside ? 1u : 0u);
    engine.Settings().SetInt("counter", 1);
    engine.RunFrame();
    // symlink_status does not follow links, so this holds only if the save replaced the link or
    // pipe itself rather than writing through it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "settings.json")));
    EXPECT_TRUE(StoredSettings::Parse(ReadFile(dir.path() / "settings.json")));
}

// Reading /dev/zero never reaches an end, and opening a FIFO for reading normally blocks until a
// writer appears, so a plain read of either would never finish. The third file is over the cap
// because its string alone fills it and the JSON around it adds more.
INSTANTIATE_TEST_SUITE_P(
    Paths, OddSettingsPathTest,
    ::testing::Values(
        OddPathCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        OddPathCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        OddPathCase{"LargerThanTheCap",
                    [](const fs::path& p) {
                        // A valid file but for its size: a string value past the cap.
                        WriteFile(p, R"({"format":1,"values":{"s":{"string":")" +
                                         std::string(StoredSettings::kMaxFileBytes, 'x') + R"("}}})");
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Three starts follow each other at once, so a copy name made only from the time in seconds would
// collide and lose a text. Comparing sets of contents shows that each one survived.
TEST(StoredSettingsTest, UnreadableFilesInTheSameSecondKeepACopyEach) {
    testing::TempDir dir;
    for (const char* text : {"first damaged", "second damaged", "third damaged"}) {
        WriteFile(dir.path() / "settings.json", text);
        Engine engine({.dataDir = dir.path()});
    }
    std::set<std::string> kept;
    for (const fs::path& copy : CorruptCopies(dir.path())) kept.insert(ReadFile(copy));
    EXPECT_EQ(kept, (std::set<std::string>{"first damaged", "second damaged", "third damaged"}));
}

TEST(StoredSettingsTest, AValueKeptAsideIsANewFileBesideTheSettings) {
    testing::TempDir dir;
    Engine engine({.dataDir = dir.path()});
    const KeptAside first = engine.Settings().KeepAside("KEY", "one");
    const KeptAside second = engine.Settings().KeepAside("KEY", "two");
    ASSERT_TRUE(first.Kept() && second.Kept()) << first.error << second.error;
    EXPECT_NE(first.copy, second.copy);
    EXPECT_EQ(first.copy.parent_path(), dir.path());
    EXPECT_EQ(ReadFile(first.copy), "one");
    EXPECT_EQ(ReadFile(second.copy), "two");
    // A store made without a folder has nowhere to put a copy and must report that instead of
    // claiming success.
    StoredSettings inMemory;
    EXPECT_FALSE(inMemory.KeepAside("KEY", "three").Kept());
}

// Takes the prefix as a parameter because copies of single values are named after their key, not
// after settings.json.
std::vector<fs::path> CopiesOf(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    }
    return found;
}

// The copies are made in quick succession, so "newest" has to follow the order of writing even
// where times are equal: the last of the 50 must remain and the first must be gone.
TEST(StoredSettingsTest, CopiesKeptAsideAreCappedInNumberAndSizeAndTheNewestStay) {
    testing::TempDir dir;
    Engine engine({.dataDir = dir.path()});
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(engine.Settings().KeepAside("KEY", "copy " + std::to_string(i)).Kept());
    std::set<std::string> kept;
    for (const fs::path& copy : CopiesOf(dir.path(), "KEY.corrupt-")) kept.insert(ReadFile(copy));
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(kKeptCopies));
    EXPECT_TRUE(kept.contains("copy 49"));
    EXPECT_FALSE(kept.contains("copy 0"));
    // 5u << 20 is 5 MiB. Three copies take 15 MiB and fit into 16; a fourth would make 20, so of
    // the six written only three may remain.
    const std::string large(5u << 20, 'x');
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(engine.Settings().KeepAside("BIG", large).Kept());
    EXPECT_EQ(CopiesOf(dir.path(), "BIG.corrupt-").size(), 3u) << "16 MiB hold three of 5 MiB";
    EXPECT_EQ(CopiesOf(dir.path(), "KEY.corrupt-").size(), static_cast<std::size_t>(kKeptCopies))
        << "each kind of copy has its own cap";
}

// A folder where the file cannot be written: said once, tried again every frame, and the
// error clears when writing works again.
TEST(StoredSettingsTest, AFailingWriteIsReportedOnceAndRecovers) {
    testing::TempDir dir;
    // Started on an empty folder and blocked only afterwards, so the single error counted below
    // comes from writing and not from reading at start.
    Engine engine({.dataDir = dir.path()});
    // A folder in the file's place cannot be replaced by a rename, even by root.
    fs::create_directories(dir.path() / "settings.json" / "in-the-way");
    LogCapture log;
    engine.Settings().SetInt("counter", 1);
    engine.RunFrames(5);
    EXPECT_FALSE(engine.Settings().WriteError().empty());
    int errors = 0;
    for (const CapturedLine& line : log.Lines()) errors += line.level >= spdlog::level::err ? 1 : 0;
    EXPECT_EQ(errors, 1);
    fs::remove_all(dir.path() / "settings.json");
    // No setting has changed since the failure, so this frame succeeds only if the unsaved change
    // was still pending.
    engine.RunFrame();
    EXPECT_TRUE(engine.Settings().WriteError().empty());
    auto onDisk = StoredSettings::Parse(ReadFile(dir.path() / "settings.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(std::get<int>(onDisk->at("counter")), 1);
}

// Temporary files are named per write: something left at a fixed temporary name (another
// process's write, a stale folder) cannot block or corrupt this one.
TEST(StoredSettingsTest, SomethingAtTheOldTemporaryNameDoesNotBlockAWrite) {
    testing::TempDir dir;
    // The folder has something in it, so it could be neither unlinked nor replaced by a rename if
    // the write used this name.
    fs::create_directories(dir.path() / "settings.json.tmp" / "in-the-way");
    Engine engine({.dataDir = dir.path()});
    engine.Settings().SetInt("counter", 2);
    // Save() writes at once, without a frame, and its result tells whether the file is in place.
    EXPECT_TRUE(engine.Settings().Save());
    EXPECT_TRUE(StoredSettings::Parse(ReadFile(dir.path() / "settings.json")));
}

// Only the files named "n_" have a required outcome. The others may hold valid JSON that is not a
// settings file, so for them it is enough that parsing returns.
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
    // Guards against a folder that is nearly empty, where the loop would pass without having
    // tested much.
    EXPECT_GT(rejected, 100);
}

// Runs the settings writer, kills it, and checks what it left: the file always reads back as
// the last committed value or the one in flight, and nothing is kept aside.
class KilledWriter {
public:
    explicit KilledWriter(const fs::path& dir) : dir_(dir) {}

    // One round: `killAt` decides when to kill the running writer. False (with a failure
    // already recorded) when the folder is not as it must be.
    bool Round(int round, const std::function<void(pid_t)>& killAt) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        EXPECT_GE(pid, 0);
        // The child only redirects its output and replaces itself with the writer. If that fails
        // it leaves through _exit, which skips the exit handlers and stream buffers inherited from
        // the test process.
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(SETTINGS_WRITER_PATH, SETTINGS_WRITER_PATH, dir_.c_str(), nullptr);
            _exit(127);
        }
        // The parent's copy of the write end must be closed, or the read loop below would never
        // see the end of the pipe after the child is gone.
        close(out[1]);
        killAt(pid);
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting first makes sure the writer has ended before its folder is examined. What it had
        // already reported stays readable in the pipe.
        waitpid(pid, &status, 0);
        std::string reported;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) reported.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        // Takes the last complete line and ignores a partial one after it. For "41\n42\n4" the
        // newlines are at 2 and 5, so the number is read from position 3 and gives 42. With no
        // complete line the value from the round before stays.
        if (auto lastNewline = reported.rfind('\n'); lastNewline != std::string::npos) {
            auto start = reported.rfind('\n', lastNewline - 1);
            lastCommitted_ = std::stoi(reported.substr(start == std::string::npos ? 0 : start + 1));
        }
        const fs::path file = dir_ / "settings.json";
        // A missing file is acceptable only as long as no commit has ever been reported or found.
        if (!fs::exists(file)) {
            EXPECT_EQ(lastCommitted_, 0) << "round " << round;
            return lastCommitted_ == 0;
        }
        auto values = StoredSettings::Parse(ReadFile(file));
        EXPECT_TRUE(values) << "round " << round << ": the file does not parse";
        if (!values) return false;
        const int onDisk = std::get<int>(values->at("counter"));
        // The writer commits first and reports afterwards. Killed between the two, it has reported
        // 42 while the file already holds 43; any other difference is a lost commit or a wrong
        // file.
        EXPECT_TRUE(onDisk == lastCommitted_ || onDisk == lastCommitted_ + 1)
            << "round " << round << ": committed " << lastCommitted_ << ", file has " << onDisk;
        // "value-" has 6 characters, so for 42 the first 8 must be "value-42". The text and the
        // counter must come from the same frame, which rules out a mix of two writes.
        EXPECT_EQ(std::get<std::string>(values->at("text")).substr(0, 6 + std::to_string(onDisk).size()),
                  "value-" + std::to_string(onDisk));
        EXPECT_TRUE(CorruptCopies(dir_).empty());
        // This kill may leave one temporary file. A second one would mean that the writer's start
        // had not removed an earlier leftover.
        EXPECT_LE(Temporaries().size(), 1u) << "a start clears what killed writes left";
        // The next writer continues from the counter in the file, so the file's value, not the
        // last report, is the base for the next round.
        lastCommitted_ = onDisk;
        return !::testing::Test::HasFailure();
    }

    // Also called by a test from its kill callback, while the writer is still running, so the
    // result is only a snapshot.
    std::vector<fs::path> Temporaries() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().starts_with("settings.json.tmp-")) found.push_back(e.path());
        }
        return found;
    }

private:
    fs::path dir_;
    int lastCommitted_ = 0;
};

// The environment variable sets the number of rounds for longer or shorter runs; atoi turns text
// that is not a number into 0, which runs none.
int KillCount(int fallback) {
    const char* env = std::getenv("STUNTWAY_DURABILITY_KILLS");
    return env ? std::atoi(env) : fallback;
}

TEST(StoredSettingsDurabilityTest, KilledWriterNeverLosesACommitNorCorruptsTheFile) {
    testing::TempDir dir;
    KilledWriter writer(dir.path());
    std::mt19937 random(1234);
    const int kills = KillCount(200);
    for (int round = 0; round < kills; ++round) {
        // The delay of 0.5 to 15 ms includes the writer's own start, so a kill can land before its
        // first commit as well as between or during later ones. The seed is fixed, so the delays
        // repeat from run to run.
        ASSERT_TRUE(writer.Round(round, [&](pid_t) { usleep(std::uniform_int_distribution<int>(500, 15000)(random)); }));
    }
}

// The kill lands within a few milliseconds of a write's temporary file appearing: while the
// new text is being written, flushed or renamed into place.
TEST(StoredSettingsDurabilityTest, KilledMidWriteNeverLosesACommitNorCorruptsTheFile) {
    testing::TempDir dir;
    KilledWriter writer(dir.path());
    std::mt19937 random(4321);
    // The close-on-exec flag keeps the writer processes from inheriting the watch. It is added to
    // the folder before the first writer starts, so no creation goes unnoticed.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    const int kills = KillCount(200);
    int midWrite = 0;
    for (int round = 0; round < kills; ++round) {
        ASSERT_TRUE(writer.Round(round, [&](pid_t) {
            // Waits for the next temporary file; the poll's limit only keeps a broken writer from
            // hanging the test.
            for (pollfd ready{watch, POLLIN, 0}; poll(&ready, 1, 10000) > 0;) {
                // The events are read in place through a cast, so the buffer needs their
                // alignment.
                alignas(inotify_event) char events[4096];
                const ssize_t n = read(watch, events, sizeof events);
                bool created = false;
                // One read can return several events of different lengths. Each is a 16-byte
                // header followed by a padded name, so an event with len 32 moves the position by
                // 48; a fixed step would land inside a name.
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    if (event->len > 0 && std::string_view(event->name).starts_with("settings.json.tmp-")) created = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
                if (created) break;
            }
            // Up to 3 ms more spreads the kills over the stages of a write instead of always
            // hitting its beginning.
            usleep(std::uniform_int_distribution<int>(0, 3000)(random));
            if (!writer.Temporaries().empty()) ++midWrite;
        }));
    }
    close(watch);
    // How many kills caught a write in flight depends on the disk's speed: reported, not asserted.
    std::printf("kills: %d, of which %d with the temporary file still in place\n", kills, midWrite);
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
    // The member f is left out on purpose of neither reader call's concern: only listed members
    // take part in a read.
    const std::initializer_list<JsonMember<Record>> members{{"a", &Record::a}, {"list", &Record::list}};
    Record r{.a = 1, .list = {9}};
    // The key "extra" has no member and is ignored, and the absent "a" keeps its 1; neither makes
    // the read fail.
    EXPECT_TRUE(ReadJsonRecord(R"({"list":[4,5],"extra":true})", r, members, "test"));
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.list, (std::vector<int>{4, 5}));
    LogCapture log;
    // The valid "a" comes before the wrong "list", so storing members one by one would already
    // have changed a to 7. All of them must be checked before any is stored.
    EXPECT_FALSE(ReadJsonRecord(R"({"a":7,"list":"no"})", r, members, "test"));
    EXPECT_EQ(r.a, 1) << "nothing is read when one member is wrong";
    EXPECT_FALSE(ReadJsonRecord(R"({"a":1e40})", r, members, "test"));
    EXPECT_FALSE(ReadJsonRecord("{", r, members, "test"));
    EXPECT_TRUE(log.Contains("test", spdlog::level::err));
}

}  // namespace
}  // namespace stuntway
