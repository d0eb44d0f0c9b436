/*
 * Turns best race times into a versioned JSON text and back, and keeps the in-memory table and the
 * stored text in step. The first call of Of creates the book in the engine and loads it; later
 * calls return that same book. Reading is strict about the record as a whole but lenient per
 * level, so one bad entry costs only itself. Offer rounds a run, compares it with the table and,
 * when it wins, writes the whole table back.
 */
#include "core/BestTimes.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

namespace {
using nlohmann::json;

// Times are kept to the millisecond, as written: a run is compared with the best as it reads back.
double Milliseconds(float seconds) {
    // Works in double so the result prints briefly: 41.36000061 becomes 41360.00061, rounds to
    // 41360 and divides to 41.36.
    return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0;
}

bool UsableTime(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0.0;
}

// One entry, or why it cannot be one.
std::string ReadEntry(const json& entry, LevelBestTime& out) {
    // An empty string means success. On failure `out` may already be partly filled, so the caller
    // has to discard it.
    if (!entry.is_object()) return "not an object";
    auto seconds = entry.find("seconds");
    if (seconds == entry.end() || !UsableTime(*seconds)) return "\"seconds\" is not a time above 0";
    out.seconds = seconds->get<float>();
    auto splits = entry.find("splits");
    // Splits are optional: an entry with only a time is complete.
    if (splits == entry.end()) return {};
    if (!splits->is_array()) return "\"splits\" is not an array";
    for (const json& split : *splits) {
        // One bad split rejects the whole entry, even though its time was usable.
        if (!UsableTime(split)) return "a split is not a time above 0";
        out.splits.push_back(split.get<float>());
    }
    return {};
}
}  // namespace

std::string BestTimesRead::Describe() const {
    if (!Parsed()) return unreadable;
    std::string text = "left out ";
    for (std::size_t i = 0; i < dropped.size(); ++i) text += (i > 0 ? "; " : "") + dropped[i];
    return text;
}

std::string WriteBestTimes(const BestTimeTable& table) {
    // Milliseconds: a float written as it is would read "41.36000061035156".
    const auto ms = Milliseconds;
    // The ordered variant keeps insertion order, so "version" comes first in the text and the
    // levels follow the table's key order.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [level, best] : table) {
        nlohmann::ordered_json splits = nlohmann::ordered_json::array();
        for (float split : best.splits) splits.push_back(ms(split));
        levels[level] = {{"seconds", ms(best.seconds)}, {"splits", std::move(splits)}};
    }
    return nlohmann::ordered_json{{"version", kBestTimesVersion}, {"levels", levels}}.dump();
}

BestTimesRead ReadBestTimes(std::string_view text, BestTimeTable& table) {
    BestTimesRead result;
    // The parser is handed `unreadable` for its reason; a filled reason is what makes Parsed()
    // false.
    auto parsed = ParseJsonObject(text, result.unreadable);
    if (!parsed) return result;
    auto version = parsed->find("version");
    if (version == parsed->end() || !version->is_number_integer()) {
        result.unreadable = "no \"version\"";
        return result;
    }
    if (version->get<int>() != kBestTimesVersion) {
        result.unreadable = "version " + version->dump() + ", this game reads version " +
                            std::to_string(kBestTimesVersion);
        return result;
    }
    auto levels = parsed->find("levels");
    // A record without "levels" counts as an empty one, not as an error.
    if (levels == parsed->end()) return result;
    if (!levels->is_object()) {
        result.unreadable = "\"levels\" is not an object";
        return result;
    }
    for (const auto& [level, entry] : levels->items()) {
        // Fresh for each level, so splits left by a rejected entry cannot leak into the next.
        LevelBestTime best;
        if (std::string why = ReadEntry(entry, best); !why.empty()) {
            result.dropped.push_back(level + ": " + why);
            continue;
        }
        table[level] = std::move(best);
    }
    return result;
}

BestTimeBook& BestTimeBook::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<BestTimeBook>()) return *existing;
    auto& book = engine.AddSystem<BestTimeBook>();
    book.Load(engine.Settings());
    return book;
}

void BestTimeBook::Load(StoredSettings& settings) {
    // Set before the early return, so that a first best time can be saved even when no record
    // exists yet.
    settings_ = &settings;
    if (!settings.HasKey(kKey)) return;
    const std::string text = settings.GetString(kKey);
    BestTimeTable read;
    const BestTimesRead result = ReadBestTimes(text, read);
    if (!result.Clean()) {
        // Kept before the next best time writes over it.
        Log().error("best times: the saved record {}: {}; {}; {}", kKey, result.Describe(),
                    settings.KeepAside(kKey, text).Describe(),
                    result.Parsed() ? "the other levels were read" : "starting with no best times");
    }
    // After an unreadable text `read` is still empty, so the book starts with no times.
    table_ = std::move(read);
}

const LevelBestTime* BestTimeBook::Find(std::string_view level) const {
    auto it = table_.find(level);
    return it == table_.end() ? nullptr : &it->second;
}

bool BestTimeBook::Offer(std::string_view level, LevelBestTime run) {
    // The finite test is needed for NaN, which would pass the `<= 0` comparison.
    if (!std::isfinite(run.seconds) || run.seconds <= 0.0f) {
        Log().error("best times: a run of {} s on {} is not a race time; not kept", run.seconds, level);
        return false;
    }
    // Rounded before comparing, because the stored best was rounded too: 41.3604 becomes 41.36 and
    // does not beat a saved 41.36. A tie keeps the older run and its splits.
    run.seconds = static_cast<float>(Milliseconds(run.seconds));
    for (float& split : run.splits) split = static_cast<float>(Milliseconds(split));
    if (const LevelBestTime* best = Find(level); best && best->seconds <= run.seconds) return false;
    table_.insert_or_assign(std::string(level), std::move(run));
    if (settings_) settings_->SetString(kKey, WriteBestTimes(table_));
    return true;
}

}  // namespace stuntway::game
