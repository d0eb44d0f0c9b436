/*
 * Turns the text of a calendar file into a RewardCalendar, or into messages that say what is wrong
 * with it. Checking goes on past a bad field, so one pass can report several faults; only text
 * that is no JSON object or a missing day list ends it early. The calendar is handed out only when
 * the pass added no message.
 */
#include "menus/RewardCalendarFile.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace stuntway::game {

namespace {

using nlohmann::json;

// A missing field and a field of another type both give nullopt; an empty string counts as
// present.
std::optional<std::string> Text(const json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::optional<RewardCalendar> ParseRewardCalendar(std::string_view text, std::string_view fileName,
                                                  const SpriteLookup& lookup, std::vector<std::string>& errors) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: not a JSON object", fileName));
        return std::nullopt;
    }
    // The caller's list may already hold messages from elsewhere, so success is judged by growth,
    // not by emptiness: 2 before and 3 after means this file failed.
    const std::size_t before = errors.size();
    RewardCalendar calendar;
    const auto hours = root.find("rewardDuration");
    // The type test must come first, since get<double>() throws on a value that is not a number.
    if (hours == root.end() || !hours->is_number() || !std::isfinite(hours->get<double>()) ||
        hours->get<double>() <= 0.0) {
        errors.push_back(fmt::format("{}: rewardDuration must be a positive number of hours", fileName));
    } else {
        calendar.rewardDuration = hours->get<float>();
    }
    const auto reset = root.find("resetOnDaysEnd");
    if (reset == root.end() || !reset->is_boolean()) {
        errors.push_back(fmt::format("{}: resetOnDaysEnd must be true or false", fileName));
    } else {
        calendar.resetOnDaysEnd = reset->get<bool>();
    }
    const auto days = root.find("days");
    // An empty list passes and gives a calendar without days.
    if (days == root.end() || !days->is_array()) {
        errors.push_back(fmt::format("{}: days must be a list", fileName));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < days->size(); ++i) {
        const json& day = (*days)[i];
        auto title = day.is_object() ? Text(day, "title") : std::nullopt;
        auto image = day.is_object() ? Text(day, "image") : std::nullopt;
        auto amount = day.is_object() ? Text(day, "amount") : std::nullopt;
        if (!title || !image || !amount) {
            // The index counts from 0, so the first day is reported as days[0].
            errors.push_back(fmt::format("{}: days[{}] needs the texts title, image and amount", fileName, i));
            continue;
        }
        SpritePtr sprite = lookup(*image);
        // The day is still added with a null picture, but the message just counted keeps the
        // calendar from being returned.
        if (!sprite) errors.push_back(fmt::format("{}: days[{}] names the unknown sprite \"{}\"", fileName, i, *image));
        calendar.days.push_back({std::move(*title), std::move(sprite), std::move(*amount)});
    }
    if (errors.size() != before) return std::nullopt;
    return calendar;
}

}  // namespace stuntway::game
