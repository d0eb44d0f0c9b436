/*
 * Turns arbitrary bytes into a best-times table, checks the times in it, then writes and rereads
 * it, aborting at the first broken rule so that the fuzzer records the input.
 */
#include "BestTimesTarget.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/BestTimes.h"

namespace stuntway::fuzz {

namespace {
// NaN and infinity fail the first test, zero and negative times the second.
bool Usable(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}
}  // namespace

int ReadBestTimesText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::BestTimeTable table;
    const game::BestTimesRead read = game::ReadBestTimes(text, table);
    if (!read.Parsed() && !table.empty()) std::abort();
    for (const auto& [level, best] : table) {
        if (!Usable(best.seconds)) std::abort();
        for (float split : best.splits) {
            if (!Usable(split)) std::abort();
        }
    }
    // Written at millisecond steps, so compared as written.
    const std::string written = game::WriteBestTimes(table);
    // Starts empty, so an entry lost in writing cannot be masked by the first table.
    game::BestTimeTable again;
    if (!game::ReadBestTimes(written, again).Clean() || game::WriteBestTimes(again) != written) std::abort();
    return 0;
}

}  // namespace stuntway::fuzz
