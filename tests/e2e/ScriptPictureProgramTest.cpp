// Pictures a script takes in a window: its screenshot step writes the frame to the path it
// names, a scripted F12 saves into the data folder as the key does, and --screenshot still
// writes the last frame.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

class ScriptPictureTest : public testing::ProgramFixture {
protected:
    static void SetUpTestSuite() {
        // The program wants a display before it opens a window; SDL's offscreen driver needs none.
        setenv("DISPLAY", "offscreen", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    static void TearDownTestSuite() {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
};

// A PNG file starts with its eight-byte signature.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST_F(ScriptPictureTest, AScriptTakesPicturesByItsStepAndByF12AndTheLastFrameIsStillWritten) {
    const fs::path menu = dataDir.path() / "menu picture.png";
    const fs::path last = dataDir.path() / "last.png";
    const auto result = Run({"--window", "640x360", "--screenshot", last.string(), "--script",
                             WriteScript("at 1 screenshot " + menu.string() + "\nat 1.5 key F12\nat 2 quit\n")});
    if (result.output.find("the window did not open") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context for the program's window; render tests need Mesa or a GPU";
    }
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(IsPng(menu)) << result.output;
    EXPECT_TRUE(IsPng(dataDir.path() / "screenshots" / "screenshot-1.png")) << result.output;
    EXPECT_TRUE(IsPng(last)) << result.output;
}

}  // namespace
}  // namespace stuntway
