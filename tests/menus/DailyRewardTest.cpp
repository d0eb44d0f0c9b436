// The daily calendar and its chest on the virtual clock, with the wall clock set by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/DailyReward.h"
#include "menus/MenuFixture.h"
#include "menus/RewardAccepted.h"
#include "menus/RewardItem.h"
#include "menus/RewardTiming.h"
#include "menus/SampleUsage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/SystemServices.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "track/Vibrate.h"

namespace stuntway::game {
namespace {

// Seconds in an hour; the tests give the manual clock its advances in seconds.
constexpr double kHour = 3600.0;

// Counts the vibrations asked of the system vibrator, by length.
class VibrationLog final : public AndroidBridge {
public:
    // In the order asked for, so a test can compare the whole sequence of buzzes and not just
    // their number.
    std::vector<std::int64_t> lengths;
    // The lookups answer with fixed made-up references, enough to lead the caller to the final
    // call, the one that carries the length and is recorded.
    BridgeRef FindClass(std::string_view) override { return {1}; }
    BridgeRef GetStaticObjectField(BridgeRef, std::string_view) override { return {2}; }
    BridgeRef CallObjectMethod(BridgeRef, std::string_view, std::string_view) override { return {3}; }
    void CallVoidMethod(BridgeRef, std::string_view, std::int64_t milliseconds) override {
        lengths.push_back(milliseconds);
    }
};

// Two kinds of time run here. RunFor and RunFrames drive the chest's reveal and closing, while the
// twelve-hour wait follows the manual wall clock, which stands still until a test moves it. That
// is why countdowns can be compared to the exact second even after a chest has been played
// through.
class DailyRewardTest : public test::MenuFixture {
protected:
    DailyRewardTest() {
        SystemParts parts = MakeDesktopSystem(engine().Queue(), {.dataDir = data.path(), .offline = true, .headless = true});
        auto owned = std::make_unique<testing::ManualClock>();
        // The raw pointer has to be taken before the move below. The system parts own the clock
        // from then on, and the fixture only steers it.
        clock = owned.get();
        parts.clock = std::move(owned);
        engine().AddSystem<SystemServices>(std::move(parts));
        Vibrate::UseBridge(&vibrations);
    }
    // The bridge is a member of this fixture, while Vibrate is reached statically, so it must be
    // unhooked before the member is destroyed or the next user would call into a dead object.
    ~DailyRewardTest() override { Vibrate::UseBridge(nullptr); }

    // A calendar of `days` on a hidden screen, with the chest page beside it, wired as the game
    // wires them.
    DailyReward& MakeCalendar(int days, bool reset) {
        screen = &Make("Daily Reward");
        // Kept hidden while the parts are wired, because showing the screen is what makes the
        // calendar read its stored values and claim. Tests therefore write settings and catch logs
        // first, then call SetActive(true) or Reopen.
        screen->SetActive(false);
        screen->AddComponent<SampleUsage>();
        SceneObject& page = Make("Calendar Page", screen);
        SceneObject& row = Make("Cards", &page);
        auto& calendar = screen->AddComponent<DailyReward>();
        for (int i = 0; i < days; ++i) {
            // The titles count from 1, but the stored and logged days count from 0: the card "Day
            // 1" is day 0.
            calendar.rewardData.push_back({"Day " + std::to_string(i + 1), nullptr, "$"});
        }
        calendar.resetOnDaysEnd = reset;
        calendar.rewardPrefab = [](SceneObject& card) {
            card.AddComponent<Button>();
            auto& item = card.AddComponent<RewardItem>();
            item.claimedOverlay = &SceneObject::Create("Claimed", &card).AddComponent<Image>();
            item.heading = &SceneObject::Create("Heading", &card).AddComponent<Text>();
        };
        calendar.rewardContainer = &row;
        calendar.rewardBtn = &Make("Claim", &page).AddComponent<Button>();
        calendar.timeLeftDisplay = &Make("Time Left", &page).AddComponent<Text>();
        calendar.rewardPanel = &page;
        SceneObject& chestPage = Make("Chest Page", screen);
        // Starts hidden, so a visible chest page in a test means that a claim, or a stored
        // unopened chest, has shown it.
        chestPage.SetActive(false);
        chest = &chestPage.AddComponent<RewardAccepted>();
        chest->database = database;
        chest->mainMenu = screen;
        chest->displayText = &Make("Text", &chestPage).AddComponent<Text>();
        chest->tapButton = &Make("Tap", &chestPage).AddComponent<Button>();
        chest->closeBtn = &Make("Close", &chestPage);
        chest->treasureChest = &Make("Chest", &chestPage).AddComponent<Animator>();
        chest->rewardEffect.emplace_back(&Make("Coins", &chestPage).AddComponent<ParticleSystem>());
        calendar.rewardCompletePanel = &chestPage;
        return calendar;
    }

    // Shows the calendar again, as leaving and coming back to it does.
    void Reopen() {
        screen->SetActive(false);
        // The chest page has its own active flag, which hiding the parent screen leaves set.
        // Without this line an old chest would reappear with the screen and look like a new claim.
        chest->Object().SetActive(false);
        screen->SetActive(true);
    }

    // Opens the chest as the player does and lets the reveal run; returns the cash it paid.
    int OpenChest() {
        const int before = database->playerWallet;
        chest->UpdatePanel();
        // Just past the 0.2 s reveal, when the cash is paid, and well before the page closes
        // itself.
        RunFor(0.25);
        return database->playerWallet - before;
    }

    // The fallback text lets a test tell a deleted key from a stored value.
    std::string Stored(std::string_view key) { return StoredSettings::Main().GetString(key, "(absent)"); }
    bool ChestShown() const { return chest->Object().ActiveInHierarchy(); }
    std::vector<bool> Claimed(const DailyReward& calendar) {
        std::vector<bool> claimed;
        // Reads the overlay's own flag, not its visibility in the hierarchy, since a claim hides
        // the page the cards sit on.
        for (const auto& card : calendar.SpawnedRewards()) claimed.push_back(card->claimedOverlay->Object().ActiveSelf());
        return claimed;
    }

    testing::TempDir data;
    // Not owned; valid as long as the engine keeps its system services.
    testing::ManualClock* clock = nullptr;
    VibrationLog vibrations;
    // This and the chest point to the latest calendar made; another call to MakeCalendar redirects
    // both.
    SceneObject* screen = nullptr;
    RewardAccepted* chest = nullptr;
};

TEST_F(DailyRewardTest, TheFirstLaunchClaimsDayOneAtOnceAndTheChestPaysAndSavesIt) {
    LogCapture log;
    DailyReward& calendar = MakeCalendar(7, false);
    screen->SetActive(true);
    // The stored value is the next day due, so claiming day 0 leaves 1 here while the log names
    // day 0.
    EXPECT_EQ(Stored("NextRewardDay"), "1");
    EXPECT_EQ(Stored("LastTimeRewardClaimed"), std::to_string(clock->Now()));
    EXPECT_TRUE(log.Contains("Player claimed the reward of Day 0"));
    EXPECT_TRUE(ChestShown());
    EXPECT_FALSE(calendar.rewardPanel->ActiveSelf());
    EXPECT_FALSE(calendar.rewardBtn->Interactable());
    EXPECT_EQ(Claimed(calendar), (std::vector<bool>{true, false, false, false, false, false, false}));

    chest->UpdatePanel();
    EXPECT_FALSE(chest->tapButton->Interactable());
    EXPECT_TRUE(chest->treasureChest->GetBool("OpenChest"));
    EXPECT_EQ(vibrations.lengths, (std::vector<std::int64_t>{500}));
    EXPECT_EQ(database->playerWallet, 0) << "the cash comes with the reveal, 0.2 s later";
    RunFor(0.25);
    EXPECT_EQ(database->playerWallet, 1000);
    EXPECT_EQ(chest->displayText->text, "You have earned 1000 cash");
    EXPECT_TRUE(chest->closeBtn->ActiveSelf());
    EXPECT_TRUE(chest->rewardEffect[0]->IsPlaying());
    // Saved at once, not with some later progress save.
    const auto record = nlohmann::json::parse(Stored("SAVED_DATA_PREF"), nullptr, false);
    // The parse above runs with exceptions off, so a missing or broken record arrives as a
    // discarded value and fails this check instead of throwing.
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.value("walletAmount", -1), 1000);

    RunFor(2.0);
    EXPECT_FALSE(ChestShown()) << "the screen closes itself after closeDelay";
    EXPECT_EQ(database->playerWallet, 1000) << "one claim pays once";
}

TEST_F(DailyRewardTest, TheCoinsSoundWithTheRevealNotWithTheTap) {
    sounds->coinsSfx = AudioClip::Make({.name = "coins"}, std::vector<float>(44100, 0.1f));
    MakeCalendar(7, false);
    screen->SetActive(true);
    const AudioSource& effects = *AudioManager::Instance->SfxSource();
    chest->UpdatePanel();
    // One frame passes first, to show that the tap alone plays nothing; the single sound must then
    // come within the reveal.
    RunFrames(1);
    EXPECT_EQ(effects.OneShotCount(), 0);
    RunFor(0.25);
    EXPECT_EQ(effects.OneShotCount(), 1);
}

TEST_F(DailyRewardTest, AChestOpenedAgainForTheSameClaimPaysNothing) {
    MakeCalendar(7, false);
    screen->SetActive(true);
    EXPECT_EQ(OpenChest(), 1000);
    // No Reopen in between: the same page is tapped again after its claim was paid, so the wallet
    // stays as it is and the text says 0.
    EXPECT_EQ(OpenChest(), 0);
    EXPECT_EQ(chest->displayText->text, "You have earned 0 cash");
}

// One row of the waiting table: how long after the first claim the calendar is shown again, and
// what it shows then. The countdown is compared only in rows that are not ready.
struct Wait {
    const char* label;
    double hours;
    bool ready;
    const char* countdown;
};

class CountdownTest : public DailyRewardTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(CountdownTest, TheWaitRunsFromTheLastClaim) {
    DailyReward& calendar = MakeCalendar(7, false);
    screen->SetActive(true);
    OpenChest();
    // Closes the first claim's chest while no wall time has passed. The chest checked further down
    // can then only come from the showing after the clock has moved.
    Reopen();
    clock->Advance(GetParam().hours * kHour);
    Reopen();
    RunFrames(1);
    EXPECT_EQ(Stored("NextRewardDay"), GetParam().ready ? "2" : "1");
    EXPECT_EQ(ChestShown(), GetParam().ready);
    if (!GetParam().ready) {
        EXPECT_EQ(calendar.timeLeftDisplay->text, GetParam().countdown);
    }
}

// The limit is strict: at exactly 12 hours the countdown reads 00:00:00 but nothing is claimed,
// and one millisecond more claims. The first row is 1/3600 of an hour, so one second is gone from
// 12:00:00 and 11:59:59 remains.
const Wait kWaits[] = {
    {"one_second_later", 1.0 / kHour, false, "11:59:59"},
    {"eleven_hours_later", 11.0, false, "01:00:00"},
    {"exactly_twelve_hours_is_not_yet", 12.0, false, "00:00:00"},
    {"a_millisecond_past_twelve_hours", 12.0 + 0.001 / kHour, true, ""},
};
// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CountdownTest, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DailyRewardTest, WhenTheCountdownRunsOutTheDaysCardOrTheButtonClaimsAndOtherCardsOnlyBuzz) {
    DailyReward& calendar = MakeCalendar(7, false);
    screen->SetActive(true);
    OpenChest();
    RunFor(2.0);
    Reopen();
    calendar.SpawnedRewards()[1]->ButtonClickEvent();
    EXPECT_EQ(Stored("NextRewardDay"), "1") << "not ready yet";
    // The screen stays open this time. A wait that runs out in view only enables the button; the
    // claim on its own belongs to showing the screen.
    clock->Advance(12.0 * kHour + 1.0);
    RunFrames(1);
    EXPECT_EQ(calendar.timeLeftDisplay->text, "00:00:00");
    EXPECT_TRUE(calendar.rewardBtn->Interactable());
    calendar.SpawnedRewards()[3]->ButtonClickEvent();
    EXPECT_EQ(Stored("NextRewardDay"), "1") << "only the day due can be claimed";
    // 500 is the chest opened at the start, the first 250 the right card clicked too early, the
    // second 250 a card whose day is not due.
    EXPECT_EQ(vibrations.lengths, (std::vector<std::int64_t>{500, 250, 250}));
    calendar.SpawnedRewards()[1]->ButtonClickEvent();
    EXPECT_EQ(Stored("NextRewardDay"), "2");
    // A second claim in the same visit gets a fresh chest that opens and pays.
    EXPECT_TRUE(ChestShown());
    EXPECT_TRUE(chest->tapButton->Interactable());
    EXPECT_FALSE(chest->closeBtn->ActiveSelf());
    // The second claim is day 1, and a day pays (day + 1) * 1000.
    EXPECT_EQ(OpenChest(), 2000);
}

// One row plays a whole calendar. The stored days and the pay hold one entry per claim and must be
// equally long, as the length of the pay sets the number of claims.
struct CalendarRun {
    const char* label;
    int days;
    bool reset;
    std::vector<std::string> storedDays;  // after each claim
    std::vector<int> pay;                 // by each claim's chest
    bool buttonShownAtEnd;
};

class CalendarRunTest : public DailyRewardTest, public ::testing::WithParamInterface<CalendarRun> {};

TEST_P(CalendarRunTest, EveryClaimAdvancesTheDayAndPaysTheClaimedDaysAmount) {
    const CalendarRun& run = GetParam();
    DailyReward& calendar = MakeCalendar(run.days, run.reset);
    std::vector<std::string> stored;
    std::vector<int> pay;
    for (std::size_t i = 0; i < run.pay.size(); ++i) {
        Reopen();
        stored.push_back(Stored("NextRewardDay"));
        pay.push_back(OpenChest());
        // One second more than the wait, because exactly twelve hours would not yet claim.
        clock->Advance(12.0 * kHour + 1.0);
    }
    EXPECT_EQ(stored, run.storedDays);
    EXPECT_EQ(pay, run.pay);
    // Showing the screen again must not add cards: after eight visits a seven-day calendar still
    // has seven.
    EXPECT_EQ(calendar.SpawnedRewards().size(), static_cast<std::size_t>(run.days));
    EXPECT_EQ(calendar.rewardBtn->Object().ActiveSelf(), run.buttonShownAtEnd);
}

// With reset, the seventh claim pays 7000 and wraps the stored day to 0, so the eighth pays 1000
// again. Without it the day runs on to 8, the pay keeps growing and the button ends up hidden. A
// calendar with no cards still makes its first claim.
const CalendarRun kRuns[] = {
    {"seven_days_starting_again",
     7,
     true,
     {"1", "2", "3", "4", "5", "6", "0", "1"},
     {1000, 2000, 3000, 4000, 5000, 6000, 7000, 1000},
     true},
    {"seven_days_then_past_the_end",
     7,
     false,
     {"1", "2", "3", "4", "5", "6", "7", "8"},
     {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000},
     false},
    {"an_empty_calendar", 0, false, {"1"}, {1000}, true},
};
INSTANTIATE_TEST_SUITE_P(Table, CalendarRunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DailyRewardTest, AChestLeftClosedWaitsAtTheNextStartAndPaysOnce) {
    MakeCalendar(7, false);
    screen->SetActive(true);
    ASSERT_TRUE(ChestShown());
    EXPECT_EQ(Stored("UnopenedRewardDay"), "0") << "stored with the claim itself";
    // The run ends on the chest page: the next start builds the calendar afresh.
    Component::Destroy(*screen);
    RunFrames(1);
    // Well within the twelve hours, so the chest shown next can only come from the stored unopened
    // day and not from a new claim.
    clock->Advance(3.0 * kHour);
    DailyReward& again = MakeCalendar(7, false);
    screen->SetActive(true);
    EXPECT_TRUE(ChestShown()) << "the claimed chest is still there to open";
    EXPECT_EQ(Stored("NextRewardDay"), "1") << "and no second claim was made";
    EXPECT_FALSE(again.rewardBtn->Interactable());
    EXPECT_EQ(OpenChest(), 1000);
    EXPECT_EQ(Stored("UnopenedRewardDay"), "(absent)") << "paid and marked paid in the same frame";
    RunFor(2.0);
    Reopen();
    EXPECT_FALSE(ChestShown());
    EXPECT_EQ(database->playerWallet, 1000);
}

// The wait counts on the device clock from the claim itself. Moving the clock back lengthens it,
// moving it forward again only gives back what the set-back took.
TEST_F(DailyRewardTest, MovingTheClockBackAndForthGivesNoExtraClaim) {
    DailyReward& calendar = MakeCalendar(7, false);
    screen->SetActive(true);
    OpenChest();
    RunFor(2.0);
    const LocalTicks claimed = clock->Now();
    int claims = 0;
    for (int minute = 4; minute <= 20; minute += 4) {
        // Thirty days before the claim, then forward to 4, 8, 12, 16 and 20 minutes after it. Both
        // ends of each trip are checked for a chest, so a claim given at either would be counted.
        clock->Set(claimed - 30LL * 24 * 3600 * kTicksPerSecond);
        Reopen();
        RunFrames(1);
        claims += ChestShown();
        clock->Set(claimed + minute * 60LL * kTicksPerSecond);
        Reopen();
        RunFrames(1);
        claims += ChestShown();
    }
    EXPECT_EQ(claims, 0) << "five trips of the clock in twenty minutes";
    EXPECT_EQ(Stored("NextRewardDay"), "1");
    clock->Set(claimed - 3600LL * kTicksPerSecond);
    Reopen();
    RunFrames(1);
    // The clock stands one hour before the claim, so the twelve hours are still whole and that
    // hour comes on top.
    EXPECT_EQ(calendar.timeLeftDisplay->text, "13:00:00") << "a clock an hour back waits an hour more";
    clock->Set(claimed + 12LL * 3600 * kTicksPerSecond + kTicksPerSecond);
    Reopen();
    EXPECT_TRUE(ChestShown()) << "twelve hours of the clock after the claim";
}

// One row of stored text, with the warning it must cause and the next day stored after the claim.
// Each row spoils one of the two values and keeps the other usable.
struct StoredValues {
    const char* label;
    const char* day;
    const char* claimTime;
    const char* warning;
    std::string storedAfter;
};

class StoredValuesTest : public DailyRewardTest, public ::testing::WithParamInterface<StoredValues> {};

TEST_P(StoredValuesTest, ValuesThatAreNotWholeNumbersStartFromZeroWithAWarning) {
    // Written before the screen is shown, since that is when the calendar reads them.
    StoredSettings::Main().SetString("NextRewardDay", GetParam().day);
    StoredSettings::Main().SetString("LastTimeRewardClaimed", GetParam().claimTime);
    LogCapture log;
    MakeCalendar(7, false);
    screen->SetActive(true);
    EXPECT_TRUE(log.Contains(GetParam().warning, spdlog::level::warn));
    EXPECT_EQ(Stored("NextRewardDay"), GetParam().storedAfter);
    // The stored day is one past the day claimed, which is also its pay in thousands: a stored 4
    // means day 3 was claimed for 4000.
    EXPECT_EQ(OpenChest(), std::stoi(GetParam().storedAfter) * 1000);
}

// A bad day falls back to 0, so the claim stores 1. A bad claim time leaves the day alone and only
// drops the wait: day 3 with "soon" is claimed at once and stores 4.
const StoredValues kStoredValues[] = {
    {"day_of_letters", "three", "0", "stored NextRewardDay 'three'", "1"},
    {"negative_day", "-4", "0", "stored NextRewardDay '-4'", "1"},
    {"day_with_a_tail", "2x", "0", "stored NextRewardDay '2x'", "1"},
    {"claim_time_of_letters", "3", "soon", "stored LastTimeRewardClaimed 'soon'", "4"},
    {"day_at_the_integer_limit", "2147483647", "0", "stored NextRewardDay '2147483647'", "1"},
    {"day_past_the_limit", "1000001", "0", "stored NextRewardDay '1000001'", "1"},
    {"claim_time_past_the_calendar", "2", "9223372036854775807", "stored LastTimeRewardClaimed '9223372036854775807'",
     "3"},
};
INSTANTIATE_TEST_SUITE_P(Table, StoredValuesTest, ::testing::ValuesIn(kStoredValues),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DailyRewardTest, AStoredChestThatIsNoDayIsDroppedWithAWarningAndTheCalendarGoesOn) {
    for (const char* stored : {"lid", "-1", "1000001", "99999999999999999999", ""}) {
        // The wall clock does not move between passes, so the claim time left by the pass before
        // would hold back the fresh claim expected here.
        StoredSettings::Main().DeleteAll();
        StoredSettings::Main().SetString("UnopenedRewardDay", stored);
        // A new capture for each pass, so that an earlier value's warning cannot satisfy this
        // check.
        LogCapture log;
        MakeCalendar(7, false);
        screen->SetActive(true);
        EXPECT_TRUE(log.Contains("UnopenedRewardDay", spdlog::level::warn)) << stored;
        EXPECT_EQ(Stored("NextRewardDay"), "1") << "a fresh claim: " << stored;
        EXPECT_EQ(OpenChest(), 1000) << stored;
        Component::Destroy(*screen);
        RunFrames(1);
        database->playerWallet = 0;
    }
}

TEST_F(DailyRewardTest, ClaimsAreLoggedOnlyWhileTheListenerIsShown) {
    auto& listener = Make("Listener").AddComponent<SampleUsage>();
    // The event is static and shared by all listeners. This test builds no calendar screen, which
    // would bring a SampleUsage of its own, so exactly one subscriber is expected.
    EXPECT_EQ(DailyReward::OnClaimReward.SubscriberCount(), 1u);
    LogCapture log;
    DailyReward::OnClaimReward.Raise(4);
    EXPECT_TRUE(log.Contains("Player claimed the reward of Day 4", spdlog::level::info));
    // Hiding the listener has to unsubscribe it, not merely silence it.
    listener.Object().SetActive(false);
    EXPECT_FALSE(DailyReward::OnClaimReward.HasSubscribers());
}

struct Countdown {
    float seconds;
    const char* text;
};

TEST(RewardTimingTest, TheCountdownShowsHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    // Fractions are cut off, not rounded: 59.5 shows 59 seconds. Hours are not wrapped into days
    // and may outgrow two digits, as 360000 / 3600 gives 100.
    const Countdown cases[] = {
        {0.0f, "00:00:00"}, {0.99f, "00:00:00"}, {59.5f, "00:00:59"}, {3600.0f, "01:00:00"},
        {43199.0f, "11:59:59"}, {360000.0f, "100:00:00"},
    };
    for (const Countdown& c : cases) EXPECT_EQ(reward_timing::FormatCountdown(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace stuntway::game
