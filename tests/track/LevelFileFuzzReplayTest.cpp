// The level-file fuzzer's seeds, run through its entry function in ordinary builds; the entry
// function aborts on any broken contract.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "LevelFileTarget.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

TEST(LevelFileFuzzReplay, EverySeedKeepsTheContract) {
    const fs::path folder = testing::SourceDir() / "fuzz" / "corpus" / "level_file";
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(folder)) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty()) << folder;
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::ReadLevelFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
            << seed;
    }
    const std::uint8_t one = '{';
    EXPECT_EQ(fuzz::ReadLevelFile(&one, 0), 0);
    EXPECT_EQ(fuzz::ReadLevelFile(&one, 1), 0);
}

}  // namespace
}  // namespace stuntway
