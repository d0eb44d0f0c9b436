/*
 * Turns the program's arguments into either a filled set of options or an exit status with a text
 * to print. CLI11 handles the flags, their exclusions and a few validators; values with a range of
 * their own arrive as plain text and go through the small parsers here afterwards. Checks across
 * several flags come last, once each value is known to be good. The first problem found ends the
 * parse, so one message is reported at a time.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "platform/system/WebAddress.h"
#include "services/PromotionPictures.h"

namespace stuntway::app {

namespace {
// CLI11 takes an empty string from a validator as acceptance and any other text as the error, so
// the problem text passes through only when there is one.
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

// Printed beneath the option list by --help. The exit statuses listed here are a promise to
// scripts, so a change to the exit codes needs a change here too.
constexpr const char* kFooter = R"(
Examples:
  stuntway                                             play in a window
  stuntway --level Retro:0                             straight into the first Retro level
  stuntway --headless --level present:0 --autopilot    the car drives itself; prints the result
  stuntway --headless --script walk.txt --trace        scripted input; prints scene changes
  stuntway --window 1920x1080 --data-dir /tmp/try      a bigger window, a separate save

Environment:
  STUNTWAY_CONTENT_DIR  the game's content folder (levels, cars), used when none is installed
                        beside the program (../share/stuntway)
  XDG_DATA_HOME, HOME   the data folder (stored settings, progress, screenshots) is
                        $XDG_DATA_HOME/stuntway, else ~/.local/share/stuntway; --data-dir wins.
                        An --autopilot run without --data-dir plays on a throwaway folder.

Exit status:
  0  the run ended as asked (a --level run: the level was completed and saved)
  1  a --level run was lost or stopped by --frames/--seconds, or its progress was not saved
  2  a bad flag or value, a bad or failed script, no readable content or data folder

Scripts (--script): one step a line, "at SECONDS ACTION ..."; see docs/script.md
(installed as share/doc/stuntway/script.md).)";

// The quotes make an empty value or stray blanks visible in the message.
std::string Got(const std::string& text) { return " (got '" + text + "')"; }

// A refusal carries no options, so a caller cannot start a run from flags that were only partly
// accepted.
ParseResult Refuse(std::string line) { return {std::nullopt, kExitUsage, "stuntway: " + std::move(line)}; }

}  // namespace

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280X720" has no split
// point and is refused.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // compared as well: in "1280x720x2" the height stops at 720 with "x2" left over, and the size
    // is refused. An empty side or an overflowing number is caught by the error code.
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

// Whole numbers only: "1e3" stops after the 1 and is refused, as is "10 " with its trailing blank.
std::optional<long> ParseFrames(std::string_view text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxFrames) return std::nullopt;
    return value;
}

// Fractions and exponents are accepted, so "0.5" and "1e3" both work; zero is not, as it would
// leave nothing to run.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "nan" and "inf" too, which no clock reaches.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0 ||
        value > kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseMaxFps(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negated "inside" so that NaN, for which every comparison is
    // false, is refused too. Zero passes, because it means no cap.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.0 && value <= kMaxFps)) return std::nullopt;
    return value;
}

// Registration comes first, then the parse, then the conversion of the text values, then the
// checks that span several flags.
ParseResult ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Stuntway: a car-stunt driving game", "stuntway"};
    cli.footer(kFooter);
    cli.set_version_flag("--version", "stuntway " STUNTWAY_VERSION);
    Options o;
    // These values are kept as text so that the parsers above decide on them and a refusal can
    // quote exactly what was typed.
    std::string level;
    std::string frames;
    std::string seconds;
    std::string window;
    std::string maxFps;
    bool quiet = false;
    bool verbose = false;
    cli.add_flag("--headless", o.headless, "no window, no sound device, virtual clock (1/60 s a frame)");
    cli.add_option("--level", level, "straight into a level: " + game::LevelIdForms());
    cli.add_flag("--autopilot", o.autopilot, "the player's car drives itself along the racing line");
    cli.add_option("--frames", frames, "stop after N frames, 1 to " + std::to_string(kMaxFrames));
    cli.add_option("--seconds", seconds, "stop after S seconds of (virtual, when headless) real time, at most 10000000");
    cli.add_option("--script", o.scriptFile, "timed input, one step a line (docs/script.md)")->check(CLI::ExistingFile);
    cli.add_flag("--trace", o.trace, "print scene changes and game events");
    cli.add_flag("--dump-tree", o.dumpTree, "print the active object tree at the end");
    cli.add_option("--screenshot", o.screenshotPath, "write a PNG of the last frame (needs a window)");
    cli.add_option("--data-dir", o.dataDir, "where stored settings, the analytics log and downloads live");
    // The option is kept so that --online can exclude it; giving both is a parse error and ends in
    // the usage status.
    auto* offline = cli.add_flag("--offline", o.offline, "network reachability reads as not reachable");
    cli.add_flag("--online", o.online, "network reachability reads as reachable, whatever the machine has")
        ->excludes(offline);
    cli.add_flag("--reset-progress", o.resetProgress, "reset the progress values (stored settings untouched)");
    cli.add_flag("--dev", o.dev,
                 "development aids: in the main menu, holding D for half a second wipes every stored setting "
                 "(progress included; a copy is kept aside first)");
    cli.add_option("--window", window, "window size WIDTHxHEIGHT from 320x240 to 16384x16384, e.g. 1280x720");
    cli.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    cli.add_option("--max-fps", maxFps, "cap a windowed run at N frames a second, 0 to 1000 (0: no cap; default: the display's rate)");
    // Stores nothing, since a run starts in a window unless --fullscreen is given; it exists so
    // that the flag is accepted.
    cli.add_flag("--windowed", [](std::int64_t) {}, "start in a window (the default)");
    auto* exportSave = cli.add_option("--export-save", o.exportSave,
                                      "write the player's save (progress and settings) to FILE and exit");
    cli.add_option("--import-save", o.importSave,
                   "replace the player's save by FILE (checked whole first; the old one is kept aside) and exit")
        ->excludes(exportSave);
    auto* quietFlag = cli.add_flag("--quiet,-q", quiet, "log warnings and errors only");
    cli.add_flag("--verbose,-v", verbose, "log everything, sound library messages included")->excludes(quietFlag);
    // Kept apart from the options, so that a flag left out does not overwrite what the options
    // already hold.
    std::string promotionHost;
    std::string storeDetails;
    std::string packageId;
    cli.add_option("--promotion-host", promotionHost, "where the cross-promotion bundle is fetched from")
        ->check(kWebAddress);
    cli.add_option("--store-details", storeDetails, "the store's game page, up to the package identifier")
        ->check(kWebAddress);
    cli.add_option("--package-id", packageId, "this app's package identifier, e.g. org.stuntway.game")
        ->check(kPackageIdentifier);
    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers must stand before the general one; otherwise --help would come out as a usage
    // error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, kExitOk, cli.help()};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, kExitOk, e.what()};
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }
    if (!level.empty()) {
        o.level = game::ParseLevelId(level);
        if (!o.level) return Refuse("--level takes " + game::LevelIdForms() + Got(level));
    }
    if (!promotionHost.empty()) o.promotionHost = promotionHost;
    if (!storeDetails.empty()) o.storeDetails = storeDetails;
    if (!packageId.empty()) o.packageId = packageId;
    if (!window.empty()) {
        o.windowSize = ParseWindowSize(window);
        if (!o.windowSize) return Refuse("--window takes WIDTHxHEIGHT from 320x240 to 16384x16384" + Got(window));
    }
    if (!frames.empty()) {
        o.frames = ParseFrames(frames);
        if (!o.frames) return Refuse("--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + Got(frames));
    }
    if (!seconds.empty()) {
        o.seconds = ParseSeconds(seconds);
        if (!o.seconds) return Refuse("--seconds takes a number of seconds above 0 and at most 10000000" + Got(seconds));
    }
    if (!maxFps.empty()) {
        o.maxFps = ParseMaxFps(maxFps);
        if (!o.maxFps) return Refuse("--max-fps takes a number of frames a second from 0 (no cap) to 1000" + Got(maxFps));
    }
    // Counting the flag tells an empty value from a flag left out, which the string's emptiness
    // alone does not show.
    if (cli.count("--data-dir") && o.dataDir.empty()) return Refuse("--data-dir takes a folder (got '')");
    if (o.headless && !o.screenshotPath.empty()) return Refuse("--screenshot needs a window; a headless run draws nothing");
    // A save export or import runs no game: the checks of a run do not apply.
    const bool runsTheGame = o.exportSave.empty() && o.importSave.empty();
    // A frame or time limit does not help here: "--headless --autopilot --frames 600" is still
    // refused, as there would be no level to drive in. This stands before the next check so that a
    // bare "--headless --autopilot" gets the more specific message.
    if (runsTheGame && o.headless && o.autopilot && !o.level && o.scriptFile.empty()) {
        return Refuse("--autopilot drives in a level: add --level MODE:INDEX (or a --script that opens one)");
    }
    // Without a window nobody can close the run, so something given on the command line has to end
    // it; "--headless --seconds 5" is enough.
    if (runsTheGame && o.headless && !o.level && o.scriptFile.empty() && !o.frames && !o.seconds) {
        return Refuse("a headless run never ends by itself: add --level, --script, --frames or --seconds");
    }
    // The two flags exclude each other in the parse, so at most one is set here and the order of
    // the tests does not matter.
    o.verbosity = quiet ? Verbosity::Quiet : verbose ? Verbosity::Verbose : Verbosity::Normal;
    // Help and version return the same success status but no options, so it is the presence of
    // options, not the status, that tells a caller to go on.
    return {o, kExitOk, {}};
}

}  // namespace stuntway::app
