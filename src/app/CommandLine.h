#pragma once
// The program's flags. Parsing never exits the process itself: the caller prints the message
// and chooses the exit status.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace stuntway::app {

struct LevelChoice {
    int mode = 0;   // 0 present, 1 post-apocalyptic, 2 future
    int index = 0;  // 0..9
};

struct Options {
    bool headless = false;
    std::optional<LevelChoice> level;
    bool autopilot = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    bool trace = false;
    bool dumpTree = false;
    std::string screenshotPath;
    std::string dataDir;
    bool offline = false;
    bool online = false;
    bool resetProgress = false;
    bool dev = false;
    std::optional<std::string> windowSize;
    bool fullscreen = false;
    /// Frame-rate cap of a windowed run; 0 lifts it. Unset: the display's refresh rate.
    std::optional<double> maxFps;
    /// Write the player's save to this file and exit.
    std::string exportSave;
    /// Replace the player's save by this file, once it is checked whole, and exit.
    std::string importSave;
    /// Where the cross-promotion bundle is fetched from, the store's game page before a package
    /// identifier, and this app's package identifier; unset: the shipped ones.
    std::optional<std::string> promotionHost;
    std::optional<std::string> storeDetails;
    std::optional<std::string> packageId;
};

struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;     // when options is empty: 0 for --help, 2 for an error
    std::string message;  // what to print (help text or the error)
};

ParseResult ParseCommandLine(int argc, char** argv);
/// "present:3", "post:0", "2:9"; nullopt for anything else.
std::optional<LevelChoice> ParseLevel(const std::string& text);
const char* ModeName(int mode);
/// "1280x720" as width and height, each 320x240 .. 16384x16384; nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

}  // namespace stuntway::app
