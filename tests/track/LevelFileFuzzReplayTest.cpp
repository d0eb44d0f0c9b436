// The level-file fuzzer's seeds, run through its entry function in ordinary builds; the entry
// function aborts on any broken contract.
#include <gtest/gtest.h>

#include "LevelFileTarget.h"
#include "support/FuzzSeeds.h"

namespace stuntway {
namespace {

TEST(LevelFileFuzzReplay, EverySeedKeepsTheContract) {
    const auto seeds = testing::FilesIn({testing::FuzzCorpus("level_file")});
    ASSERT_FALSE(seeds.empty()) << testing::FuzzCorpus("level_file");
    for (const auto& seed : seeds) {
        const auto bytes = testing::ReadBytes(seed);
        EXPECT_EQ(fuzz::ReadLevelFile(bytes.data(), bytes.size()), 0) << seed;
    }
    const std::uint8_t one = '{';
    EXPECT_EQ(fuzz::ReadLevelFile(&one, 0), 0);
    EXPECT_EQ(fuzz::ReadLevelFile(&one, 1), 0);
}

}  // namespace
}  // namespace stuntway
