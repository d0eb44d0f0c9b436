/*
 * Checks how the data folder's path is chosen and created. A table pairs a made-up environment and
 * an optional override with the expected root, and each row reaches DataFolder::Locate through a
 * lookup function, so the process's own variables need no change. The second test creates a nested
 * folder under a temporary directory, then asks for one that cannot be made.
 */
#include <map>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/system/DataFolder.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

struct Located {
    const char* label;
    std::map<std::string, std::string> environment;
    std::optional<fs::path> overridePath;
    fs::path expected;
};

const Located kCases[] = {
    {"xdg", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, std::nullopt, "/xdg/stuntway"},
    {"home_fallback", {{"HOME", "/home/u"}}, std::nullopt, "/home/u/.local/share/stuntway"},
    {"relative_xdg_ignored",
     {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
     std::nullopt,
     "/home/u/.local/share/stuntway"},
    {"empty_xdg_ignored",
     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
     std::nullopt,
     "/home/u/.local/share/stuntway"},
    {"override_wins", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, fs::path("/tmp/dd"), "/tmp/dd"},
};

TEST(DataFolderTest, LocatesTheFolderByOverrideThenXdgThenHome) {
    for (const auto& c : kCases) {
        DataFolderSettings settings{.overridePath = c.overridePath,
                                    .environment = [&c](const char* name) -> std::optional<std::string> {
                                        // A name missing from the map becomes nullopt, while a
                                        // variable set to "" comes back as an empty string, so the
                                        // table can tell unset from empty.
                                        auto it = c.environment.find(name);
                                        if (it == c.environment.end()) return std::nullopt;
                                        return it->second;
                                    }};
        EXPECT_EQ(DataFolder::Locate(settings).Root(), c.expected) << c.label;
    }
}

TEST(DataFolderTest, EnsureCreatesTheFolderAndReportsWhenItCannot) {
    testing::TempDir temp;
    DataFolder folder(temp.path() / "a" / "b" / "stuntway");
    EXPECT_TRUE(folder.Ensure());
    EXPECT_TRUE(fs::is_directory(folder.Root()));
    // A regular file stands where the parent folder should be, so creation has to fail and Ensure
    // must report it.
    testing::WriteFile(temp.path() / "file", "x");
    EXPECT_FALSE(DataFolder(temp.path() / "file" / "stuntway").Ensure());
}

}  // namespace
}  // namespace stuntway
