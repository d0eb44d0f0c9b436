/*
 * Builds tiny PNG and JPEG pictures in memory, decodes them and compares size, pixels and log
 * output with what went in. Broken input comes from a table: each row makes its bytes on demand,
 * often by patching a valid picture, and one parameterised test demands the same outcome of every
 * row, an invalid image without pixels plus a warning. The last tests run the decoder over folders
 * of PNG files on disk, where the expected size is read from the file's own header or, for files
 * that may be refused, only the caps are checked.
 */
#include <cstdlib>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "TestImages.h"
#include "platform/engine/Log.h"
#include "platform/system/ImageDecoder.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> SmallPicture() {
    // 3 x 2: red, green, blue / white, black, half-transparent grey.
    std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                      255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 100};
    return testing::EncodePng(3, 2, rgba);
}

constexpr std::uint8_t kOrange[3] = {230, 120, 20};

TEST(ImageDecoderTest, DecodesAPngToItsSizeAndPixels) {
    DecodedImage image = ImageDecoder().Decode(SmallPicture());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
    // Bytes 4 to 7 are the second pixel of the top row, green, so a swapped channel or row order
    // shows here.
    EXPECT_THAT(std::vector(image.rgba.begin() + 4, image.rgba.begin() + 8),
                ::testing::ElementsAre(0, 255, 0, 255));
    // The grey must come back as 128 beside its alpha of 100; premultiplied colour would read
    // about 50.
    EXPECT_THAT(std::vector(image.rgba.end() - 4, image.rgba.end()),
                ::testing::ElementsAre(128, 128, 128, 100));
}

TEST(ImageDecoderTest, DecodesColourGreyAndProgressiveJpegsToRgba) {
    for (auto options : {testing::JpegOptions{}, testing::JpegOptions{.channels = 1},
                         testing::JpegOptions{.progressive = true}}) {
        const int channels = options.channels;
        DecodedImage image = ImageDecoder().Decode(testing::EncodeJpeg(24, 16, kOrange, options));
        ASSERT_TRUE(image.IsValid()) << channels;
        EXPECT_EQ(image.width, 24u);
        EXPECT_EQ(image.height, 16u);
        // Row 8, column 12 of the 24 x 16 picture: pixel 204, so its bytes start at 816.
        std::size_t middle = std::size_t{8 * 24 + 12} * 4;
        for (int c = 0; c < 3; ++c) {
            // A grey JPEG is made from the first colour value alone, so red, green and blue must
            // all read 230.
            int expected = channels == 3 ? kOrange[c] : kOrange[0];
            // JPEG is lossy, hence a tolerance of 3 instead of equality.
            EXPECT_NEAR(image.rgba[middle + c], expected, 3) << channels << " " << c;
        }
        EXPECT_EQ(image.rgba[middle + 3], 255);
    }
}

struct BadPicture {
    const char* label;
    // A function rather than bytes, so a picture is encoded when its test runs and not while the
    // static table is initialised.
    std::function<std::vector<std::uint8_t>()> make;
    // Left out, the decoder's default caps apply. The memory rows lower one cap beneath an intact
    // picture's need: 3 x 2 x 4 = 24 bytes against 20, and 64 x 64 x 4 = 16384 against 1000.
    ImageLimits limits = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes, so it must stay in the same namespace as BadPicture.
void PrintTo(const BadPicture& bad, std::ostream* out) {
    *out << bad.label;
}

// Keeps the front half, so a header survives while the end of the data is lost; applied twice it
// leaves about a quarter.
std::vector<std::uint8_t> Half(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Labels double as test names, so a new row needs a unique one made of letters, digits and
// underscores.
const BadPicture kBadPictures[] = {
    {"empty", [] { return std::vector<std::uint8_t>(); }},
    {"garbage", [] { return std::vector<std::uint8_t>(300, 0x5a); }},
    {"png_signature_only", [] { return Half(Half(SmallPicture())); }},
    {"png_truncated", [] { return Half(SmallPicture()); }},
    {"png_huge_declared",
     [] {
         auto png = SmallPicture();
         // The header's checksum is repaired, so it is the claimed size that gets refused. At 4
         // bytes a pixel it comes to 40,000,000,000 bytes, more than 32 bits can count.
         testing::SetPngSize(png, 100000, 100000);
         return png;
     }},
    {"png_wider_than_cap",
     [] {
         auto png = SmallPicture();
         // One pixel past the 4096 that the caps allow, with a height of 1 so that the total stays
         // small.
         testing::SetPngSize(png, 4097, 1);
         return png;
     }},
    {"png_over_memory_cap", [] { return SmallPicture(); }, {.maxDecodedBytes = 20}},
    {"png_bad_image_checksum",
     [] {
         auto png = SmallPicture();
         // Flips one bit inside the compressed data and leaves the stored checksum as it was.
         png[testing::PngChunkData(png, "IDAT") + 2] ^= 0x10;
         return png;
     }},
    // libpng only warns about a broken ancillary chunk; here that is fatal.
    {"png_bad_text_checksum",
     [] {
         auto png = SmallPicture();
         // The length is spelled out because the text holds a zero byte, at which a plain literal
         // would end: 7 + 1 + 5 = 13.
         testing::InsertPngChunk(png, "tEXt", std::string("Comment\0hello", 13), false);
         return png;
     }},
    // Both of these are mere warnings to libpng.
    {"png_duplicate_gamma",
     [] {
         auto png = SmallPicture();
         for (int i = 0; i < 2; ++i)
             testing::InsertPngChunk(png, "gAMA", std::string("\0\0\xb1\x8f", 4), true);
         return png;
     }},
    {"png_impossible_time",
     [] {
         auto png = SmallPicture();
         // None of the seven bytes is zero, so the literal converts to a view of its full length.
         testing::InsertPngChunk(png, "tIME", "\x07\xe0\x0d\x20\x19\x3c\x3d", true);
         return png;
     }},
    {"png_bad_srgb_length",
     [] {
         auto png = SmallPicture();
         // An sRGB chunk holds a single byte; this one has seven under a correct checksum.
         testing::InsertPngChunk(png, "sRGB", "toolong", true);
         return png;
     }},
    {"jpeg_truncated", [] { return Half(testing::EncodeJpeg(64, 64, kOrange)); }},
    {"jpeg_huge_declared",
     [] {
         auto jpeg = testing::EncodeJpeg(16, 16, kOrange);
         testing::SetJpegSize(jpeg, 60000, 60000);
         return jpeg;
     }},
    {"jpeg_over_memory_cap", [] { return testing::EncodeJpeg(64, 64, kOrange); }, {.maxDecodedBytes = 1000}},
    // Each scan costs a pass over the picture; thousands of them are a way to stall a decoder.
    {"jpeg_too_many_scans", [] { return testing::EncodeJpeg(16, 16, kOrange, {.manyScans = true}); }},
    {"jpeg_marker_only",
     [] {
         return std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xd9};
     }},
};

class BadPictureTest : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictureTest, GivesNothingAndALogLine) {
    // The picture is made before the log is captured, so the warning looked for below has to come
    // from decoding.
    auto bytes = GetParam().make();
    LogCapture log;
    DecodedImage image = ImageDecoder(GetParam().limits).Decode(bytes);
    EXPECT_FALSE(image.IsValid());
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_TRUE(log.Contains("[image]", spdlog::level::warn));
}

INSTANTIATE_TEST_SUITE_P(Table, BadPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const auto& info) { return std::string(info.param.label); });

// A few bytes whose header claims the largest picture the caps allow: refused on the header's
// word against the file's size, before 64 MiB of pixels are taken.
TEST(ImageDecoderTest, APngIsRefusedWhenItsHeaderClaimsMorePixelsThanItsBytesCanHold) {
    auto png = SmallPicture();
    testing::SetPngSize(png, 4096, 4096);
    // Holds the premise in place: deflate expands at most about 1032 to 1, so 200 bytes can yield
    // some 200 KB, far from 64 MiB.
    ASSERT_LT(png.size(), 200u);
    LogCapture log;
    EXPECT_FALSE(ImageDecoder().Decode(png).IsValid());
    // The wording matters: a failure later on, while reading rows, would also give an invalid
    // image.
    EXPECT_TRUE(log.Contains("promises more pixels", spdlog::level::warn)) << "refused before its rows are read";
}

// Looks at the folder itself and not below it, so the testpngs run leaves the crashers and badpal
// subfolders to their own test. The extension must be lower case, and a missing folder throws.
std::vector<fs::path> PngsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// A failed ASSERT returns from this helper only, so the caller still goes on to its next folder.
// An empty folder counts as a failure, or absent data would pass.
void ExpectEachDecodesToItsStatedSize(const fs::path& folder) {
    auto files = PngsIn(folder);
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& file : files) {
        auto bytes = testing::ReadFile(file);
        auto [width, height] = testing::PngStatedSize(bytes);
        DecodedImage image = ImageDecoder().Decode(bytes);
        ASSERT_TRUE(image.IsValid()) << file.filename();
        EXPECT_EQ(image.width, width) << file.filename();
        EXPECT_EQ(image.height, height) << file.filename();
        // Widening the first factor makes the whole product 64-bit on 64-bit platforms.
        EXPECT_EQ(image.rgba.size(), std::size_t{width} * height * 4) << file.filename();
    }
}

// Every colour type, depth, interlacing, gamma and transparency variant decodes.
TEST(ImageDecoderSuiteTest, ValidImagesDecodeToTheirStatedSize) {
    ExpectEachDecodesToItsStatedSize(testing::TestDataDir() / "png" / "suite");
    ExpectEachDecodesToItsStatedSize(testing::TestDataDir() / "png" / "testpngs");
}

// Pictures that crashed decoders: none may crash, and whatever decodes must be within the caps.
TEST(ImageDecoderSuiteTest, CrashersAndBadPalettesStayWithinTheCaps) {
    auto root = testing::TestDataDir() / "png" / "testpngs";
    // Handed to the decoder and read again in the checks, so both sides use the same caps.
    ImageLimits limits;
    int seen = 0;
    for (const char* sub : {"crashers", "badpal"}) {
        for (const auto& file : PngsIn(root / sub)) {
            DecodedImage image = ImageDecoder(limits).Decode(testing::ReadFile(file));
            ++seen;
            // Refusing the file is a good outcome here; only pictures that do decode are measured.
            if (!image.IsValid()) continue;
            EXPECT_LE(image.width, limits.maxWidth) << file;
            EXPECT_LE(image.height, limits.maxHeight) << file;
            EXPECT_EQ(image.rgba.size(), std::size_t{image.width} * image.height * 4) << file;
        }
    }
    // Counts refused files too, so the test cannot pass on folders that are nearly empty.
    EXPECT_GT(seen, 30);
}

}  // namespace
}  // namespace stuntway
