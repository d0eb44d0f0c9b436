// stuntway-levels: plays every shipped level headless with the autopilot and prints one result
// line per level, then "N passed, M failed". The acceptance test of level content.
#include <iostream>

#include "core/ContentFolder.h"
#include "scenes/GameplayLevelRun.h"

int main() {
    if (!stuntway::game::CheckContentFolder("stuntway-levels")) return 2;
    const int failed = stuntway::game::CheckAllLevels(std::cout);
    return failed == 0 ? 0 : 1;
}
