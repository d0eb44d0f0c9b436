/*
 * Turns the JSON of a look into a LevelLook and its enum values into their file names. One table
 * for each enum serves both directions, so a name the writer gets from here is one the reader
 * accepts. Faults do not stop the reading: each is passed to the callback, the member stays unset,
 * and the next one is read.
 */
#include "track/LevelLookReader.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace stuntway::game {
namespace {

// A new enum value needs a row in its table, or it can neither be read nor named.
template <class T>
using NameTable = std::initializer_list<std::pair<T, const char*>>;

constexpr NameTable<TimeOfDay> kTimes = {
    {TimeOfDay::Morning, "morning"}, {TimeOfDay::Day, "day"}, {TimeOfDay::Dusk, "dusk"}, {TimeOfDay::Night, "night"}};

constexpr NameTable<Palette> kPalettes = {
    {Palette::Meadow, "meadow"}, {Palette::Autumn, "autumn"}, {Palette::Harbour, "harbour"},
    {Palette::Sand, "sand"},     {Palette::Neon, "neon"},     {Palette::Rust, "rust"},
    {Palette::Ash, "ash"},       {Palette::Toxic, "toxic"},   {Palette::Ember, "ember"},
    {Palette::Cyan, "cyan"},     {Palette::Violet, "violet"}, {Palette::Gold, "gold"},
    {Palette::Ice, "ice"}};

constexpr NameTable<Dressing> kDressings = {
    {Dressing::Park, "park"},         {Dressing::Suburb, "suburb"},   {Dressing::Town, "town"},
    {Dressing::Skyscrapers, "skyscrapers"}, {Dressing::Harbour, "harbour"}, {Dressing::Rocks, "rocks"},
    {Dressing::Ruins, "ruins"},       {Dressing::Scrapyard, "scrapyard"}, {Dressing::Towers, "towers"},
    {Dressing::Spires, "spires"},     {Dressing::Pylons, "pylons"}};

// A value with no row gives "?", which ReadName would refuse if it were written to a file.
template <class T>
std::string_view NameIn(NameTable<T> table, T value) {
    for (const auto& [known, name] : table) {
        if (known == value) return name;
    }
    return "?";
}

template <class T>
std::string NamesOf(NameTable<T> table) {
    std::string list;
    for (const auto& entry : table) {
        if (!list.empty()) list += ", ";
        list += entry.second;
    }
    return list;
}

// A missing member is no fault and gives nullopt silently. A value that is not a string, null
// included, or a name not in the table is reported together with the permitted names. The match is
// exact, so "Dusk" is refused where "dusk" is read.
template <class T>
std::optional<T> ReadName(const nlohmann::json& look, const char* member, NameTable<T> table,
                          const std::function<void(std::string)>& fail) {
    auto it = look.find(member);
    if (it == look.end()) return std::nullopt;
    if (it->is_string()) {
        for (const auto& [value, name] : table) {
            if (it->get<std::string>() == name) return value;
        }
    }
    fail(fmt::format("\"look\".\"{}\" must be one of {}, found {}", member, NamesOf(table), it->dump()));
    return std::nullopt;
}

}  // namespace

std::string_view TimeOfDayName(TimeOfDay time) {
    return NameIn(kTimes, time);
}
std::string_view PaletteName(Palette palette) {
    return NameIn(kPalettes, palette);
}
std::string_view DressingName(Dressing dressing) {
    return NameIn(kDressings, dressing);
}

LevelLook ReadLevelLook(const nlohmann::json& value, const std::function<void(std::string)>& fail) {
    LevelLook look;
    // A null look counts as one with nothing set, not as a fault.
    if (value.is_null()) return look;
    if (!value.is_object()) {
        fail(fmt::format("\"look\" must be an object, found {}", value.dump()));
        return look;
    }
    // Unknown members are reported, so a misspelt name does not pass unnoticed, but the known ones
    // are still read.
    for (const auto& [key, member] : value.items()) {
        if (key != "time" && key != "palette" && key != "dressing" && key != "density")
            fail(fmt::format("unknown member \"look\".\"{}\"", key));
    }
    look.time = ReadName(value, "time", kTimes, fail);
    look.palette = ReadName(value, "palette", kPalettes, fail);
    look.dressing = ReadName(value, "dressing", kDressings, fail);
    if (auto it = value.find("density"); it != value.end()) {
        const bool number = it->is_number() && std::isfinite(it->get<double>());
        // The range is checked on the double, before narrowing: 1.00000001 is refused although it
        // would round to 1.0f. Both ends, 0 and 1, are accepted.
        if (number && it->get<double>() >= 0.0 && it->get<double>() <= 1.0) {
            look.density = it->get<float>();
        } else {
            fail(fmt::format("\"look\".\"density\" must be a number within 0..1, found {}", it->dump()));
        }
    }
    return look;
}

}  // namespace stuntway::game
