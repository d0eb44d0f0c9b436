// The settings reader's fuzz seeds and the JSON conformance files, through the fuzz target's
// entry function, which aborts on a broken invariant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SettingsFileTarget.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingsFuzzReplayTest, SeedsAndConformanceFilesKeepTheReadersInvariants) {
    int files = 0;
    for (const fs::path& folder : {testing::SourceDir() / "fuzz" / "corpus" / "settings_file", testing::TestDataDir() / "json"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const auto bytes = Bytes(entry.path());
            EXPECT_EQ(fuzz::ParseSettingsFile(bytes.data(), bytes.size()), 0) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 300);
}

}  // namespace
}  // namespace stuntway
