#pragma once
// The one logger of the program. Diagnostic lines of the game go here at the level the game
// names; tests capture them with LogCapture.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

namespace stuntway {

/// The program's logger ("stuntway"); created on first use, writes to standard error.
spdlog::logger& Log();

/// One captured log line: its level and its formatted text.
struct CapturedLine {
    spdlog::level::level_enum level;
    std::string text;
};

/// Collects every line logged while it lives (thread-safe); for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedLine> Lines() const;
    /// True when some line at `level` or above contains `fragment`.
    bool Contains(std::string_view fragment,
                  spdlog::level::level_enum level = spdlog::level::trace) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace stuntway
