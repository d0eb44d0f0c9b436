/*
 * Builds the shared logger on first call and lets captures listen in on it. A capture adds its own
 * sink to that logger for its lifetime, so a line reaches both standard error and the capture's
 * list, which the queries copy under the sink's lock.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>

namespace stuntway {

spdlog::logger& Log() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("stuntway", sink);
        made->set_pattern("[%l] %v");
        // Lines below info are dropped before any sink, so a capture never sees them either.
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<CapturedLine> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // base_sink already holds mutex_ here, so locking again would deadlock. The payload is
        // only a view, hence the copy; it lacks the "[%l]" prefix.
        lines_.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}

private:
    std::vector<CapturedLine> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
    std::erase(sinks, sink_);
}

std::vector<CapturedLine> LogCapture::Lines() const { return sink_->Lines(); }

bool LogCapture::Contains(std::string_view fragment, spdlog::level::level_enum level) const {
    for (const auto& line : sink_->Lines()) {
        if (line.level >= level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() { sink_->Clear(); }

}  // namespace stuntway
