// The fuzz targets' seeds, run through the same entry functions as the fuzzers, so ordinary
// builds keep them passing: an entry function aborts on any broken invariant.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "HttpResponseTarget.h"
#include "ImageDecodeTarget.h"
#include "TestFiles.h"
#include "ZipExtractTarget.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
    const char* corpus;
    std::function<int(const std::uint8_t*, std::size_t)> entry;
};

const FuzzTarget kTargets[] = {
    {"zip_extract", &fuzz::ExtractZip},
    {"image_decode", &fuzz::DecodeImage},
    {"http_response", &fuzz::FetchHttpResponse},
};

TEST(FuzzReplayTest, EverySeedPassesItsTarget) {
    for (const auto& target : kTargets) {
        fs::path folder = testing::SourceDir() / "fuzz" / "corpus" / target.corpus;
        std::vector<fs::path> seeds;
        for (const auto& entry : fs::directory_iterator(folder)) seeds.push_back(entry.path());
        std::sort(seeds.begin(), seeds.end());
        EXPECT_FALSE(seeds.empty()) << folder;
        for (const auto& seed : seeds) {
            auto bytes = testing::ReadFile(seed);
            EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0) << seed;
        }
        // The empty input and a lone byte are the first things a fuzzer tries.
        std::uint8_t one = 0;
        EXPECT_EQ(target.entry(&one, 0), 0) << target.corpus;
        EXPECT_EQ(target.entry(&one, 1), 0) << target.corpus;
    }
}

}  // namespace
}  // namespace stuntway
