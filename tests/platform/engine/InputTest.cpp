/*
 * Feeds raw key and pointer events into an Input and checks what each BeginFrame turns them into.
 * Events fed between two BeginFrame calls become visible at the second, and pressed or released
 * edges last until the next one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"

namespace stuntway {
namespace {

TEST(InputTest, KeyEdgesLastOneFrameAndATapBetweenFramesStillCounts) {
    Input input;
    input.FeedKey(Key::Space, true);
    input.BeginFrame();
    EXPECT_TRUE(input.Pressed(Key::Space));
    EXPECT_TRUE(input.Held(Key::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.Pressed(Key::Space));
    EXPECT_TRUE(input.Held(Key::Space));
    input.FeedKey(Key::Space, false);
    input.FeedKey(Key::C, true);
    input.FeedKey(Key::C, false);
    input.BeginFrame();
    EXPECT_TRUE(input.Released(Key::Space));
    // C went down and up before this frame began, so it reports the press without being held.
    EXPECT_TRUE(input.Pressed(Key::C)) << "a press and release between two frames is not lost";
    EXPECT_FALSE(input.Held(Key::C));
}

TEST(InputTest, FingersLeaveAfterTheirReleaseFrameTheMouseStays) {
    Input input;
    input.FeedPointer(7, {10, 10}, true);
    input.FeedPointerMove(Input::kMousePointerId, {5, 5});
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_TRUE(input.AnyPointerPressed());
    input.FeedPointer(7, {12, 10}, false);
    // The lifted finger stays listed for this one frame so its release can be read, and the next
    // BeginFrame drops it.
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers()[0].releasedThisFrame);
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, Input::kMousePointerId);
    EXPECT_FALSE(input.AnyPointerDown());
}

TEST(InputTest, KeyNamesMatchWithoutRegardToCase) {
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("LEFTSHIFT"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    EXPECT_EQ(KeyFromName("Hyper"), Key::Unknown);
    EXPECT_EQ(KeyName(Key::F11), "F11");
}

}  // namespace
}  // namespace stuntway
