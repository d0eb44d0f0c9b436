// The program on a data folder that is damaged, shared or cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/ContentCopy.h"
#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

// These tests put files, folders, links or a lock where the program keeps its data, run it as a
// child process, and then read back what is on disk. Most go through the fixture's Run, which
// works on dataDir; the others build their own command line to choose another folder, environment
// or file size limit. The order is the same throughout: prepare the folder, run, check status and
// message, then compare the files. Status 2 marks a refusal before anything is changed, while a
// save that fails after play gives another non-zero status.
class StoredDataProgramTest : public testing::ProgramFixture {};

TEST_F(StoredDataProgramTest, ALevelRunWhoseSaveFailedSaysWhyAndExitsNonZero) {
    // A folder in the settings file's place cannot be replaced by a rename, even by root.
    fs::create_directories(dataDir.path() / "settings.json" / "in-the-way");
    auto result = Run({"--headless", "--level", "present:0", "--autopilot"});
    // The level is still played to its end, because the obstacle matters only when progress is
    // written. The result line and the failing status therefore belong to the same run.
    EXPECT_NE(result.output.find("result: completed present:0"), std::string::npos) << result.output;
    // The tail is the system's own text for EISDIR, so the message must carry the cause of the
    // failed write and not just the fact.
    EXPECT_NE(result.output.find("progress could not be saved in " + dataDir.path().string() + ": Is a directory"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.exitCode, 0) << result.output;
}

TEST_F(StoredDataProgramTest, ASecondInstanceOnTheSameFolderSaysItIsInUseAndExitsTwo) {
    // This test process plays the first instance: it holds the folder's lock.
    const int held = ::open((dataDir.path() / "stuntway.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so the child's own open of the same file
    // conflicts with this one. O_CLOEXEC keeps the child from inheriting the descriptor and
    // sharing the lock.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto second = Run({"--headless", "--frames", "10"});
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find("the data folder " + dataDir.path().string() + " is in use"), std::string::npos)
        << second.output;
    EXPECT_FALSE(fs::exists(dataDir.path() / "settings.json")) << "the second instance wrote nothing";
    ::close(held);
    // Closing the descriptor released the lock, but the lock file is still there. Its presence
    // alone must not block a start.
    auto after = Run({"--headless", "--frames", "10"});
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected contents
// fails instead of throwing.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary and closes at the end of the statement, so the text has been handed to
// the system before a program is started on it.
void WriteText(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Looks at one folder only, without descending, and in no particular order; callers check the size
// before they use an element. A folder that does not exist makes the iterator throw.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    }
    return found;
}

// The settings of a player on another machine, in the settings file's own format.
constexpr std::string_view kOtherPlayer =
    R"({"format":1,"values":{"SAVED_DATA_PREF":{"string":"{\"walletAmount\":5}"},"Saved_Music_Volume":{"float":0.25}}})";

TEST_F(StoredDataProgramTest, AnExportedSaveImportsWholeOnAnotherFolderKeepingWhatItReplaced) {
    // A played level gives the save real progress to carry.
    ASSERT_EQ(Run({"--headless", "--level", "present:0", "--autopilot"}).exitCode, 0);
    const std::string played = ReadText(dataDir.path() / "settings.json");
    ASSERT_NE(played.find("walletAmount"), std::string::npos) << played;
    testing::TempDir carried;  // a save is carried outside the data folder
    const fs::path save = carried.path() / "moved.stuntwaysave";
    auto exported = Run({"--export-save", save.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;

    testing::TempDir other;
    // The target already has a save of its own, so the import has something to replace and to
    // keep.
    WriteText(other.path() / "settings.json", kOtherPlayer);
    // Run would use the fixture's folder, so the program is called directly with the other one.
    auto imported = testing::RunProgram(STUNTWAY_PROGRAM, {"--data-dir", other.path().string(), "--import-save", save.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    // Parsed values are compared, so spacing and key order do not matter. Equality also rules out
    // a merge: nothing of the replaced player may be left among the imported values.
    EXPECT_EQ(nlohmann::json::parse(ReadText(other.path() / "settings.json")), nlohmann::json::parse(played));
    const auto replaced = FilesStartingWith(other.path(), "settings.json.replaced-");
    ASSERT_EQ(replaced.size(), 1u);
    // The copy, unlike the import, must match byte for byte.
    EXPECT_EQ(ReadText(replaced[0]), kOtherPlayer);
    // The player is told where the old save went.
    EXPECT_NE(imported.output.find(replaced[0].string()), std::string::npos) << imported.output;
}

// A file that is not a whole save of this version is refused before anything is replaced.
struct RefusedSaveCase {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A std::string because the truncated case is cut from kWholeSave at run time.
    std::string text;
    // Part of the message the program must print, not the whole of it.
    const char* reason;
};

class RefusedSaveTest : public testing::ProgramFixture, public ::testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(RefusedSaveTest, ExitsTwoNamingWhyAndChangesNothing) {
    WriteText(dataDir.path() / "settings.json", kOtherPlayer);
    const fs::path save = dataDir.path() / "incoming.stuntwaysave";
    WriteText(save, GetParam().text);
    auto result = Run({"--import-save", save.string()});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(GetParam().reason), std::string::npos) << result.output;
    EXPECT_EQ(ReadText(dataDir.path() / "settings.json"), kOtherPlayer);
    // The dot at the end of the prefix leaves out settings.json itself, so a kept copy or a
    // leftover temporary file would be found and fail the test.
    EXPECT_TRUE(FilesStartingWith(dataDir.path(), "settings.json.").empty());
}

// Its wallet of 900 differs from the 5 in kOtherPlayer, so a test can tell which of the two saves
// a folder holds.
const std::string kWholeSave =
    R"({"stuntwaySave":1,"settings":{"format":1,"values":{"SAVED_DATA_PREF":{"string":"{\"walletAmount\":900}"}}}})";

// The cases fail at successive depths: text that is not JSON, JSON without the stuntwaySave
// member, a version of 2, a setting that does not fit, and a progress record with a wrong member.
// The number 1e39 is valid JSON and fits a double, but is past the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSaveTest,
    ::testing::Values(
        RefusedSaveCase{"NotJson", "PK\x03\x04 a zip, say", "not a Stuntway save"},
        RefusedSaveCase{"Truncated", kWholeSave.substr(0, kWholeSave.size() / 2), "not a Stuntway save"},
        RefusedSaveCase{"ASettingsFile", std::string(kOtherPlayer), "not a Stuntway save"},
        RefusedSaveCase{"LaterVersion", R"({"stuntwaySave":2,"settings":{"format":1,"values":{}}})",
                        "version 2; this game reads version 1"},
        RefusedSaveCase{"FloatPastTheRange",
                        R"({"stuntwaySave":1,"settings":{"format":1,"values":{"Saved_Music_Volume":{"float":1e39}}}})",
                        "its settings do not read"},
        RefusedSaveCase{"DamagedProgress",
                        R"({"stuntwaySave":1,"settings":{"format":1,"values":{"SAVED_DATA_PREF":{"string":"{\"walletAmount\":\"lots\"}"}}}})",
                        "\"walletAmount\" has the wrong type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredDataProgramTest, AnImportOfWhatIsNotAFileIsRefused) {
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // program has to look at the file's type without waiting on it, or this run would hang.
    ASSERT_EQ(mkfifo((dataDir.path() / "pipe").c_str(), 0600), 0);
    auto result = Run({"--import-save", (dataDir.path() / "pipe").string()});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("not a regular file"), std::string::npos) << result.output;
    auto missing = Run({"--import-save", (dataDir.path() / "nowhere").string()});
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

// The program as a machine without a display starts it: no display variables, no --data-dir,
// the data folder found through XDG_DATA_HOME.
testing::ProgramResult RunWithoutDisplay(const fs::path& dataHome, std::vector<std::string> args) {
    // args is the function's own copy, so inserting in front does not touch the caller's list. env
    // takes its -u options first, then the assignment, then the program, and hands everything
    // after that to the program. SDL_VIDEODRIVER goes too, as it could name a driver that needs no
    // display.
    args.insert(args.begin(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                               "XDG_DATA_HOME=" + dataHome.string(), STUNTWAY_PROGRAM});
    return testing::RunProgram("env", args);
}

TEST_F(StoredDataProgramTest, WithoutADisplayExportAndImportWorkOnThePlayersOwnFolder) {
    // dataDir stands in for XDG_DATA_HOME here, so the program's own folder is the stuntway folder
    // inside it.
    const fs::path folder = dataDir.path() / "stuntway";
    fs::create_directories(folder);
    WriteText(folder / "settings.json", kOtherPlayer);
    const fs::path save = dataDir.path() / "out.stuntwaysave";
    auto exported = RunWithoutDisplay(dataDir.path(), {"--export-save", save.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    EXPECT_EQ(exported.output.find("demo"), std::string::npos) << exported.output;
    // Progress is a JSON text stored as a string within the save, so its quotes are escaped in the
    // file. The raw literal keeps those backslashes in the text looked for.
    EXPECT_NE(ReadText(save).find(R"(\"walletAmount\":5)"), std::string::npos) << ReadText(save);

    const fs::path incoming = dataDir.path() / "in.stuntwaysave";
    WriteText(incoming, kWholeSave);
    auto imported = RunWithoutDisplay(dataDir.path(), {"--import-save", incoming.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(imported.output.find("demo"), std::string::npos) << imported.output;
    EXPECT_NE(ReadText(folder / "settings.json").find(R"(\"walletAmount\":900)"), std::string::npos);
    // The export before it replaced nothing, so the single copy comes from the import.
    EXPECT_EQ(FilesStartingWith(folder, "settings.json.replaced-").size(), 1u);
}

// An export never replaces the live save, a copy the game keeps, or anything but a regular file.
struct RefusedTarget {
    // Used as the test's suffix, under the same naming limits as in RefusedSaveCase.
    const char* name;
    /// Makes the target, in the data folder or in a folder elsewhere.
    std::function<fs::path(const fs::path& folder, const fs::path& elsewhere)> make;
};

class RefusedExportTest : public testing::ProgramFixture, public ::testing::WithParamInterface<RefusedTarget> {};

TEST_P(RefusedExportTest, ExitsTwoAndLeavesTheTargetAndTheSaveAsTheyWere) {
    WriteText(dataDir.path() / "settings.json", kOtherPlayer);
    testing::TempDir elsewhere;
    // The settings file is written first because several makers return a path that leads to it.
    const fs::path target = GetParam().make(dataDir.path(), elsewhere.path());
    std::error_code ignored;
    // symlink_status looks at the link itself and does not follow it, so a link replaced by a
    // regular file would show as a changed type. For the target that does not exist yet, the type
    // is not_found before and after, which proves that no file was created. The error_code
    // overload keeps that case from throwing.
    const fs::file_type before = fs::symlink_status(target, ignored).type();
    auto result = Run({"--export-save", target.string()});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("cannot export to"), std::string::npos) << result.output;
    EXPECT_EQ(fs::symlink_status(target, ignored).type(), before);
    EXPECT_EQ(ReadText(dataDir.path() / "settings.json"), kOtherPlayer);
    auto next = Run({"--headless", "--frames", "5"});
    EXPECT_EQ(next.output.find("unreadable"), std::string::npos) << "the next start reads the save: " << next.output;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedExportTest,
    ::testing::Values(
        RefusedTarget{"TheLiveSettingsFile",
                      [](const fs::path& folder, const fs::path&) { return folder / "settings.json"; }},
        RefusedTarget{"TheLiveSettingsFileByAnotherWay",
                      [](const fs::path& folder, const fs::path&) {
                          // For a folder /tmp/x this gives /tmp/x/./../x/settings.json, the same
                          // file under a different spelling. Comparing the path texts would not
                          // recognise it.
                          return folder / "." / ".." / folder.filename() / "settings.json";
                      }},
        RefusedTarget{"TheLiveSettingsFileThroughALink",
                      [](const fs::path& folder, const fs::path& elsewhere) {
                          // Here the link is a parent folder and the last part of the path is a
                          // regular file, so a look at the target's own type finds nothing
                          // unusual. The path has to be resolved to see that it ends in the data
                          // folder.
                          fs::create_directory_symlink(folder, elsewhere / "data");
                          return elsewhere / "data" / "settings.json";
                      }},
        RefusedTarget{"ANewFileInTheDataFolder",
                      [](const fs::path& folder, const fs::path&) { return folder / "save.json"; }},
        RefusedTarget{"AFifo",
                      [](const fs::path&, const fs::path& elsewhere) {
                          // No one reads from this pipe, so a plain open for writing would block
                          // and the run would never finish.
                          mkfifo((elsewhere / "pipe").c_str(), 0600);
                          return elsewhere / "pipe";
                      }},
        RefusedTarget{"ALinkToAFileElsewhere",
                      [](const fs::path&, const fs::path& elsewhere) {
                          // The file behind the link is an ordinary one outside the data folder,
                          // so the link is the only ground for refusing.
                          WriteText(elsewhere / "real", "kept");
                          fs::create_symlink(elsewhere / "real", elsewhere / "link");
                          return elsewhere / "link";
                      }},
        RefusedTarget{"ADevice", [](const fs::path&, const fs::path&) { return fs::path("/dev/null"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredDataProgramTest, ADataFolderWhoseLockCannotBeTakenRefusesToStart) {
    // A folder where the lock file belongs: the folder itself is writable, the lock is not.
    fs::create_directories(dataDir.path() / "stuntway.lock");
    auto result = Run({"--headless", "--level", "present:0", "--autopilot"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    // The wording differs from the "is in use" of a second instance, so the player can tell a lock
    // held by another from one that cannot be made.
    EXPECT_NE(result.output.find("the data folder " + dataDir.path().string() + " cannot be locked"), std::string::npos)
        << result.output;
    EXPECT_FALSE(fs::exists(dataDir.path() / "settings.json")) << "nothing was played or saved";
    testing::TempDir elsewhere;
    // The destination lies outside the data folder and would be accepted otherwise, so the refusal
    // comes from the lock: an export needs it as much as a game does.
    auto exported = Run({"--export-save", (elsewhere.path() / "never.stuntwaysave").string()});
    EXPECT_EQ(exported.exitCode, 2) << exported.output;
    EXPECT_FALSE(fs::exists(elsewhere.path() / "never.stuntwaysave"));
}

TEST_F(StoredDataProgramTest, OneStoredValueThatDoesNotReadCostsThePlayerNothingElse) {
    // The two raw strings join into one JSON text. Only the volume is out of range for a float;
    // the progress record beside it reads well.
    const std::string settings =
        R"({"format":1,"values":{"SAVED_DATA_PREF":{"string":"{\"walletAmount\":5000,\"unLockedLevels_Modern\":3}"},)"
        R"("Saved_Music_Volume":{"float":1e39}}})";
    WriteText(dataDir.path() / "settings.json", settings);
    auto result = Run({"--headless", "--script", WriteScript("at 1 tap Accept\nat 7 expect-scene MainMenu\nat 7 quit\n")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The warning must name the key, so the player knows which setting was lost.
    EXPECT_NE(result.output.find("Saved_Music_Volume"), std::string::npos) << "the dropped value is named";
    const auto stored = nlohmann::json::parse(ReadText(dataDir.path() / "settings.json"));
    // Two parses are needed: the outer one yields the record as a string, and the second reads the
    // JSON in that string.
    const auto progress = nlohmann::json::parse(stored["values"]["SAVED_DATA_PREF"]["string"].get<std::string>());
    // The default of 0 turns a lost member into a failed comparison with 5000 instead of an
    // exception.
    EXPECT_EQ(progress.value("walletAmount", 0), 5000) << stored.dump();
    EXPECT_EQ(progress.value("unLockedLevels_Modern", 0), 3);
    const auto copies = FilesStartingWith(dataDir.path(), "settings.json.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the file as it was before the start, the value that did not read included.
    EXPECT_EQ(ReadText(copies[0]), settings);
}

TEST_F(StoredDataProgramTest, ADamagedRecordIsNotWrittenOverWhileTheDiskHasNoRoomForItsCopy) {
    // The quotes are escaped because the record is set into a JSON string below. Its wallet is a
    // text where a number belongs, while the level count and the note still read. The 3000 letters
    // make the record larger than the file size limit of the first run.
    const std::string record = R"({\"walletAmount\":\"lots\",\"unLockedLevels_Modern\":4,\"note\":\")" +
                               std::string(3000, 'n') + R"(\"})";
    const std::string settings = R"({"format":1,"values":{"SAVED_DATA_PREF":{"string":")" + record + R"("}}})";
    WriteText(dataDir.path() / "settings.json", settings);
    // Room for the settings a level writes (a few hundred bytes), not for the record's copy.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 2; exec " + testing::ShellQuote(STUNTWAY_PROGRAM) +
                                 " --data-dir " + testing::ShellQuote(dataDir.path().string()) +
                                 " --headless --level present:0 --autopilot";
    // The limit of 2 blocks is 1024 or 2048 bytes, depending on the shell's block size, and the
    // record is longer than either. Going past it would normally kill the process with SIGXFSZ.
    // The empty trap makes the shell ignore that signal, exec passes this on to the program, and
    // the write fails with an error it can report.
    auto full = testing::RunProgram("sh", {"-c", fullDisk});
    EXPECT_EQ(full.exitCode, 1) << full.output;
    EXPECT_NE(full.output.find("progress could not be saved"), std::string::npos) << full.output;
    // Without a copy of the record the program must give up its own save, even though that would
    // have fitted.
    EXPECT_EQ(ReadText(dataDir.path() / "settings.json"), settings) << "the damaged record is still there";

    // The same level without the limit: now the copy can be written first, and the save may
    // follow.
    auto roomy = Run({"--headless", "--level", "present:0", "--autopilot"});
    EXPECT_EQ(roomy.exitCode, 0) << roomy.output;
    const auto copies = FilesStartingWith(dataDir.path(), "SAVED_DATA_PREF.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the record unescaped, so one parse is enough. The full length of the note
    // shows that it was not cut short.
    EXPECT_EQ(nlohmann::json::parse(ReadText(copies[0])).value("note", std::string()), std::string(3000, 'n'));
    const auto stored = nlohmann::json::parse(ReadText(dataDir.path() / "settings.json"));
    const auto progress = nlohmann::json::parse(stored["values"]["SAVED_DATA_PREF"]["string"].get<std::string>());
    EXPECT_GE(progress.value("unLockedLevels_Modern", 0), 4) << "the members that read were kept";
}

TEST_F(StoredDataProgramTest, ManyImportsLeaveOnlyTheNewestCopiesOfWhatTheyReplaced) {
    testing::TempDir carried;
    const fs::path save = carried.path() / "in.stuntwaysave";
    WriteText(save, kWholeSave);
    WriteText(dataDir.path() / "settings.json", kOtherPlayer);
    // Each import replaces a settings file, so 40 copies would pile up if none were removed.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(Run({"--import-save", save.string()}).exitCode, 0) << i;
    const auto copies = FilesStartingWith(dataDir.path(), "settings.json.replaced-");
    EXPECT_GE(copies.size(), 1u);
    // The upper bound leaves the exact number to the program; the lower one above makes sure that
    // the latest replacement is not thrown away as well.
    EXPECT_LE(copies.size(), 8u);
}

TEST_F(StoredDataProgramTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart) {
    fs::create_directories(dataDir.path() / "ghosts");
    fs::create_directories(dataDir.path() / "Beacon Plugin");
    // Each name is that of a file the game writes, followed by .tmp- and six characters. The three
    // lie in different folders, so a sweep of the top folder alone is not enough.
    const std::vector<fs::path> left{dataDir.path() / "settings.json.tmp-Ab12Cd",
                                     dataDir.path() / "ghosts" / "present-0.ghost.tmp-zz99ZZ",
                                     dataDir.path() / "Beacon Plugin" / "org.maker.racer.png.tmp-q1w2e3"};
    for (const fs::path& file : left) WriteText(file, "half a write");
    // This name holds .tmp- as well, but not after the name of a game file, and its tail is one
    // character long. A sweep that went by .tmp- alone would delete it.
    const fs::path notOurs = dataDir.path() / "notes.tmp-1";
    WriteText(notOurs, "the player's own");
    auto result = Run({"--headless", "--frames", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(notOurs));
}

// A broken level file is refused before the run starts, naming the file and what is wrong,
// instead of playing an empty track.
struct BrokenLevelCase {
    const char* name;
    const char* text;
    // Both cases expect the same word, because a text that is cut off and an empty one each fail
    // as JSON.
    const char* reason;
};

class BrokenLevelProgramTest : public testing::ProgramFixture,
                               public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(BrokenLevelProgramTest, ALevelRunOnABrokenFileExitsTwoNamingTheFileAndTheError) {
    testing::ContentCopy content;
    // The index in present:1 is the number in the file name 01.json, so this is the file the run
    // below asks for.
    content.Write("levels/present/01.json", GetParam().text);
    auto result = Run({"--headless", "--level", "present:1", "--autopilot"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    // The path is the one inside the copy, which also proves that the program read its levels from
    // there.
    EXPECT_NE(result.output.find("level present:1 cannot be played: " + content.Path("levels/present/01.json").string()),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(GetParam().reason), std::string::npos) << result.output;
    // A result line would mean that the level was played after all.
    EXPECT_EQ(result.output.find("result:"), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelProgramTest,
                         ::testing::Values(BrokenLevelCase{"NotJson", "{\"name\": \"cut off", "JSON"},
                                           BrokenLevelCase{"Empty", "", "JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway
