/*
 * Turns the JSON car list into a checked catalog and answers lookups on it. Small readers each
 * check one part of an entry, write it to an output argument and report failure through a problem
 * text; the parser adds the file and car to that text and goes on to the next entry, so one pass
 * reports faults from several cars. A single error drops the whole list. The shipped list is
 * parsed on first use and then shared by its two accessors, with plain cars in place of a list
 * that failed.
 */
#include "track/CarCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>
#include <spdlog/fmt/ranges.h>

#include "core/ContentFolder.h"
#include "platform/engine/Log.h"
#include "track/ContentText.h"

namespace stuntway::game {
namespace {

using nlohmann::json;

constexpr int kPlayerCarCount = 10;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Leaves `out` untouched on failure, so a default set by the caller survives. The value is
// compared as a double before it is narrowed to float.
bool ReadNumber(const json& object, const char* name, float min, float max, float& out,
                std::string& problem) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) {
        problem = fmt::format("\"{}\" is missing or not a number", name);
        return false;
    }
    const double value = it->get<double>();
    // Written as a negated in-range test because a NaN fails both comparisons and is refused this
    // way.
    if (!(value >= min && value <= max)) {
        problem = fmt::format("\"{}\" is {}, outside {}..{}", name, value, min, max);
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// All eight numbers are required. The chain stops at the first bad one, so `problem` names that
// one, while the fields before it are already overwritten: a caller must discard the tuning on
// failure.
bool ReadTuning(const json& car, CarTuning& tuning, std::string& problem) {
    auto it = car.find("tuning");
    if (it == car.end() || !it->is_object()) {
        problem = "\"tuning\" is missing";
        return false;
    }
    const json& t = *it;
    return ReadNumber(t, "mass", 300, 5000, tuning.mass, problem) &&
           ReadNumber(t, "engineTorque", 50, 2000, tuning.engineTorque, problem) &&
           ReadNumber(t, "topSpeed", 60, 400, tuning.topSpeed, problem) &&
           ReadNumber(t, "steering", 10, 60, tuning.steering, problem) &&
           ReadNumber(t, "grip", 0.5f, 3.0f, tuning.grip, problem) &&
           ReadNumber(t, "suspensionStiffness", 5, 200, tuning.suspensionStiffness, problem) &&
           ReadNumber(t, "suspensionDamping", 0.1f, 20, tuning.suspensionDamping, problem) &&
           ReadNumber(t, "suspensionTravel", 0.05f, 1.0f, tuning.suspensionTravel, problem);
}

// A missing colour is no error and keeps the default in `out`. A present one needs exactly three
// numbers.
bool ReadColor(const json& look, const char* name, glm::vec3& out, std::string& problem) {
    auto it = look.find(name);
    if (it == look.end()) return true;
    if (!it->is_array() || it->size() != 3) {
        problem = fmt::format("\"look.{}\" must be three numbers", name);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) {
            problem = fmt::format("\"look.{}\" must be three numbers", name);
            return false;
        }
        // Out-of-range channels are clamped, not refused: [1.5, 0.2, -1] is read as 1, 0.2, 0.
        out[i] = Clamp01((*it)[i].get<float>());
    }
    return true;
}

// The look is optional as a whole and in each part; what the entry leaves out keeps the defaults
// of CarLook.
bool ReadLook(const json& car, CarLook& look, std::string& problem) {
    auto it = car.find("look");
    if (it == car.end() || !it->is_object()) return true;
    if (auto body = it->find("body"); body != it->end()) {
        // A body the models do not know would be drawn as another one without a word.
        if (!body->is_string() || !IsCarBody(body->get<std::string>())) {
            problem = fmt::format("\"look.body\" {} is not one of {}", body->dump(), fmt::join(kCarBodies, ", "));
            return false;
        }
        look.body = body->get<std::string>();
    }
    return ReadColor(*it, "color", look.color, problem) && ReadColor(*it, "trim", look.trim, problem);
}

// "car 3 (Dune Rat)": the entry's place in the list, and its name when it has one.
std::string CarLabel(const json& car, std::size_t index, std::string_view kind) {
    // The index counts from 0 in the list and can differ from the car's own number, since entries
    // may come in any order.
    std::string label = fmt::format("{} {}", kind, index);
    if (car.is_object()) {
        if (auto name = car.find("name"); name != car.end() && name->is_string())
            label += fmt::format(" ({})", name->get<std::string>());
    }
    return label;
}

bool ReadMode(const json& car, GameSetting& mode, std::string& problem) {
    auto it = car.find("mode");
    // Only strings reach ModeFromKey, so "1" in quotes is accepted and a bare 1 is refused. The
    // mode has no default: a missing one is an error.
    auto parsed = (it != car.end() && it->is_string()) ? ModeFromKey(it->get<std::string>()) : std::nullopt;
    if (!parsed) {
        problem = "\"mode\" must be \"present\", \"post\" or \"future\"";
        return false;
    }
    mode = *parsed;
    return true;
}

bool ReadPlayerCar(const json& car, CarSpec& out, std::string& problem) {
    if (!car.is_object()) {
        problem = "must be an object";
        return false;
    }
    auto number = car.find("number");
    auto price = car.find("price");
    auto name = car.find("name");
    // A price written as 500.0 is refused, because the JSON library holds it as a floating-point
    // number and not as an integer.
    if (number == car.end() || !number->is_number_integer() || price == car.end() ||
        !price->is_number_integer() || name == car.end() || !name->is_string()) {
        problem = "\"number\", \"price\" (whole numbers) and \"name\" (a string) are required";
        return false;
    }
    out.number = number->get<int>();
    // A negative price becomes 0, so -50 makes the car free instead of failing the list.
    out.price = std::max(0, price->get<int>());
    out.name = name->get<std::string>();
    if (!ReadMode(car, out.mode, problem) || !ReadTuning(car, out.tuning, problem) ||
        !ReadLook(car, out.look, problem)) {
        return false;
    }
    // The garage shows the listed bars; a car without them gets the ones its tuning earns.
    out.stats = DeriveCarStats(out.tuning);
    // Must follow the derived bars, which it overwrites. Listed stats are all or nothing: once the
    // object is there, each of the four bars has to be present and within 0..1.
    auto stats = car.find("stats");
    if (stats == car.end()) return true;
    if (!stats->is_object()) {
        problem = "\"stats\" must be an object";
        return false;
    }
    return ReadNumber(*stats, "topSpeed", 0, 1, out.stats.topSpeed, problem) &&
           ReadNumber(*stats, "acceleration", 0, 1, out.stats.acceleration, problem) &&
           ReadNumber(*stats, "handling", 0, 1, out.stats.handling, problem) &&
           ReadNumber(*stats, "durability", 0, 1, out.stats.durability, problem);
}

// Numbers run from 0 to 9 as in a parsed list. Cars 0, 4 and 5 are post-apocalyptic, 6 to 9 are
// future and 1 to 3 are present. Tuning and look stay at their defaults, the price is 0 and there
// are no AI cars.
CarCatalog StandInCars() {
    CarCatalog catalog;
    for (int i = 0; i < kPlayerCarCount; ++i) {
        CarSpec car;
        car.number = i;
        car.mode = i == 0 || i == 4 || i == 5 ? GameSetting::PostApocalyptic
                   : i >= 6                   ? GameSetting::future
                                              : GameSetting::present;
        car.name = fmt::format("Car {}", i);
        car.stats = DeriveCarStats(car.tuning);
        catalog.cars.push_back(car);
    }
    return catalog;
}

}  // namespace

// The pointer refers into `cars`, so it holds only as long as that vector is neither changed nor
// destroyed. An unknown number gives nullptr.
const CarSpec* CarCatalog::Car(int number) const {
    for (const auto& car : cars) {
        if (car.number == number) return &car;
    }
    return nullptr;
}

// Each bar maps a range of the tuning onto 0..1 and clamps what lies beyond. The default tuning
// gives (160 - 120) / 140 = 0.29 for top speed, (330 / 1400 - 0.12) / 0.28 = 0.41 for
// acceleration, 0.25 + 0.19 = 0.44 for handling and 600 / 1400 = 0.43 for durability. Mass must
// not be 0; the parser admits 300 and up.
CarStats DeriveCarStats(const CarTuning& t) {
    return {Clamp01((t.topSpeed - 120.0f) / 140.0f), Clamp01((t.engineTorque / t.mass - 0.12f) / 0.28f),
            Clamp01(0.5f * (t.steering - 28.0f) / 14.0f + 0.5f * (t.grip - 1.2f) / 0.8f),
            Clamp01((t.mass - 800.0f) / 1400.0f)};
}

// Pass `errors` in empty: the final test looks at the whole vector, so an entry left from an
// earlier call would make a good list fail.
std::optional<CarCatalog> ParseCarCatalog(std::string_view text, std::string_view fileName,
                                          std::vector<std::string>& errors) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value that
    // the next test catches.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: not a JSON object", fileName));
        return std::nullopt;
    }
    CarCatalog catalog;
    // A missing key becomes a null value, which lets the array test below cover both a missing and
    // a mistyped list.
    const json& cars = root.contains("cars") ? root["cars"] : json();
    if (!cars.is_array()) {
        errors.push_back(fmt::format("{}: \"cars\" must be an array", fileName));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarSpec entry;
        std::string problem;
        // Each entry is read into a fresh CarSpec, so half-written fields of a failed car never
        // reach the catalog.
        if (!ReadPlayerCar(cars[i], entry, problem)) {
            // The number is tested against the cars accepted so far, so of two cars with the same
            // number the first stays and the second is reported.
            errors.push_back(fmt::format("{}: {}: {}", fileName, CarLabel(cars[i], i, "car"), problem));
        } else if (entry.number < 0 || entry.number >= kPlayerCarCount || catalog.Car(entry.number)) {
            errors.push_back(
                fmt::format("{}: {}: number {} is outside 0..9 or used twice", fileName, CarLabel(cars[i], i, "car"),
                            entry.number));
        } else {
            catalog.cars.push_back(entry);
        }
    }
    // Checked only when no entry failed, since a refused car would otherwise be reported a second
    // time as a missing one. Ten distinct numbers within 0..9 also mean that no number is left
    // out.
    if (errors.empty() && catalog.cars.size() != kPlayerCarCount) {
        errors.push_back(
            fmt::format("{}: {} cars, the game needs {}", fileName, catalog.cars.size(), kPlayerCarCount));
    }
    // After this, in a list that passes, the car at index n has number n.
    std::sort(catalog.cars.begin(), catalog.cars.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    // A list without AI cars is accepted. Their entries carry no number, so neither a count nor
    // duplicates are checked.
    if (auto ai = root.find("aiCars"); ai != root.end() && ai->is_array()) {
        for (std::size_t i = 0; i < ai->size(); ++i) {
            const json& car = (*ai)[i];
            AiCarSpec aiCar;
            std::string problem;
            const bool ok = car.is_object() && ReadMode(car, aiCar.mode, problem) &&
                            ReadTuning(car, aiCar.tuning, problem) && ReadLook(car, aiCar.look, problem);
            if (!ok) {
                // Each reader fills `problem` when it fails, so an empty one here means that the
                // entry was not an object.
                errors.push_back(fmt::format("{}: {}: {}", fileName, CarLabel(car, i, "AI car"),
                                             problem.empty() ? "must be an object" : problem));
                continue;
            }
            aiCar.name = car.value("name", std::string("AI car"));
            aiCar.tag = car.value("tag", std::string("AiControlled"));
            catalog.aiCars.push_back(aiCar);
        }
    }
    // Errors in AI cars count as well: one bad AI entry also discards ten good player cars.
    if (!errors.empty()) return std::nullopt;
    return catalog;
}

namespace {

struct ShippedCarList {
    CarCatalog catalog;
    std::vector<std::string> errors;
};

// The static is initialised once, on the first call from either accessor, and the references
// handed out stay valid until the program shuts down. Later edits to the file are not seen while
// the game runs.
const ShippedCarList& ShippedCarFile() {
    static const ShippedCarList list = [] {
        ShippedCarList read;
        const auto path = ContentFolder() / "cars.json";
        std::optional<CarCatalog> parsed;
        if (auto text = ReadContentText(path)) {
            parsed = ParseCarCatalog(*text, path.string(), read.errors);
        } else {
            read.errors.push_back(fmt::format("{}: cannot be read", path.string()));
        }
        for (const auto& error : read.errors) Log().error("[cars] {}", error);
        if (!parsed) {
            Log().error("[cars] using plain stand-in cars");
            read.catalog = StandInCars();
        } else {
            read.catalog = std::move(*parsed);
        }
        return read;
    }();
    return list;
}

}  // namespace

// The match is exact, including case: "Sedan" is not a body.
bool IsCarBody(std::string_view body) {
    return std::find(kCarBodies.begin(), kCarBodies.end(), body) != kCarBodies.end();
}

const CarCatalog& ShippedCars() { return ShippedCarFile().catalog; }

const std::vector<std::string>& ShippedCarErrors() { return ShippedCarFile().errors; }

std::string_view ModeKey(GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return "present";
        case GameSetting::PostApocalyptic:
            return "post";
        case GameSetting::future:
            return "future";
    }
    return "unknown";
}

// Accepts what ModeKey returns for the three modes, and digits too, which ModeKey never writes.
// Its "unknown" does not read back.
std::optional<GameSetting> ModeFromKey(std::string_view key) {
    if (key == "present" || key == "0") return GameSetting::present;
    if (key == "post" || key == "1") return GameSetting::PostApocalyptic;
    if (key == "future" || key == "2") return GameSetting::future;
    return std::nullopt;
}

}  // namespace stuntway::game
