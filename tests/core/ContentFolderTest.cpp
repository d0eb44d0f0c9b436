// Where a program finds the shipped content: its install neighbour, then $STUNTWAY_CONTENT_DIR,
// then (only from the build tree) the source tree, and a line that says where it looked.
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

namespace fs = std::filesystem;

// WithoutMarker is a folder that exists but lacks progress.json; AFile is a plain file at the path
// where a folder is expected.
enum class Env { Unset, Valid, Missing, WithoutMarker, AFile };
enum class Found { Installed, Env, Source, Nothing };

struct Case {
    const char* name;
    bool installed;   // prefix/share/stuntway holds content
    Env env;
    bool fromBuildTree;
    Found expected;
    const char* problemMentions;  // for Nothing: a part of the problem line
};

class ContentFolderTest : public ::testing::TestWithParam<Case> {
protected:
    // The search tells content by its progress.json, so an empty object in that file is enough to
    // make a folder count.
    void MakeContent(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "progress.json") << "{}";
    }
    fs::path Root() const { return dir_.path(); }

    testing::TempDir dir_;
};

// Builds one row's folders in a temporary directory, runs the search on them and compares the
// folder found. The executable is only a path here; no such file is created.
TEST_P(ContentFolderTest, LooksInOrderAndSaysWhere) {
    const Case& c = GetParam();
    const fs::path installedExe = Root() / "prefix" / "bin" / "stuntway";
    const fs::path buildExe = Root() / "build" / "src" / "app" / "stuntway";
    const fs::path exe = c.fromBuildTree ? buildExe : installedExe;
    // The neighbour is found two levels up from the executable: prefix/bin/stuntway leads to
    // prefix/share/stuntway, and build/src/app/stuntway to build/src/share/stuntway.
    if (c.installed) MakeContent(exe.parent_path().parent_path() / "share" / "stuntway");
    // The source tree has valid content in every row. A row that expects nothing therefore proves
    // that the search declined it, not that it was missing.
    MakeContent(Root() / "source" / "data");

    std::optional<std::string> env;
    switch (c.env) {
        case Env::Unset:
            break;
        case Env::Valid:
            MakeContent(Root() / "env");
            env = (Root() / "env").string();
            break;
        case Env::Missing:
            env = (Root() / "nowhere").string();
            break;
        case Env::WithoutMarker:
            fs::create_directories(Root() / "env");
            env = (Root() / "env").string();
            break;
        case Env::AFile:
            // The temporary stream closes at the end of this statement, so the file is on disk
            // before the search runs.
            std::ofstream(Root() / "env") << "x";
            env = (Root() / "env").string();
            break;
    }
    const ContentSearch search{
        .executable = exe,
        .environment = [&env](const char* name) {
            // Any other variable reads as unset, so a search that asked for a different name would
            // fail the rows that expect the environment folder.
            return std::string_view(name) == "STUNTWAY_CONTENT_DIR" ? env : std::nullopt;
        },
        .sourceTree = Root() / "source",
        .buildTree = Root() / "build",
    };

    const ContentLookup lookup = FindContentFolder(search);
    switch (c.expected) {
        case Found::Installed:
            EXPECT_EQ(lookup.folder, exe.parent_path().parent_path() / "share" / "stuntway");
            break;
        case Found::Env:
            EXPECT_EQ(lookup.folder, Root() / "env");
            break;
        case Found::Source:
            EXPECT_EQ(lookup.folder, Root() / "source" / "data");
            break;
        case Found::Nothing:
            EXPECT_FALSE(lookup.Found()) << lookup.folder;
            EXPECT_NE(lookup.Problem().find(c.problemMentions), std::string::npos) << lookup.Problem();
            // Whatever the row's own reason, the problem line must also name the install neighbour
            // that was tried first.
            EXPECT_NE(lookup.Problem().find((exe.parent_path().parent_path() / "share" / "stuntway").string()),
                      std::string::npos)
                << "names the install neighbour: " << lookup.Problem();
            break;
    }
}

// A variable that is set but unusable ends the search: the three bad-environment rows run from the
// build tree, where the source tree would have been accepted had the variable been unset. The
// installed row without a variable shows the other limit, that an executable outside the build
// tree gets no source content.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFolderTest,
    ::testing::Values(
        Case{"InstalledBeforeEverything", true, Env::Valid, false, Found::Installed, ""},
        Case{"InstalledFromTheBuildTreeToo", true, Env::Unset, true, Found::Installed, ""},
        Case{"EnvWhenNotInstalled", false, Env::Valid, true, Found::Env, ""},
        Case{"SourceTreeFromTheBuildTree", false, Env::Unset, true, Found::Source, ""},
        Case{"InstalledCopyNeverReadsTheSourceTree", false, Env::Unset, false, Found::Nothing,
             "$STUNTWAY_CONTENT_DIR (not set)"},
        Case{"BadEnvIsNoFallback", false, Env::Missing, true, Found::Nothing, "nowhere (missing)"},
        Case{"EnvWithoutProgress", false, Env::WithoutMarker, true, Found::Nothing, "(has no progress.json)"},
        Case{"EnvNamingAFile", false, Env::AFile, true, Found::Nothing, "(not a folder)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway::game
