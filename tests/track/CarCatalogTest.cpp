/*
 * Checks the built-in car catalogue and the parser for catalogue files. The first two tests hold
 * the shipped data to its own rules: numbering, spread over the modes, and displayed stats that
 * agree with what DeriveCarStats computes from the tuning. The last feeds broken JSON to
 * ParseCarCatalog and expects no catalogue, plus messages that say where the fault is.
 */
#include <map>

#include <gtest/gtest.h>

#include "track/CarCatalog.h"

namespace stuntway::game {
namespace {

TEST(ShippedCars, TenCarsWithTheStarterCarsAndAtLeastThreePerMode) {
    const CarCatalog& catalog = ShippedCars();
    // Fatal on failure, because the loop below indexes ten entries.
    ASSERT_EQ(catalog.cars.size(), 10u);
    std::map<GameSetting, int> perMode;
    for (int i = 0; i < 10; ++i) {
        // A car's number equals its position in the list, so reordering or removing an entry
        // breaks this.
        ASSERT_EQ(catalog.cars[static_cast<std::size_t>(i)].number, i);
        ++perMode[catalog.cars[static_cast<std::size_t>(i)].mode];
    }
    for (auto mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future})
        EXPECT_GE(perMode[mode], 3);
    EXPECT_EQ(catalog.Car(3)->mode, GameSetting::present);
    EXPECT_EQ(catalog.Car(0)->mode, GameSetting::PostApocalyptic);
    EXPECT_EQ(catalog.Car(7)->mode, GameSetting::future);
    EXPECT_EQ(catalog.Car(3)->price, 0);
    bool tukTuk = false;
    for (const auto& ai : catalog.aiCars)
        tukTuk = tukTuk || (ai.tag == "TukTuk" && ai.mode == GameSetting::future);
    EXPECT_TRUE(tukTuk);
}

TEST(ShippedCars, TheGarageBarsAreTheOnesTheTuningEarns) {
    for (const auto& car : ShippedCars().cars) {
        const CarStats derived = DeriveCarStats(car.tuning);
        // Listed to two decimals.
        EXPECT_NEAR(car.stats.topSpeed, derived.topSpeed, 0.006f) << car.name;
        EXPECT_NEAR(car.stats.acceleration, derived.acceleration, 0.006f) << car.name;
        EXPECT_NEAR(car.stats.handling, derived.handling, 0.006f) << car.name;
        EXPECT_NEAR(car.stats.durability, derived.durability, 0.006f) << car.name;
    }
    // Each comparison changes one field and leaves the rest at the defaults, so the difference
    // comes from that field alone.
    CarTuning fast;
    fast.topSpeed = 240;
    CarTuning slow;
    slow.topSpeed = 140;
    EXPECT_GT(DeriveCarStats(fast).topSpeed, DeriveCarStats(slow).topSpeed);
    CarTuning heavy;
    heavy.mass = 2000;
    EXPECT_GT(DeriveCarStats(heavy).durability, DeriveCarStats(CarTuning{}).durability);
    EXPECT_LT(DeriveCarStats(heavy).acceleration, DeriveCarStats(CarTuning{}).acceleration);
}

TEST(CarCatalogFile, BadEntriesAreNamedAndNothingIsReturned) {
    // The list is cleared between calls, so errors[0] belongs to the call just made.
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseCarCatalog("{", "cars.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
    // This entry also lacks tuning and look, yet the complaint about the mode must come first.
    EXPECT_FALSE(ParseCarCatalog(R"({"cars": [{"number": 0, "name": "A", "price": 1, "mode": "mars"}]})",
                                 "cars.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("cars.json: car 0 (A): \"mode\""), std::string::npos) << errors[0];
    errors.clear();
    // A body no model draws would be drawn as another one without a word.
    EXPECT_FALSE(ParseCarCatalog(R"({"cars": [{"number": 0, "name": "A", "price": 1, "mode": "post",
                                              "tuning": {"mass": 1800, "engineTorque": 360, "topSpeed": 155,
                                                         "steering": 32, "grip": 1.4, "suspensionStiffness": 28,
                                                         "suspensionDamping": 2.6, "suspensionTravel": 0.35},
                                              "look": {"body": "zeppelin"}}]})",
                                 "cars.json", errors));
    ASSERT_FALSE(errors.empty());
    // The message gives file, car number, name, field and bad value, then the accepted bodies
    // starting with sedan. Changing its wording or that order breaks this match.
    EXPECT_NE(errors[0].find("cars.json: car 0 (A): \"look.body\" \"zeppelin\" is not one of sedan"),
              std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace stuntway::game
