#pragma once
#include <cstdlib>
#include <filesystem>

namespace stuntway::test {

/// The shared conformance data (STUNTWAY_TESTDATA, else ../shared/testdata beside the sources).
inline std::filesystem::path TestDataFolder() {
    if (const char* folder = std::getenv("STUNTWAY_TESTDATA")) return folder;
    const char* source = std::getenv("STUNTWAY_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / ".." / "shared" / "testdata";
}

}  // namespace stuntway::test
