/*
 * Builds the level selection screen in code and checks which slots it opens, highlights, offers
 * for a video or keeps locked for given saved progress. MakeScreen wires three panels and
 * activates the root, then Slots turns each slot's visible parts into one state to compare with
 * Expected. The video tests call UnLockLevel by hand as the reward report. The scroll tests check
 * the step table first and then the movement it causes. Progress must be set in the database
 * before the screen is activated.
 */
#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSlotTemplate.h"
#include "menus/LvlScroll.h"
#include "menus/MenuFixture.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace stuntway::game {
namespace {

// What the player sees on a slot. Highlighted is an open slot with its glow on; Video is a closed
// slot that offers an advert.
enum class Shown { Open, Highlighted, Video, Locked };

class LevelSelectionTest : public test::MenuFixture {
protected:
    static constexpr int kSlots = 10;

    // Three panels of ten slots, every slot but the first locked, as the scene sets them.
    LevelSelection& MakeScreen(GameSetting mode) {
        database->currentGameMode = mode;
        SceneObject& root = Make("Level Selection");
        // The root is inactive until all panels and slots are wired, so the screen's activation
        // finds its database and panel list complete.
        root.SetActive(false);
        auto& screen = root.AddComponent<LevelSelection>();
        screen.database = database;
        screen.soundAssets = sounds;
        for (GameSetting panelMode :
             {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
            SceneObject& panel = Make("Panel", &root);
            // Each panel starts hidden, so a panel found active later was turned on by the screen.
            panel.SetActive(false);
            GameModeLevelData data{.gameModeForThisPanel = panelMode, .gameModePanel = &panel};
            for (int i = 0; i < kSlots; ++i) {
                SceneObject& object = Make("Slot", &panel);
                object.AddComponent<Button>();
                auto& slot = object.AddComponent<LevelSlotTemplate>();
                slot.database = database;
                slot.isLocked = i > 0;
                slot.levelNoUi = &Make("Number", &object);
                slot.lockedUi = &Make("Lock", &object);
                slot.watchAdBtn = &Make("Video", &object).AddComponent<Button>();
                data.levelsContainer.push_back({.levelObj = &slot, .glowEffect = &Make("Glow", &panel)});
            }
            screen.levelPanelsData.push_back(std::move(data));
        }
        root.SetActive(true);
        RunFrames(1);
        return screen;
    }

    // Reduces a slot to one state and checks on the way that its parts agree: the number shows
    // exactly when the button can be clicked, and never together with the lock or the video
    // button. The video button decides before the lock does, so a slot showing both counts as
    // Video.
    static Shown SlotState(const LevelSlot& slot) {
        const LevelSlotTemplate& t = *slot.levelObj;
        const bool number = t.levelNoUi->ActiveSelf();
        const bool lock = t.lockedUi->ActiveSelf();
        const bool video = t.watchAdBtn->Object().ActiveSelf();
        const bool clickable = t.Object().GetComponent<Button>()->Interactable();
        EXPECT_EQ(number, clickable);
        EXPECT_FALSE(number && (lock || video));
        if (number) return slot.glowEffect->ActiveSelf() ? Shown::Highlighted : Shown::Open;
        return video ? Shown::Video : Shown::Locked;
    }

    static std::vector<Shown> Slots(const GameModeLevelData& panel) {
        std::vector<Shown> states;
        for (const LevelSlot& slot : panel.levelsContainer) states.push_back(SlotState(slot));
        return states;
    }

    // `open` is the index of the newest open slot, not a count. Expected(3, true) gives slots 0 to
    // 2 Open, 3 Highlighted, 4 Video and 5 to 9 Locked. `open` must be below kSlots, and with
    // `video` so must open + 1, or the write lands outside the vector.
    static std::vector<Shown> Expected(int open, bool video) {
        std::vector<Shown> states(kSlots, Shown::Locked);
        for (int i = 0; i < open; ++i) states[static_cast<std::size_t>(i)] = Shown::Open;
        states[static_cast<std::size_t>(open)] = Shown::Highlighted;
        if (video) states[static_cast<std::size_t>(open + 1)] = Shown::Video;
        return states;
    }
};

TEST_F(LevelSelectionTest, FreshProgressOpensTheFirstSlotAndOffersTheVideoOnTheSecond) {
    LevelSelection& screen = MakeScreen(GameSetting::present);
    EXPECT_TRUE(screen.levelPanelsData[0].gameModePanel->ActiveSelf());
    EXPECT_FALSE(screen.levelPanelsData[1].gameModePanel->ActiveSelf());
    EXPECT_EQ(Slots(screen.levelPanelsData[0]), Expected(0, true));
}

TEST_F(LevelSelectionTest, TheLastSlotOpenLeavesNoVideoAndAnIndexPastTheSlotsStopsThere) {
    // Index 9 is the last slot and 13 lies beyond the panel; both must end with slot 9 highlighted
    // and no video offered.
    for (int open : {kSlots - 1, kSlots + 3}) {
        database->unLockedLevels_Retro = open;
        // Opens the second mode. Without it the panel would show but its slots would stay
        // unmarked, as the next test checks.
        database->unLockedGameModes = 1;
        LevelSelection& screen = MakeScreen(GameSetting::PostApocalyptic);
        EXPECT_EQ(Slots(screen.levelPanelsData[1]), Expected(kSlots - 1, false)) << open;
        Component::Destroy(screen.Object());
        RunFrames(1);
    }
}

TEST_F(LevelSelectionTest, AModeNotYetOpenShowsItsPanelWithoutMarkingSlots) {
    database->unLockedLevels_Futuristic = 4;
    LevelSelection& screen = MakeScreen(GameSetting::future);
    EXPECT_TRUE(screen.levelPanelsData[2].gameModePanel->ActiveSelf());
    // Progress 4 would highlight slot 4 if the mode were open, so Locked here shows that the
    // stored progress was not applied.
    EXPECT_EQ(Slots(screen.levelPanelsData[2])[4], Shown::Locked);
}

TEST_F(LevelSelectionTest, LevelButtonFiveChoosesIndexFourAndLoadsTheGarage) {
    LevelSelection& screen = MakeScreen(GameSetting::present);
    screen.LevelButton(5);
    EXPECT_EQ(database->currentLevel, 4);
    EXPECT_TRUE(Reached("VehicleSelection"));
}

TEST_F(LevelSelectionTest, AVideoUnlockOpensTheNextLevelOncePerVideo) {
    database->maxLevelCount = 9;
    database->unLockedGameModes = 2;
    database->unLockedLevels_Futuristic = 2;
    AdsManager& adverts = MakeAdverts(true);
    LevelSelection& screen = MakeScreen(GameSetting::future);
    PluginsInitialization::isPluginInitialized = true;
    // Set beforehand so that the check after the click proves that asking for a video clears an
    // old reward.
    PluginsInitialization::isRewarded = true;

    // Progress 2 highlights slot 2, so the video is offered on slot 3.
    LevelSlotTemplate& offered = *screen.levelPanelsData[2].levelsContainer[3].levelObj;
    offered.watchAdBtn->onClick.Invoke();
    EXPECT_TRUE(adverts.isLevelUnlockReward);
    EXPECT_EQ(network.video.shows, 1);
    EXPECT_FALSE(PluginsInitialization::isRewarded);

    // isLevelUnlockReward works as a one-time ticket: the click sets it, and the first report
    // clears it, raises progress from 2 to 3, saves and redraws the slots. The second report finds
    // it cleared and changes nothing.
    LevelSlotTemplate::instance->UnLockLevel();
    EXPECT_FALSE(adverts.isLevelUnlockReward);
    EXPECT_EQ(database->unLockedLevels_Futuristic, 3);
    EXPECT_NE(StoredSettings::Main().GetString("SAVED_DATA_PREF").find("\"unLockedLevels_Futuristic\":3"),
              std::string::npos);
    EXPECT_EQ(Slots(screen.levelPanelsData[2]), Expected(3, true));

    LevelSlotTemplate::instance->UnLockLevel();
    EXPECT_EQ(database->unLockedLevels_Futuristic, 3) << "a second report of the same video grants nothing";
}

TEST_F(LevelSelectionTest, AVideoUnlockWithEveryLevelOpenKeepsTheFieldWithinTheMode) {
    database->maxLevelCount = 9;
    // Progress already equals the highest level index, 9, so one more step would point past the
    // mode's last level.
    database->unLockedLevels_Modern = database->maxLevelCount;
    MakeAdverts(false);
    MakeScreen(GameSetting::present);
    PluginsInitialization::isRewarded = false;
    LevelSlotTemplate::instance->UnLockLevel();
    EXPECT_EQ(database->unLockedLevels_Modern, database->maxLevelCount);
}

TEST_F(LevelSelectionTest, WithoutReadyPluginsTheFlagIsSetButNoVideoIsAskedFor) {
    AdsManager& adverts = MakeAdverts(true);
    LevelSelection& screen = MakeScreen(GameSetting::present);
    screen.levelPanelsData[0].levelsContainer[1].levelObj->showRewardedVideo();
    EXPECT_TRUE(adverts.isLevelUnlockReward);
    EXPECT_EQ(network.video.shows, 0);
}

// Present and future share one column. The retro column is the same up to 4 and one step higher
// from 5 on. Inputs below 3 give no steps, and 13 and above stay at the top value, as -3 and 40
// show.
TEST(LvlScrollSteps, FollowTheTablePerMode) {
    struct Row {
        int n;
        int wide;   // modes 0 and 2
        int retro;  // mode 1
    };
    const Row rows[] = {{-3, 0, 0}, {0, 0, 0},  {2, 0, 0},  {3, 1, 1},  {4, 1, 1},
                        {5, 2, 3},  {6, 2, 3},  {7, 3, 4},  {8, 4, 5},  {9, 4, 5},
                        {10, 5, 6}, {11, 5, 6}, {12, 6, 7}, {13, 7, 8}, {40, 7, 8}};
    for (const Row& row : rows) {
        EXPECT_EQ(LvlScroll::StepsFor(GameSetting::present, row.n), row.wide) << row.n;
        EXPECT_EQ(LvlScroll::StepsFor(GameSetting::future, row.n), row.wide) << row.n;
        EXPECT_EQ(LvlScroll::StepsFor(GameSetting::PostApocalyptic, row.n), row.retro) << row.n;
    }
    // A mode outside the table gives no value instead of 0, which lets the scroll tell "no steps"
    // from "unknown mode".
    EXPECT_EQ(LvlScroll::StepsFor(static_cast<GameSetting>(5), 4), std::nullopt);
}

TEST_F(LevelSelectionTest, TheScrollMovesByItsStepsOnEveryActivation) {
    database->currentGameMode = GameSetting::PostApocalyptic;
    database->unLockedLevels_Retro = 6;
    SceneObject& content = Make("Content");
    content.SetActive(false);
    auto& rect = content.AddComponent<RectTransform>();
    rect.anchoredPosition = {10.0f, 5.0f};
    auto& scroll = content.AddComponent<LvlScroll>();
    scroll.database = database;
    content.SetActive(true);
    EXPECT_EQ(scroll.Multiplyer(), 3);
    // Progress 6 in the retro mode means 3 steps, so x moves by -1055 * 3 = -3165, from 10 to
    // -3155, and y stays as it was.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10.0f + (-1100.0f + 45.0f) * 3.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 5.0f);

    database->currentGameMode = static_cast<GameSetting>(7);
    content.SetActive(false);
    content.SetActive(true);
    EXPECT_EQ(scroll.Multiplyer(), 3) << "an unknown mode keeps the last steps";
    // The move is added to the current position on every activation and is not measured from the
    // start. The second one takes x from -3155 to -6320, still using the 3 steps kept from the
    // last known mode.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10.0f + 2.0f * (-1100.0f + 45.0f) * 3.0f);
}

}  // namespace
}  // namespace stuntway::game
