/*
 * Tests the parser of the reward calendar, first with the shipped file and then with a table of
 * faulty texts. The parser gets a sprite lookup and a list for errors; a good text yields a
 * calendar, while a bad one yields nothing and a message naming the faulty field. The shipped
 * calendar is also compared with the payout function, so cards and payments cannot drift apart.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "menus/RewardCalendarFile.h"
#include "menus/RewardTiming.h"
#include "platform/render/SpriteArt.h"

namespace stuntway::game {
namespace {

using ::testing::HasSubstr;

// Knows the sprite names every theme atlas holds.
SpritePtr Lookup(std::string_view name) {
    for (std::string_view known : SpriteArt::Names()) {
        // An empty sprite is enough, as the tests look only at whether a name resolves; null marks
        // an unknown name.
        if (known == name) return std::make_shared<Sprite>();
    }
    return nullptr;
}

TEST(RewardCalendarFileTest, TheShippedCalendarHasSevenDaysWhoseCardsShowWhatTheyPay) {
    const auto path = ContentFolder() / "calendar.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const auto calendar = ParseRewardCalendar(text.str(), path.string(), Lookup, errors);
    // Prints the parser's first error on failure, guarding against an empty list, where front()
    // would be undefined.
    ASSERT_TRUE(calendar) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(calendar->days.size(), 7u);
    EXPECT_EQ(calendar->rewardDuration, 12.0f);
    for (std::size_t i = 0; i < calendar->days.size(); ++i) {
        // The expected text is rebuilt from the payout for the same zero-based day, so changing an
        // amount in just one of the two places fails here.
        EXPECT_EQ(calendar->days[i].rewardAmount, "$ " + std::to_string(reward_timing::CashForDay(static_cast<int>(i))));
        EXPECT_TRUE(calendar->days[i].rewardImage) << i;
    }
}

struct BadCalendar {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* label;
    const char* text;
    // A fragment the first error must contain, not the whole message.
    const char* error;
};

class BadCalendarTest : public ::testing::TestWithParam<BadCalendar> {};

TEST_P(BadCalendarTest, IsRefusedNamingTheField) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseRewardCalendar(GetParam().text, "calendar.json", Lookup, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(GetParam().error));
}

// Each row spoils one thing and keeps the rest valid, so the first error can be tied to that
// field. The last two use a filled list because their faults lie within a day.
const BadCalendar kBadCalendars[] = {
    {"not_json", "{days", "calendar.json: not a JSON object"},
    {"zero_hours", R"({"rewardDuration": 0, "resetOnDaysEnd": true, "days": []})", "rewardDuration"},
    {"hours_as_text", R"({"rewardDuration": "12", "resetOnDaysEnd": true, "days": []})", "rewardDuration"},
    {"no_reset_flag", R"({"rewardDuration": 12, "days": []})", "resetOnDaysEnd"},
    {"days_not_a_list", R"({"rewardDuration": 12, "resetOnDaysEnd": true, "days": 7})", "days must be a list"},
    {"day_without_amount",
     R"({"rewardDuration": 12, "resetOnDaysEnd": true, "days": [{"title": "Day 1", "image": "coin"}]})",
     "days[0] needs"},
    {"unknown_picture",
     R"({"rewardDuration": 12, "resetOnDaysEnd": true,
         "days": [{"title": "Day 1", "image": "pony", "amount": "$ 1000"}]})",
     "days[0] names the unknown sprite \"pony\""},
};
INSTANTIATE_TEST_SUITE_P(Table, BadCalendarTest, ::testing::ValuesIn(kBadCalendars),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace stuntway::game
