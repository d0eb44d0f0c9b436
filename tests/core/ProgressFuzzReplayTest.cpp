// The progress record reader's fuzz seeds and the JSON conformance files, through the fuzz target's
// entry function, which aborts on a broken invariant.
#include <gtest/gtest.h>

#include "ProgressRecordTarget.h"
#include "support/FuzzSeeds.h"

namespace stuntway {
namespace {

TEST(ProgressFuzzReplayTest, SeedsAndConformanceFilesKeepTheReadersInvariants) {
    const auto files = testing::FilesIn({testing::FuzzCorpus("progress_record"), testing::TestDataDir() / "json"});
    for (const auto& file : files) {
        const auto bytes = testing::ReadBytes(file);
        EXPECT_EQ(fuzz::ReadProgressText(bytes.data(), bytes.size()), 0) << file;
    }
    EXPECT_GT(files.size(), 300u);
}

}  // namespace
}  // namespace stuntway
