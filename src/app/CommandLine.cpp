#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "platform/system/WebAddress.h"
#include "services/PromotionPictures.h"

namespace stuntway::app {

namespace {
constexpr const char* kModeNames[] = {"present", "post", "future"};

const CLI::Validator kWebAddress(
    [](std::string& text) {
        const std::string problem = WebAddressProblem(text);
        return problem.empty() ? std::string() : "not a web address (" + problem + ")";
    },
    "URL");
const CLI::Validator kPackageIdentifier(
    [](std::string& text) {
        return game::IsPackageIdentifier(text) ? std::string() : std::string("not a package identifier");
    },
    "ID");
}  // namespace

const char* ModeName(int mode) { return (mode >= 0 && mode < 3) ? kModeNames[mode] : "?"; }

std::optional<LevelChoice> ParseLevel(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string mode = text.substr(0, colon);
    const std::string index = text.substr(colon + 1);
    LevelChoice choice;
    choice.mode = -1;
    for (int m = 0; m < 3; ++m) {
        if (mode == kModeNames[m] || mode == std::to_string(m)) choice.mode = m;
    }
    if (choice.mode < 0 || index.empty() || index.size() > 1 || index[0] < '0' || index[0] > '9') return std::nullopt;
    choice.index = index[0] - '0';
    return choice;
}

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits, int low, int high) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || value < low || value > high) return std::nullopt;
        return value;
    };
    auto w = number(text.substr(0, x), 320, 16384);
    auto h = number(text.substr(x + 1), 240, 16384);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

ParseResult ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Stuntway: a car-stunt driving game", "stuntway"};
    Options o;
    std::string level;
    long frames = -1;
    double seconds = -1.0;
    std::string window;
    cli.add_flag("--headless", o.headless, "no window, no sound device, virtual clock (1/60 s a frame)");
    cli.add_option("--level", level, "straight into a level: MODE:INDEX, MODE present|post|future or 0..2, INDEX 0..9");
    cli.add_flag("--autopilot", o.autopilot, "the player's car drives itself along the racing line");
    cli.add_option("--frames", frames, "stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", seconds, "stop after S seconds of (virtual, when headless) real time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--script", o.scriptFile, "timed input, one step a line")->check(CLI::ExistingFile);
    cli.add_flag("--trace", o.trace, "print scene changes and game events");
    cli.add_flag("--dump-tree", o.dumpTree, "print the active object tree at the end");
    cli.add_option("--screenshot", o.screenshotPath, "write a PNG of the last frame");
    cli.add_option("--data-dir", o.dataDir, "where stored settings, the analytics log and downloads live");
    auto* offline = cli.add_flag("--offline", o.offline, "network reachability reads as not reachable");
    cli.add_flag("--online", o.online, "network reachability reads as reachable, whatever the machine has")
        ->excludes(offline);
    cli.add_flag("--reset-progress", o.resetProgress, "reset the progress values (stored settings untouched)");
    cli.add_flag("--dev", o.dev, "development aids");
    cli.add_option("--window", window, "window size WxH, e.g. 1280x720");
    cli.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    cli.add_option("--max-fps", o.maxFps, "cap a windowed run at N frames a second (0: no cap; default: the display's rate)")
        ->check(CLI::Range(0.0, 1000.0));
    cli.add_flag("--windowed", [](std::int64_t) {}, "start in a window (the default)");
    auto* exportSave = cli.add_option("--export-save", o.exportSave,
                                      "write the player's save (progress and settings) to FILE and exit");
    cli.add_option("--import-save", o.importSave,
                   "replace the player's save by FILE (checked whole first; the old one is kept aside) and exit")
        ->excludes(exportSave);
    std::string promotionHost;
    std::string storeDetails;
    std::string packageId;
    cli.add_option("--promotion-host", promotionHost, "where the cross-promotion bundle is fetched from")
        ->check(kWebAddress);
    cli.add_option("--store-details", storeDetails, "the store's game page, up to the package identifier")
        ->check(kWebAddress);
    cli.add_option("--package-id", packageId, "this app's package identifier, e.g. org.stuntway.game")
        ->check(kPackageIdentifier);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        ParseResult r;
        r.exitCode = e.get_exit_code() == 0 ? 0 : 2;
        r.message = e.get_exit_code() == 0 ? cli.help() : std::string("stuntway: ") + e.what();
        return r;
    }
    if (!level.empty()) {
        o.level = ParseLevel(level);
        if (!o.level) {
            return {std::nullopt, 2, "stuntway: --level takes MODE:INDEX, e.g. present:0 (got '" + level + "')"};
        }
    }
    if (!window.empty()) o.windowSize = window;
    if (!promotionHost.empty()) o.promotionHost = promotionHost;
    if (!storeDetails.empty()) o.storeDetails = storeDetails;
    if (!packageId.empty()) o.packageId = packageId;
    if (frames > 0) o.frames = frames;
    if (seconds != -1.0) {
        if (!std::isfinite(seconds) || seconds <= 0.0) {
            return {std::nullopt, 2, "stuntway: --seconds takes a positive number of seconds"};
        }
        o.seconds = seconds;
    }
    return {o, 0, {}};
}

}  // namespace stuntway::app
