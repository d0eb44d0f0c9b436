/*
 * Checks that settings survive a round trip: whatever parses is serialised, parsed again and
 * compared by value. Input that does not parse ends the run early without complaint.
 */
#include "SettingsFileTarget.h"

#include <cstdlib>
#include <string_view>

#include "platform/engine/StoredSettings.h"

namespace stuntway::fuzz {

int ParseSettingsFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = StoredSettings::Parse(text);
    if (!values) return 0;
    const auto again = StoredSettings::Parse(StoredSettings::Serialise(*values));
    if (!again || *again != *values) std::abort();
    return 0;
}

}  // namespace stuntway::fuzz
