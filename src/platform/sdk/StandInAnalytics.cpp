/*
 * Appends events as JSON lines to a local file and answers the dependency check from its settings.
 * The check makes the folder on a worker thread and posts its result through the queue, while
 * LogEvent writes on the calling thread. Without a data folder nothing is written, and the check
 * gives the configured result.
 */
#include "platform/sdk/StandInAnalytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace stuntway {

StandInAnalytics::StandInAnalytics(StandInAnalyticsSettings settings, MainThreadQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {}

// A thread must be joined before it is destroyed, or the program terminates.
StandInAnalytics::~StandInAnalytics() {
    WaitForCheck();
}

void StandInAnalytics::WaitForCheck() {
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path StandInAnalytics::EventFile() const {
    if (settings_.dataFolder.empty()) return {};
    return settings_.dataFolder / "analytics" / "events.jsonl";
}

void StandInAnalytics::CheckAndFixDependenciesAsync(Continuation done) {
    // Assigning over a running thread would terminate the program, so a second check blocks here
    // until the first has finished.
    WaitForCheck();
    // The worker gets its own copies and never touches `this`.
    worker_ = std::thread([work = queue_.BeginWork(), done = std::move(done), folder = EventFile().parent_path(),
                           result = settings_.checkResult]() mutable {
        DependencyStatus status = result;
        std::error_code error;
        // `create_directories` also returns false when the folder already exists, so only a set
        // error counts as failure.
        if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
            Log().warn("analytics: cannot make {}: {}", folder.string(), error.message());
            status = DependencyStatus::UnavailableMissing;
        }
        work.Post([done = std::move(done), status] { done(status); });
    });
}

double StandInAnalytics::Now() const {
    if (settings_.unixClock) return settings_.unixClock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Keeps one older file, `events.jsonl.1`, which the next rotation replaces. With a limit of 1000
// bytes and 980 in the file, adding 20 still fits and adding 30 rotates first. A size that cannot
// be read, as before the first event, means no rotation.
void StandInAnalytics::RotateIfFull(const std::filesystem::path& file, std::size_t adding) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size + adding <= settings_.maxFileBytes) return;
    std::filesystem::path old = file;
    old += ".1";
    std::filesystem::rename(file, old, error);
    if (error) {
        // Better an event lost than a log that grows without end.
        Log().warn("analytics: cannot rotate {}: {}; starting it afresh", file.string(), error.message());
        std::filesystem::remove(file, error);
    }
}

void StandInAnalytics::LogEvent(std::string_view name) {
    if (!collecting_) return;
    const auto file = EventFile();
    if (file.empty()) return;
    std::error_code error;
    // An event may come before any check has made the folder. The error is not examined, since a
    // missing folder shows up as a failed write below.
    std::filesystem::create_directories(file.parent_path(), error);
    nlohmann::ordered_json line;
    line["time"] = Now();
    line["event"] = std::string(name);
    // Event names come from game data: bytes that are not UTF-8 are replaced, not thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    RotateIfFull(file, text.size());
    // Binary mode keeps the newline a single byte, so the size given to RotateIfFull matches what
    // is written.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing makes a buffered write failure visible to the test below.
    out.flush();
    if (!out) Log().warn("analytics: cannot write {}; event '{}' not recorded", file.string(), name);
}

}  // namespace stuntway
