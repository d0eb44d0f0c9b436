// Text measuring and line breaking with the system's DejaVu fonts; all of it headless.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/Font.h"

namespace stuntway {
namespace {

// Checks text measuring, line breaking, the glyph atlas and UTF-8 decoding without a window. The
// fixture fetches the regular font once per test and skips when there is none, so its test bodies
// use font_ without a null check. Decoding and failed loading need no installed font and therefore
// run as plain tests outside the fixture.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Regular();
        // A skip in SetUp also keeps the test body from running, which is what makes the unchecked
        // use of font_ possible.
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    std::shared_ptr<Font> font_;
};

TEST_F(FontTest, WidthGrowsWithTextAndScalesWithSize) {
    EXPECT_FLOAT_EQ(font_->MeasureWidth("", 32.0f), 0.0f);
    const float one = font_->MeasureWidth("W", 32.0f);
    const float word = font_->MeasureWidth("Stuntway", 32.0f);
    EXPECT_GT(one, 10.0f);
    EXPECT_GT(word, one * 4.0f);
    // Widths scale linearly with size: 300 / 32 = 9.375 times the width at 32, within 1% of the
    // small width.
    EXPECT_NEAR(font_->MeasureWidth("Stuntway", 300.0f), word * 300.0f / 32.0f, word * 0.01f);
    EXPECT_GT(font_->MeasureWidth("iiii", 32.0f) * 2.0f, 0.0f);
    EXPECT_LT(font_->MeasureWidth("iiii", 32.0f), font_->MeasureWidth("WWWW", 32.0f));
}

TEST_F(FontTest, LinesAreMeasuredByTheWidestAndCounted) {
    const TextMetrics m = font_->Measure("short\na longer line\nmid", 20.0f);
    EXPECT_EQ(m.lines, 3);
    // The widest line sets the width, and it is the middle one, so taking the first or last line
    // would fail.
    EXPECT_FLOAT_EQ(m.width, font_->MeasureWidth("a longer line", 20.0f));
    EXPECT_FLOAT_EQ(m.height, 3.0f * font_->LineHeight(20.0f));
    EXPECT_GE(font_->LineHeight(20.0f), 23.0f) << "lines keep some air between them";
    EXPECT_LT(font_->LineHeight(20.0f), 30.0f);
}

TEST_F(FontTest, WrappingKeepsEveryLineWithinTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running";
    const float width = 180.0f;
    const auto lines = font_->BreakLines(text, 24.0f, width);
    EXPECT_GT(lines.size(), 2u);
    std::size_t characters = 0;
    for (const auto& line : lines) {
        // This bound holds because every word in the text is narrower than 180; a wider word would
        // be left whole and exceed it.
        EXPECT_LE(font_->LineWidth(line, 24.0f), width);
        characters += line.size();
    }
    // Words are separated by single spaces and each break uses up one, so n lines lose n - 1
    // characters. The text is ASCII, so bytes and code points count alike.
    EXPECT_EQ(characters + lines.size() - 1, text.size()) << "only the breaking spaces are dropped";
}

TEST_F(FontTest, AWordWiderThanTheLineStaysWhole) {
    const auto lines = font_->BreakLines("a incomprehensibilities b", 32.0f, 50.0f);
    // The long word gets a line to itself, and its short neighbours aren't pulled onto it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], U"incomprehensibilities");
}

TEST_F(FontTest, UnknownCodePointsFallBackToAQuestionMark) {
    // Both lookups must return the very same glyph, as pointers are compared.
    EXPECT_EQ(font_->FindGlyph(U'\U0001F600'), font_->FindGlyph(U'?'));
    EXPECT_EQ(font_->FindGlyph(U' '), nullptr) << "blanks advance but draw nothing";
    EXPECT_GT(font_->Advance(U' ', 32.0f), 0.0f);
    EXPECT_NE(font_->FindGlyph(U'\u00e9'), nullptr) << "Latin-1 letters are baked";
}

TEST_F(FontTest, AtlasHoldsADistanceField) {
    const Glyph* glyph = font_->FindGlyph(U'O');
    ASSERT_NE(glyph, nullptr);
    const Bitmap& atlas = font_->Atlas()->Pixels();
    const Rect2D& r = glyph->atlasRegion;
    // Outside the outline (the padding corner) the field is low; on the ring of the O it is high.
    EXPECT_LT(atlas.At(static_cast<int>(r.x), static_cast<int>(r.y)).a, 64);
    int high = 0;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
        // The middle row cuts through the left and right strokes of the O, where alpha has to rise
        // above 150 for more than four pixels in total.
        high += atlas.At(x, static_cast<int>(r.y + r.height * 0.5f)).a > 150 ? 1 : 0;
    }
    EXPECT_GT(high, 4);
}

TEST(FontDecodeTest, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(Font::Decode("A\xc3\xa9"), U"A\u00e9");
    EXPECT_EQ(Font::Decode("\xe2\x82\xac"), U"\u20ac");
    // The literal is split because a hex escape would otherwise take in the following a as another
    // digit.
    EXPECT_EQ(Font::Decode("\xff" "a"), U"\ufffda");
    EXPECT_EQ(Font::Decode("\xc3"), U"\ufffd") << "a truncated sequence at the end";
    // A broken sequence doesn't swallow what follows: the lead byte becomes one replacement, the
    // valid ( is kept, and the stray continuation byte becomes a second replacement.
    EXPECT_EQ(Font::Decode("\xe2\x28\xa1"), U"\ufffd(\ufffd");
}

TEST(FontLoadTest, AMissingOrBrokenFileGivesNoFontAndATaggedLine) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("[font]"));
    // Whether this file is missing or holds plain text, it isn't a font, so the result is null
    // either way.
    EXPECT_EQ(Font::Load("/etc/hostname"), nullptr);
}

}  // namespace
}  // namespace stuntway
