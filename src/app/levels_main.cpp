// stuntway-levels: plays every shipped level headless with the autopilot and prints one result
// line per level, then "N passed, M failed". The acceptance test of level content.
// With --soak-minutes M or --soak-runs N it plays the levels in a loop instead and records the
// resident memory (scenes/LevelSoak.h).
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "core/ContentFolder.h"
#include "core/ContentFolder.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/LevelSoak.h"

namespace {
// A positive finite number, or nothing.
bool ParsePositive(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) && value > 0.0;
}
}  // namespace

int main(int argc, char** argv) {
    stuntway::game::SoakOptions soak;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        double value = 0.0;
        const bool minutes = flag == "--soak-minutes";
        if ((!minutes && flag != "--soak-runs") || i + 1 >= argc || !ParsePositive(argv[i + 1], value) ||
            (!minutes && (value != std::floor(value) || value > 1e6))) {
            std::cerr << "stuntway-levels: takes no arguments, or --soak-minutes M and/or --soak-runs N "
                         "(positive numbers; N whole)\n";
            return 2;
        }
        ++i;
        if (minutes) {
            soak.minutes = value;
        } else {
            soak.runs = static_cast<int>(value);
        }
    }
    if (!stuntway::game::CheckContentFolder("stuntway-levels")) return 2;
    if (soak.minutes > 0.0 || soak.runs > 0) return stuntway::game::SoakLevels(std::cout, soak) == 0 ? 0 : 1;
    const int failed = stuntway::game::CheckAllLevels(std::cout);
    return failed == 0 ? 0 : 1;
}
