// Pins the order of lifecycle calls with a probe component that records what it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace stuntway {
namespace {

// Drives an engine frame by frame and compares the lifecycle calls components receive with exact
// expected lists. Probes append "tag:moment" to the vector this pointer names, which the fixture
// points at its own list for the length of a test. A test sets up objects, runs frames, then takes
// the list, so each comparison covers only what happened since the last take. The pointer must be
// set whenever a probe can be called, because probes write through it unchecked.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    // Lets a test act from inside a frame call; it runs after "frame" is noted, so whatever it
    // causes is listed behind that entry.
    std::function<void(Probe&)> onFrame;

    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        Note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override { Note("late"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { journal->push_back(tag_ + ":" + what); }
    std::string tag_;
};

class LifecycleTest : public testing::EngineFixture {
protected:
    LifecycleTest() { journal = &calls; }
    ~LifecycleTest() override {
        // Ends the engine while calls still exists, since probes may note their deactivation and
        // destruction here. Left to the base class, that would happen after this class's members
        // are gone.
        engine_.reset();
        journal = nullptr;
    }
    // Hands over the list and leaves it empty; a bare Take() in a test discards the calls made by
    // its setup.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddedToActiveObjectCreatesAndActivatesAtOnceThenFirstFrameNextFrame) {
    auto& o = Make("o");
    o.AddComponent<Probe>();
    // No frame has run yet, so both calls came from AddComponent itself.
    EXPECT_EQ(Take(), (Calls{"p:create", "p:activate"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"p:first", "p:frame", "p:late"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"p:frame", "p:late"}));
}

TEST_F(LifecycleTest, AddedToInactiveObjectWaitsForFirstActivation) {
    auto& o = Make("o");
    o.SetActive(false);
    o.AddComponent<Probe>();
    RunFrames(2);
    // Not even creation happens while the object is inactive, however many frames pass.
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p:create", "p:activate"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"p:first", "p:frame", "p:late"}));
}

TEST_F(LifecycleTest, ActivatedDuringAFrameGetsItsFirstFrameInTheNextFrame) {
    auto& host = Make("host");
    auto& late = Make("late");
    late.SetActive(false);
    late.AddComponent<Probe>("b");
    auto& driver = host.AddComponent<Probe>("a");
    RunFrames(1);
    Take();
    driver.onFrame = [&](Probe& self) {
        late.SetActive(true);
        self.onFrame = nullptr;
    };
    RunFrames(1);
    // b wakes in the middle of the frame and gets no late call in it either; its per-frame calls
    // all start with the next frame.
    EXPECT_EQ(Take(), (Calls{"a:frame", "b:create", "b:activate", "a:late"}));
    RunFrames(1);
    // b was added before a, and per-frame calls follow the order components were added.
    EXPECT_EQ(Take(), (Calls{"b:first", "b:frame", "a:frame", "b:late", "a:late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentReachesEveryEnabledComponentBelow) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent);
    auto& grandchild = Make("grandchild", &child);
    parent.AddComponent<Probe>("a");
    child.AddComponent<Probe>("b");
    auto& disabled = grandchild.AddComponent<Probe>("c");
    // c stays out of both lists below: a disabled component hears neither its parent's
    // deactivation nor its return.
    disabled.SetEnabled(false);
    RunFrames(1);
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"a:deactivate", "b:deactivate"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // An object's own flag is untouched by its ancestors, which is how the branch can come back
    // when the parent does.
    EXPECT_TRUE(grandchild.ActiveSelf());
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a:activate", "b:activate"}));
}

TEST_F(LifecycleTest, ReactivationRunsNeitherCreationNorFirstFrameAgain) {
    auto& o = Make("o");
    o.AddComponent<Probe>();
    RunFrames(1);
    o.SetActive(false);
    o.SetActive(true);
    Take();
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"p:frame", "p:late"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringItsOwnFrameCallIsGoneAtOnceAndEndsAtFrameEnd) {
    auto& o = Make("o");
    auto& probe = o.AddComponent<Probe>();
    Ref<Probe> handle = &probe;
    Ref<SceneObject> object = &o;
    RunFrames(1);
    Take();
    probe.onFrame = [](Probe& self) { Component::Destroy(self.Object()); };
    RunFrames(1);
    // There is no "late" entry: an object destroyed in its frame call misses the rest of that
    // frame's calls, but still gets deactivate before destroy.
    EXPECT_EQ(Take(), (Calls{"p:frame", "p:deactivate", "p:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(object);
    EXPECT_EQ(SceneObject::Find("o"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ConstructionBatchDelaysCreationUntilFieldsAreSet) {
    struct Configured : Component {
        int value = 0;
        // Starts at -1 so that a creation call that never came (-1) can be told from one that came
        // before the value was set (0).
        int seenAtCreate = -1;
        void OnCreate() override { seenAtCreate = value; }
    };
    Configured* made = nullptr;
    {
        // The end of this scope releases the creation calls, so everything OnCreate reads must be
        // set inside it.
        ConstructionBatch batch;
        auto& o = Make("o");
        made = &o.AddComponent<Configured>();
        made->value = 7;
    }
    EXPECT_EQ(made->seenAtCreate, 7);
}

TEST_F(LifecycleTest, APrefabMadeDuringABatchDrainIsDeliveredBeforeTheRestOfTheBatch) {
    struct Maker : Probe {
        using Probe::Probe;
        void OnCreate() override {
            Probe::OnCreate();
            PrefabRegistry::Main().Instantiate("Inner");
        }
    };
    engine().Prefabs().Register("Inner", [](SceneObject& root) { root.AddComponent<Probe>("inner"); });
    {
        ConstructionBatch batch;
        Make("a").AddComponent<Maker>("a");
        Make("b").AddComponent<Probe>("b");
    }
    // The prefab made in a's OnCreate gets its own create and activate before a is even activated,
    // and b waits for both.
    EXPECT_EQ(Take(), (Calls{"a:create", "inner:create", "inner:activate", "a:activate", "b:create", "b:activate"}));
}

TEST_F(LifecycleTest, FirstFrameWaitsWhileInactiveAndRunsOnceActiveAgain) {
    auto& o = Make("o");
    o.AddComponent<Probe>();
    // Created and activated but switched off before any frame, so the first-frame call is still
    // owed. It must survive the two inactive frames and not be lost or run early.
    o.SetActive(false);
    RunFrames(2);
    o.SetActive(true);
    Take();
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"p:first", "p:frame", "p:late"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto& off = Make("off");
    off.SetActive(false);
    auto& o = Make("o");
    o.AddComponent<Probe>();
    // Drops create and activate, leaving the reparenting as the only source of what follows.
    Take();
    o.SetParent(&off);
    EXPECT_EQ(Take(), (Calls{"p:deactivate"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
}

// A probe that leaves the per-frame moments alone, and one made from it that takes them up:
// the walks learn what a type leaves alone, never what its descendants do.
class Quiet : public Component {
public:
    void OnFirstFrame() override { journal->push_back("quiet:first"); }
};
// Inherits the first-frame call and adds the per-frame ones, so a walk that judged it by its base
// would skip it.
class Loud : public Quiet {
public:
    void OnFrame() override { journal->push_back("loud:frame"); }
    void OnPhysicsStep() override { journal->push_back("loud:step"); }
    void OnLateFrame() override { journal->push_back("loud:late"); }
};

TEST_F(LifecycleTest, PerFrameMomentsReachEveryTypeThatTakesThemUpWhatEverCameBefore) {
    Make("quiet").AddComponent<Quiet>();
    auto& sleeper = Make("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Loud>();
    // Lets the walks meet Quiet, and a Loud that is still asleep, before any Loud is active.
    // Anything learned here must not silence Loud later.
    RunFrames(2);
    EXPECT_EQ(Take(), (Calls{"quiet:first"}));
    Make("loud").AddComponent<Loud>();
    sleeper.SetActive(true);
    RunFrames(3);
    const Calls calls = Take();
    // Two Loud components over three frames make 6, so the frame that brings the first-frame call
    // counts as well.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loud:frame"), 6);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loud:late"), 6);
    // Only a lower bound, because the test does not fix how many physics steps fall in a frame.
    EXPECT_GE(std::count(calls.begin(), calls.end(), "loud:step"), 2);
}

TEST_F(LifecycleTest, FindingByTypeFollowsComponentsAsTheyComeAndGo) {
    auto& first = Make("first").AddComponent<Quiet>();
    EXPECT_EQ(FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{&first}));
    auto& second = Make("second").AddComponent<Loud>();
    auto& third = Make("third").AddComponent<Quiet>();
    // A search by base type includes derived components, in the order they were added.
    EXPECT_EQ(FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{&first, &second, &third}));
    EXPECT_EQ(FindObjectsOfType<Loud>(), (std::vector<Loud*>{&second}));
    Component::Destroy(second.Object());
    // No frame has run since Destroy: the search drops a component at once, without waiting for
    // the end of the frame.
    EXPECT_EQ(FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{&first, &third}));
    RunFrames(1);
    EXPECT_EQ(FindObjectsOfType<Loud>(), std::vector<Loud*>{});
    EXPECT_EQ(FindObjectOfType<Quiet>(), &first);
    first.Object().SetActive(false);
    // The single search passes over components on inactive objects, so the next one in order is
    // found.
    EXPECT_EQ(FindObjectOfType<Quiet>(), &third);
}

TEST_F(LifecycleTest, ADestroyedComponentLeavesTheRegistryAndItsTypeList) {
    auto& first = Make("first").AddComponent<Loud>();
    auto& second = Make("second").AddComponent<Loud>();
    auto& third = Make("third").AddComponent<Loud>();
    EXPECT_EQ(FindObjectsOfType<Loud>().size(), 3u);
    RunFrames(1);
    Component::Destroy(second.Object());
    // Carries the destruction through to the end of a frame before the registry is inspected.
    RunFrames(1);
    // Held by reference, so the last check sees the registry as it is after fourth is added.
    const auto& registry = engine().GetLifecycle().Registry();
    EXPECT_EQ(std::count(registry.begin(), registry.end(), &second), 0);
    Take();
    RunFrames(1);
    const Calls calls = Take();
    // Two survivors over one frame; a stale entry would show as a third call.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loud:frame"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loud:late"), 2);
    // What is made next may take the memory the destroyed one had: it is listed once, last.
    auto& fourth = Make("fourth").AddComponent<Loud>();
    // Comparing the whole list catches a duplicate, a leftover and a wrong position alike.
    EXPECT_EQ(FindObjectsOfType<Loud>(), (std::vector<Loud*>{&first, &third, &fourth}));
    EXPECT_EQ(std::count(registry.begin(), registry.end(), &fourth), 1);
}

TEST(RefTest, ReadsEmptyOnceTheTargetIsDestroyed) {
    // Made without the fixture and declared first, so the engine outlives both Refs.
    Engine engine;
    auto& o = SceneObject::Create("o");
    Ref<SceneObject> ref = &o;
    Ref<SceneObject> copy = ref;
    EXPECT_EQ(ref.Get(), &o);
    Component::Destroy(o);
    EXPECT_FALSE(ref);
    // A copy follows the target itself, not the Ref it was copied from, and empties with it before
    // any frame has run.
    EXPECT_FALSE(copy);
    engine.RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace stuntway
