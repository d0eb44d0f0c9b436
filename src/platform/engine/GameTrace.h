#pragma once
// The run's trace: each game event as it happens, "event: NAME ARGS", and each scene as it
// becomes active, "scene: NAME". Game code reports here and nowhere else; --trace prints the
// lines and tests read them with TraceCapture. A headless run's trace is byte-identical from
// run to run, so arguments are written one way only: whole numbers as they are, fractions with
// two decimals, names as given (a name holds no spaces, so the arguments split on them).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace stuntway {

/// One argument of a trace line, written as the trace writes it.
class TraceArg {
public:
    TraceArg(int value);
    TraceArg(long value);
    TraceArg(double value);
    TraceArg(std::string_view name) : text_(name) {}
    TraceArg(const char* name) : text_(name) {}
    TraceArg(const std::string& name) : text_(name) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

/// Reports a game event: the line "event: NAME ARG ARG".
void TraceEvent(std::string_view name, std::initializer_list<TraceArg> args = {});
/// Reports the scene that has just become active: the line "scene: NAME".
void TraceScene(std::string_view name);

/// Calls `listener` with each line reported while the subscription lives, in report order.
[[nodiscard]] Subscription ListenToTrace(std::function<void(const std::string& line)> listener);

/// Collects the lines reported while it lives; for tests.
class TraceCapture {
public:
    TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    /// The "event: " lines without that prefix, in order.
    std::vector<std::string> Events() const;
    /// True when some event line reads exactly `event` (name and arguments, without "event: ").
    bool HasEvent(std::string_view event) const;
    /// How many event lines start with `name` followed by nothing or a space.
    int CountOf(std::string_view name) const;

private:
    std::vector<std::string> lines_;
    Subscription listening_;
};

}  // namespace stuntway
