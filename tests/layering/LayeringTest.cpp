// Every include of src/ runs down the folders' order: a folder includes its own headers and
// those of the folders its library depends on (directly or through another), never one above
// it. The order is the libraries' dependency lists in CMake, written to layers.txt at configure
// time, so this test and the build cannot disagree; docs/architecture.md explains it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LayeringRules.h"

namespace stuntway::layering {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Layers ShippedLayers() { return ParseLayers(Slurp(STUNTWAY_LAYERS_FILE)); }

std::vector<Violation> ScanSourceTree(const Layers& layers) {
    const fs::path src = fs::path(STUNTWAY_DEFAULT_SOURCE_DIR) / "src";
    std::vector<Violation> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        for (auto& v : CheckIncludes(layers, relative, Slurp(entry.path()))) found.push_back(std::move(v));
    }
    return found;
}

TEST(LayeringTest, TheBuildListsEveryFolderWithItsDependencies) {
    const Layers layers = ShippedLayers();
    for (const char* folder : {"platform/engine", "platform/render", "services", "core", "track", "hud", "menus",
                               "scenes", "app"}) {
        EXPECT_TRUE(layers.Knows(folder)) << folder;
    }
    EXPECT_TRUE(layers.MayInclude("scenes", "platform/engine")) << "through the libraries below it";
    EXPECT_FALSE(layers.MayInclude("platform/engine", "core"));
}

TEST(LayeringTest, NoIncludeInSrcRunsAgainstTheOrder) {
    const auto violations = ScanSourceTree(ShippedLayers());
    for (const auto& v : violations) ADD_FAILURE() << v.Describe();
    EXPECT_TRUE(violations.empty());
}

// The rules on small made-up trees: what a wrong include looks like and how it is reported.
TEST(LayeringRulesTest, IncludesAreJudgedByTheIncludingFoldersDependencies) {
    const Layers layers = ParseLayers(
        "stuntway_engine platform/engine\n"
        "stuntway_render platform/render stuntway_engine\n"
        "stuntway_core core stuntway_engine stuntway_render\n"
        "stuntway_track track stuntway_core\n"
        "stuntway_scenes scenes stuntway_track\n");
    struct Case {
        const char* file;
        const char* text;
        int violations;
    };
    const Case cases[] = {
        {"track/Ramp.cpp", "#include \"track/Ramp.h\"\n", 0},
        {"track/Ramp.cpp", "#include \"core/GameManager.h\"\n", 0},
        {"track/Ramp.cpp", "#include \"platform/render/Mesh.h\"\n", 0},  // two levels down
        {"track/Ramp.cpp", "#include \"scenes/GameplayScene.h\"\n", 1},
        {"platform/render/Mesh.cpp", "#include \"core/GameManager.h\"\n", 1},
        {"platform/engine/Log.cpp", "#include \"platform/render/Mesh.h\"\n", 1},
        {"core/Save.h", "#include <vector>\n#include \"httplib.h\"\n", 0},  // not one of ours
        {"core/Save.h", "  #  include   \"scenes/A.h\"  // spaced\n", 1},
        {"core/Save.h", "// #include \"scenes/A.h\"\n", 0},  // a comment is no include
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(CheckIncludes(layers, c.file, c.text).size()), c.violations)
            << c.file << ": " << c.text;
    }
}

TEST(LayeringRulesTest, AViolationNamesTheFileTheLineAndTheFolderItMayNotReach) {
    const Layers layers = ParseLayers(
        "stuntway_core core\n"
        "stuntway_track track stuntway_core\n"
        "stuntway_scenes scenes stuntway_track\n");
    const auto found = CheckIncludes(layers, "track/Ramp.cpp", "#include <map>\n\n#include \"scenes/GameplayScene.h\"\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Describe(),
              "src/track/Ramp.cpp:3: includes \"scenes/GameplayScene.h\", but track may not include scenes");
}

TEST(LayeringRulesTest, AFolderTheBuildDoesNotListIsReported) {
    const Layers layers = ParseLayers("stuntway_core core\n");
    const auto found = CheckIncludes(layers, "gadgets/Thing.cpp", "#include \"core/A.h\"\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].Describe().find("gadgets is no library"), std::string::npos) << found[0].Describe();
}

}  // namespace
}  // namespace stuntway::layering
