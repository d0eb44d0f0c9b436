// The interface's part of the tree dump.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDump.h"

namespace stuntway::testing {
namespace {

// Checks what UiDumpSuffix adds for an object: its text in quotes, then a mark when its widget
// cannot be pressed.
class UiDump : public UiFixture {};

TEST_F(UiDump, TextIsQuotedAndUnpressableWidgetsAreMarked) {
    Canvas& canvas = MakeCanvas();
    SceneObject& label = Make("Label", &canvas.Object());
    // The quotes and the line break must come out escaped, so the suffix stays on one line.
    label.AddComponent<Text>().text = "Tap to \"resume\"\nnow";
    Button& play = MakeButton("Play", canvas.Object(), {0, 0});
    Button& buy = MakeButton("Buy", canvas.Object(), {0, 0});
    // With text and switched off, Buy gets both parts, the text first; Play, pressable and without
    // text, gets nothing.
    buy.SetInteractable(false);
    buy.Object().AddComponent<Text>().text = "$ 500";
    auto& toggle = Make("Choice", &canvas.Object()).AddComponent<Toggle>();
    toggle.SetInteractable(false);

    EXPECT_EQ(UiDumpSuffix(label), R"("Tap to \"resume\"\nnow")");
    EXPECT_EQ(UiDumpSuffix(play.Object()), "");
    EXPECT_EQ(UiDumpSuffix(buy.Object()), R"("$ 500" (off))");
    EXPECT_EQ(UiDumpSuffix(toggle.Object()), "(off)");
    EXPECT_EQ(UiDumpSuffix(canvas.Object()), "");
}

}  // namespace
}  // namespace stuntway::testing
