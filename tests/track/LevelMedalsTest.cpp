// Medal times in a level file: how they read, and how the level checker writes them.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include "track/LevelFileParser.h"
#include "track/MedalWriter.h"

namespace stuntway::game {
namespace {

// The line breaks and the two-space indent matter: the writing tests compare whole texts, so a new
// layout here changes what they expect. The level gives no medals and has a 60 s countdown.
constexpr const char* kLevel = R"({
  "name": "T",
  "time": 60,
  "reward": 10,
  "segments": [
    {"kind": "straight", "length": 40},
    {"kind": "finish"}
  ]
})";

// Puts `member` on a line of its own before "segments". It takes over the indent that stood before
// that key, and the inserted comma, line break and two spaces give "segments" its indent back. The
// key has to be in kLevel, since insert throws when find returns npos.
std::string WithMember(const std::string& member) {
    std::string text = kLevel;
    return text.insert(text.find("\"segments\""), member + ",\n  ");
}

TEST(LevelMedalsTest, ALevelWithoutMedalsGetsThemFromItsCountdown) {
    const auto read = ParseLevelFile(kLevel, "t.json");
    ASSERT_TRUE(read.level);
    EXPECT_FALSE(read.level->medals);
    const MedalTimes derived = MedalTimesOf(*read.level);
    EXPECT_TRUE(derived.FitLimit(60.0f));
    EXPECT_LT(derived.gold, derived.bronze);
}

TEST(LevelMedalsTest, MedalsReadOnlyWhenTheyRunFromGoldToTheCountdown) {
    struct Case {
        const char* member;
        bool reads;
    };
    // Of the two that read, the second sits on both edges: silver equals gold (30) and bronze
    // equals the countdown (60). The others break one rule apiece: 41 before 40, 61 past 60, a
    // gold of zero, a missing or quoted bronze, an extra member, an array in place of the object.
    const Case cases[] = {
        {R"("medals": {"gold": 30, "silver": 40.5, "bronze": 50})", true},
        {R"("medals": {"gold": 30, "silver": 30, "bronze": 60})", true},
        {R"("medals": {"gold": 41, "silver": 40, "bronze": 50})", false},
        {R"("medals": {"gold": 30, "silver": 40, "bronze": 61})", false},
        {R"("medals": {"gold": 0, "silver": 40, "bronze": 50})", false},
        {R"("medals": {"gold": 30, "silver": 40})", false},
        {R"("medals": {"gold": 30, "silver": 40, "bronze": "50"})", false},
        {R"("medals": {"gold": 30, "silver": 40, "bronze": 50, "platinum": 20})", false},
        {R"("medals": [30, 40, 50])", false},
    };
    for (const Case& c : cases) {
        const auto read = ParseLevelFile(WithMember(c.member), "t.json");
        EXPECT_EQ(read.level.has_value(), c.reads) << c.member;
        if (!c.reads) {
            ASSERT_FALSE(read.errors.empty()) << c.member;
            // The message has to name the member, or a failure over some other part of the file
            // would pass for a refusal of the medals.
            EXPECT_NE(read.errors.front().Format().find("medals"), std::string::npos) << read.errors.front().Format();
        }
    }
    const auto read = ParseLevelFile(WithMember(cases[0].member), "t.json");
    ASSERT_TRUE(read.level && read.level->medals);
    EXPECT_FLOAT_EQ(read.level->medals->silver, 40.5f);
    // Medals given in the file win over those derived from the countdown.
    EXPECT_FLOAT_EQ(MedalTimesOf(*read.level).bronze, 50.0f);
}

TEST(LevelMedalsTest, WritingMedalsKeepsTheFilesLayout) {
    const MedalTimes medals{.gold = 24.7f, .silver = 34.4f, .bronze = 44.0f};
    std::string whyNot;
    const auto added = WithMedals(kLevel, medals, whyNot);
    ASSERT_TRUE(added) << whyNot;
    // Numbers are written in short form: 44.0f as 44, and 24.7f as 24.7 rather than the
    // 24.700000762939453 it becomes as a double.
    EXPECT_EQ(*added, WithMember(R"("medals": {"gold": 24.7, "silver": 34.4, "bronze": 44})"));
    // Starts from a text that already holds medals, so a writer that merely inserted would leave
    // the member there twice.
    const auto replaced = WithMedals(*added, {.gold = 20.0f, .silver = 30.0f, .bronze = 40.0f}, whyNot);
    ASSERT_TRUE(replaced) << whyNot;
    EXPECT_EQ(*replaced, WithMember(R"("medals": {"gold": 20, "silver": 30, "bronze": 40})"));
    // A file on one line has no place for a line of its own: it is written out anew.
    const auto compact = WithMedals(R"({"time":60,"reward":1,"segments":[{"kind":"finish"}]})", medals, whyNot);
    ASSERT_TRUE(compact) << whyNot;
    const auto read = ParseLevelFile(*compact, "t.json");
    ASSERT_TRUE(read.level && read.level->medals);
    EXPECT_FLOAT_EQ(read.level->medals->gold, 24.7f);
}

TEST(LevelMedalsTest, MedalsThatDoNotFitOrATextThatIsNoLevelAreNotWritten) {
    std::string whyNot;
    // Bronze at 70 s lies past the 60 s countdown.
    EXPECT_FALSE(WithMedals(kLevel, {.gold = 30.0f, .silver = 40.0f, .bronze = 70.0f}, whyNot));
    EXPECT_NE(whyNot.find("medals"), std::string::npos) << whyNot;
    EXPECT_FALSE(WithMedals("{\"segments\": 3}", {.gold = 1.0f, .silver = 2.0f, .bronze = 3.0f}, whyNot));
    EXPECT_FALSE(whyNot.empty());
}

TEST(LevelMedalsTest, TheFileIsRewrittenOrLeftAsItWasWithTheReason) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "03.json";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // WriteMedals opens it.
    std::ofstream(file) << kLevel;
    std::string whyNot;
    ASSERT_TRUE(WriteMedals(file, {.gold = 24.7f, .silver = 34.4f, .bronze = 44.0f}, whyNot)) << whyNot;
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              WithMember(R"("medals": {"gold": 24.7, "silver": 34.4, "bronze": 44})"));
    EXPECT_FALSE(WriteMedals(dir.path() / "missing.json", {.gold = 1.0f, .silver = 2.0f, .bronze = 3.0f}, whyNot));
    EXPECT_FALSE(whyNot.empty());
    // Emptied so that the reason left by the missing file cannot satisfy the check after the
    // folder.
    whyNot.clear();
    EXPECT_FALSE(WriteMedals(dir.path(), {.gold = 1.0f, .silver = 2.0f, .bronze = 3.0f}, whyNot)) << "a folder";
    EXPECT_FALSE(whyNot.empty());
}

TEST(LevelMedalsTest, TheRewrittenFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const fs::path file = dir.path() / "03.json";
    // A newly created file gets its mode from the umask, which stays the same through the loop, so
    // at most one of these three could come out right by chance.
    for (const fs::perms mode : {fs::perms(0644), fs::perms(0664), fs::perms(0640)}) {
        std::ofstream(file, std::ios::trunc) << kLevel;
        fs::permissions(file, mode);
        std::string whyNot;
        ASSERT_TRUE(WriteMedals(file, {.gold = 24.7f, .silver = 34.4f, .bronze = 44.0f}, whyNot)) << whyNot;
        EXPECT_EQ(fs::status(file).permissions(), mode) << std::oct << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace stuntway::game
