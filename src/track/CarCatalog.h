#pragma once
// The cars of the game as data/cars.json lists them: the ten player cars (number, mode, name,
// price, garage stats, physics tuning, look) and the AI cars of each mode.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameSetting.h"

namespace stuntway::game {

struct CarTuning {
    float mass = 1400.0f;         ///< kg
    float engineTorque = 330.0f;  ///< N·m of the engine at the top of its curve
    float topSpeed = 160.0f;      ///< km/h
    float steering = 35.0f;       ///< degrees of front-wheel lock
    float grip = 1.5f;            ///< tyre friction
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 2.7f;
    float suspensionTravel = 0.3f;  ///< metres
};

/// The four garage bars, each 0..1.
struct CarStats {
    float topSpeed = 0.5f;
    float acceleration = 0.5f;
    float handling = 0.5f;
    float durability = 0.5f;
};

/// The body styles the car models draw.
inline constexpr std::array<std::string_view, 9> kCarBodies{"sedan", "hatch", "coupe", "pickup", "buggy",
                                                           "truck", "wedge", "arrow", "tuktuk"};
bool IsCarBody(std::string_view body);

struct CarLook {
    std::string body = "sedan";  ///< one of kCarBodies
    glm::vec3 color{0.8f};
    glm::vec3 trim{0.2f};
};

struct CarSpec {
    int number = 0;
    GameSetting mode = GameSetting::present;
    std::string name;
    int price = 0;
    CarStats stats;
    CarTuning tuning;
    CarLook look;
};

struct AiCarSpec {
    GameSetting mode = GameSetting::present;
    std::string name;
    std::string tag;
    CarTuning tuning;
    CarLook look;
};

struct CarCatalog {
    std::vector<CarSpec> cars;  ///< by car number
    std::vector<AiCarSpec> aiCars;

    const CarSpec* Car(int number) const;
};

/// The garage bars a tuning earns, so that the bars tell how the car drives.
CarStats DeriveCarStats(const CarTuning& tuning);

/// Reads a car list; errors (each naming the file and the car) go to `errors`, and nothing is
/// returned unless all ten cars read well.
[[nodiscard]] std::optional<CarCatalog> ParseCarCatalog(std::string_view text, std::string_view fileName,
                                                        std::vector<std::string>& errors);

/// The shipped list from the content folder, read once. When the file is unusable the errors
/// are logged and ten plain cars stand in, so the game still has cars to drive.
const CarCatalog& ShippedCars();
/// What is wrong with the shipped list (each error names the file and the car); empty when the
/// cars are the listed ones.
const std::vector<std::string>& ShippedCarErrors();

/// "present", "post" or "future"; the name of a mode's folder and its value in data files.
std::string_view ModeKey(GameSetting mode);
/// The mode a key or a number ("present", "post", "future", "0", "1", "2") names.
std::optional<GameSetting> ModeFromKey(std::string_view key);

}  // namespace stuntway::game
