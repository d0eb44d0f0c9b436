#pragma once
// Runs the game program (STUNTWAY_PROGRAM, set by the test's CMake target) with a data folder
// of its own, and writes scripts for it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace stuntway::testing {

class ProgramFixture : public ::testing::Test {
protected:
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", dataDir.path().string()});
        return RunProgram(STUNTWAY_PROGRAM, args);
    }
    std::string WriteScript(const std::string& text, const std::string& name = "script.txt") {
        const auto path = dataDir.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    TempDir dataDir;
};

}  // namespace stuntway::testing
