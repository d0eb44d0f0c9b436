// The fuzz targets' seeds, run through the same entry functions as the fuzzers, so ordinary
// builds keep them passing: an entry function aborts on any broken invariant.
#include <functional>

#include <gtest/gtest.h>

#include "HttpResponseTarget.h"
#include "ImageDecodeTarget.h"
#include "ZipExtractTarget.h"
#include "support/FuzzSeeds.h"

namespace stuntway {
namespace {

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
        const auto seeds = testing::FilesIn({testing::FuzzCorpus(target.corpus)});
        EXPECT_FALSE(seeds.empty()) << target.corpus;
        for (const auto& seed : seeds) {
            const auto bytes = testing::ReadBytes(seed);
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
