/*
 * Checks two properties of the progress reader: a rejected text leaves the record alone, and an
 * accepted one survives a write and a second read.
 */
#include "ProgressRecordTarget.h"

#include <cstdlib>
#include <string_view>

#include "core/DataSaveTemplate.h"
#include "core/ProgressRecordJson.h"

namespace stuntway::fuzz {

namespace {
// Compares the written text, so a difference in something the writer leaves out would go
// unnoticed.
bool Same(const game::DataSaveTemplate& a, const game::DataSaveTemplate& b) {
    return game::WriteProgressRecord(a) == game::WriteProgressRecord(b);
}
}  // namespace

int ReadProgressText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::DataSaveTemplate record;
    // Filled in before the read, so that a failed read which overwrote these values shows up
    // against the copy.
    record.walletAmount = 17;
    record.vehiclesUnlocked = {3, 0, 7};
    const game::DataSaveTemplate before = record;
    if (!game::ReadProgressRecord(text, record).Parsed()) {
        if (!Same(record, before)) std::abort();
        return 0;
    }
    // Whatever was read, the writer's text reads back whole and unchanged.
    game::DataSaveTemplate again;
    if (!game::ReadProgressRecord(game::WriteProgressRecord(record), again).Clean() || !Same(again, record)) {
        std::abort();
    }
    return 0;
}

}  // namespace stuntway::fuzz
