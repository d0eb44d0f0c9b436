// The soak loop, short: levels played one after another in fresh engines, memory recorded.
#include <gtest/gtest.h>

#include <sstream>

#include "scenes/LevelSoak.h"

namespace stuntway::game {
namespace {

TEST(LevelSoakTest, PlaysLevelsInALoopAndRecordsMemoryAfterEachRun) {
    std::ostringstream out;
    EXPECT_EQ(SoakLevels(out, {.runs = 3}), 0) << out.str();
    const std::string text = out.str();
    for (const char* line : {"soak: run 1: rss ", "soak: run 2: rss ", "soak: run 3: rss ", "soak: 3 runs, 0 failed, rss "}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("soak: 4 runs"), std::string::npos) << text;
    EXPECT_GT(ResidentKilobytes(), 0);
}

}  // namespace
}  // namespace stuntway::game
