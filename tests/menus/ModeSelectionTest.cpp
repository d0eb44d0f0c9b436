/*
 * Builds the mode screen with three buttons and checks that the number of unlocked modes decides
 * which can be clicked and which markers they show. The screen applies `unLockedGameModes` when it
 * is shown, so the number has to be in the database first, and a later change needs the screen
 * hidden and shown again. Picking a mode writes it to the same database and leads on to level
 * selection.
 */
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "menus/ModeSelection.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace stuntway::game {
namespace {

// A button's state: clickable, open marker shown, lock marker shown.
struct ButtonState {
    bool clickable;
    bool open;
    bool lock;
    // Lets one EXPECT_EQ compare all three flags together.
    bool operator==(const ButtonState&) const = default;
};

// Found by GoogleTest through the argument's namespace, so a failed comparison prints named flags
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ButtonState& s) {
    return out << "{clickable " << s.clickable << ", open " << s.open << ", lock " << s.lock << "}";
}

class ModeSelectionTest : public test::MenuFixture {
protected:
    // Buttons as the scene makes them: the present mode's open marker shown, every other mode's
    // lock marker.
    Ref<Button> MakeModeButton(const char* name, bool open) {
        SceneObject& object = Make(name);
        // Open has to be made before Lock, because State() reads them by position as child 0 and
        // child 1.
        Make("Open", &object).SetActive(open);
        Make("Lock", &object).SetActive(!open);
        return &object.AddComponent<Button>();
    }

    ModeSelection& MakeScreen(int unlocked) {
        database->unLockedGameModes = unlocked;
        SceneObject& object = Make("Mode Selection");
        // Kept hidden until the database and all three buttons are set, since showing the screen
        // is what updates them.
        object.SetActive(false);
        auto& screen = object.AddComponent<ModeSelection>();
        screen.database = database;
        screen.soundAssets = sounds;
        screen.present = MakeModeButton("Present", true);
        screen.PostApocalyptic = MakeModeButton("Retro", false);
        screen.future = MakeModeButton("Futuristic", false);
        object.SetActive(true);
        return screen;
    }

    static ButtonState State(const Ref<Button>& button) {
        return {button->Interactable(), button->Object().Child(0)->ActiveSelf(),
                button->Object().Child(1)->ActiveSelf()};
    }
};

TEST_F(ModeSelectionTest, TheButtonsFollowTheOpenModes) {
    struct Row {
        int unlocked;
        ButtonState present, post, future;
    };
    // 0, 1 and 2 open one, two and three modes in turn. 3 and -1 lie outside that range and give
    // the same result as 0: only the present mode is open.
    const Row rows[] = {
        {0, {true, true, false}, {false, false, true}, {false, false, true}},
        {1, {true, true, false}, {true, true, false}, {false, false, true}},
        {2, {true, true, false}, {true, true, false}, {true, true, false}},
        {3, {true, true, false}, {false, false, true}, {false, false, true}},
        {-1, {true, true, false}, {false, false, true}, {false, false, true}},
    };
    for (const Row& row : rows) {
        ModeSelection& screen = MakeScreen(row.unlocked);
        EXPECT_EQ(State(screen.present), row.present) << row.unlocked;
        EXPECT_EQ(State(screen.PostApocalyptic), row.post) << row.unlocked;
        EXPECT_EQ(State(screen.future), row.future) << row.unlocked;
        // Each row gets its own screen and buttons. The frame after this lets the destruction
        // finish before the next screen is built.
        Component::Destroy(screen.Object());
        RunFrames(1);
    }
}

TEST_F(ModeSelectionTest, WithOneModeOpenThePresentOpenMarkerStaysAsTheSceneHasIt) {
    ModeSelection& screen = MakeScreen(0);
    // Hidden by hand to see whether the screen touches it. With one more mode unlocked it does
    // not: the button stays clickable and both its markers stay off.
    screen.present->Object().Child(0)->SetActive(false);
    database->unLockedGameModes = 1;
    // Hiding and showing the screen makes it apply the new number.
    screen.Object().SetActive(false);
    screen.Object().SetActive(true);
    EXPECT_EQ(State(screen.present), (ButtonState{true, false, false}));
}

// Left from a paused level, the game comes back to the menus at its normal speed.
TEST_F(ModeSelectionTest, TheScreenRunsAtNormalSpeedWhateverTheLevelLeftBehind) {
    // Stops time before the screen exists. MakeScreen shows the screen, and that alone must bring
    // the scale back to 1, without a frame being run.
    Time::SetScale(0.0f);
    MakeScreen(0);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(ModeSelectionTest, PickingAModeRecordsItAndLoadsLevelSelection) {
    ModeSelection& screen = MakeScreen(2);
    RunFrames(1);
    // Calls the handler directly instead of clicking the button, so this covers what a pick does
    // and not whether the button lets it through.
    screen.FutureMode();
    EXPECT_EQ(database->currentGameMode, GameSetting::future);
    EXPECT_TRUE(Reached("LevelSelection")) << engine().Scenes().ActiveScene().Name();
}

}  // namespace
}  // namespace stuntway::game
