/*
 * Appends events to a local file, opening it anew for each one, and drops them while collection is
 * off or no folder is set.
 */
#include "services/LocalAnalytics.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace stuntway::game {

void LocalAnalytics::CheckAndFixDependenciesAsync(CheckDone done) {
    // Posted rather than called here, with the result copied, so the callback needs nothing from
    // this object when it runs.
    MainThreadQueue::Main().Post([done = std::move(done), result = settings_.checkResult] { done(result); });
}

std::filesystem::path LocalAnalytics::EventFile() const {
    if (settings_.dataFolder.empty()) return {};
    return settings_.dataFolder / "analytics" / "events.jsonl";
}

void LocalAnalytics::LogEvent(std::string_view name) {
    if (!collecting_) return;
    const auto file = EventFile();
    if (file.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (error || !out) {
        Log().warn("analytics: cannot write {}; event {} not recorded", file.string(), name);
        return;
    }
    // Whole seconds keep a fraction out of the formatted time.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The ordered type writes time before event; the plain json type would sort the keys.
    nlohmann::ordered_json line;
    line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
    line["event"] = std::string(name);
    out << line.dump() << '\n';
}

}  // namespace stuntway::game
