#pragma once
// Where the conformance data (tests/data) and the project's own files are: the environment that
// CTest sets, else the paths known at build time (for running a test program by hand).
#include <cstdlib>
#include <filesystem>

namespace stuntway::testing {

inline std::filesystem::path TestDataDir() {
    const char* env = std::getenv("STUNTWAY_TESTDATA");
    return env ? env : STUNTWAY_DEFAULT_TESTDATA;
}

inline std::filesystem::path SourceDir() {
    const char* env = std::getenv("STUNTWAY_SOURCE_DIR");
    return env ? env : STUNTWAY_DEFAULT_SOURCE_DIR;
}

}  // namespace stuntway::testing
