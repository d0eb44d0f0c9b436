// stuntway-levels: plays every shipped level headless with the autopilot and prints one result
// line per level, then "N passed, M failed". The acceptance test of level content.
#include <iostream>

#include "scenes/GameplayLevelRun.h"

int main() {
    const int failed = stuntway::game::CheckAllLevels(std::cout);
    return failed == 0 ? 0 : 1;
}
