#pragma once
// The few platform requests the menus make: opening a web page, quitting, the time of day.
// Without the system services (bare tests) each is logged and skipped.
#include <string_view>

#include "platform/system/WallClock.h"

namespace stuntway::game {

void OpenWebPage(std::string_view who, std::string_view address);
void QuitApplication(std::string_view who);
/// The services' wall clock; without them, the machine's.
LocalTicks LocalTimeNow();

}  // namespace stuntway::game
