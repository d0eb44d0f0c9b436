/*
 * Plays the shipped levels in turn on one thread of control, one headless run after another, until
 * a count or a time limit stops it. Failures and memory readings go to the caller's stream, which
 * is flushed after each run so a soak that is killed still leaves its log.
 */
#include "scenes/LevelSoak.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "core/ContentFolder.h"
#include "scenes/GameplayLevelRun.h"

namespace stuntway::game {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The kernel counts in pages, so the page size scales the figure: 2000 resident pages of 4096
    // bytes give 2000 * 4 = 8000 kB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int SoakLevels(std::ostream& out, const SoakOptions& options) {
    const std::vector<LevelId> levels = ShippedLevels(ContentFolder());
    if (levels.empty()) {
        out << "soak: no shipped levels\n";
        // Having nothing to play counts as one failure. Leaving here also keeps the modulo below
        // from dividing by zero.
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto elapsedMinutes = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60.0; };
    int runs = 0;
    int failed = 0;
    int minutesReported = 0;
    long afterFirstRound = 0;
    for (;;) {
        // Limits are tested only between runs, so the last level is always played out and a timed
        // soak can overrun. With both at 0 the loop has no end.
        if (options.runs > 0 && runs >= options.runs) break;
        if (options.minutes > 0.0 && elapsedMinutes() >= options.minutes) break;
        const LevelRunResult result = RunLevelHeadless(levels[static_cast<std::size_t>(runs) % levels.size()]);
        ++runs;
        if (!result.Clean()) {
            ++failed;
            out << "soak: run " << runs << ": " << result.Line() << '\n';
        }
        // Taken once each level has been played one time. A soak of fewer runs than there are
        // levels reports 0 here.
        if (runs == static_cast<int>(levels.size())) afterFirstRound = ResidentKilobytes();
        if (options.minutes <= 0.0) {
            out << fmt::format("soak: run {}: rss {} kB\n", runs, ResidentKilobytes());
        } else if (const int minute = static_cast<int>(elapsedMinutes()); minute > minutesReported) {
            // A run that lasts from minute 1 into minute 4 prints one line, for minute 4.
            minutesReported = minute;
            out << fmt::format("soak: minute {}: {} runs, rss {} kB\n", minute, runs, ResidentKilobytes());
        }
        out.flush();
    }
    out << fmt::format("soak: {} runs, {} failed, rss {} kB after the first round, {} kB at the end\n", runs,
                       failed, afterFirstRound, ResidentKilobytes());
    return failed;
}

}  // namespace stuntway::game
