// The tree dump: what --dump-tree and --dump-tree-all print of a small scene.
#include <gtest/gtest.h>

#include "app/TreeDump.h"
#include "platform/engine/Component.h"
#include "support/EngineFixture.h"

namespace stuntway::app {
namespace {

class TreeDumpTest : public testing::EngineFixture {};

// It has no behaviour of its own; its type name is what the dump prints between Title's brackets.
struct Marker : Component {};

TEST_F(TreeDumpTest, InactiveObjectsAreLeftOutOrListedAndMarkedWhereSwitchedOff) {
    SceneObject& panel = Make("Panel");
    Make("Title", &panel).AddComponent<Marker>();
    SceneObject& offer = Make("Offer", &panel);
    Make("Watch", &offer);
    // Only Offer is switched off, and Watch keeps its own active flag. The default dump therefore
    // drops both, while TreeDumpScope::All lists both and puts the mark on Offer alone.
    offer.SetActive(false);
    RunFrames(1);
    EXPECT_EQ(DumpTree(engine(), {}), "Panel []\n  Title [Marker]\n");
    EXPECT_EQ(DumpTree(engine(), {}, TreeDumpScope::All),
              "Panel []\n  Title [Marker]\n  Offer [] (inactive)\n    Watch []\n")
        << "a child of an inactive object is off with it, not marked itself";
}

}  // namespace
}  // namespace stuntway::app
