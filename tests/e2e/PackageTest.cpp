// The Debian package as a packager checks it: cpack makes it from the build, and lintian finds
// no error in it (a licence, a changelog, a maintainer who can be written to, the section of
// where its programs land, stripped programs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

std::string ErrorLines(const std::string& report) {
    std::string errors;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("E: ")) errors += line + "\n";
    }
    return errors;
}

TEST(PackageTest, LintianFindsNoErrorInTheDebianPackage) {
    const char* build = std::getenv("STUNTWAY_BINARY_DIR");
    ASSERT_NE(build, nullptr) << "CTest sets STUNTWAY_BINARY_DIR";
    testing::TempDir out;
    const auto made = testing::RunProgram(STUNTWAY_CPACK, {"-G", "DEB", "-B", out.path().string(), "--config",
                                                          (fs::path(build) / "CPackConfig.cmake").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << made.output;
    const auto checked = testing::RunProgram("lintian", {"--tag-display-limit", "0", deb.string()});
    EXPECT_EQ(ErrorLines(checked.output), "") << checked.output;
    EXPECT_NE(checked.exitCode, 127) << "lintian is one of scripts/install-deps' packages";
}

}  // namespace
}  // namespace stuntway
