#pragma once
// The program's flags. Parsing never exits the process itself: the caller prints the message
// and chooses the exit status. Every bad value is refused here with one line that names the flag
// and what it takes, so a run never starts on a value it would quietly replace.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/QualityChoice.h"
#include "track/LevelCatalog.h"

namespace stuntway::app {

/// How much the log says: errors and warnings only, the default, or everything down to debug.
enum class Verbosity { Quiet, Normal, Verbose };

struct Options {
    bool headless = false;
    std::optional<game::LevelId> level;
    /// `--level track:NAME`: the player's own track NAME (a safe track name), in place of `level`.
    std::string playerTrack;
    /// `--export-track NAME FILE`, `--import-track FILE`: share one of the player's tracks, and exit.
    std::string exportTrack;
    std::string exportTrackTo;
    std::string importTrack;
    bool autopilot = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    bool trace = false;
    bool dumpTree = false;
    /// The dump lists inactive objects too (--dump-tree-all).
    bool dumpInactive = false;
    std::string screenshotPath;
    std::string dataDir;
    bool offline = false;
    bool online = false;
    bool resetProgress = false;
    bool dev = false;
    std::optional<std::pair<int, int>> windowSize;
    bool fullscreen = false;
    /// Frame-rate cap of a windowed run; 0 lifts it. Unset: the display's refresh rate.
    std::optional<double> maxFps;
    /// Draw on an OpenGL ES 3.0 context (the phone's path) instead of desktop OpenGL.
    bool gles = false;
    /// The quality level for this run (not stored); unset: the stored choice.
    std::optional<game::QualityChoice> quality;
    /// Write the player's save to this file and exit.
    std::string exportSave;
    /// Replace the player's save by this file, once it is checked whole, and exit.
    std::string importSave;
    Verbosity verbosity = Verbosity::Normal;
    /// Where the cross-promotion bundle is fetched from, the store's game page before a package
    /// identifier, and this app's package identifier; unset: the shipped ones.
    std::optional<std::string> promotionHost;
    std::optional<std::string> storeDetails;
    std::optional<std::string> packageId;
};

struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;     // when options is empty: 0 for --help and --version, 2 for an error
    std::string message;  // what to print (help text, version or the error)
};

/// The exit statuses every program of the game uses; --help lists them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  ///< a level run lost, or its result not saved
inline constexpr int kExitUsage = 2;   ///< a bad flag, script or content folder

inline constexpr long kMaxFrames = 1'000'000'000;
inline constexpr double kMaxSeconds = 10'000'000.0;
inline constexpr double kMaxFps = 1000.0;

ParseResult ParseCommandLine(int argc, char** argv);
/// "stuntway-levels 0.9.0": what --version prints for `program`.
std::string VersionLine(std::string_view program);
/// The environment variables every program reads, as lines of a --help section.
std::string ContentEnvironmentHelp();
/// "1280x720" as width and height, each 320x240 .. 16384x16384; nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);
/// A whole number of frames, 1..kMaxFrames; nullopt otherwise.
std::optional<long> ParseFrames(std::string_view text);
/// A frame-rate cap from 0 (none) to kMaxFps; nullopt otherwise (nan included).
std::optional<double> ParseMaxFps(std::string_view text);
/// A finite number of seconds above 0 and at most kMaxSeconds; nullopt otherwise.
std::optional<double> ParseSeconds(std::string_view text);

}  // namespace stuntway::app
