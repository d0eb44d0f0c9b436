// stuntway-levels: plays shipped levels headless with the autopilot and prints one result line
// per level, then "N passed, M failed". The acceptance test of level content.
// With --soak-minutes M or --soak-runs N it plays the levels in a loop instead and records the
// resident memory (scenes/LevelSoak.h).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "app/CommandLine.h"
#include "app/LevelPick.h"
#include "core/ContentFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "scenes/DriverEstimate.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/LevelSoak.h"
#include "platform/render/PngWriter.h"
#include "track/CarCatalog.h"
#include "track/LevelDifficulty.h"
#include "track/LevelMap.h"
#include "track/LevelFileParser.h"
#include "track/MedalWriter.h"
#include "track/PlayerTracks.h"
#include "track/TrackCheck.h"

namespace {

// The bound also keeps the count within an int, to which main casts it.
constexpr long kMaxSoakRuns = 1'000'000;

// main puts the help on the environment in place of %CONTENT%. The mark has to stay in this text:
// without it the search gives npos and the replace throws.
constexpr const char* kFooter = R"(
Without --mode or --level every shipped level is played, mode by mode.

Examples:
  stuntway-levels                          all levels, one result line each
  stuntway-levels --mode Retro --json      the Retro levels, one JSON object a line
  stuntway-levels --level present:3 --level future:0
  stuntway-levels --difficulty             every level's difficulty, without playing
  stuntway-levels --maps docs/levels       every level's top-down map
  stuntway-levels --soak-minutes 30                every level in a loop, memory once a minute
  stuntway-levels --write-medals                   sets every level's medal times from the autopilot
  stuntway-levels --drivers 50 --mode present     how many of 50 human-like drivers finish each level
  stuntway-levels --file ~/.local/share/stuntway/tracks/mine.json   checks one level file

Environment:
%CONTENT%

Exit status:
  0  every level played was completed within its countdown without losing a life or health,
     and its file and the car list read without an error
  1  some level was not, a file did not read (each is named), or a --difficulty or --maps
     level could not be read or drawn
  2  a bad or contradictory flag or value, or no readable content folder)";

// Sets the medal times of each level the autopilot completed cleanly from its time, in the
// level's file; a level it did not complete keeps what its file says.
void WriteMedalsFrom(const stuntway::game::LevelRunResult& result, std::ostream& out) {
    using namespace stuntway::game;
    const std::string level = LevelIdText(result.id);
    // A time from a run that was not clean is no measure for medals, so the file is left as it is
    // and the reason printed.
    if (!result.Clean()) {
        out << "medals: " << level << " not written: the autopilot did not complete it cleanly" << std::endl;
        return;
    }
    // There is no value when the countdown is too close to the autopilot's time to fit medals
    // between them.
    const auto medals = MedalTimesFromAutopilot(result.seconds, result.limit);
    if (!medals) {
        out << "medals: " << level << " not written: its countdown leaves no room for medals over the autopilot's "
            << result.seconds << " s" << std::endl;
        return;
    }
    std::string whyNot;
    // This changes the level's own file in the content folder in use, so a later run from that
    // folder reads the new times.
    if (!WriteMedals(ContentFolder() / LevelFilePath(result.id), *medals, whyNot)) {
        out << "medals: " << level << " not written: " << whyNot << std::endl;
        return;
    }
    out << fmt::format("medals: {} gold {:g} silver {:g} bronze {:g} s", level, medals->gold, medals->silver,
                       medals->bronze)
        << std::endl;
}

// One line a level: the figure, then its parts. False when a level cannot be read.
bool PrintDifficulties(const std::vector<stuntway::game::LevelId>& levels) {
    using namespace stuntway::game;
    // One unreadable level does not end the listing: it is named, remembered here for the exit
    // status, and the next one follows.
    bool allRead = true;
    for (LevelId id : levels) {
        const auto level = LoadLevel(id, ContentFolder());
        if (!level) {
            // The log is off without -v, so the line tells how to see the reason.
            std::printf("%s: cannot be read (stuntway-levels -v --level %s says why)\n", LevelIdText(id).c_str(),
                        LevelIdText(id).c_str());
            allRead = false;
            continue;
        }
        const LevelDifficulty d = DifficultyOf(*level);
        std::printf("%-10s %5.1f  hazards %4.1f  length %4.1f  pace %4.1f  traffic %3.1f  %s\n",
                    LevelIdText(id).c_str(), d.Total(), d.hazards, d.length, d.pace, d.traffic,
                    level->definition.name.c_str());
    }
    return allRead;
}

// One picture a level; false when a level cannot be read or its picture written.
bool DrawMaps(const std::vector<stuntway::game::LevelId>& levels, const std::filesystem::path& folder) {
    using namespace stuntway::game;
    bool allDrawn = true;
    for (LevelId id : levels) {
        const auto level = LoadLevel(id, ContentFolder());
        // The index is padded to two digits so that the pictures sort in level order: index 3 ends
        // in "-03.png", index 12 in "-12.png".
        const std::filesystem::path file = folder / fmt::format("{}-{:02d}.png", ModeKey(id.mode), id.index);
        // The level is tested first, so its layout is read only when it loaded; a failed load and
        // a failed write are reported alike.
        if (!level || !stuntway::PngWriter::Write(DrawLevelMap(level->layout), file)) {
            std::printf("%s: no map (stuntway-levels -v --maps DIR --level %s says why)\n", LevelIdText(id).c_str(),
                        LevelIdText(id).c_str());
            allDrawn = false;
            continue;
        }
        std::printf("map: %s\n", file.string().c_str());
    }
    return allDrawn;
}

// Low enough for the cast to int in main, which also names this number in its error message.
constexpr long kMaxDrivers = 10000;

// Serves both shipped levels and a --file track, which differ in their label. The JSON figures are
// rounded to stay short: a rate of 0.66667 becomes 0.667 and a median of 61.27 s becomes 61.3.
void PrintEstimate(const std::string& label, const stuntway::game::DriverEstimate& estimate, bool json) {
    if (json) {
        std::cout << nlohmann::json{{"level", label},
                                    {"drivers", estimate.drivers},
                                    {"completed", estimate.completed},
                                    {"rate", std::round(estimate.Rate() * 1000.0) / 1000.0},
                                    {"median_seconds", std::round(estimate.medianSeconds * 10.0) / 10.0}}
                         .dump()
                  << std::endl;
    } else {
        std::cout << "drivers: " << label << " " << estimate.Describe() << std::endl;
    }
}

// Each level played by `drivers` human-like drivers: how many finish and in what median time.
void EstimateLevels(const std::vector<stuntway::game::LevelId>& levels, int drivers, bool json) {
    using namespace stuntway::game;
    for (LevelId id : levels) {
        // The estimator is handed a function that plays one run with given options, so it need not
        // know whether the level is a shipped one or a file.
        const DriverEstimate estimate =
            EstimateWithDrivers(drivers, [id](const LevelRunOptions& options) { return RunLevelHeadless(id, options); });
        PrintEstimate(LevelIdText(id), estimate, json);
    }
}

// Checks one level file anywhere (a player's track, a level being made): the file and layout
// rules, then a run of the autopilot. 0 when it passes, 1 when it does not, 2 when unreadable.
int CheckFile(const std::string& path, bool json, int drivers) {
    using namespace stuntway::game;
    // The text is read once, up to the size limit, and both the check and the runs below use it,
    // so they judge the same content even if the file changes meanwhile.
    const stuntway::RegularFileRead read = stuntway::ReadRegularFile(path, kMaxLevelFileBytes);
    if (!read.Read()) {
        std::fprintf(stderr, "stuntway-levels: --file %s: %s\n", path.c_str(), read.error.c_str());
        return stuntway::app::kExitUsage;
    }
    const std::string stem = std::filesystem::path(path).stem().string();
    // The file's stem names the track when it is a safe track name, so "tracks/mine.json" is
    // checked as "mine"; any other stem goes by "file".
    const TrackCheck check = CheckTrackText(read.text, IsSafeTrackName(stem) ? stem : "file");
    for (const LevelFileError& error : check.errors) {
        // The errors carry the name given to the check, so a copy gets the path the user typed,
        // which is the one to open.
        LevelFileError named = error;
        named.file = path;
        std::cout << "level file error: " << named.Format() << std::endl;
    }
    // A file that breaks the rules is not played. It still gets the closing count, so whoever
    // reads the output finds a total as after a run.
    if (!check.Passes()) {
        std::cout << (json ? R"({"passed":0,"failed":1})" : "0 passed, 1 failed") << std::endl;
        return stuntway::app::kExitFailed;
    }
    // The estimate takes the place of the autopilot's run and passes no judgement: the status is 0
    // however few drivers finish.
    if (drivers > 0) {
        const DriverEstimate estimate = EstimateWithDrivers(
            drivers, [&](const LevelRunOptions& options) { return RunTrackHeadless(check, read.text, options); });
        PrintEstimate(path, estimate, json);
        return stuntway::app::kExitOk;
    }
    LevelRunResult result = RunTrackHeadless(check, read.text);
    // Reached only after the check has passed, which is why check.level is dereferenced without a
    // test.
    const float difficulty = DifficultyOf(*check.level).Total();
    if (json) {
        // The result's own JSON is parsed again so that the path and the difficulty join the same
        // object instead of needing a second line.
        auto line = nlohmann::json::parse(result.JsonLine());
        line["file"] = path;
        // Widened to double before rounding: 12.34 becomes 12.3 and prints so, while a float 12.3
        // widened afterwards would print a long tail of digits.
        line["difficulty"] = std::round(static_cast<double>(difficulty) * 10.0) / 10.0;
        std::cout << line.dump() << '\n' << nlohmann::json{{"passed", result.Clean() ? 1 : 0}, {"failed", result.Clean() ? 0 : 1}}.dump() << std::endl;
    } else {
        std::cout << result.Line() << fmt::format(", difficulty {:.1f}", difficulty) << '\n'
                  << (result.Clean() ? "1 passed, 0 failed" : "0 passed, 1 failed") << std::endl;
    }
    return result.Clean() ? stuntway::app::kExitOk : stuntway::app::kExitFailed;
}

}  // namespace

// Reads the flags, checks the values kept as text, makes sure of the content folder and then does
// one job, the first that was asked for: --file, a soak, --difficulty, --drivers, --maps, or else
// the autopilot's run over the picked levels. Each job returns its own exit status, so the order
// of the tests below decides which flag wins when several are given.
int main(int argc, char** argv) {
    using namespace stuntway;
    CLI::App cli{"stuntway-levels: the autopilot plays shipped levels headless and reports each", "stuntway-levels"};
    std::string footer = kFooter;
    // 9 is the length of "%CONTENT%".
    footer.replace(footer.find("%CONTENT%"), 9, app::ContentEnvironmentHelp());
    cli.footer(footer);
    cli.set_version_flag("--version", app::VersionLine("stuntway-levels"));
    std::vector<std::string> modes;
    std::vector<std::string> levels;
    bool json = false;
    bool verbose = false;
    bool writeMedals = false;
    bool difficulty = false;
    std::string mapsFolder;
    std::string levelFile;
    // This and the two soak values are taken as text, so that main can check them itself and name
    // the allowed range in its message. An empty string means the flag was not given.
    std::string drivers;
    std::string soakMinutes;
    std::string soakRuns;
    cli.add_option("--mode", modes, "play every level of MODE (repeatable): present, post, future, or Present, Retro, Futuristic");
    cli.add_option("--level", levels, "play MODE:INDEX (repeatable), e.g. Retro:3");
    auto* jsonFlag = cli.add_flag("--json", json, "print JSON lines: one object a level, then {\"passed\":N,\"failed\":M}");
    auto* medalsFlag = cli.add_flag("--write-medals", writeMedals,
                 "set the gold, silver and bronze times of each level the autopilot completes cleanly in its file "
                 "(gold a little over the autopilot's time, bronze a margin under the countdown)");
    cli.add_flag("--verbose,-v", verbose, "show the game's log lines (why a level failed, among others)");
    auto* difficultyFlag = cli.add_flag("--difficulty", difficulty,
                 "print each level's difficulty and its parts from its file, without playing it");
    cli.add_option("--file", levelFile,
                   "check the level file PATH (a player's track, say): its rules, then a run of the autopilot");
    cli.add_option("--drivers", drivers,
                   "let N seeded human-like drivers play each level and report how many finish and their median time");
    auto* mapsOption = cli.add_option("--maps", mapsFolder,
                   "draw a top-down map of each level into DIR as MODE-NN.png, without playing it");
    auto* soakMinutesOption = cli.add_option("--soak-minutes", soakMinutes, "play every level in a loop for M minutes, recording the memory");
    auto* soakRunsOption = cli.add_option("--soak-runs", soakRuns, "play every level in a loop for N level runs (whole, 1 to 1000000)");
    // Each of these does one job and ignores what the others ask for: together they contradict.
    difficultyFlag->excludes(mapsOption)->excludes(medalsFlag)->excludes(jsonFlag);
    // excludes() returns the option it was called on, so a chain adds conflicts to that same
    // option. A conflict holds both ways, so the one with --difficulty is already covered above.
    mapsOption->excludes(medalsFlag)->excludes(jsonFlag);
    // The two soak options do not exclude each other: given together, both limits go to
    // SoakLevels.
    for (CLI::Option* soak : {soakMinutesOption, soakRunsOption}) {
        soak->excludes(jsonFlag)->excludes(medalsFlag)->excludes(difficultyFlag)->excludes(mapsOption);
    }
    try {
        // CLI11 reports --help and --version as exceptions derived from ParseError, so they are
        // caught before it; otherwise asking for help would end with the status of a bad flag.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return app::kExitOk;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return app::kExitOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "stuntway-levels: %s\n", e.what());
        return app::kExitUsage;
    }
    game::SoakOptions soak;
    if (!soakMinutes.empty()) {
        const auto minutes = app::ParseSeconds(soakMinutes);
        if (!minutes) {
            std::fprintf(stderr, "stuntway-levels: --soak-minutes takes a number above 0 and at most 10000000 (got '%s')\n",
                         soakMinutes.c_str());
            return app::kExitUsage;
        }
        soak.minutes = *minutes;
    }
    if (!soakRuns.empty()) {
        const auto runs = app::ParseFrames(soakRuns);
        // The upper bound is tested on the wide value, before the cast below could cut it.
        if (!runs || *runs > kMaxSoakRuns) {
            std::fprintf(stderr, "stuntway-levels: --soak-runs takes a whole number from 1 to 1000000 (got '%s')\n",
                         soakRuns.c_str());
            return app::kExitUsage;
        }
        soak.runs = static_cast<int>(*runs);
    }
    // 0 stands for no --drivers; CheckFile and the choice of job below both test for a count above
    // 0.
    int driverCount = 0;
    if (!drivers.empty()) {
        const auto count = app::ParseFrames(drivers);
        if (!count || *count > kMaxDrivers) {
            std::fprintf(stderr, "stuntway-levels: --drivers takes a whole number from 1 to %ld (got '%s')\n", kMaxDrivers,
                         drivers.c_str());
            return app::kExitUsage;
        }
        driverCount = static_cast<int>(*count);
    }
    // Comes before every job, --file included, so none of them starts without a readable content
    // folder.
    if (!game::CheckContentFolder("stuntway-levels")) return app::kExitUsage;
    // Returns before any levels are picked, so --mode and --level have no effect on a file check.
    if (!levelFile.empty()) {
        Log().set_level(verbose ? spdlog::level::debug : spdlog::level::off);
        return CheckFile(levelFile, json, driverCount);
    }
    // Like the file check, a soak starts before the pick and takes no list of levels.
    if (soak.minutes > 0.0 || soak.runs > 0) {
        Log().set_level(verbose ? spdlog::level::debug : spdlog::level::off);
        return game::SoakLevels(std::cout, soak) == 0 ? app::kExitOk : app::kExitFailed;
    }
    // A mode or level that cannot be picked ends the run here with status 2, before anything is
    // played, drawn or written.
    const app::LevelPick pick = app::PickLevels(modes, levels, game::ShippedLevels(game::ContentFolder()));
    if (!pick.error.empty()) {
        std::fprintf(stderr, "stuntway-levels: %s\n", pick.error.c_str());
        return app::kExitUsage;
    }
    // Every level run logs its start-up lines; the result lines are what this tool reports.
    Log().set_level(verbose ? spdlog::level::debug : spdlog::level::off);
    if (difficulty) return PrintDifficulties(pick.levels) ? app::kExitOk : app::kExitFailed;
    // Like the estimate of a single file, this ends with 0 whatever the drivers manage.
    if (driverCount > 0) {
        EstimateLevels(pick.levels, driverCount, json);
        return app::kExitOk;
    }
    if (!mapsFolder.empty()) return DrawMaps(pick.levels, mapsFolder) ? app::kExitOk : app::kExitFailed;
    // CheckLevels takes this hook in either report format; without --write-medals it does nothing
    // and no level file is touched.
    const auto onResult = [writeMedals](const game::LevelRunResult& result) {
        if (writeMedals) WriteMedalsFrom(result, std::cout);
    };
    const int failed =
        game::CheckLevels(pick.levels, std::cout,
                          json ? game::LevelReportFormat::JsonLines : game::LevelReportFormat::Text, {}, onResult);
    // A single failed level is enough for status 1; how many there were does not show in it.
    return failed == 0 ? app::kExitOk : app::kExitFailed;
}
