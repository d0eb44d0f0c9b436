/*
 * Builds each report as one line of text and hands it to the subscribers of a single shared event.
 * TraceCapture is one such subscriber: it stores the lines, and its queries filter them afresh on
 * each call. Nothing is kept for late listeners, so a line reported before subscribing is lost to
 * them.
 */
#include "platform/engine/GameTrace.h"

#include <spdlog/fmt/fmt.h>

namespace stuntway {

namespace {

// Reports come from the main thread only, like every other game event.
Event<const std::string&>& Lines() {
    static Event<const std::string&> lines;
    return lines;
}

constexpr std::string_view kEventPrefix = "event: ";

}  // namespace

TraceArg::TraceArg(int value) : text_(std::to_string(value)) {}
TraceArg::TraceArg(long value) : text_(std::to_string(value)) {}
// fmt writes the same digits whatever the locale.
TraceArg::TraceArg(double value) : text_(fmt::format("{:.2f}", value)) {}

void TraceEvent(std::string_view name, std::initializer_list<TraceArg> args) {
    // The arguments are already text by now; leaving early saves only joining them.
    if (!Lines().HasSubscribers()) return;
    std::string line(kEventPrefix);
    line += name;
    for (const TraceArg& arg : args) {
        line += ' ';
        line += arg.Text();
    }
    Lines().Raise(line);
}

void TraceScene(std::string_view name) {
    if (!Lines().HasSubscribers()) return;
    Lines().Raise("scene: " + std::string(name));
}

Subscription ListenToTrace(std::function<void(const std::string& line)> listener) {
    return Lines().Subscribe(std::move(listener));
}

// The handler holds this object's address, so the object must stay in place; lines_ is declared
// before listening_ and so outlives the subscription.
TraceCapture::TraceCapture()
    : listening_(ListenToTrace([this](const std::string& line) { lines_.push_back(line); })) {}

std::vector<std::string> TraceCapture::Events() const {
    std::vector<std::string> events;
    for (const std::string& line : lines_) {
        if (line.starts_with(kEventPrefix)) events.push_back(line.substr(kEventPrefix.size()));
    }
    return events;
}

bool TraceCapture::HasEvent(std::string_view event) const {
    for (const std::string& line : Events()) {
        if (line == event) return true;
    }
    return false;
}

int TraceCapture::CountOf(std::string_view name) const {
    int count = 0;
    for (const std::string& line : Events()) {
        // The name must end at a word boundary: "jump" counts "jump" and "jump 2" but not "jumps
        // 2".
        if (line.starts_with(name) && (line.size() == name.size() || line[name.size()] == ' ')) ++count;
    }
    return count;
}

}  // namespace stuntway
